#!/usr/bin/env bash
# The add-on in a real fcitx5 under Xvfb, with the classic user interface
# and its X input method frontend: an xterm takes the keys through XIM, the
# trigger and an amount bring up the candidates, b chooses the second, and
# the text that reaches the terminal is read back from a file the shell in
# it writes. Every wait polls with a time limit.
# Usage: real_fcitx5.sh ADDON_BUILD_DIR SYSTEM_ADDON_DIR [SCREENSHOT.png]
set -u
addon_dir=$1
system_addons=$2
screenshot=${3:-}
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [[ -f $work/fcitx5.log ]] && tail -20 "$work/fcitx5.log"; exit 1; }
# shellcheck source=../x11.sh
source "$(dirname "$0")/../x11.sh"

start_xvfb 760x330x24
pids+=("$xvfb_pid")
# Nothing of the user's own fcitx5 set-up is read or written.
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run
mkdir -m 700 -p "$work/config/fcitx5/conf" "$work/run"
printf 'Vertical Candidate List=True\nFont="WenQuanYi Micro Hei 13"\n' \
    >"$work/config/fcitx5/conf/classicui.conf"
export FCITX_ADDON_DIRS=$addon_dir:$system_addons
export FCITX_DATA_DIRS=$addon_dir/data:/usr/share/fcitx5
: >"$work/fcitx5.log" # there before fcitx5 runs, for the polls below
fcitx5 --disable=all --enable=xim,xcb,classicui,keyboard,quickphrase,quenlith \
    >>"$work/fcitx5.log" 2>&1 &
pids+=($!)
# Each add-on is waited for: fcitx5 logs them one by one as it loads them.
# Xlib waits without a time limit for an input method server's answer, so
# the terminal starts only once fcitx5 is through its start-up (the user
# interface is the last add-on it loads) and names itself on the root window.
poll 60 grep -q 'Loaded addon xim' "$work/fcitx5.log" || fail "fcitx5 did not load its XIM frontend"
poll 60 grep -q 'Loaded addon quenlith' "$work/fcitx5.log" || fail "fcitx5 did not load the add-on"
poll 60 grep -q 'Loaded addon classicui' "$work/fcitx5.log" || fail "fcitx5 did not finish starting"
xim_listed() { [[ $(xprop -root XIM_SERVERS 2>/dev/null) == *@server=fcitx* ]]; }
poll 60 xim_listed || fail "fcitx5 never offered its XIM server"
# The terminal's font found once beforehand: on a machine whose font caches
# are missing or stale, fontconfig scans every font first, and a terminal
# stopped in that scan (below) would leave no cache for the next one.
timeout 180 fc-match 'WenQuanYi Micro Hei Mono' >/dev/null || fail "fontconfig did not answer"

window=""
find_window() { window=$(xdotool search --onlyvisible --class xterm 2>/dev/null | head -1) && [[ -n $window ]]; }
# A terminal whose input method connection was lost in the server's start-up
# never maps its window; that is Xlib's and the server's affair, not the
# add-on's, so such a terminal is replaced, twice at most, and said so.
for attempt in 1 2 3; do
    XMODIFIERS=@im=fcitx LC_CTYPE=C.UTF-8 xterm -fa 'WenQuanYi Micro Hei Mono' -fs 13 \
        -geometry 68x12+0+0 -e bash --norc -c "read -r line && printf '%s' \"\$line\" >'$work/typed'" \
        >"$work/xterm.log" 2>&1 &
    xterm_pid=$!
    pids+=("$xterm_pid")
    poll 60 find_window && break
    echo "xterm $attempt mapped no window in 60 s: $(ps -o stat=,wchan= -p "$xterm_pid") $(cat "$work/xterm.log")"
    kill "$xterm_pid" 2>/dev/null
done
[[ -n $window ]] || fail "no xterm window: $(xwininfo -root -children 2>&1 | tail -5)"
xdotool windowfocus --sync "$window"
# The terminal's XIM connection is made after its window maps, and nothing
# says when fcitx5 takes its keys: the trigger is pressed until fcitx5's
# input window shows Quick Phrase's prompt.
panel_shown() { xdotool search --onlyvisible --name '^Fcitx5 Input Window$' >/dev/null 2>&1; }
# Four candidates below the prompt make the window several lines high.
candidates_drawn() {
    local w
    w=$(xdotool search --onlyvisible --name '^Fcitx5 Input Window$' 2>/dev/null | head -1) &&
        [[ $(xdotool getwindowgeometry "$w" | sed -n 's/.*Geometry: [0-9]*x//p') -ge 100 ]]
}
triggered=""
for _ in $(seq 20); do
    xdotool key super+grave
    if poll 2 panel_shown; then triggered=yes; break; fi
done
[[ -n $triggered ]] || fail "Quick Phrase's prompt never showed"
xdotool type --delay 60 '107000.53'
poll 10 candidates_drawn
[[ -n $screenshot ]] && import -window root -crop 560x200+0+0 +repage "$screenshot"
xdotool key b
xdotool key Return
poll 30 test -s "$work/typed" || fail "nothing reached the terminal"
got=$(cat "$work/typed")
[[ $got == 人民币壹拾万柒仟元伍角叁分 ]] || fail "the terminal got [$got]"
echo "ok: real fcitx5"
