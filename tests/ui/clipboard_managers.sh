#!/usr/bin/env bash
# By hand, not part of the test command: the clipboard after exit with each
# clipboard manager that is installed (clipit, xfce4-clipman), and with
# none. For each, three rounds of: start the program under Xvfb, convert,
# Alt+X, then report how long the window took to go, how long the process
# took to end, and what the clipboard holds afterwards.
# Usage: clipboard_managers.sh QUENLITH_BINARY
set -u
app=$1
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT

# poll SECONDS COMMAND...: true once COMMAND succeeds, false after SECONDS
poll() {
    local tries=$(($1 * 100))
    shift
    for ((i = 0; i < tries; i++)); do "$@" && return 0; sleep 0.01; done
    return 1
}
window() { xdotool search --onlyvisible --name '^Quenlith' 2>/dev/null | head -1; }
has_window() { [[ -n $(window) ]]; }
no_window() { [[ -z $(window) ]]; }
ended() { ! kill -0 "$1" 2>/dev/null; }

run_with() {
    local manager=$1
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    local xvfb=$!
    pids+=("$xvfb")
    poll 10 test -s "$work/display" || { echo "Xvfb did not start"; return 1; }
    export DISPLAY=":$(cat "$work/display")" XDG_RUNTIME_DIR=$work
    : >"$work/display"
    if [[ $manager != none ]]; then
        dbus-run-session -- "$manager" >/dev/null 2>&1 &
        pids+=($!)
        sleep 2 # the manager announces itself with nothing to wait for
    fi
    for round in 1 2 3; do
        "$app" 2>"$work/app.log" &
        local pid=$!
        pids+=("$pid")
        poll 20 has_window || { echo "$manager: no window"; return 1; }
        xdotool windowfocus --sync "$(window)"
        xdotool type --delay 15 "12$round.45"
        xdotool key Return
        sleep 0.5
        local start closed end
        start=$(date +%s%N)
        xdotool key alt+x
        poll 20 no_window
        closed=$(date +%s%N)
        poll 20 ended "$pid" || echo "$manager: round $round did not end"
        end=$(date +%s%N)
        echo "$manager, round $round: window gone $(((closed - start) / 1000000)) ms and" \
            "process ended $(((end - start) / 1000000)) ms after Alt+X;" \
            "clipboard afterwards: [$(xclip -o -selection clipboard 2>/dev/null)]"
        grep -i clipboard "$work/app.log"
    done
    kill "${pids[@]}" 2>/dev/null
    pids=()
}

run_with none
for manager in clipit xfce4-clipman; do
    command -v "$manager" >/dev/null && run_with "$manager"
done
