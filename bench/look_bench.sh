#!/usr/bin/env bash
# usage: bench/look_bench.sh [REPEAT]
#
# How long `ordwell look` takes to draw a 100,000-row recording, step by step (best
# of REPEAT runs, default 5) and as the whole command (wall, CPU, peak memory):
#   - the synthetic 3x12 recording of the conversion benchmark, converted: 57 channels
#     at two wavelengths, 114 columns;
#   - a SNIRF file written with h5py: 114 channels at two wavelengths, 228 columns,
#     stored in chunks as a streaming writer does. (Compressed with deflate it takes
#     zlib's time on top: about 1 s per 180 MB of samples.)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
repeat=${1:-5}
build=${BENCH_BUILD:-$root/build-bench}
jobs=$(( $(nproc) < 2 ? $(nproc) : 2 ))
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORDWELL_GUI=OFF -DORDWELL_TESTS=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target ordwell Brenlow generate_recording measure look_bench >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/base"
cp -r "$root/examples/STD_POS3D" "$work/base/"
"$build/bin/generate_recording" 3x12 100000 "$work/3x12_100k.datx"
(cd "$work/base" && "$build/bin/ordwell" convert "$work/3x12_100k.datx" >/dev/null)
/usr/bin/python3 - "$work/channels114.snirf" <<'PY'
import sys
import h5py
import numpy as np

rows, pairs = 100_000, 114
rng = np.random.default_rng(1)
t = np.arange(rows) / 10.0
with h5py.File(sys.argv[1], "w") as f:
    f["formatVersion"] = "1.1"
    nirs = f.create_group("nirs")
    for key, value in (("SubjectID", "bench"), ("MeasurementDate", "2024-01-01"), ("MeasurementTime", "10:00:00"),
                       ("LengthUnit", "mm"), ("TimeUnit", "s"), ("FrequencyUnit", "Hz")):
        nirs["metaDataTags/" + key] = value
    data = nirs.create_group("data1")
    series = data.create_dataset("dataTimeSeries", (rows, 2 * pairs), dtype="f8", chunks=(4096, 2 * pairs))
    for first in range(0, rows, 10_000):
        n = min(10_000, rows - first)
        wave = np.sin(0.02 * t[first:first + n, None] + np.arange(2 * pairs)[None, :])
        series[first:first + n] = 1.0 + 0.1 * wave + 0.01 * rng.standard_normal((n, 2 * pairs))
    data["time"] = t
    k = 0
    for p in range(pairs):
        for w in (1, 2):
            k += 1
            ml = data.create_group("measurementList%d" % k)
            ml["sourceIndex"], ml["detectorIndex"] = np.int32(p // 4 + 1), np.int32(p % 8 + 1)
            ml["wavelengthIndex"], ml["dataType"], ml["dataTypeIndex"] = np.int32(w), np.int32(1), np.int32(1)
    nirs["probe/wavelengths"] = np.array([760.0, 850.0])
    nirs["probe/sourcePos2D"] = np.array([[30.0 * (s % 6), 30.0 * (s // 6)] for s in range(29)])
    nirs["probe/detectorPos2D"] = np.array([[30.0 * (d % 4) + 15, 30.0 * (d // 4) + 15] for d in range(8)])
    nirs["stim1/name"] = "task"
    nirs["stim1/data"] = np.array([[s, 20.0, 1.0] for s in range(100, 10_000, 300)])
PY

for file in "$work/base/temp/3x12_100k.snirf" "$work/channels114.snirf"; do
  "$build/bin/look_bench" "$file" "$repeat"
  best=""
  for _ in $(seq "$repeat"); do
    m=$("$build/bin/measure" "$build/bin/ordwell" look -o "$work/pictures" "$file")
    wall=$(echo "$m" | cut -d' ' -f1)
    if [ -z "$best" ] || awk "BEGIN{exit !($wall < ${best%% *})}"; then best=$m; fi
  done
  awk -v m="$best" 'BEGIN { split(m, a, " ");
    printf "  ordwell look: wall %.0f ms, cpu %.0f ms, peak %d MiB, exit %s\n", a[1] * 1000, a[2] * 1000, a[3] / 1024, a[4] }'
done
