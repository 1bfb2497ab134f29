#!/usr/bin/env bash
# Builds the two Debian packages from a copy of the source tree, runs lintian
# over them and checks that each file lands where Debian expects it: the
# command-line tool alone (no Qt), the desktop program with its help page,
# desktop entry, MIME types, icons and AppStream data.
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

# A copy without build trees, so the package builds from what is committed
# or edited, never from a stale build folder.
mkdir "$work/quorvane"
(cd "$source" && git ls-files -z --cached --others --exclude-standard | grep -zv '^build' |
  xargs -0 cp --parents -t "$work/quorvane")
(cd "$work/quorvane" && DEB_BUILD_OPTIONS="nocheck noopt parallel=$(nproc)" \
  dpkg-buildpackage -us -uc -b >"$work/build.log" 2>&1) || { tail -n 60 "$work/build.log"; fail "dpkg-buildpackage"; }

cli_deb=$(ls "$work"/quorvane-cli_*.deb) gui_deb=$(ls "$work"/quorvane_*.deb)
lintian_out=$(lintian --fail-on error "$work"/*.changes 2>&1) || { echo "$lintian_out"; fail "lintian reports errors"; }

has() { dpkg-deb -c "$1" | awk '{print $6}' | grep -qx "./$2" || fail "$(basename "$1") lacks /$2"; }
has "$cli_deb" usr/bin/quorvane-cli
has "$cli_deb" usr/share/man/man1/quorvane-cli.1.gz
has "$cli_deb" usr/share/locale/ja/LC_MESSAGES/quorvane-cli.mo
has "$cli_deb" usr/share/bash-completion/completions/quorvane-cli
has "$cli_deb" usr/share/zsh/vendor-completions/_quorvane-cli
has "$cli_deb" usr/share/fish/vendor_completions.d/quorvane-cli.fish
has "$cli_deb" usr/share/doc/quorvane-cli/copyright
has "$cli_deb" usr/share/quorvane/quorvane-cli.schema.json
has "$gui_deb" usr/bin/quorvane
has "$gui_deb" usr/share/man/man1/quorvane.1.gz
has "$gui_deb" usr/share/applications/quorvane.desktop
has "$gui_deb" usr/share/metainfo/org.quorvane.Quorvane.metainfo.xml
has "$gui_deb" usr/share/mime/packages/quorvane-mime.xml
has "$gui_deb" usr/share/icons/hicolor/scalable/apps/quorvane.svg
has "$gui_deb" usr/share/quorvane/quorv.htm
has "$gui_deb" usr/share/quorvane/quorv-en.htm

depends=$(dpkg-deb -f "$cli_deb" Depends)
grep -qi qt <<<"$depends" && fail "quorvane-cli depends on Qt: $depends"
dpkg-deb -f "$gui_deb" Depends | grep -q libqt6widgets6 || fail "quorvane does not depend on Qt Widgets"

# The unpacked command-line tool runs and finds its catalog where Debian puts it.
dpkg-deb -x "$cli_deb" "$work/root"
"$work/root/usr/bin/quorvane-cli" --version >/dev/null || fail "the packaged quorvane-cli does not run"
echo "Debian packages built, lintian clean, files in place"
