#!/usr/bin/env bash
# The cheque window on a real X server: the same window test on xcb, then
# the program itself, started as the main window starts it (Ctrl+P), with
# an amount, and its options answered without a display.
# Usage: cheque_window_xvfb.sh CHEQUE_WINDOW_TEST QUENLITH_CHEQUE
set -euo pipefail

test_binary=$1
program=$2
work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
source "$(dirname "$0")/../x11.sh"

# Without a display: --help and --version answer, anything else says why.
(unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
    "$program" --help | grep -q -- '--template' || fail "--help does not name --template"
    "$program" --version | grep -q '^quenlith-cheque [0-9]' || fail "--version"
    if "$program" 5 2>"$work/err"; then fail "started with no display"; fi
    [[ -s $work/err ]] || fail "no message without a display")

start_xvfb 1600x1000x24
export QT_QPA_PLATFORM=xcb
"$test_binary" -platform xcb || fail "the window test on X"

# The program: an unknown form is refused before any window opens; with
# an amount after --, the window opens and shows it (its title appears).
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$HOME"
set +e
"$program" --template 本单位本票 -- 5 2>"$work/err"
status=$?
set -e
[[ $status -eq 2 ]] || fail "an unknown form gave status $status"
grep -q '本单位本票' "$work/err" || fail "the unknown form is not named: $(cat "$work/err")"

"$program" -- -5 &
pid=$!
poll 30 xdotool search --name 'Quenlith 支票' >/dev/null || fail "the window did not open"
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "ok: cheque window on X"
