#!/usr/bin/env bash
# Makes the Debian package dist/ordwell_<version>_<arch>.deb: a Release build of its own
# (build-package, with Debian's hardening flags), installed under /usr and packed by CPack,
# its dependencies read from what the binaries link.
# Usage: scripts/package.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install_deps.sh" package
build="$root/build-package"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# Debian's flags with every hardening feature; CMake has no place for the preprocessor's
# flags (_FORTIFY_SOURCE), so they join the compilers'.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flag() { dpkg-buildflags --get "$1"; }
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORDWELL_TESTS=OFF "${launcher[@]}" \
  -DCMAKE_C_FLAGS="$(flag CFLAGS) $(flag CPPFLAGS)" -DCMAKE_CXX_FLAGS="$(flag CXXFLAGS) $(flag CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flag LDFLAGS)" >/dev/null
cmake --build "$build" -j"$(nproc)"
rm -rf "$build/package"
(cd "$build" && cpack -B "$build/package" >/dev/null)
mkdir -p "$root/dist"
for deb in "$build"/package/*.deb; do
  mv -f "$deb" "$root/dist/"
  echo "$root/dist/$(basename "$deb")"
done
