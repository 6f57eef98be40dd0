#!/usr/bin/env bash
# A manual page formats without a warning, as the packaging checks read it,
# and describes every option that the program's --help names.
# Usage: man_page.sh PAGE [PROGRAM]
set -u
page=$1
program=${2:-}

warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
[[ -z $warnings ]] || { echo "FAIL: $page formats with warnings:"; echo "$warnings"; exit 1; }

if [[ -n $program ]]; then
    source_text=$(sed 's/\\-/-/g' "$page")
    options=$("$program" --help | grep -oE -- '--[a-z][a-z-]*|(^|[ ,])-[a-zA-Z]\b' | tr -d ' ,' | sort -u)
    [[ -n $options ]] || { echo "FAIL: no options found in $program --help"; exit 1; }
    for option in $options; do
        grep -qwF -- "$option" <<<"$source_text" || { echo "FAIL: $page does not describe $option"; exit 1; }
    done
fi
echo "ok: $(basename "$page")"
