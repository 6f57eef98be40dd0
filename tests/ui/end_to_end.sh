#!/usr/bin/env bash
# The real program under Xvfb, with no window manager, in a German locale:
# typed keys and mouse clicks in, the real X clipboard and window properties
# out. Every wait polls with a time limit; nothing sleeps a fixed time.
# Usage: end_to_end.sh QUENLITH_BINARY
set -u
app=$1
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
server_pids=()
cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null
    for pid in "${server_pids[@]}" $(keeper_pids); do kill "$pid" 2>/dev/null; done
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# shellcheck source=../x11.sh
source "$(dirname "$0")/../x11.sh"

# The keeper processes of this binary that serve the clipboard after exit.
keeper_pids() {
    ps -eo pid=,args= | awk -v want="$(readlink -f "$app") --keep-clipboard" \
        '{ pid = $1; sub(/^ *[0-9]+ /, ""); if ($0 == want) print pid }'
}

# ---- Start-up where no window can be shown: one line, status 1 ----

# expect_one_line STATUS TEXT... -- COMMAND...: COMMAND exits with STATUS
# and prints a single line holding every TEXT
expect_one_line() {
    local status=$1 texts=()
    shift
    while [[ $1 != -- ]]; do texts+=("$1"); shift; done
    shift
    local message got
    message=$("$@" 2>&1)
    got=$?
    [[ $got -eq $status && $(wc -l <<<"$message") -eq 1 ]] ||
        fail "$*: status $got, message: $message"
    for text in "${texts[@]}"; do
        [[ $message == *"$text"* ]] || fail "$*: no [$text] in: $message"
    done
}

expect_one_line 1 "xvfb-run" -- env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$app"

# A display number with no server behind it.
free=71
while [[ -e /tmp/.X11-unix/X$free || -e /tmp/.X$free-lock ]]; do free=$((free + 1)); done
expect_one_line 1 "cannot open the display :$free" "xvfb-run" -- \
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=":$free" "$app"
expect_one_line 1 "platform plugin" "QT_DEBUG_PLUGINS=1" -- \
    env QT_QPA_PLATFORM=no-such-platform "$app"

# The program's own options answer on the terminal, with no display at all.
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
version=$("${nodisplay[@]}" "$app" --version 2>&1) || fail "--version: status $?: $version"
[[ $version =~ ^quenlith\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed: $version"
[[ $("${nodisplay[@]}" "$app" -v 2>&1) == "$version" ]] || fail "-v is not --version"
help=$("${nodisplay[@]}" "$app" --help 2>&1) || fail "--help: status $?: $help"
for text in "Usage:" "--help" "--version" "capital numerals" "-platform"; do
    [[ $help == *"$text"* ]] || fail "--help lacks [$text]: $help"
done
# Qt's one-dash options are words, not letters: -stylesheet holds an h.
expect_one_line 1 "xvfb-run" -- "${nodisplay[@]}" "$app" -stylesheet none.qss

# ---- The window ----

# The decimal separator comes from the locale the program starts in.
grep -qix 'de_DE.utf-\?8' <<<"$(locale -a 2>/dev/null)" ||
    fail "the de_DE.UTF-8 locale is missing; scripts/deps.sh test generates it"
export LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8

start_xvfb 1024x768x24
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=$work
chmod 700 "$work"

visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
shown() { [[ -n $(visible "$1") ]]; }
gone() { [[ -z $(visible "$1") ]]; }

"$app" 2>"$work/app.log" &
app_pid=$!
# The first start may have fontconfig scan every font, where its caches
# are missing or stale: it is given long.
poll 60 shown '^Quenlith' || fail "no window: $(cat "$work/app.log")"
window=$(visible '^Quenlith')

# What a window manager is told: a fixed size, and the built-in icon.
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
[[ $hints == *"minimum size: 408 by 187"* && $hints == *"maximum size: 408 by 187"* ]] ||
    fail "size hints: $hints"
icon=$(xprop -id "$window" -notype 32c _NET_WM_ICON | head -c 200)
[[ $icon =~ _NET_WM_ICON\ =\ ([0-9]+),\ ([0-9]+), && ${BASH_REMATCH[1]} -gt 0 ]] ||
    fail "no window icon: $icon"

xdotool windowfocus --sync "$window"

clipboard() { xclip -o -selection clipboard 2>/dev/null; }
clipboard_is() { [[ $(clipboard) == "$1" ]]; }
# wait_clipboard TEXT: the X clipboard holds TEXT within five seconds
wait_clipboard() { poll 5 clipboard_is "$1" || fail "clipboard: expected [$1], got [$(clipboard)]"; }

# German: the separator is the comma.
xdotool type --delay 20 "123,45"
xdotool key Return
wait_clipboard "壹佰贰拾叁圆肆角伍分"

# The result is selected and focused: edit it, then copy it with Alt+C.
xdotool key End
xdotool type --delay 20 " ok"
xdotool key alt+c
wait_clipboard "壹佰贰拾叁圆肆角伍分 ok"

# Access keys act at once: keys typed right after Alt+R land after the
# clear, and the converted result stays in its field to be edited and
# copied again.
xdotool type --delay 10 "99"
xdotool key alt+r
xdotool type --delay 10 "123,45"
xdotool key Return
xdotool key End
xdotool type --delay 10 " x"
xdotool key alt+c
wait_clipboard "壹佰贰拾叁圆肆角伍分 x"

# Middle click pastes the primary selection by the paste rules: the first
# line without the blanks around it; a line too long inserts nothing.
primary_is() { [[ $(xclip -o -selection primary 2>/dev/null) == "$1" ]]; }
# serve_primary TEXT: another program owns the primary selection with TEXT
serve_primary() {
    printf '%s' "$1" | xclip -quiet -selection primary -i 2>/dev/null &
    server_pids+=($!)
    poll 5 primary_is "$1" || fail "could not set the primary selection"
}
xdotool key alt+r
serve_primary $' 77,5\r\n4'
xdotool mousemove --window "$window" 200 42 click 2
xdotool key Return
wait_clipboard "柒拾柒圆伍角整"
xdotool key alt+r
serve_primary "12345678901234567"
xdotool mousemove --window "$window" 200 42 click 2
xdotool type --delay 20 "8"
xdotool key Return
wait_clipboard "捌圆整"

# Alt+G on the empty field brings the real box, Enter closes it, and the
# keyboard is back in the window without anyone handing it back.
xdotool key alt+r alt+g
poll 10 shown '^Information$' || fail "no information box for an empty amount"
box=$(visible '^Information$')
focused() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]]; }
poll 5 focused "$box" || fail "the box has no focus"
xdotool key Return
poll 5 gone '^Information$' || fail "Enter left the box open"
poll 5 focused "$window" ||
    fail "focus went to $(xdotool getwindowfocus) instead of the window"
xdotool type --delay 20 "5"
xdotool key alt+g
wait_clipboard "伍圆整"

# A refused amount takes the result before it away, and a box destroyed by
# another program (a crashing window manager, an X tool) counts as closed:
# the window goes on. German: "1.000" has a thousands separator.
xdotool key shift+Tab
xdotool type --delay 20 "1.000"
xdotool key Return
poll 10 shown '^Information$' || fail "no information box for 1.000"
xdotool windowclose "$(visible '^Information$')"
poll 5 gone '^Information$' || fail "the destroyed box is still shown"
poll 5 focused "$window" || fail "no focus in the window after the box was destroyed"
clipboard_is "伍圆整" || fail "the refusal changed the clipboard to [$(clipboard)]"
# The result field is empty: what is typed at its end is all that copies.
xdotool key Tab End
xdotool type --delay 20 "z"
xdotool key alt+c
wait_clipboard "z"
xdotool key alt+r
xdotool type --delay 20 "5"
xdotool key Return
wait_clipboard "伍圆整"

# Alt+X ends the program at once, without a question ...
xdotool key alt+x
ended() { ! kill -0 "$1" 2>/dev/null; }
poll 5 ended "$app_pid" || fail "Alt+X did not end the program"
wait "$app_pid"
status=$?
app_pid=""
[[ $status -eq 0 ]] || fail "exit status $status: $(cat "$work/app.log")"

# ... and the clipboard keeps its text after it, until another program
# takes the clipboard over; the keeper then ends.
wait_clipboard "伍圆整"
keeper() { [[ -n $(keeper_pids) ]]; }
poll 5 keeper || fail "no process keeps the clipboard"
printf 'other' | xclip -quiet -selection clipboard -i 2>/dev/null &
server_pids+=($!)
wait_clipboard "other"
no_keeper() { [[ -z $(keeper_pids) ]]; }
poll 5 no_keeper || fail "the clipboard keeper did not end"

# A keeper started on an empty clipboard takes it.
for pid in "${server_pids[@]}"; do kill "$pid" 2>/dev/null; done
server_pids=()
poll 5 clipboard_is "" || fail "the clipboard did not empty: [$(clipboard)]"
printf '壹圆整' | "$(readlink -f "$app")" --keep-clipboard &
wait_clipboard "壹圆整"
printf 'other' | xclip -quiet -selection clipboard -i 2>/dev/null &
server_pids+=($!)
wait_clipboard "other"
poll 5 no_keeper || fail "the clipboard keeper did not end"

# start_window: the program anew, with the keyboard in its window
start_window() {
    "$app" 2>"$work/app.log" &
    app_pid=$!
    # The first start may have fontconfig scan every font, where its caches
# are missing or stale: it is given long.
poll 60 shown '^Quenlith' || fail "no window: $(cat "$work/app.log")"
    window=$(visible '^Quenlith')
    xdotool windowfocus --sync "$window"
}
# end_window_with HOW: the program ends within five seconds with status 0
end_window_with() {
    poll 5 ended "$app_pid" || fail "$1 did not end the program"
    wait "$app_pid"
    status=$?
    app_pid=""
    [[ $status -eq 0 ]] || fail "$1: exit status $status: $(cat "$work/app.log")"
}

# Another program takes the clipboard before Alt+X: it keeps its text, and
# no keeper is left behind.
start_window
xdotool type --delay 20 "6"
xdotool key Return
wait_clipboard "陆圆整"
printf 'taken' | xclip -quiet -selection clipboard -i 2>/dev/null &
server_pids+=($!)
wait_clipboard "taken"
xdotool key alt+x
end_window_with "Alt+X"
[[ -z $(keeper_pids) ]] || fail "a keeper is left behind"
clipboard_is "taken" || fail "the clipboard changed to [$(clipboard)]"

# The main window destroyed from outside under a box ends the program, as
# closing it does.
start_window
xdotool type --delay 20 "x"
xdotool key Return
poll 10 shown '^Information$' || fail "no information box for x"
xdotool windowclose "$window"
end_window_with "destroying the main window under a box"
echo "ok: end to end"
