# Sourced by the throughput benchmarks: one timed run, and medians.

# once INPUT COMMAND...: the wall and CPU (user + system) time, in s, of one
# run of COMMAND reading INPUT, its output thrown away
once() {
  local input=$1 t wall user sys
  shift
  TIMEFORMAT='%3R %3U %3S'
  t=$({ time "$@" <"$input" >/dev/null 2>&1; } 2>&1 || true)
  read -r wall user sys <<<"$t"
  echo "$wall $(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')"
}

# median: the middle one of the $runs numbers on standard input
median() { sort -g | sed -n "$(((runs + 1) / 2))p"; }
