#!/usr/bin/env bash
# run-fuzzers.sh DIR SECONDS: runs every fuzz_* binary in DIR for SECONDS on its seed corpus
# (tests/fuzz/corpus/<name without fuzz_>/), as many at once as there are cores (each fuzzer
# is one process on one core). A crash, a hang or a sanitizer report fails the run.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$1"
seconds="$2"
shopt -s nullglob
out="$dir/runs"
mkdir -p "$out"

# One target: its log in runs/<name>.log, its findings as runs/<name>-crash-...; fails with it.
fuzz_one() {
    local bin="$1" name work
    name="$(basename "$bin")"
    work="$(mktemp -d)"
    local seeds="$ROOT/tests/fuzz/corpus/${name#fuzz_}"
    [ -d "$seeds" ] && cp -r "$seeds"/. "$work"/
    if ! "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$out/$name-" "$work" >"$out/$name.log" 2>&1; then
        rm -rf "$work"
        return 1
    fi
    rm -rf "$work"
}

targets=()
for bin in "$dir"/fuzz_*; do
    # Only the fuzzer programs themselves: their logs and crash artifacts live in runs/.
    name="$(basename "$bin")"
    case "$name" in *.* | *-*) continue ;; esac
    [ -f "$bin" ] && [ -x "$bin" ] || continue
    targets+=("$bin")
done

slots="$(nproc)"
declare -A running=()
failed=()
# Waits for one running target and notes it when it failed.
reap() {
    local pid
    wait -n -p pid "${!running[@]}" && status=0 || status=$?
    [ "$status" -eq 0 ] || failed+=("${running[$pid]}")
    unset "running[$pid]"
}
for bin in "${targets[@]}"; do
    while [ "${#running[@]}" -ge "$slots" ]; do reap; done
    echo "fuzzing $(basename "$bin") for ${seconds}s"
    fuzz_one "$bin" &
    running[$!]="$(basename "$bin")"
done
while [ "${#running[@]}" -gt 0 ]; do reap; done

for name in "${targets[@]##*/}"; do
    grep -E '^(Done|#[0-9]+.*DONE)' "$out/$name.log" | tail -n 1 | sed "s/^/$name: /" || true
done
for name in "${failed[@]}"; do
    tail -n 40 "$out/$name.log"
    echo "$name failed; artifacts in $out" >&2
done
[ "${#failed[@]}" -eq 0 ]
