#!/usr/bin/env bash
# completion-check.sh QUORVANE-CLI COMPLETION-DIR
# Checks the bash, zsh and fish completions of quorvane-cli against the
# program itself: for every command each shell offers exactly the options its
# --help page names (with those of every command), the same values for each
# option, only values the program accepts, and lists and folders where a list
# is asked for. zsh and fish run for real; a missing one is skipped with the
# reason.
set -euo pipefail
cli=$(realpath "$1") dir=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
export LC_ALL=C.UTF-8 TZ=UTC
failed=0
fail() { echo "FAILED: $*" >&2; failed=1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The long options a help page names at the start of its option lines.
help_options() { "$cli" "$@" --help | sed -nE 's/^ {2,}(-[[:alnum:]], )?(--[a-z0-9-]+).*/\2/p' | sort -u; }
commands=$("$cli" --help | sed -n '/^Commands:/,/^$/p' | awk 'NR > 1 && NF { print $1 }')
common=$(help_options)
[ -n "$commands" ] && [ -n "$common" ] || { echo "FAILED: no commands or options in --help" >&2; exit 1; }

# Each shell completes every line of $lines (typed so far, the cursor at the
# end) and prints one line per case: the offers, sorted, spaces between.
# Folders may be offered with their '/', options with their '='.
normalised() { sed -E 's#/( |$)#\1#g; s#=( |$)#\1#g'; }
bash_offers() {
  bash --norc --noprofile -c '
    source "$1"; shift
    for typed in "$@"; do
      read -ra COMP_WORDS <<<"$typed"
      [[ $typed == *" " ]] && COMP_WORDS+=("")
      COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) COMPREPLY=()
      _quorvane_cli
      printf "%s\n" "${COMPREPLY[@]}" | sort -u | tr "\n" " " | sed "s/ *$//"; echo
    done' _ "$dir/quorvane-cli" "$@"
}
zsh_offers() { timeout 120 zsh -f "$here/complete-in-zsh.zsh" "$dir" "$@"; }
fish_offers() {
  timeout 120 fish --no-config -c '
    source $argv[1]
    for typed in $argv[2..-1]
      echo (complete -C"$typed" | string replace -r "\t.*" "" | sort -u)
    end' "$dir/quorvane-cli.fish" "$@"
}
shells=(bash)
for shell in zsh fish; do
  if command -v "$shell" >/dev/null; then shells+=("$shell"); else echo "SKIPPED: $shell is not installed" >&2; fi
done

# run_cases DIR TYPED... : every shell's offers for each case, in $DIR; sets
# offers[shell,i].
declare -A offers
run_cases() {
  local where=$1 shell i
  shift
  for shell in "${shells[@]}"; do
    mapfile -t got < <(cd "$where" && "${shell}_offers" "$@" | normalised)
    [ ${#got[@]} -eq $# ] || { fail "$shell answered ${#got[@]} of $# cases"; continue; }
    for ((i = 0; i < $#; i++)); do offers[$shell,$i]=${got[i]}; done
  done
}

# 1. The options of each command, as --help names them; then each option's
# values, in an empty folder where only fixed words can be offered.
cases=() expected=()
for command in $commands; do
  [ "$command" = help ] && continue
  cases+=("quorvane-cli $command --")
  expected+=("$( (help_options "$command"; echo "$common") | sort -u | tr '\n' ' ' | sed 's/ *$//')")
done
empty=$work/empty
mkdir "$empty"
run_cases "$empty" "${cases[@]}"
value_cases=()
for i in "${!cases[@]}"; do
  for shell in "${shells[@]}"; do
    [ "${offers[$shell,$i]}" = "${expected[i]}" ] ||
      fail "$shell offers for '${cases[i]}': ${offers[$shell,$i]}; --help names: ${expected[i]}"
  done
  for option in ${expected[i]}; do value_cases+=("${cases[i]%--}$option "); done
done

run_cases "$empty" "${value_cases[@]}"
for i in "${!value_cases[@]}"; do
  typed=${value_cases[i]}
  for shell in "${shells[@]}"; do
    [ "${offers[$shell,$i]}" = "${offers[bash,$i]}" ] ||
      fail "'$typed': $shell offers '${offers[$shell,$i]}', bash '${offers[bash,$i]}'"
  done
  read -r _ command option <<<"$typed"
  for word in ${offers[bash,$i]}; do
    "$cli" "$command" "$option=$word" --help >/dev/null 2>&1 || fail "'$typed' offers $word, which the program refuses"
  done
done

# 2. Paths: lists and folders for operands and list options, folders for
# --base, any file for --exclude-from; the commands for help.
tree=$work/tree
mkdir -p "$tree/folder" && touch "$tree/a.lft" "$tree/b.LF" "$tree/notes.txt"
cases=(
  "quorvane-cli co"                          "compare convert"
  "quorvane-cli help "                       "$(tr '\n' ' ' <<<"$commands" | sed 's/ *$//' | tr ' ' '\n' | sort | tr '\n' ' ' | sed 's/ *$//')"
  "quorvane-cli dups --in"                   "--include-empty"
  "quorvane-cli dups --by "                  "content name"
  "quorvane-cli compare a.lft "              "a.lft b.LF folder"
  "quorvane-cli -q make folder -o "          "a.lft b.LF folder"
  "quorvane-cli compare --reuse "            "a.lft b.LF folder"
  "quorvane-cli dups --base "                "folder"
  "quorvane-cli show a.lft --exclude-from "  "a.lft b.LF folder notes.txt"
  "quorvane-cli make folder --name "         ""
)
typed=() expected=()
for ((i = 0; i < ${#cases[@]}; i += 2)); do typed+=("${cases[i]}") expected+=("${cases[i + 1]}"); done
run_cases "$tree" "${typed[@]}"
for i in "${!typed[@]}"; do
  for shell in "${shells[@]}"; do
    [ "${offers[$shell,$i]}" = "${expected[i]}" ] ||
      fail "$shell offers for '${typed[i]}': '${offers[$shell,$i]}', expected '${expected[i]}'"
  done
done

[ $failed -eq 0 ] && echo "completions agree with --help in: ${shells[*]}"
exit $failed
