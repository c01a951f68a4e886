#!/bin/sh
# Runs a command inside a private D-Bus session whose Secret Service is GNOME Keyring, unlocked
# with a test password, in a throwaway home: the keyring of whoever runs the tests is never
# touched. Exits 77 (ctest: skipped) when the programs are missing.
set -u
for program in dbus-run-session gnome-keyring-daemon; do
    if ! command -v "$program" >/dev/null 2>&1; then
        echo "skipped: $program is missing; the packages gnome-keyring and dbus-daemon" \
            "(debian-packages.txt, installed by ./test) provide the Secret Service run"
        exit 77
    fi
done
scratch=$(mktemp -d "${TMPDIR:-/tmp}/nonogram-keyring-XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/home" "$scratch/runtime"
export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime"
export XDG_DATA_HOME="$scratch/home/.local/share" XDG_CONFIG_HOME="$scratch/home/.config"
export XDG_CACHE_HOME="$scratch/home/.cache"
export NONOGRAM_SECRET_SERVICE_RUN=1
unset DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY
# gnome-keyring-daemon forks into the background once it is ready and leaves with the session.
dbus-run-session -- sh -c '
    printf "%s" test-keyring-password |
        gnome-keyring-daemon --unlock --components=secrets >/dev/null || exit 1
    "$@"' sh "$@"
