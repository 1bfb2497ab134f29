#!/usr/bin/env bash
# Takes a picture of the main window for reviewing its look: builds the
# program when needed, starts it under Xvfb, loads two lists, compares them,
# searches the lower one for duplicates, opens a folder in each tree and
# saves the window as a PNG.
#   bash scripts/screenshot.sh OUT.png [UPPER.lft] [LOWER.lft]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?usage: scripts/screenshot.sh OUT.png [UPPER.lft] [LOWER.lft]}
upper=${2:-$root/samples/sample.lft}
lower=${3:-$root/samples/sample-backup.lft}
case "$out" in /*) ;; *) out=$PWD/$out ;; esac
build=${QUORVANE_BUILD_DIR:-$root/build}

if [ ! -x "$build/app/quorvane" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target quorvane >/dev/null

command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (bash scripts/install-deps.sh)" >&2; exit 1; }
rm -f "$out"
cd "$root"
QUORVANE_DEMO_SHOT=$out QUORVANE_DEMO_UPPER=$upper QUORVANE_DEMO_LOWER=$lower QT_QPA_PLATFORM=xcb \
  timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" "$build/app/quorvane"
[ -s "$out" ] || { echo "no screenshot was written" >&2; exit 1; }
echo "$out"
