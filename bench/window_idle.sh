#!/usr/bin/env bash
# The windowed client at rest under Xvfb: for each screen of bench/idle/*.script, starts the
# client in a window on a virtual display, lets the script bring it to that screen, waits for
# it to settle and reads the CPU time the process takes over the next 10 seconds, and its
# wake-ups: the times its threads went to sleep and were woken (voluntary context switches).
#   bench/window_idle.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: $0 BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
client=$build/tvl_client
settle=3
span=10
ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Per thread alive now: "tid name switches" (a thread that ends meanwhile is left out).
thread_switches() {
  for task in /proc/$1/task/*; do
    { printf '%s %s %s\n' "${task##*/}" "$(tr ' ' _ <"$task/comm")" \
      "$(awk '/^voluntary_ctxt_switches/ {print $2}' "$task/status")"; } 2>/dev/null
  done
}

for script in "$here"/idle/*.script; do
  name=$(basename "$script" .script)
  work=$(mktemp -d)
  xvfb-run -a -s "-screen 0 1024x768x24" env SDL_RENDER_DRIVER=software \
    TVL_KEYCHAIN_STORE=file "$client" --home "$work/home" --script "$script" \
    --output "$work" >"$work/log" 2>&1 &
  runner=$!
  for _ in $(seq 600); do
    [[ -e $work/settled.png ]] && break
    sleep 0.1
  done
  # The client itself (xvfb-run's command line names it too, but not at its start).
  pid=$(pgrep -f "^$client --home $work/home" || true)
  if [[ ! -e $work/settled.png || -z $pid ]]; then
    echo "$name: the client did not reach its screen (log: $work/log)"
    kill $runner 2>/dev/null || true
    continue
  fi
  sleep $settle
  before=$(cpu_ticks "$pid")
  thread_switches "$pid" >"$work/switches.before"
  sleep $span
  after=$(cpu_ticks "$pid")
  thread_switches "$pid" >"$work/switches.after"
  kill "$pid" 2>/dev/null || true
  wait $runner 2>/dev/null || true
  awk -v n="$name" -v t=$((after - before)) -v hz="$ticks_per_second" -v s=$span \
    'BEGIN { printf "%-12s %4d ticks in %d s at rest: %.2f%% of a core", n, t, s, 100 * t / hz / s }'
  # Wake-ups per second in all, then of each thread that woke (by name).
  awk -v s=$span '
    NR == FNR { before[$1] = $3; next }
    ($1 in before) && $3 != "" { d = $3 - before[$1]; total += d; if (d) by[$2] += d }
    END {
      printf ", %.1f wake-ups/s", total / s
      for (t in by) printf " %s:%.1f", t, by[t] / s
      printf "\n"
    }' "$work/switches.before" "$work/switches.after"
  rm -rf "$work"
done
