#!/usr/bin/env bash
# The real program under Xvfb: typed keys in, the real X clipboard out.
# Usage: end_to_end.sh QUENLITH_BINARY
set -u
app=$1
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Without a display the program says so in one line and how to run it.
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$app" 2>&1)
[[ $? -eq 1 && $message == *"xvfb-run"* && $(wc -l <<<"$message") -eq 1 ]] ||
    fail "no-display message: $message"

# -noreset: a client's exit must not reset the server under the test.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(cat "$work/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=$work

# wait_window TITLE_REGEX: prints the id of the visible window within ten seconds
wait_window() {
    local id=""
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
        [[ -n $id ]] && break
        sleep 0.1
    done
    echo "$id"
}

"$app" 2>"$work/app.log" &
app_pid=$!
window=$(wait_window '^Quenlith')
[[ -n $window ]] || fail "no window: $(cat "$work/app.log")"
xdotool windowfocus --sync "$window"

# wait_clipboard TEXT: the X clipboard holds TEXT within five seconds
wait_clipboard() {
    local got=""
    for _ in $(seq 50); do
        got=$(xclip -o -selection clipboard 2>/dev/null)
        [[ $got == "$1" ]] && return 0
        sleep 0.1
    done
    fail "clipboard: expected [$1], got [$got]"
}

xdotool type --delay 20 "123.45"
xdotool key Return
wait_clipboard "壹佰贰拾叁圆肆角伍分"

# The result is selected and focused: edit it, then copy it with Alt+C.
xdotool key End
xdotool type --delay 20 " ok"
xdotool key alt+c
wait_clipboard "壹佰贰拾叁圆肆角伍分 ok"

# Alt+R clears; Alt+G on the empty field brings the real box, Enter closes it.
xdotool key alt+r
xdotool key alt+g
box=$(wait_window '^Information$')
[[ -n $box ]] || fail "no information box for an empty amount"
xdotool windowfocus --sync "$box"
xdotool key Return
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^Information$' >/dev/null 2>&1 || break
    sleep 0.1
done
xdotool search --onlyvisible --name '^Information$' >/dev/null 2>&1 && fail "Enter left the box open"
xdotool windowfocus --sync "$window"
xdotool type --delay 20 "5"
xdotool key alt+g
wait_clipboard "伍圆整"

# Alt+X ends the program at once, without a question.
xdotool key alt+x
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "Alt+X did not end the program"
wait "$app_pid"
status=$?
app_pid=""
[[ $status -eq 0 ]] || fail "exit status $status: $(cat "$work/app.log")"
echo "ok: end to end"
