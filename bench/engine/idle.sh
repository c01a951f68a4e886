#!/usr/bin/env bash
# The idle main menu in a real window under Xvfb: the CPU it uses while only its sparkles move
# (user + system time over SPAN seconds, from /proc/PID/stat, after two seconds to settle), and
# its resident memory at the first presented frame (the start scene, before the main menu),
# at the main menu's first frame and two seconds after start.
# Run from the repository root after the player's build (./run, or cmake with
# -DNONOGRAM_STRICT_ERRORS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo in build-play).
#
# Measured on the 15-core development machine (other work running), 10 s spans:
#   before: 0.23-0.38 of a core (the whole 540 x 960 frame drawn and shown 61 times a second);
#           24.3 MB at the first frame, 31.8 MB at the main menu's first, 31.8 MB at 2 s
#   after:  0.006-0.014 of a core (only the sparkles' rectangles drawn and shown, 20 times a
#           second); 24.3 MB, 30.8 MB, 31.1 MB
#   after, with the menu music that came later: 28.4 MB, 69.5 MB, 56-70 MB (see below)
# Where the memory goes (heaptrack, /proc/PID/smaps): the step from the first frame to the
# main menu is the menu itself: its icon atlas decoded (1024 x 812, 3.3 MB) with the shrunk
# copies drawing it at half size needs (1 MB), a glyph page, FreeType's faces (one per font
# file and style now, 0.7 MB; it was one per size, 1.7 MB) and code pages of the shaping and
# maths libraries (1 MB). After that it stays: +0.4 MB of heap by 30 s, then flat. What the
# process holds from the start: the frame twice (2 MB ours, 2 MB the X server's shared-memory
# copy of the window surface), libcrypto's pages (3.4 MB, shared with other processes).
# The menu music (assets/Audio/Music1.ogg, 0.8 MB) is decoded whole into samples when the
# menu opens: 12.1 MB kept and 24 MB at the peak of decoding (SDL_mixer's Mix_LoadWAV);
# streaming long looped clips would keep a few hundred kilobytes.
#   after, with the menu music streamed (Mix_LoadMUS): 28.4 MB, 34.9 MB, 35.2-35.6 MB, and
#           0.012-0.013 of a core (0.25 before, with the whole clip decoded)
# Then the same CPU figure for a 20 x 20 board left alone (`--play practice:4`, the player
# resting between strokes) and for every dialog's template opened by itself (`--screen`), over
# SCREEN_SPAN seconds each (default 5), each with a data folder of its own.
set -euo pipefail
BIN="${1:-build-play/bin/nonogram}"
SPAN="${2:-10}"
if [[ -z "${IDLE_INSIDE_XVFB:-}" ]]; then
    DATA="$(mktemp -d)"
    trap 'rm -rf "$DATA"' EXIT
    echo "cores: $(nproc)"
    IDLE_INSIDE_XVFB="$DATA" xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$BIN" "$SPAN"
    exit
fi
DATA="$IDLE_INSIDE_XVFB"
peak_kb() {  # the peak resident memory of a run that ends after $1 presented frames
    /usr/bin/time -f "%M" -o "$DATA/kb" "$BIN" --exit-after-frames "$1" --data-dir "$DATA/$1" \
        >/dev/null 2>&1
    cat "$DATA/kb"
}
first=$(peak_kb 1)
menu=$(peak_kb 2)
"$BIN" --data-dir "$DATA/idle" >/dev/null 2>&1 &
pid=$!
sleep 2
at2=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
before=$(awk '{print $14 + $15}' /proc/$pid/stat)
sleep "$SPAN"
after=$(awk '{print $14 + $15}' /proc/$pid/stat)
kill "$pid"
wait "$pid" 2>/dev/null || true
awk -v b="$before" -v a="$after" -v t="$(getconf CLK_TCK)" -v s="$SPAN" -v f="$first" \
    -v m="$menu" -v r="$at2" 'BEGIN {
    printf "idle main menu: %.4f of a core over %d s\n", (a - b) / t / s, s
    printf "resident memory: first frame %.1f MB, main menu %.1f MB, 2 s after start %.1f MB\n",
        f / 1024, m / 1024, r / 1024 }'

cpu_of() {  # label, arguments: the CPU of the program resting on what they open
    local label="$1"
    shift
    "$BIN" --data-dir "$DATA/$label" "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep 2
    local before after
    before=$(awk '{print $14 + $15}' /proc/$pid/stat 2>/dev/null || echo gone)
    sleep "${SCREEN_SPAN:-5}"
    after=$(awk '{print $14 + $15}' /proc/$pid/stat 2>/dev/null || echo gone)
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [[ "$before" == gone || "$after" == gone ]]; then
        echo "idle $label: the program ended before it was measured"
        return
    fi
    awk -v b="$before" -v a="$after" -v t="$(getconf CLK_TCK)" -v s="${SCREEN_SPAN:-5}" \
        -v l="$label" 'BEGIN { printf "idle %s: %.4f of a core over %d s\n", l, (a - b) / t / s, s }'
}
cpu_of board --play practice:4
for template in assets/UI/*Dialog*.json assets/UI/StatisticsPage.json assets/UI/Calender.json; do
    name="UI/$(basename "$template" .json)"
    cpu_of "${name#UI/}" --screen "$name"
done
