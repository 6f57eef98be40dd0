#!/usr/bin/env bash
# dll_exports.sh HEADER DEF DLL: the DLL exports the header's quenlith_*
# functions, each once, and nothing else, as its .def says and its export
# table holds.
set -euo pipefail
header=$1 def=$2 dll=$3
fail() { echo "FAIL: $*"; exit 1; }

declared=$(grep -oE '^QUENLITH_API [^(]*\bquenlith_[a-z0-9_]+\(' "$header" |
    grep -oE 'quenlith_[a-z0-9_]+' | sort)
[[ -n $declared ]] || fail "no QUENLITH_API function found in $header"
in_def=$(sed -n '/^EXPORTS/,$p' "$def" | sed 1d | awk '{print $1}' | sed 's/@.*//' | sort)
[[ "$in_def" == "$declared" ]] ||
    fail "the .def differs from the header: $(diff <(echo "$declared") <(echo "$in_def") | grep '^[<>]' | tr '\n' ' ')"
# The table the loader reads, not only what the linker said it wrote.
in_table=$(x86_64-w64-mingw32-objdump -p "$dll" |
    sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
    sed -nE 's/^\s*\[ *[0-9]+\] ([A-Za-z_][A-Za-z0-9_@]*)$/\1/p' | sort)
[[ "$in_table" == "$declared" ]] ||
    fail "the export table differs from the header: $(diff <(echo "$declared") <(echo "$in_table") | grep '^[<>]' | tr '\n' ' ')"
echo "ok: exports"
