#!/usr/bin/env bash
# Fails, naming the files, when a C++ file under the code folders is not clang-formatted.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
# The files git knows (build folders and other ignored files left out); from an unpacked
# archive, or where git is missing, every file under the code folders.
list_sources() {
    if command -v git >/dev/null 2>&1 && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files --cached --others --exclude-standard -- src app tests tools bench
    else
        find src app tests tools bench -type f 2>/dev/null
    fi
}
mapfile -t files < <(list_sources | grep -E '\.(cpp|cc|h|hpp)$' || true)
bad=()
for f in "${files[@]}"; do
    [ -f "$f" ] || continue
    if ! clang-format --dry-run -Werror "$f" >/dev/null 2>&1; then bad+=("$f"); fi
done
if [ ${#bad[@]} -gt 0 ]; then
    echo "Not formatted (run clang-format -i on them):" >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
fi
echo "format: ${#files[@]} files ok"
