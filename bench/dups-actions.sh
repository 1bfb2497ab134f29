#!/usr/bin/env bash
# Times the duplicate actions of quorvane-cli against the peers that act on
# duplicates, each on a fresh copy of the same tree, warm in the page cache:
#   dups --plan            vs  the plain dups search (the plan must cost nothing more)
#   dups --link            vs  jdupes -rL, fclones group | fclones link   (10,000 duplicates)
#   dups --dedupe          vs  jdupes -rB, fclones group | fclones dedupe (1 GiB of duplicates, btrfs)
# and prints each median with its ratio. Needs root for the btrfs image
# (skipped with the reason otherwise); installs jdupes and btrfs-progs with
# apt-get when they are missing (fclones is not packaged for Debian 12 and is
# timed only when installed).
#
#   bash bench/dups-actions.sh
#
# Environment:
#   QUORVANE_CLI  the quorvane-cli to time (default: a Release build in build-peers/)
#   DUPS_FILES    duplicates of the link tree (default 10000)
#   DUPS_MB       MiB of duplicates of the dedupe tree (default 1024)
#   DUPS_RUNS     timed runs of each command (default 3; the median counts)
#   DUPS_DIR      where the trees live (default /tmp/quorvane-dups-bench)
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
repo=$PWD
files=${DUPS_FILES:-10000}
mb=${DUPS_MB:-1024}
runs=${DUPS_RUNS:-3}
work=${DUPS_DIR:-/tmp/quorvane-dups-bench}
mkdir -p "$work"

for pair in jdupes:jdupes mkfs.btrfs:btrfs-progs; do
  if ! command -v "${pair%%:*}" >/dev/null 2>&1 && [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${pair#*:}" >/dev/null || true
  fi
done

cli=${QUORVANE_CLI:-}
if [ -z "$cli" ]; then
  build=$repo/build-peers
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANE_GUI=OFF -DQUORVANE_BUILD_TESTS=OFF \
    -DQUORVANE_BUILD_BENCH=OFF >/dev/null
  cmake --build "$build" --target quorvane-cli >/dev/null
  cli=$build/cli/quorvane-cli
fi

# Median wall time of $runs runs of "$@", each after PREPARE (untimed);
# "-" when a run fails. A run's exit status 0 is required.
prepare=:
median_seconds() {
  local times=() start end i
  for ((i = 0; i < runs; i++)); do
    $prepare
    start=$EPOCHREALTIME
    "$@" >/dev/null 2>&1 || { echo -; return; }
    end=$EPOCHREALTIME
    times+=("$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f", e - s }')")
  done
  printf '%s\n' "${times[@]}" | sort -g | awk '{ t[NR] = $1 } END { m = int((NR + 1) / 2); printf "%.4f", (NR % 2) ? t[m] : (t[m] + t[m + 1]) / 2 }'
}

results=$work/results.tsv
: >"$results"
# record GROUP LABEL SECONDS
record() { printf '%s\t%s\t%s\n' "$1" "$2" "$3" >>"$results"; }
# time_it GROUP LABEL NEEDED COMMAND...
time_it() {
  local group=$1 label=$2 needed=$3
  shift 3
  if ! command -v "$needed" >/dev/null 2>&1; then
    record "$group" "$label" "-"
    return
  fi
  record "$group" "$label" "$(median_seconds "$@")"
}

# --- the link tree: $files originals of 4 KiB, each with one copy ------------
origin=$work/link-origin
if [ "$(cat "$work/link.stamp" 2>/dev/null)" != "v1 $files" ]; then
  echo "== generating $files pairs of duplicates in $origin"
  rm -rf "$origin"
  mkdir -p "$origin/a" "$origin/b"
  for ((i = 0; i < files; i++)); do
    head -c 4096 /dev/urandom >"$origin/a/f$i"
  done
  cp -r "$origin/a/." "$origin/b/"
  echo "v1 $files" >"$work/link.stamp"
fi
tree=$work/link-tree
fresh_link_tree() { rm -rf "$tree" && cp -r "$origin" "$tree" && find "$tree" -type f -print0 | xargs -0 cat >/dev/null; }
prepare=fresh_link_tree

echo "== timing the plan and --link ($runs runs each, median)"
time_it plan "quorvane-cli dups" "$cli" "$cli" dups "$tree/a" "$tree/b" --quiet
time_it plan "quorvane-cli dups --plan" "$cli" "$cli" dups "$tree/a" "$tree/b" --plan --quiet
time_it plan "quorvane-cli dups --plan=json" "$cli" "$cli" dups "$tree/a" "$tree/b" --plan=json --quiet
time_it link "quorvane-cli dups --link" "$cli" "$cli" dups "$tree/a" "$tree/b" --link --quiet
time_it link "jdupes -rL" jdupes jdupes -r -q -L "$tree/a" "$tree/b"
fclones_link() { fclones group "$tree/a" "$tree/b" | fclones link; }
time_it link "fclones link" fclones fclones_link

# --- the dedupe tree: 1 GiB of files of 8 MiB, each with one copy, on btrfs --
mount_point=$work/btrfs
dedupe_reason=""
if [ "$(id -u)" -ne 0 ]; then
  dedupe_reason="needs root to mount a btrfs image"
elif ! command -v mkfs.btrfs >/dev/null; then
  dedupe_reason="mkfs.btrfs is not installed"
else
  image=$work/btrfs.img
  mkdir -p "$mount_point"
  mountpoint -q "$mount_point" && umount "$mount_point"
  rm -f "$image"
  truncate -s $((mb * 4 + 1024))M "$image"
  if mkfs.btrfs -f -q "$image" >/dev/null && mount -o loop "$image" "$mount_point"; then
    mkdir -p "$mount_point/origin"
    for ((i = 0; i < mb / 8; i++)); do head -c $((8 << 20)) /dev/urandom >"$mount_point/origin/f$i"; done
  else
    dedupe_reason="mounting the btrfs image was refused"
  fi
fi
if [ -z "$dedupe_reason" ]; then
  dtree=$mount_point/tree
  fresh_dedupe_tree() {
    rm -rf "$dtree" && mkdir -p "$dtree/a" "$dtree/b" && cp --reflink=never -r "$mount_point/origin/." "$dtree/a/" &&
      cp --reflink=never -r "$mount_point/origin/." "$dtree/b/" && sync && find "$dtree" -type f -print0 | xargs -0 cat >/dev/null
  }
  prepare=fresh_dedupe_tree
  echo "== timing --dedupe on $mb MiB of duplicates ($runs runs each, median)"
  time_it dedupe "quorvane-cli dups --dedupe" "$cli" "$cli" dups "$dtree/a" "$dtree/b" --dedupe --quiet
  time_it dedupe "jdupes -rB" jdupes jdupes -r -q -B "$dtree/a" "$dtree/b"
  fclones_dedupe() { fclones group "$dtree/a" "$dtree/b" | fclones dedupe; }
  time_it dedupe "fclones dedupe" fclones fclones_dedupe
  umount "$mount_point"
  rm -f "$work/btrfs.img"
else
  record dedupe "(skipped: $dedupe_reason)" "-"
fi

# --- report ------------------------------------------------------------------
echo
awk -F'\t' '
  { group[NR] = $1; label[NR] = $2; secs[NR] = $3
    if (!($1 in first) && $3 != "-") first[$1] = $3 + 0 }
  END {
    printf "%-7s %-32s %10s  %s\n", "group", "command", "median s", "x first of group"
    for (i = 1; i <= NR; i++) {
      if (secs[i] == "-") { printf "%-7s %-32s %10s  %s\n", group[i], label[i], "-", "not available"; continue }
      printf "%-7s %-32s %10.3f  %.2f\n", group[i], label[i], secs[i], first[group[i]] > 0 ? secs[i] / first[group[i]] : 0
    }
  }' "$results"
echo "(plan: x first is the cost against the plain search; link, dedupe: the peers against quorvane-cli)"
echo "(raw figures: $results)"
