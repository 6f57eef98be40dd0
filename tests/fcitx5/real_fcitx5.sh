#!/usr/bin/env bash
# The add-on in a real fcitx5 under Xvfb, with the classic user interface
# and its X input method frontend: an xterm takes the keys through XIM, the
# trigger and an amount bring up the candidates, b chooses the second, and
# the text that reaches the terminal is read back from a file the shell in
# it writes. Every wait polls with a time limit.
# Usage: real_fcitx5.sh ADDON_BUILD_DIR [SCREENSHOT.png]
set -u
addon_dir=$1
screenshot=${2:-}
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
system_addons=$(dirname "$(find /usr/lib -name libquickphrase.so -path '*fcitx5*' | head -1)")
export FCITX_ADDON_DIRS=$addon_dir:$system_addons
export FCITX_DATA_DIRS=$addon_dir/data:/usr/share/fcitx5
fcitx5 --disable=all --enable=xim,xcb,classicui,keyboard,quickphrase,quenlith \
    >"$work/fcitx5.log" 2>&1 &
pids+=($!)
poll 60 grep -q 'Loaded addon xim' "$work/fcitx5.log" || fail "fcitx5 did not load its XIM frontend"
grep -q 'Loaded addon quenlith' "$work/fcitx5.log" || fail "fcitx5 did not load the add-on"

XMODIFIERS=@im=fcitx LC_CTYPE=C.UTF-8 xterm -fa 'WenQuanYi Micro Hei Mono' -fs 13 \
    -geometry 68x12+0+0 -e bash --norc -c "read -r line && printf '%s' \"\$line\" >'$work/typed'" \
    >"$work/xterm.log" 2>&1 &
pids+=($!)
window=""
find_window() { window=$(xdotool search --onlyvisible --class xterm 2>/dev/null | head -1) && [[ -n $window ]]; }
poll 60 find_window || fail "no xterm window: $(cat "$work/xterm.log")"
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
