#!/usr/bin/env bash
# agrees_with_linux.sh LINUX_CLI WINDOWS_CLI COUNT MAKE_AMOUNTS...: the Windows
# tool answers COUNT seeded random amounts (1 to 13 digits, decimals,
# negatives, and some lines that are no amount) and their capital texts in
# mixed styles exactly as the Linux tool does: the same bytes on standard
# output and standard error, the same exit status, both ways.
set -euo pipefail
linux=$1 windows=$2 count=$3
shift 3
make_amounts=("$@") # the command, through Wine for the Windows build's
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"${make_amounts[@]}" "$count" >"$work/amounts" 2>/dev/null
"${make_amounts[@]}" "$count" --capitals >"$work/capitals" 2>/dev/null
[[ $(wc -l <"$work/amounts") -eq $count ]] || fail "make_amounts wrote $(wc -l <"$work/amounts") lines"
# Refusals too: every thousandth line spoilt, and lines past the limit.
awk 'NR % 1000 == 0 { print $0 "x"; next } NR % 997 == 0 { print "99999999999999" } { print }' \
    "$work/amounts" >"$work/mixed"
awk 'NR % 1000 == 0 { print substr($0, 2); next } { print }' "$work/capitals" >"$work/mixed_capitals"

compare() { # NAME INPUT ARGS...
    local name=$1 input=$2
    shift 2
    local ls=0 ws=0
    "$linux" "$@" <"$input" >"$work/linux.out" 2>"$work/linux.err" || ls=$?
    "$windows" "$@" <"$input" >"$work/windows.out" 2>"$work/windows.err" || ws=$?
    [[ $ls == "$ws" ]] || fail "$name: exit status $ws, Linux $ls"
    cmp -s "$work/linux.out" "$work/windows.out" ||
        fail "$name: standard output differs: $(diff "$work/linux.out" "$work/windows.out" | head -4)"
    cmp -s "$work/linux.err" "$work/windows.err" ||
        fail "$name: standard error differs: $(diff "$work/linux.err" "$work/windows.err" | head -4)"
    [[ -s $work/linux.out ]] || fail "$name: no output at all"
}
compare writing "$work/mixed"
compare "writing in a style" "$work/mixed" --style 元,正,人民币,零
compare reading "$work/mixed_capitals" --read
# Back again: what the Windows tool wrote, read by both.
"$windows" <"$work/amounts" >"$work/written"
compare "reading what Windows wrote" "$work/written" --read
echo "ok: agrees with Linux on $count amounts"
