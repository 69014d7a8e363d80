#!/usr/bin/env bash
# The main job: build, then convert the bundled example recordings into SNIRF files
# (out/), draw a picture of each (out/*.png) and make a BIDS dataset of them (out/bids).
# The base folder is out/example (intermediate files, temp/ with the SNIRF copies).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install_deps.sh" build
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DORDWELL_TESTS=OFF >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target ordwell Brenlow
base="$root/out/example"
mkdir -p "$base"
rm -rf "$base/STD_POS3D" && cp -r "$root/examples/STD_POS3D" "$base/STD_POS3D"
cd "$base"
echo "Standard positions:"
"$root/build/bin/ordwell" convert -o "$root/out" "$root/examples/subject01.datx" "$root/examples/subject03.dat"
echo "The subject's own positions:"
user=(--user "$root/examples/USR_POS3D/subj02_mni_origin_01.csv" "$root/examples/USR_POS3D/subj02_mni_others_3x4_01.csv")
"$root/build/bin/ordwell" convert -o "$root/out" "${user[@]}" "$root/examples/subject02.datx"
echo "Pictures:"
"$root/build/bin/ordwell" look "$root/out/subject01.snirf" "$root/out/subject02.snirf" "$root/out/subject03.snirf"
echo "A BIDS dataset:"
"$root/build/bin/ordwell" bids "$root/out/bids" --task rest "$root/examples/subject01.datx" "$root/examples/subject03.dat"
"$root/build/bin/ordwell" bids "$root/out/bids" --task rest "${user[@]}" "$root/examples/subject02.datx"
