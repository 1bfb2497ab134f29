#!/usr/bin/env bash
# Installs the build tree into a temporary prefix and checks what a user of
# the installed programs meets: the manual pages (no warnings), the message
# catalog found from the installed program, the completions, the
# licence, the JSON Schema and, with the desktop program, its AppStream file.
set -euo pipefail
build=$1 source=$2 gui=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

pages=(quorvane-cli)
[ "$gui" = 1 ] && pages+=(quorvane)
for page in "${pages[@]}"; do
  file=$prefix/share/man/man1/$page.1
  [ -f "$file" ] || fail "$page.1 not installed"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man --warnings $page.1: $warnings"
  lexgrog "$file" | grep -q " - " || fail "lexgrog finds no NAME line in $page.1"
done

cli=$prefix/bin/quorvane-cli
[ -x "$cli" ] || fail "quorvane-cli not installed"
[ -f "$prefix/share/locale/ja/LC_MESSAGES/quorvane-cli.mo" ] || fail "catalog not installed"
ja=$(env -i LANG=ja_JP.UTF-8 "$cli" --help)
grep -q "終了ステータス" <<<"$ja" || fail "the installed program speaks no Japanese"
en=$(env -i LC_ALL=C.UTF-8 "$cli" --help)
grep -q "^Usage: quorvane-cli" <<<"$en" || fail "the installed program speaks no English"

completion=$prefix/share/bash-completion/completions/quorvane-cli
[ -f "$completion" ] || fail "bash completion not installed"
[ -f "$prefix/share/zsh/vendor-completions/_quorvane-cli" ] || fail "zsh completion not installed"
[ -f "$prefix/share/fish/vendor_completions.d/quorvane-cli.fish" ] || fail "fish completion not installed"
work=$(mktemp -d -p "$prefix")
mkdir "$work/folder" && touch "$work/a.lft" "$work/b.lf" "$work/notes.txt"
got=$(cd "$work" && bash -c '
  source "$1"
  complete() { COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); COMPREPLY=(); _quorvane_cli
               printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "; echo; }
  complete quorvane-cli co
  complete quorvane-cli dups --in
  complete quorvane-cli dups --by ""
  complete quorvane-cli compare a.lft ""
  complete quorvane-cli -q make folder -o ""' _ "$completion")
expected="compare convert 
--include-empty 
content name 
a.lft b.lf folder 
a.lft b.lf folder "
[ "$got" = "$expected" ] || fail "completion gave: $got"

[ -f "$prefix/share/doc/Quorvane/LICENSE" ] || fail "LICENSE not installed"
cmp -s "$prefix/share/quorvane/quorvane-cli.schema.json" "$source/schema/quorvane-cli.schema.json" ||
  fail "the JSON Schema is not installed"
grep -q "MIT License" "$source/LICENSE" || fail "LICENSE is not the MIT licence"
if [ "$gui" = 1 ]; then
  metainfo=$prefix/share/metainfo/org.quorvane.Quorvane.metainfo.xml
  [ -f "$metainfo" ] || fail "AppStream file not installed"
  appstreamcli validate --no-net "$metainfo" >/dev/null || appstreamcli validate --no-net "$metainfo" >&2 || fail "AppStream"
  grep -q "<project_license>MIT</project_license>" "$metainfo" || fail "no licence in the AppStream file"
  grep -q "SPDX-License-Identifier: MIT" "$prefix/share/applications/quorvane.desktop" || fail "no licence in the desktop file"
fi
echo "installed tree complete"
