#!/usr/bin/env bash
# Runs the desktop game in TV mode against the stand-in advert service, without touching the
# shipped assets: a scratch copy of assets/ (links) with a TV-mode ClientConfig and the
# service's address in ShellConfig.json, and a scratch data folder. In the game press F9 to
# open the cross-promotion advert. Other arguments go to the game, e.g. --script FILE.
#
#   tools/advertservice/try-tv-adverts.sh            (after ./test built build/, which has the
#                                                     clientconfig tool ./run does not build)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
BUILD="${BUILD:-$ROOT/build}"
PORT="${PORT:-8765}"
WORK="$(mktemp -d)"
SERVER=""
cleanup() {
    if [ -n "$SERVER" ]; then kill "$SERVER" 2>/dev/null || true; fi
    rm -rf "$WORK"
}
trap cleanup EXIT

mkdir "$WORK/assets"
for entry in "$ROOT"/assets/*; do ln -s "$entry" "$WORK/assets/"; done
rm "$WORK/assets/ClientConfig.txt" "$WORK/assets/ShellConfig.json"
python3 - "$ROOT" "$WORK" "$PORT" <<'PY'
import json, sys
root, work, port = sys.argv[1], sys.argv[2], sys.argv[3]
config = json.load(open(root + "/tools/clientconfig/ClientConfig.json"))
config["TVMode"] = True
json.dump(config, open(work + "/ClientConfig.json", "w"))
shell = json.load(open(root + "/assets/ShellConfig.json"))
shell["TarnAdsURL"] = "http://127.0.0.1:" + port
shell.setdefault("TarnAppID", "nonogram-desktop")
json.dump(shell, open(work + "/assets/ShellConfig.json", "w"))
PY
"$BUILD/bin/clientconfig" "$WORK/ClientConfig.json" "$ROOT/assets/DESKey.json" \
    "$WORK/assets/ClientConfig.txt"

python3 "$ROOT/tools/advertservice/advertservice.py" --port "$PORT" &
SERVER=$!
sleep 0.5
"$BUILD/bin/nonogram" --assets "$WORK/assets" --data-dir "$WORK/data" "$@"
