#!/usr/bin/env bash
# Extracts every text the command-line tool marks for translation and checks
# that the catalog translates each one.
set -euo pipefail
catalog=$1
shift
pot=$(mktemp --suffix=.pot)
trap 'rm -f "$pot"' EXIT
xgettext --language=C++ --from-code=UTF-8 --keyword=Tr --keyword=N_ --keyword=TrFormat:1 --omit-header \
  -o "$pot" "$@" 2>/dev/null
# msgcmp names every text the catalog lacks.
msgcmp "$catalog" "$pot"
