#!/usr/bin/env bash
# Installs what is missing for running, builds the two programs (no tests, no
# benchmarks) into build-run/ and starts Quorvane with a sample list, so that
# a tree is on screen at once. Without a display it builds, says so and names
# the command-line tool instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --run

echo "== build (build-run/, RelWithDebInfo, without tests and benchmarks)"
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANE_BUILD_TESTS=OFF \
  -DQUORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build build-run --target quorvane quorvane-cli quorvane_cli_catalogs

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat <<'TEXT'

Quorvane is built, but there is no display here ($DISPLAY and $WAYLAND_DISPLAY are empty),
so the window cannot be shown. Start it from a desktop session with:

    build-run/app/quorvane samples/sample.lft

On this machine, use the command-line tool instead, for example:

    build-run/cli/quorvane-cli --help
    build-run/cli/quorvane-cli compare samples/sample.lft samples/sample-backup.lft
    build-run/cli/quorvane-cli dups samples/sample.lft --by content
TEXT
  exit 0
fi

echo "== starting build-run/app/quorvane with samples/sample.lft"
echo "   (open samples/sample-backup.lft into the lower pane and compare the two)"
exec build-run/app/quorvane samples/sample.lft
