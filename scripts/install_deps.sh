#!/usr/bin/env bash
# Installs the Debian packages the build, the example run and the tests need, when
# they are missing. Usage: scripts/install_deps.sh [build|test|package|windows]
set -euo pipefail
want=${1:-test}
packages=(cmake g++ make pkg-config libhdf5-dev nlohmann-json3-dev qt6-base-dev libcairo2-dev libpng-dev fonts-dejavu-core python3)
if [ "$want" = test ]; then
  packages+=(libgtest-dev hdf5-tools python3-h5py python3-mne time clang libclang-rt-14-dev)
fi
# The Debian package: CPack reads the binaries' libraries with dpkg-shlibdeps and file;
# the tests check it with lintian, desktop-file-validate, man, the MIME database and bash-completion.
[ "$want" = package ] || [ "$want" = test ] && packages+=(dpkg-dev file)
# The Windows stage (scripts/build_windows.sh): the cross compiler, Wine, the zip, and
# h5dump to compare its SNIRF files with the Linux build's.
[ "$want" = windows ] && packages+=(g++-mingw-w64-x86-64-posix wine wine64 zip unzip hdf5-tools ccache)
[ "$want" = test ] && packages+=(lintian desktop-file-utils man-db groff shared-mime-info bash-completion)
# The window as a user meets it (the Windows one under Wine too): a virtual display,
# keystrokes and a screen dump.
[ "$want" = test ] || [ "$want" = windows ] && packages+=(xvfb xdotool x11-apps python3-pil)
[ "$want" = test ] && "$(dirname "$0")/install_bids_validator.sh" >/dev/null
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
