#!/usr/bin/env bash
# run-fuzzers.sh DIR SECONDS: runs every fuzz_* binary in DIR for SECONDS on its seed corpus
# (tests/fuzz/corpus/<name without fuzz_>/). A crash, a hang or a sanitizer report fails the run.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$1"
seconds="$2"
shopt -s nullglob
out="$dir/runs"
mkdir -p "$out"
for bin in "$dir"/fuzz_*; do
    # Only the fuzzer programs themselves: their logs and crash artifacts live in runs/.
    [ -f "$bin" ] && [ -x "$bin" ] || continue
    name="$(basename "$bin")"
    # The folder also holds the runs' logs (fuzz_x.log) and findings (fuzz_x-crash-...).
    case "$name" in *.* | *-*) continue ;; esac
    [ -f "$bin" ] && [ -x "$bin" ] || continue
    seeds="$ROOT/tests/fuzz/corpus/${name#fuzz_}"
    work="$(mktemp -d)"
    [ -d "$seeds" ] && cp -r "$seeds"/. "$work"/
    echo "fuzzing $name for ${seconds}s"
    if ! "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$out/$name-" "$work" >"$out/$name.log" 2>&1; then
        tail -n 40 "$out/$name.log"
        echo "$name failed; artifacts in $out" >&2
        exit 1
    fi
    grep -E '^(Done|#[0-9]+.*DONE)' "$out/$name.log" | tail -n 1 || true
    rm -rf "$work"
done
