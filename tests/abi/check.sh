#!/usr/bin/env bash
# The binary interface of libquenlith.so.2 against the committed baseline:
# an incompatible change (a symbol removed, a type or signature changed)
# fails unless the soname changed with it; additions pass and are shown.
# The exported symbols must also be those of the Debian symbols file.
# Usage: check.sh BASELINE.abi LIBRARY HEADERS_DIR SYMBOLS_FILE
# A new baseline after a deliberate change:
#   abidw --no-corpus-path --drop-private-types --headers-dir include/quenlith \
#         --out-file abi/libquenlith.so.2.abi build/ci/conversion/libquenlith.so.2
set -u
baseline=$1 library=$2 headers=$3 symbols=$4
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# abidiff's exit status is a bit set: 1 error, 2 usage, 4 change, 8 incompatible
# change. It counts a changed type behind a pointer (a struct grown) as a mere
# change, which breaks callers all the same: only additions are compatible.
judge() { # OLD NEW: prints the verdict, returns 0 when compatible
    abidiff --headers-dir2 "$headers" "$1" "$2" >"$work/report" 2>&1
    local rc=$?
    if ((rc & 3)); then
        echo "abidiff failed ($rc): $(cat "$work/report")"
        return 2
    elif ((rc & 8)) || grep -Eq '[1-9][0-9]* (Removed|Changed)' "$work/report"; then
        echo "incompatible: $(cat "$work/report")"
        return 1
    elif ((rc & 4)); then
        echo "compatible additions: $(cat "$work/report")"
    fi
    return 0
}

# The judge itself must see a removed function and a grown struct as
# incompatible, and the baseline as compatible with itself.
grep -v "elf-symbol name='quenlith_read'" "$baseline" >"$work/removed.abi"
judge "$baseline" "$work/removed.abi" >/dev/null && fail "the check missed a removed function"
sed "s/size-in-bits='256' is-struct='yes' visibility='default' filepath='[^']*quenlith.h'/size-in-bits='320' is-struct='yes' visibility='default' filepath='quenlith.h'/" \
    "$baseline" >"$work/grown.abi"
cmp -s "$baseline" "$work/grown.abi" && fail "no struct of 256 bits in the baseline to grow"
judge "$baseline" "$work/grown.abi" >/dev/null && fail "the check missed a grown struct"
judge "$baseline" "$baseline" >/dev/null || fail "the baseline differs from itself"

soname() { readelf -d "$1" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p'; }
old=$(sed -n "1s/.*soname='\([^']*\)'.*/\1/p" "$baseline")
new=$(soname "$library")
[[ -n $new ]] || fail "$library has no soname"
if [[ $old != "$new" ]]; then
    echo "soname changed from $old to $new: a new baseline is due"
else
    verdict=$(judge "$baseline" "$library") || fail "$verdict"
    [[ -n $verdict ]] && echo "$verdict"
fi

# The symbols file lists exactly what the library exports.
nm -D --defined-only --with-symbol-versions "$library" | awk '{print $3}' | sed 's/@@/@/' |
    sed 's/^QUENLITH_2$/QUENLITH_2@QUENLITH_2/' | sort >"$work/exported"
sed -n 's/^ \([^ ]*\) .*/\1/p' "$symbols" | sort >"$work/listed"
diff -u "$work/listed" "$work/exported" >"$work/diff" ||
    fail "packaging symbols file and library differ: $(cat "$work/diff")"
grep -v -e '^quenlith_' -e '^QUENLITH_2@' \
    "$work/exported" >"$work/foreign" && fail "exported beyond the C interface: $(cat "$work/foreign")"

echo "ok: abi"
