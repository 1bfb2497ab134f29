#!/usr/bin/env bash
# Makes the sample lists samples/sample.lft and samples/sample-backup.lft with
# the command-line tool from a small generated folder tree: a documents
# folder and a backup of it that has drifted a little (one file edited, one
# newer, one deleted, one added, a duplicate inside). The lists are genuine
# output of the program's own writers.
#   bash samples/make-samples.sh [path/to/quorvane-cli]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-$here/../build/cli/quorvane-cli}
[ -x "$cli" ] || { echo "quorvane-cli not found at $cli; build it first" >&2; exit 1; }

work=$(mktemp -d /tmp/quorvane-samples-XXXXXX)
trap 'rm -rf "$work"' EXIT
export TZ=Asia/Tokyo

# file PATH STAMP CONTENT...: a file with fixed content and modification time.
file() {
  local path=$1 stamp=$2
  shift 2
  mkdir -p "$(dirname "$path")"
  printf '%s\n' "$@" >"$path"
  touch -d "$stamp" "$path"
}
# blob PATH STAMP SIZE SEED: binary-looking content of a given size.
blob() {
  mkdir -p "$(dirname "$1")"
  head -c "$3" /dev/zero | tr '\0' "$4" >"$1"
  touch -d "$2" "$1"
}

make_documents() {
  local d=$1
  file "$d/はじめに.txt" "2024-04-01 09:00" "Quorvane のサンプルです。" "上下のリストを比較してみてください。"
  file "$d/仕事/報告書/2023年度.txt" "2024-03-29 18:10" "売上報告 2023年度" "第4四半期: 前年比 104%"
  file "$d/仕事/報告書/2024年度.txt" "2024-06-30 17:45" "売上報告 2024年度（速報）"
  file "$d/仕事/会議メモ.md" "2024-05-15 11:20" "# 会議メモ" "- 次回は来週火曜日"
  file "$d/仕事/見積書.csv" "2024-05-20 14:00" "品名,数量,単価" "用紙,10,500" "トナー,2,8000"
  blob "$d/写真/旅行/京都_001.jpg" "2023-11-03 10:12" 48213 'K'
  blob "$d/写真/旅行/京都_002.jpg" "2023-11-03 10:15" 51877 'L'
  blob "$d/写真/旅行/奈良_001.jpg" "2023-11-04 09:40" 45102 'N'
  blob "$d/写真/家族/誕生日.jpg" "2024-02-11 19:30" 60311 'B'
  blob "$d/写真/家族/誕生日のコピー.jpg" "2024-02-11 19:30" 60311 'B'
  blob "$d/音楽/練習/scale.wav" "2024-01-20 21:00" 88200 'S'
  file "$d/音楽/歌詞.txt" "2024-01-21 08:05" "さくら さくら" "やよいの空は"
  file "$d/readme.txt" "2024-04-01 09:00" "sample tree for Quorvane"
}

make_documents "$work/ドキュメント"
cp -a "$work/ドキュメント" "$work/backup"
b=$work/backup
file "$b/仕事/報告書/2024年度.txt" "2024-06-28 09:30" "売上報告 2024年度（速報）"   # older copy
file "$b/仕事/見積書.csv" "2024-05-20 14:00" "品名,数量,単価" "用紙,10,600" "トナー,2,8000"  # edited, same size
rm "$b/仕事/会議メモ.md"
blob "$b/写真/旅行/奈良_002.jpg" "2023-11-04 09:55" 47740 'M'
blob "$b/音楽/練習/scale.wav" "2024-01-20 21:00" 88202 'S'
mv "$b" "$work/ドキュメント (バックアップ)"

"$cli" make "$work/ドキュメント" -o "$here/sample.lft" --force --quiet
"$cli" make "$work/ドキュメント (バックアップ)" -o "$here/sample-backup.lft" --force --quiet
echo "wrote $here/sample.lft and $here/sample-backup.lft"
