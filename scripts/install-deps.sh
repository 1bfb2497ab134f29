#!/usr/bin/env bash
# Installs the Debian 12 packages Quorvane needs to build, test and run
# (with --run: to build and run only).
# Quick when everything is already there: apt-get runs only for missing packages.
set -euo pipefail

# What building and running the programs needs.
packages=(
  qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libgl-dev fonts-ipafont-gothic fontconfig
  cmake ninja-build g++
  xdg-utils desktop-file-utils shared-mime-info
  gettext libc-l10n
  libxxhash-dev libssl-dev pkg-config libglib2.0-dev
)
# What the tests, sanitizer builds, fuzzers and benchmarks add.
test_packages=(
  xvfb xauth clang libclang-rt-14-dev clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  man-db groff-base appstream
  xxhash mtree-netbsd hashdeep python3
  zsh fish
  jq python3-jsonschema
  e2fsprogs btrfs-progs xfsprogs dosfstools fusefat
  dpkg-dev debhelper lintian
)
# --run: only what building and running needs (scripts/run.sh).
if [ "${1:-}" != "--run" ]; then
  packages+=("${test_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}; run this script as root to install them." >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
