#!/usr/bin/env bash
# Start-up of the desktop program under Xvfb: process start to the first presented frame of
# the widget gallery (fonts and atlases loaded), median of 10 runs, and the peak resident
# memory of one such run. Run from the repository root after a release build.
set -euo pipefail
BIN="${1:-build/bin/nonogram}"
DATA="$(mktemp -d)"
trap 'rm -rf "$DATA"' EXIT
RUN="$BIN --screen UI/WidgetGallery --exit-after-frames 1 --data-dir $DATA"
echo "cores: $(nproc)"
xvfb-run -a -s "-screen 0 1280x1024x24" \
    hyperfine --warmup 3 --runs 10 --export-json "$DATA/hyperfine.json" "$RUN"
python3 - "$DATA/hyperfine.json" <<'PY'
import json, sys
result = json.load(open(sys.argv[1]))["results"][0]
print(f"median start-up: {result['median'] * 1000:.1f} ms")
PY
xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/time -v $RUN 2>&1 | grep -E "Maximum resident"
