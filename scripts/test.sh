#!/usr/bin/env bash
# Builds everything and runs the whole test suite three times over: the normal build,
# the same tests under the address and undefined-behaviour sanitizers, and a short
# run of every fuzz target (clang); then the Windows stage (scripts/build_windows.sh). Each stage sets every option it depends on, so
# whatever configured the folders before (scripts/run_example.sh turns the tests off
# in build) the tests are built and run; a stage that finds no test fails.
# The build folders are build, build-asan and build-fuzz in the repository, or
# $ORDWELL_BUILD_DIR, $ORDWELL_ASAN_BUILD_DIR and $ORDWELL_FUZZ_BUILD_DIR.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORDWELL_BUILD_DIR:-$root/build}
asan=${ORDWELL_ASAN_BUILD_DIR:-$root/build-asan}
fuzz=${ORDWELL_FUZZ_BUILD_DIR:-$root/build-fuzz}
"$root/scripts/install_deps.sh" test
jobs=$(nproc)
step() { echo "== $* ($(date +%T))"; }
# ctest names skipped tests but not why; the reason is in the test's own output.
skip_reasons() { grep -h -A1 ': Skipped$' "$1/Testing/Temporary/LastTest.log" 2>/dev/null | grep -v -e '^--$' || true; }

step "normal build and tests"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORDWELL_WERROR=ON -DORDWELL_TESTS=ON -DORDWELL_GUI=ON \
  -DORDWELL_SANITIZE=OFF -DORDWELL_FUZZ=OFF >/dev/null
cmake --build "$build" -j"$jobs"
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --no-tests=error --output-on-failure -j"$jobs")
skip_reasons "$build"

# The Qt window is left out here: Qt under the sanitizers is slow and reports its own
# leaks; the window's tests run in the normal build above.
step "tests under the address and undefined-behaviour sanitizers"
cmake -S "$root" -B "$asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORDWELL_SANITIZE=ON -DORDWELL_GUI=OFF \
  -DORDWELL_TESTS=ON -DORDWELL_FUZZ=OFF >/dev/null
cmake --build "$asan" -j"$jobs"
(cd "$asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --no-tests=error --output-on-failure -j"$jobs")
skip_reasons "$asan"

if command -v clang++ >/dev/null; then
  step "short fuzz runs"
  CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORDWELL_FUZZ=ON \
    -DORDWELL_GUI=OFF -DORDWELL_TESTS=OFF >/dev/null
  cmake --build "$fuzz" -j"$jobs" --target ordwell_fuzz_targets
  (cd "$fuzz" && ctest --no-tests=error --output-on-failure -R '^fuzz\.')
else
  echo "== short fuzz runs SKIPPED: clang++ is missing (scripts/install_deps.sh test installs it)"
fi
# The Windows programs, cross-built and tested under Wine; the zip in dist/.
step "Windows build and tests under Wine"
"$root/scripts/build_windows.sh"
step "all tests passed"
