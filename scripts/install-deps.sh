#!/usr/bin/env bash
# Installs the Debian 12 packages Quorvane needs to build, test and run.
# Quick when everything is already there: apt-get runs only for missing packages.
set -euo pipefail

packages=(
  qt6-base-dev qt6-translations-l10n libgl-dev fonts-ipafont-gothic fontconfig xvfb xauth
  cmake ninja-build g++ clang libclang-rt-14-dev clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  xdg-utils desktop-file-utils shared-mime-info
)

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
