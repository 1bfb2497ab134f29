#!/usr/bin/env bash
# Times quorvane-cli on big list files on disk: compare of two lists, dups,
# show, show --json and convert, with wall and processor time and peak
# memory of each run (processor time is the steadier figure on a busy machine),
# and the comparison against its yardstick: sort (one thread, bytewise) of
# both lists, which also reads every line and orders them.
# The lists are generated afresh by BigList (bench/lists/BigList.cpp) on
# every run; nothing measured is cached.
#
#   bash bench/lists/run.sh [RECORDS...]          (default: 100000 1000000)
#
# Environment:
#   LISTS_CLI   quorvane-cli to time (default build/cli/quorvane-cli)
#   LISTS_DIR   where the lists are written (default /tmp/quorvane-lists; removed at the end)
#   LISTS_GROUP members of the one big duplicate group (default: 20000, fewer for small lists)
#   TZ          as given; run once with TZ unset and once with TZ set to see both
set -euo pipefail
cd "$(dirname "$0")/../.."
repo=$PWD
cli=${LISTS_CLI:-$repo/build/cli/quorvane-cli}
work=${LISTS_DIR:-/tmp/quorvane-lists}
[ -x "$cli" ] || { echo "run.sh: $cli is not built" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "run.sh: /usr/bin/time is needed for peak memory" >&2; exit 2; }
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
generator=$work/BigList
c++ -O2 -std=c++20 -o "$generator" bench/lists/BigList.cpp

# run LABEL EXPECTED-STATUS COMMAND...: prints seconds and peak MiB; fails
# the script when the command exits with another status.
run() {
  local label=$1 expected=$2
  shift 2
  local status=0
  /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@" >"$work/out" 2>"$work/err" || status=$?
  if [ "$status" -ne "$expected" ]; then
    echo "run.sh: $label exited with $status (expected $expected)" >&2
    head -5 "$work/err" >&2
    exit 1
  fi
  read -r seconds user system kib < <(tail -n 1 "$work/time")
  last_wall=$seconds
  last_cpu=$(echo "$user + $system" | bc)
  printf '  %-22s %7.2f s wall %7.2f s cpu %6d MiB peak  %8s lines out\n' "$label" "$seconds" \
    "$(echo "$user + $system" | bc)" $((kib / 1024)) "$(wc -l <"$work/out")"
}

echo "quorvane-cli: $cli"
echo "TZ: ${TZ-(unset)}"
for records in "${@:-100000 1000000}"; do
  for n in $records; do
    group=${LISTS_GROUP:-$((n >= 1000000 ? 20000 : n / 50))}
    echo "== $n records (one duplicate group of $group)"
    "$generator" "$work/a.lft" "$n" --group "$group"
    "$generator" "$work/b.lft" "$n" --variant
    run "compare a b" 1 "$cli" compare -q "$work/a.lft" "$work/b.lft"
    compare_wall=$last_wall compare_cpu=$last_cpu
    run "sort a; sort b (peer)" 0 sh -c 'LC_ALL=C sort --parallel=1 "$1" >/dev/null && LC_ALL=C sort --parallel=1 "$2" >/dev/null' sh \
      "$work/a.lft" "$work/b.lft"
    printf '  %-22s %7.2f wall %11.2f cpu  (goal <= 1.1)\n' "compare / sort" \
      "$(echo "$compare_wall / $last_wall" | bc -l)" "$(echo "$compare_cpu / $last_cpu" | bc -l)"
    run "compare a b --json" 1 "$cli" compare -q --json "$work/a.lft" "$work/b.lft"
    run "dups a" 0 "$cli" dups -q "$work/a.lft"
    run "show a" 0 "$cli" show -q "$work/a.lft"
    run "show a --json" 0 "$cli" show -q --json "$work/a.lft"
    run "convert a a.lf" 0 "$cli" convert -q --force "$work/a.lft" "$work/a.lf"
    rm -f "$work/a.lft" "$work/b.lft" "$work/a.lf"
  done
done
