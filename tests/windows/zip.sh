#!/usr/bin/env bash
# zip.sh WINE_RUN ZIP: the portable zip unpacks into one folder holding what
# the README lists, its texts with CR LF line ends, and the tool runs from
# there with nothing beside it.
set -euo pipefail
wine_run=$1 zip=$2
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
folder=$work/$(basename "$zip" .zip)
[[ $(ls "$work") == "$(basename "$folder")" ]] || fail "unpacks into [$(ls "$work")], not one folder"
for f in quenlith-cli.exe quenlith.dll README.txt LICENSE.txt include/quenlith/quenlith.h \
         lib/libquenlith.dll.a lib/quenlith.def; do
    [[ -f $folder/$f ]] || fail "missing $f"
done
for text in README.txt LICENSE.txt; do
    [[ -s $folder/$text ]] || fail "$text is empty"
    # Every line, the last included, ends in CR LF.
    if LC_ALL=C grep -q $'[^\r]$' "$folder/$text" || LC_ALL=C grep -q '^$' "$folder/$text" ||
       [[ $(tail -c 2 "$folder/$text" | od -An -c | tr -d ' ') != '\r\n' ]]; then
        fail "$text has a line without CR LF"
    fi
done
grep -q 'quenlith-cli.exe' "$folder/README.txt" || fail "README.txt does not speak of the tool"
grep -q 'MIT License' "$folder/LICENSE.txt" || fail "LICENSE.txt is not the licence"
[[ $("$wine_run" "$folder/quenlith-cli.exe" 1.5) == 壹圆伍角整 ]] || fail "the unpacked tool"
echo "ok: zip"
