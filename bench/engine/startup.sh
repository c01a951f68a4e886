#!/usr/bin/env bash
# Start-up of the desktop program under Xvfb: process start to the first presented frame of
# the widget gallery (fonts and atlases loaded), median of 10 runs, and the peak resident
# memory of one such run; then the same for the game's own first screen, the main menu.
# Run from the repository root after a release build.
#
# Measured on the 15-core development machine, back to back (other work running: +-10 ms):
#   before: gallery 89 ms, 39.6 MB; main menu 69 ms, 30.7 MB; 111 shared libraries loaded
#   after:  gallery 84 ms, 32.4 MB; main menu 60 ms, 23.4 MB; 66 shared libraries (libcurl,
#           SDL_mixer and SDL_image with their chains are no longer loaded at start); CPU time
#           (user + system) of the gallery run 77 -> 59 ms, of the main menu 50 -> 36 ms
# Where the rest goes (perf record --call-graph dwarf): the dynamic loader, X11's input method
# reading its Compose table when SDL opens the display, decoding the icon atlas, and the
# software rasterisation of the first frame.
set -euo pipefail
BIN="${1:-build/bin/nonogram}"
DATA="$(mktemp -d)"
trap 'rm -rf "$DATA"' EXIT
echo "cores: $(nproc)"

measure() {
    local label="$1" run="$2"
    xvfb-run -a -s "-screen 0 1280x1024x24" \
        hyperfine --warmup 3 --runs 10 --export-json "$DATA/hyperfine.json" "$run"
    python3 - "$DATA/hyperfine.json" "$label" <<'PY'
import json, sys
result = json.load(open(sys.argv[1]))["results"][0]
print(f"{sys.argv[2]}: median start-up {result['median'] * 1000:.1f} ms")
PY
    xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/time -v $run 2>&1 |
        grep -E "Maximum resident" | sed "s/^/$label: /"
}

measure "gallery" "$BIN --screen UI/WidgetGallery --exit-after-frames 1 --data-dir $DATA"
measure "main menu" "$BIN --exit-after-frames 1 --data-dir $DATA"


# The main menu watched from outside the process, with the peers: menu_startup.sh.
"$(dirname "$0")/menu_startup.sh" "$BIN"
