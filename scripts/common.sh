#!/usr/bin/env bash
# Shared by ./run and ./test: install missing Debian packages, then configure and build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PACKAGE_LIST="$ROOT/debian-packages.txt"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing_packages() {
    local wanted missing=()
    mapfile -t wanted < <(grep -v '^\s*#' "$PACKAGE_LIST" | sed 's/\s.*//' | grep .)
    for pkg in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'ok installed'; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing missing packages: ${missing[*]}"
        as_root apt-get update
        as_root env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y -o DPkg::Lock::Timeout=600 "${missing[@]}"
    fi
}

# configure_once BUILD_DIR [cmake args...]: configures a build folder the first time only; after
# that ninja re-runs cmake itself when a CMakeLists.txt changes.
configure_once() {
    local dir="$1"
    shift
    if [ ! -f "$ROOT/$dir/build.ninja" ]; then
        cmake -S "$ROOT" -B "$ROOT/$dir" -G Ninja "$@"
    fi
}

# configure_and_build BUILD_DIR [cmake args...]: configures once, then builds everything that is
# out of date.
configure_and_build() {
    configure_once "$@"
    cmake --build "$ROOT/$1"
}
