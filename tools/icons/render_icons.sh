#!/bin/sh
# Renders the desktop icon's hicolor PNG sizes from desktop/icons/nonogram.svg (librsvg2-bin).
# The PNGs are committed, so building and installing need no SVG renderer.
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
for size in 16 24 32 48 64 128 256 512; do
    rsvg-convert -w "$size" -h "$size" "$here/desktop/icons/nonogram.svg" \
        -o "$here/desktop/icons/nonogram-$size.png"
done
