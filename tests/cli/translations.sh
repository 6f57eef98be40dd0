#!/usr/bin/env bash
# Every text the programs translate has its translation in each po/*.po,
# and no translation is left for a text that is gone: a text changed in the
# source without its translation would be shown in English.
# Usage: translations.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$source_dir"
xgettext --from-code=UTF-8 --language=C++ --keyword=Tr --keyword=N_ --keyword=quoted \
    --package-name=quenlith -o "$work/quenlith.pot" cli/*.cpp cli/*.h ui/main.cpp
for po in po/*.po; do
    # msgcmp fails for a text without translation; the other way round, an
    # obsolete entry of the .po is one that the template lacks.
    msgcmp "$po" "$work/quenlith.pot" || { echo "FAIL: $po lacks a translation"; exit 1; }
    msgcmp --use-untranslated "$work/quenlith.pot" "$po" 2>"$work/err" ||
        { echo "FAIL: $po translates texts the programs no longer have: $(cat "$work/err")"; exit 1; }
    msgfmt --check -o /dev/null "$po" || { echo "FAIL: $po does not compile"; exit 1; }
done
echo "ok: translations"
