#!/usr/bin/env bash
# Times quorvane-cli against the tools people use for the same jobs, on one
# reproducible test tree, warm in the page cache, with repeated runs:
#   make               vs  cat of every file (reading every byte once), cksum, md5sum
#   compare A B        vs  diff -rq, rsync -rcn --delete
#   dups --by content  vs  fdupes -r, jdupes -r, rmlint
# and prints each median as a ratio to the fastest peer of its group. Then,
# on three more trees (100,000 small files, 2,000 files of 1-4 MiB, a mixed
# tree of 3,000 files), it times make against the C read floor (bench/cli/
# ReadFloor.c: nftw + read with a 128 KiB buffer, on one thread and on two),
# compare and compare --verify against diff -rq, dups against jdupes -r, a
# re-list with --reuse against make, and on the big-file tree make
# --digest=xxh128 / sha256 against the read floor; on 30 files of 1-64 MiB
# make --digest=xxh128 against the floor, on 10,000 files of 64 KiB dups
# against jdupes -r; compare --moves against compare on a copy of the mixed
# tree with folders renamed; the start-up of one command (make of a one-file
# folder, in ms) and, where strace runs, the status calls of make per file.
# It prints the ratios with their goals.
#
#   bash bench/peers.sh
#
# Builds quorvane-cli (Release, build-peers/) and installs the peers with
# apt-get when they are missing. Environment:
#   PEERS_MB     size of the test tree in MiB (default 1024)
#   PEERS_FILES  number of files (default 20000 for 1024 MiB, scaled with PEERS_MB)
#   PEERS_RUNS   timed runs of each command (default 5; the median counts)
#   PEERS_DIR    where the trees live (default /tmp/quorvane-peers; kept for the next run)
#   PEERS_SEED   seed of the tree (default 20240611)
#   PEERS_SMALL  files of the small-file tree (default 100000)
#   PEERS_BIG    files of the 1-4 MiB tree (default 2000)
#   PEERS_MIXED  files of the mixed tree (default 3000, 150 MiB)
#   PEERS_LARGE  files of the 1-64 MiB tree (default 30)
#   PEERS_ONESIZE files of the 64 KiB tree (default 10000)
#   PEERS_TABLE  0 skips the three trees of the goal table
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
repo=$PWD
mb=${PEERS_MB:-1024}
files=${PEERS_FILES:-$((mb * 20000 / 1024))}
((files < 100)) && files=100
runs=${PEERS_RUNS:-5}
seed=${PEERS_SEED:-20240611}
work=${PEERS_DIR:-/tmp/quorvane-peers}
build=$repo/build-peers

# --- tools -------------------------------------------------------------------
apt_updated=0
install_packages() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "peers.sh: missing $*; run as root to install them" >&2
    return 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  if [ $apt_updated -eq 0 ]; then
    apt-get update -q >/dev/null || true
    apt_updated=1
  fi
  apt-get install -y -q --no-install-recommends "$@" >/dev/null
}
# command:package pairs; a peer that cannot be installed is left out.
missing=()
for pair in cmake:cmake ninja:ninja-build c++:g++ cc:gcc find:findutils xargs:findutils cat:coreutils cksum:coreutils \
  md5sum:coreutils diff:diffutils rsync:rsync fdupes:fdupes jdupes:jdupes rmlint:rmlint; do
  command -v "${pair%%:*}" >/dev/null 2>&1 || missing+=("${pair#*:}")
done
if [ ${#missing[@]} -gt 0 ]; then
  mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
  echo "== installing ${missing[*]}"
  install_packages "${missing[@]}" || for p in "${missing[@]}"; do install_packages "$p" || true; done
fi
for tool in cmake ninja c++; do
  command -v "$tool" >/dev/null || { echo "peers.sh: $tool is needed to build quorvane-cli" >&2; exit 1; }
done

# --- build -------------------------------------------------------------------
echo "== building quorvane-cli (Release) in $build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANE_GUI=OFF -DQUORVANE_BUILD_TESTS=OFF \
  -DQUORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target quorvane-cli >/dev/null
cli=$build/cli/quorvane-cli
generator=$build/PeersTree
if [ ! -x "$generator" ] || [ bench/cli/PeersTree.cpp -nt "$generator" ]; then
  c++ -O2 -std=c++20 -o "$generator" bench/cli/PeersTree.cpp
fi
floor=$build/ReadFloor
if [ ! -x "$floor" ] || [ bench/cli/ReadFloor.c -nt "$floor" ]; then
  cc -O2 -pthread -o "$floor" bench/cli/ReadFloor.c
fi

# --- test tree ---------------------------------------------------------------
tree=$work/tree
A=$tree/a
B=$tree/b
want="v1 $mb MiB, $files files, seed $seed"
if [ "$(cat "$work/tree.stamp" 2>/dev/null)" != "$want" ]; then
  echo "== generating the test tree ($want) in $tree"
  rm -rf "$tree" "$work/tree.stamp"
  mkdir -p "$work"
  "$generator" "$tree" $((mb * 1048576)) "$files" "$seed"
  echo "$want" >"$work/tree.stamp"
fi
echo "== warming the page cache"
find "$A" "$B" -type f -print0 | xargs -0 cat >/dev/null

# --- the commands ------------------------------------------------------------
# Exit status 1 of compare and diff means "different", which is expected here.
q_make() { "$cli" make "$A" -o "$work/a.lft" --force --quiet; }
p_cat() { find "$A" -type f -print0 | xargs -0 cat >/dev/null; }
p_cksum() { find "$A" -type f -print0 | xargs -0 cksum >/dev/null; }
p_md5sum() { find "$A" -type f -print0 | xargs -0 md5sum >/dev/null; }
q_compare() { "$cli" compare "$A" "$B" --quiet >/dev/null || [ $? -eq 1 ]; }
p_diff() { diff -rq "$A" "$B" >/dev/null || [ $? -eq 1 ]; }
p_rsync() { rsync -rcn --delete "$A/" "$B/" >/dev/null; }
q_dups() { "$cli" dups "$A" --by content --quiet >/dev/null; }
p_fdupes() { fdupes -r -q "$A" >/dev/null; }
p_jdupes() { jdupes -r -q "$A" >/dev/null; }
p_rmlint() { (cd "$work" && rmlint -T df -o fdupes:/dev/null "$A" >/dev/null 2>&1); }

# Median wall time of $runs runs, in seconds; "" when the command fails.
median_seconds() {
  local times=() start end i
  for ((i = 0; i < runs; i++)); do
    start=$EPOCHREALTIME
    "$@" || return 1
    end=$EPOCHREALTIME
    times+=("$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f", e - s }')")
  done
  printf '%s\n' "${times[@]}" | sort -g | awk '{ t[NR] = $1 } END { m = int((NR + 1) / 2); printf "%.4f", (NR % 2) ? t[m] : (t[m] + t[m + 1]) / 2 }'
}

results=$work/results.tsv
: >"$results"
# run GROUP LABEL NEEDED-COMMAND FUNCTION; records "group label kind seconds".
run() {
  local group=$1 label=$2 needed=$3 fn=$4 kind=peer seconds
  [[ $fn == q_* ]] && kind=quorvane
  if ! command -v "$needed" >/dev/null 2>&1; then
    printf '%s\t%s\t%s\t-\n' "$group" "$label" "$kind" >>"$results"
    return
  fi
  seconds=$(median_seconds "$fn") || seconds=-
  printf '%s\t%s\t%s\t%s\n' "$group" "$label" "$kind" "$seconds" >>"$results"
}

echo "== timing ($runs runs each, median)"
run make "quorvane-cli make" "$cli" q_make
run make "cat (every byte once)" cat p_cat
run make "cksum" cksum p_cksum
run make "md5sum" md5sum p_md5sum
run compare "quorvane-cli compare" "$cli" q_compare
run compare "diff -rq" diff p_diff
run compare "rsync -rcn --delete" rsync p_rsync
run dups "quorvane-cli dups --by content" "$cli" q_dups
run dups "fdupes -r" fdupes p_fdupes
run dups "jdupes -r" jdupes p_jdupes
run dups "rmlint" rmlint p_rmlint

# --- report ------------------------------------------------------------------
bytes=$(du -sb "$A" | cut -f1)
count=$(find "$A" -type f | wc -l)
echo
echo "Tree: $count files, $((bytes / 1048576)) MiB in $A (and its changed copy $B); $(nproc) cores"
awk -F'\t' '
  { group[NR] = $1; label[NR] = $2; kind[NR] = $3; secs[NR] = $4
    if ($3 == "peer" && $4 != "-" && (!($1 in best) || $4 + 0 < best[$1])) { best[$1] = $4 + 0; bestLabel[$1] = $2 } }
  END {
    printf "%-8s %-34s %10s  %s\n", "group", "command", "median s", "x fastest peer"
    for (i = 1; i <= NR; i++) {
      if (secs[i] == "-") { printf "%-8s %-34s %10s  %s\n", group[i], label[i], "-", "not available"; continue }
      ratio = (group[i] in best && best[group[i]] > 0) ? sprintf("%.2f", secs[i] / best[group[i]]) : "-"
      printf "%-8s %-34s %10.3f  %s\n", group[i], label[i], secs[i], ratio
      if (kind[i] == "quorvane") q[group[i]] = secs[i]
      if (label[i] ~ /^cat/) cat = secs[i]
      if (label[i] == "cksum") cksum = secs[i]
      if (label[i] == "diff -rq") diffrq = secs[i]
    }
    print ""
    if (("make" in q) && cat > 0) printf "target make <= 1.2 x cat:        %.2f x  %s\n", q["make"] / cat, (q["make"] / cat <= 1.2 ? "met" : "missed")
    if (("make" in q) && cksum > 0) printf "make / cksum (every byte read and checksummed): %.2f x\n", q["make"] / cksum
    if (("compare" in q) && diffrq > 0) printf "target compare <= 1.0 x diff -rq: %.2f x  %s\n", q["compare"] / diffrq, (q["compare"] / diffrq <= 1.0 ? "met" : "missed")
  }' "$results"
echo "(raw figures: $results)"

# --- the goal table: three trees, each against its floor or peer -------------
[ "${PEERS_TABLE:-1}" = 0 ] && exit 0
small_files=${PEERS_SMALL:-100000}
big_files=${PEERS_BIG:-2000}
mixed_files=${PEERS_MIXED:-3000}
# make_tree NAME FILES TOTAL SHAPE: generates $work/NAME once per setting.
make_tree() {
  local name=$1 files=$2 total=$3 shape=$4 stamp
  stamp="v1 $files files, $total bytes, $shape, seed $seed"
  if [ "$(cat "$work/$name.stamp" 2>/dev/null)" != "$stamp" ]; then
    echo "== generating $name ($stamp)"
    rm -rf "${work:?}/$name" "$work/$name.stamp"
    "$generator" "$work/$name" "$total" "$files" "$seed" "$shape" >/dev/null
    echo "$stamp" >"$work/$name.stamp"
  fi
  find "$work/$name" -type f -print0 | xargs -0 cat >/dev/null
}
make_tree small "$small_files" 0 small
make_tree big "$big_files" 0 big
make_tree mixed "$mixed_files" $((mixed_files * 52429)) mixed
make_tree large "${PEERS_LARGE:-30}" 0 large
make_tree onesize "${PEERS_ONESIZE:-10000}" 0 onesize

table=$work/table.tsv
: >"$table"
# row TREE WORK PEER-SECONDS QUORVANE-SECONDS GOAL ("<=x" or ">=x")
row() { printf '%s\t%s\t%s\t%s\t%s\n' "$@" >>"$table"; }
for name in small big mixed; do
  T=$work/$name
  t_floor() { "$floor" "$T/a" >/dev/null; }
  t_floor2() { "$floor" "$T/a" 2 >/dev/null; }
  t_verify() { "$cli" compare "$T/a" "$T/b" --verify --quiet >/dev/null || [ $? -eq 1 ]; }
  t_make() { "$cli" make "$T/a" -o "$work/$name.lft" --force --quiet; }
  t_diff() { diff -rq "$T/a" "$T/b" >/dev/null || [ $? -eq 1 ]; }
  t_compare() { "$cli" compare "$T/a" "$T/b" --quiet >/dev/null || [ $? -eq 1 ]; }
  t_jdupes() { jdupes -r -q "$T/a" >/dev/null; }
  t_dups() { "$cli" dups "$T/a" --by content --quiet >/dev/null; }
  t_xxh128() { "$cli" make "$T/a" -o "$work/$name-x.lft" --force --quiet --digest=xxh128; }
  t_sha256() { "$cli" make "$T/a" -o "$work/$name-s.lft" --force --quiet --digest=sha256; }
  t_relist() { "$cli" make "$T/a" -o "$work/$name-re.lft" --force --quiet --reuse "$work/$name.lft"; }
  echo "== timing the $name tree ($runs runs each, median)"
  f=$(median_seconds t_floor) || f=-
  m=$(median_seconds t_make) || m=-
  row "$name" "make / C read floor" "$f" "$m" "<=1.15"
  f2=$(median_seconds t_floor2) || f2=-
  row "$name" "make / 2-thread C read floor" "$f2" "$m" "<=1.05"
  if [ "$name" = big ]; then
    x=$(median_seconds t_xxh128) || x=-
    row "$name" "make --digest=xxh128 / floor" "$f" "$x" "<=1.15"
    s=$(median_seconds t_sha256) || s=-
    row "$name" "make --digest=sha256 / floor" "$f" "$s" "report"
  fi
  d=$(median_seconds t_diff) || d=-
  c=$(median_seconds t_compare) || c=-
  row "$name" "compare / diff -rq" "$d" "$c" "<=0.7"
  v=$(median_seconds t_verify) || v=-
  row "$name" "compare --verify / diff -rq" "$d" "$v" "<=1.2"
  if command -v jdupes >/dev/null; then
    j=$(median_seconds t_jdupes) || j=-
  else
    j=-
  fi
  u=$(median_seconds t_dups) || u=-
  row "$name" "dups --by content / jdupes -r" "$j" "$u" "<=0.8"
  if [ "$name" = small ]; then
    # The list of the timed make is the earlier list; the tree is unchanged.
    r=$(median_seconds t_relist) || r=-
    row "$name" "make / make --reuse (speed-up)" "$r" "$m" ">=20"
  fi
done
# Large files with a digest, and many files of one size for dups.
T=$work/large
t_floor() { "$floor" "$T/a" >/dev/null; }
t_xxh128() { "$cli" make "$T/a" -o "$work/large-x.lft" --force --quiet --digest=xxh128; }
echo "== timing the large tree ($runs runs each, median)"
f=$(median_seconds t_floor) || f=-
x=$(median_seconds t_xxh128) || x=-
row large "make --digest=xxh128 / floor" "$f" "$x" "<=1.15"
T=$work/onesize
t_jdupes() { jdupes -r -q "$T/a" >/dev/null; }
t_dups() { "$cli" dups "$T/a" --by content --quiet >/dev/null; }
echo "== timing the onesize tree ($runs runs each, median)"
if command -v jdupes >/dev/null; then j=$(median_seconds t_jdupes) || j=-; else j=-; fi
u=$(median_seconds t_dups) || u=-
row onesize "dups --by content / jdupes -r" "$j" "$u" "<=0.7"

# Moves: a copy of the mixed tree's b/ with two folders renamed and one
# moved a level down, so that their files are missing by path and found
# again by their bytes (compare --moves between folders reads them).
T=$work/mixed
moved=$work/moved
if [ "$(cat "$work/moved.stamp" 2>/dev/null)" != "$(cat "$work/mixed.stamp")" ]; then
  echo "== generating the moved tree from $T/b"
  rm -rf "$moved" "$work/moved.stamp"
  mkdir -p "$moved"
  cp -a "$T/b" "$moved/b"
  for d in d00 d01; do [ ! -d "$moved/b/$d" ] || mv "$moved/b/$d" "$moved/b/moved-$d"; done
  mkdir -p "$moved/b/renamed"
  [ ! -d "$moved/b/d02" ] || mv "$moved/b/d02" "$moved/b/renamed/d02"
  cp "$work/mixed.stamp" "$work/moved.stamp"
fi
find "$moved" -type f -print0 | xargs -0 cat >/dev/null
t_plain() { "$cli" compare "$T/a" "$moved/b" --quiet >/dev/null || [ $? -eq 1 ]; }
t_moves() { "$cli" compare "$T/a" "$moved/b" --moves --quiet >/dev/null || [ $? -eq 1 ]; }
echo "== timing the moved tree ($runs runs each, median)"
p=$(median_seconds t_plain) || p=-
q=$(median_seconds t_moves) || q=-
row moved "compare --moves / compare" "$p" "$q" "<=2"

# Start-up: a one-file folder, whose make is all fixed cost (the ratio
# column is the median in ms).
one=$work/one
mkdir -p "$one"
echo x >"$one/file.txt"
t_one() { "$cli" make "$one" -o "$work/one.lft" --force --quiet; }
o=$(median_seconds t_one) || o=-
[ "$o" != - ] && o=$(awk -v s="$o" 'BEGIN { printf "%.4f", s * 1000 }')
row one "start-up: make of one file (ms)" 1 "$o" "<=7"
# Status calls of make per file (stat, fstat, statx and their kin).
if command -v strace >/dev/null && strace -f -c -o "$work/strace.txt" "$cli" make "$work/small/a" -o "$work/small-s.lft" --force --quiet 2>/dev/null; then
  calls=$(awk '$NF ~ /stat/ && $(NF-1) ~ /^[0-9]+$/ { n += $(NF-1) } $NF ~ /stat/ && $(NF-2) ~ /^[0-9]+$/ && $(NF-1) !~ /^[0-9]+$/ { n += $(NF-2) } END { print n + 0 }' "$work/strace.txt")
  row small "make: status calls per file (strace)" "$small_files" "$calls" "<=1.2"
fi

echo
echo "Goal table ($(nproc) cores; medians in seconds; '-' = a command failed or is missing)"
awk -F'\t' '
  BEGIN { printf "%-6s %-32s %10s %10s %8s  %s\n", "tree", "ratio", "peer s", "ours s", "ratio", "goal" }
  {
    ratio = ($3 == "-" || $4 == "-" || $3 + 0 == 0) ? "-" : sprintf("%.2f", $4 / $3)
    verdict = "-"
    if (ratio != "-" && $5 != "report") {
      limit = substr($5, 3) + 0
      verdict = (substr($5, 1, 2) == "<=" ? ratio + 0 <= limit : ratio + 0 >= limit) ? "met" : "missed"
    }
    printf "%-6s %-32s %10s %10s %8s  %s %s\n", $1, $2, $3, $4, ratio, $5, verdict
  }' "$table"
echo "(raw figures: $table)"
