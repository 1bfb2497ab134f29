#!/usr/bin/env bash
# Extracts every text the command-line tool marks for translation and checks
# that the catalog translates each one, a text with a count in the plural
# forms of the catalog's language.
set -euo pipefail
catalog=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
xgettext --language=C++ --from-code=UTF-8 --keyword=Tr --keyword=N_ --keyword=TrFormat:1 --keyword=NP_:1,2 \
  --omit-header -o "$work/texts.pot" "$@" 2>/dev/null
msgfmt --check -o /dev/null "$catalog"
# Merged with the texts, the catalog leaves a text it lacks untranslated, and
# marks fuzzy a text it does not give as the source does (singular where the
# source has plural forms, or the other way round).
msgmerge --quiet --no-fuzzy-matching -o "$work/merged.po" "$catalog" "$work/texts.pot"
missing=$(msgattrib --untranslated --no-obsolete "$work/merged.po")
mismatched=$(msgattrib --only-fuzzy --no-obsolete "$work/merged.po")
if [ -n "$missing" ] || [ -n "$mismatched" ]; then
  [ -z "$missing" ] || printf 'Not translated:\n%s\n' "$missing" >&2
  [ -z "$mismatched" ] || printf 'Not in the forms the source gives (singular or plural):\n%s\n' "$mismatched" >&2
  exit 1
fi
