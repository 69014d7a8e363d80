#!/usr/bin/env bash
# Renders the PNG sizes of the icon from ordwell.svg (needs rsvg-convert, librsvg2-bin).
# The PNGs are kept in the repository so that building needs no SVG renderer.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 32 48 64 128 256; do
  mkdir -p "icons/${size}x${size}"
  rsvg-convert -w "$size" -h "$size" ordwell.svg -o "icons/${size}x${size}/ordwell.png"
done
