#!/usr/bin/env bash
# usage: scripts/bench.sh [--no-big] [--huge] [--no-numpy] [--repeat N] [--big-repeat N]
#                         [--only 3x12:100000[:bad],...] [--data DIR] [--keep]
#
# Builds the release programs (into $BENCH_BUILD, default build-bench), generates the
# synthetic recordings once (into $BENCH_DATA, default out/bench-data; about 2.5 GB,
# 11 GB more with --huge), and prints wall time, MB/s and peak memory of
# `ordwell convert`, of the set alone, of Brenlow alone and of `ordwell look` for 3x12
# recordings of 100,000 and 1,000,000 rows (4,000,000 with --huge), each clean and with
# one invalid byte, beside the cost of reading the file, the parse floor and a
# numpy/h5py script: medians of alternating runs, with the ratios to the floor and the
# targets. The exit status is 1 when a target is missed. --help tells more.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
case "${1:-}" in -h|--help) exec /usr/bin/python3 "$root/bench/run_bench.py" --help ;; esac

build=${BENCH_BUILD:-$root/build-bench}
jobs=$(( $(nproc) < 2 ? $(nproc) : 2 ))

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORDWELL_GUI=OFF -DORDWELL_TESTS=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target ordwell Brenlow generate_recording parse_floor measure \
  ordwell_set_bench ordwell_phase_bench >/dev/null

exec /usr/bin/python3 "$root/bench/run_bench.py" --bin "$build/bin" --source "$root" "$@"
