#!/usr/bin/env bash
# Installs what is missing, builds Quorvane into build/ and starts it with a
# sample list, so that a tree is on screen at once. Without a display it
# builds, says so and names the command-line tool instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

echo "== build (build/, RelWithDebInfo)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target quorvane quorvane-cli

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat <<'TEXT'

Quorvane is built, but there is no display here ($DISPLAY and $WAYLAND_DISPLAY are empty),
so the window cannot be shown. Start it from a desktop session with:

    build/app/quorvane samples/sample.lft

On this machine, use the command-line tool instead, for example:

    build/cli/quorvane-cli --help
    build/cli/quorvane-cli compare samples/sample.lft samples/sample-backup.lft
    build/cli/quorvane-cli dups samples/sample.lft --by content
TEXT
  exit 0
fi

echo "== starting build/app/quorvane with samples/sample.lft"
echo "   (open samples/sample-backup.lft into the lower pane and compare the two)"
exec build/app/quorvane samples/sample.lft
