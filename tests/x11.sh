# Sourced by the tests that drive real X clients: what they all need to wait
# and to start a server of their own. The caller defines fail and $work.

# poll SECONDS COMMAND...: true once COMMAND succeeds, false after SECONDS
poll() {
    local tries=$(($1 * 20))
    shift
    for ((i = 0; i < tries; i++)); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

# start_xvfb WIDTHxHEIGHTxDEPTH: an Xvfb on a free display, which DISPLAY then
# names; its process is xvfb_pid. -noreset: a client's exit must not reset
# the server under the test.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    poll 10 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(cat "$work/display")"
}
