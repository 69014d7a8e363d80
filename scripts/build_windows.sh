#!/usr/bin/env bash
# The Windows stage: cross-builds ordwell.exe and Brenlow.exe (64-bit, MinGW-w64,
# linked statically: nothing else is needed at run time), runs the test programs under
# Wine, checks that the zipped program converts the examples into the same SNIRF files
# as the Linux build, and writes dist/ordwell-windows-x64.zip.
#
# Usage: scripts/build_windows.sh      (Debian 12; as root when packages are missing)
# Where: the build in build-windows/ (or $ORDWELL_WINDOWS_BUILD_DIR), the Linux build
#   it is compared with in <build>/linux, the libraries in ~/.cache/ordwell (or
#   $ORDWELL_CACHE; see scripts/build_windows_deps.sh), the Wine prefix in
#   <cache>/wine (or $ORDWELL_WINEPREFIX). No display is needed.
# ORDWELL_WINDOWS_JOBS sets the parallel jobs (default 2).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ORDWELL_WINDOWS_BUILD_DIR:-$root/build-windows}
cache=${ORDWELL_CACHE:-$HOME/.cache/ordwell}
jobs=${ORDWELL_WINDOWS_JOBS:-2}
zip=$root/dist/ordwell-windows-x64.zip
triple=x86_64-w64-mingw32

say() { echo "build_windows: $*" >&2; }
die() { say "error: $*"; exit 1; }
started=$(date +%s)

# Packages: the Linux build to compare with, the tools of this stage; the cross
# compiler and Wine come with the libraries' script.
"$root/scripts/install_deps.sh" windows

deps=$("$root/scripts/build_windows_deps.sh" | tail -n 1)
[ -f "$deps/lib/libhdf5.a" ] || die "the Windows libraries are missing in \"$deps\""

# Wine: its own prefix outside the tree, no display, no messages of its own.
export WINEPREFIX=${ORDWELL_WINEPREFIX:-$cache/wine} WINEDEBUG=-all
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$WINEPREFIX"
wineboot --init >/dev/null 2>&1 || true
# A machine where Wine cannot start a program at all can still build the zip; the
# stage then says loudly that nothing was run.
wine_says=$(wine cmd /c echo wine-runs 2>&1 | tr -d '\r' || true)
wine_runs=yes
case "$wine_says" in *wine-runs*) ;; *) wine_runs=no ;; esac

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

say "cross-building into $build"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DORDWELL_WINDOWS_DEPS="$deps" -DORDWELL_WINEPREFIX="$WINEPREFIX" -DCMAKE_BUILD_TYPE=Release \
  -DORDWELL_GUI=OFF -DORDWELL_TESTS=ON -DORDWELL_WERROR=ON "${launcher[@]}" >/dev/null
nice -n 5 cmake --build "$build" -j"$jobs"

say "building the Linux programs to compare with"
cmake -S "$root" -B "$build/linux" -DCMAKE_BUILD_TYPE=Release -DORDWELL_GUI=OFF -DORDWELL_TESTS=OFF \
  "${launcher[@]}" >/dev/null
nice -n 5 cmake --build "$build/linux" -j"$jobs" --target ordwell Brenlow

if [ "$wine_runs" = yes ]; then
say "running the tests under Wine"
# A test whose Wine process lost its wineserver ("wine client error: recvmsg:
# Connection reset by peer", seen about once in a few hundred starts) runs again once;
# a test that fails twice fails the stage.
ctest --test-dir "$build" -j"$jobs" --no-tests=error --output-on-failure --repeat until-pass:2
else
  say "tests under Wine SKIPPED: Wine cannot run a program here: $wine_says"
fi

say "packing $zip"
pack=$(mktemp -d)
trap 'rm -rf "$pack"' EXIT
mkdir "$pack/zip"
for program in ordwell Brenlow; do
  $triple-strip -o "$pack/zip/$program.exe" "$build/bin/$program.exe"
done
mkdir -p "$(dirname "$zip")"
rm -f "$zip"
(cd "$pack/zip" && zip -q -X "$zip" ordwell.exe Brenlow.exe)

# The zip's program, unpacked into an empty folder, converts the examples in a base
# folder of their own (so Brenlow.exe is the one beside ordwell.exe), as the Linux
# build does.
if [ "$wine_runs" = no ]; then
  say "the zip's program was not tried: Wine cannot run here"
  say "done in $(($(date +%s) - started)) s: $zip"
  exit 0
fi
say "converting the examples with the unpacked program"
convert_examples() {  # base folder, program...
  local base=$1
  shift
  mkdir -p "$base"
  cp -r "$root/examples/." "$base/"
  (cd "$base" &&
    "$@" convert -o out subject01.datx subject03.dat >/dev/null &&
    "$@" convert -o out --user USR_POS3D/subj02_mni_origin_01.csv USR_POS3D/subj02_mni_others_3x4_01.csv \
      subject02.datx >/dev/null 2>&1)
}
mkdir "$pack/program"
(cd "$pack/program" && unzip -q "$zip")
[ "$(ls -A "$pack/program" | sort | tr '\n' ' ')" = "Brenlow.exe ordwell.exe " ] ||
  die "the zip holds more or less than ordwell.exe and Brenlow.exe"
convert_examples "$pack/windows" wine "$pack/program/ordwell.exe"
convert_examples "$pack/linux" "$build/linux/bin/ordwell"
for snirf in "$pack/linux/out/"*.snirf; do
  name=$(basename "$snirf")
  [ -f "$pack/windows/out/$name" ] || die "the Windows build made no $name"
  # The first line of h5dump names the file.
  diff <(h5dump "$snirf" | tail -n +2) <(h5dump "$pack/windows/out/$name" | tail -n +2) >/dev/null ||
    die "$name differs between the Linux and the Windows build"
done
say "the Windows build's SNIRF files equal the Linux build's ($(ls "$pack/linux/out" | tr '\n' ' '))"
say "done in $(($(date +%s) - started)) s: $zip"
