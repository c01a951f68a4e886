#!/usr/bin/env bash
# The main menu's start-up watched from outside the process under Xvfb (build/bin/window_watch,
# through X's damage extension): exec to the window mapped, to the first frame drawn (the start
# scene) and to the main menu's first frame drawn (the second), median of RUNS runs, for a new
# player (an empty data folder each run) and a returning one (the folder of the run before);
# resident memory at the main menu's first frame (median), and the highest over the first ten
# seconds on the menu (one run, sampled every 5 ms, and the kernel's high-water mark). The
# desktop nonogram games of Debian are measured the same way in the same run when installed.
# Run from the repository root after a release build: bench/engine/menu_startup.sh [BIN]
#
# Measured on the 15-core development machine (load 12-17 from other work), 15 runs:
#   new player: map 24.5 ms, first frame 45.6 ms, main menu 48.8 ms, 30.3 MB at the main menu;
#   returning: 23.2 / 44.0 / 47.4 ms, 30.5 MB; highest over ten seconds 45.3 MB, reached within
#   1.5 s and flat after (at 3 s: 15 MB of large anonymous blocks, 4.6 MB heap, the rest the
#   program's and the libraries' pages). No peer installed. Before the first frame a new
#   player's run made 11 fdatasync calls and 3 more before the main menu's; now none (strace
#   -f -e trace=fdatasync,fsync: three at 0.5 s, when the store starts waiting for the disk).
# With the daily atlas (1024 x 1588) cut per sprite, in one run beside the build before it (load
# 11-15, 11 runs): highest over ten seconds 43.9 -> 38.4 MB; 30.7 -> 30.5 MB at the main menu's
# first frame (the calendar's pictures are asked after it); frame times under that load were
# 150-176 ms for both and say nothing about the change.
set -euo pipefail
BIN="${1:-build/bin/nonogram}"
RUNS="${RUNS:-15}"
WATCH="$(dirname "$BIN")/window_watch"
if [[ ! -x "$WATCH" ]]; then
    echo "window_watch not built (it needs libxdamage-dev): nothing measured"
    exit 1
fi
if [[ -z "${MENU_STARTUP_INSIDE_XVFB:-}" ]]; then
    DATA="$(mktemp -d)"
    trap 'rm -rf "$DATA"' EXIT
    echo "cores: $(nproc), load: $(cut -d' ' -f1-3 /proc/loadavg)"
    MENU_STARTUP_INSIDE_XVFB="$DATA" xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$BIN"
    exit
fi
DATA="$MENU_STARTUP_INSIDE_XVFB"

watch_runs() {  # label, frames to time, data folder (new|kept), command...
    local label="$1" frames="$2" mode="$3"
    shift 3
    for ((i = 0; i < RUNS; i++)); do
        [[ "$mode" == new ]] && rm -rf "$DATA/watched"
        "$WATCH" 1.5 "$frames" "$@" || true
    done >"$DATA/watch.txt"
    python3 - "$DATA/watch.txt" "$label" <<'PY'
import statistics, sys
rows = [dict(f.split("=") for f in line.split()) for line in open(sys.argv[1]) if "frame" in line]
def median(key):
    values = [float(r[key]) for r in rows if key in r]
    return statistics.median(values) if values else float("nan")
keys = list(rows[0]) if rows else []
frames = [k for k in keys if k.startswith("frame")]
rss = [k for k in keys if k.startswith("rss_frame")]
print(f"{sys.argv[2]}: {len(rows)} runs, median map {median('map_ms'):.1f} ms, "
      + ", ".join(f"frame {k[5:-3]} {median(k):.1f} ms" for k in frames)
      + "".join(f", resident at frame {k[9:-3]} {median(k) / 1024:.1f} MB" for k in rss))
PY
}

watch_runs "main menu, new player" 2 new "$BIN" --data-dir "$DATA/watched"
watch_runs "main menu, returning player" 2 kept "$BIN" --data-dir "$DATA/watched"
rm -rf "$DATA/watched"
"$WATCH" 10 2 "$BIN" --data-dir "$DATA/watched" | tr " " "\n" |
    awk -F= '/rss_max|hwm/ {printf "main menu, first ten seconds: %s %.1f MB\n", $1, $2 / 1024}'
for peer in /usr/games/pattern /usr/games/sgt-pattern /usr/bin/picmi /usr/games/picmi; do
    if [[ -x "$peer" ]]; then
        watch_runs "peer $peer" 1 kept "$peer"
    else
        echo "peer $peer: not installed, not measured"
    fi
done
