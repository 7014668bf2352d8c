#!/usr/bin/env bash
# The console's cost beside the floor, measured side by side in one run.
#
# Two simulated controllers (controller-sim --realtime, the sample desk
# machine) run at the same time: the real console (benchmarks/ConsoleUnderLoad,
# offscreen, laid out as TavrelMC, connected) talks to one, the floor program
# (benchmarks/FloorExchange: a bare Qt program doing the same status exchange
# and nothing else) to the other. Both are measured over the same window:
#   idle     the console connected and at rest (its 15 ms update timer),
#            the floor at a 15 ms pace;
#   running  the console running one long G01 (its 1 ms update timer),
#            the floor at a 1 ms pace;
#   running, positions off  (with POSITIONS_OFF=1) the same with "Display
#            Pos" unticked: the position display's share of the cost.
#   window   (with CASES=window) benchmarks/floor_exchange_window in the
#            console's place, at 15 ms and at 1 ms: the same bare exchange
#            in a Qt widgets program with one window shown, what any widgets
#            program pays over the floor before the console does anything.
# CPU time is the sum over the process's threads of /proc/<pid>/task/*/schedstat
# (nanoseconds on a core, other work on the machine not counted); exchanges
# are the status exchanges in each simulator's frame log. Printed for each:
# CPU per exchange and exchanges per second, then the console's ratios.
#
# With PIN_CPU=n both the console and the floor run on that one processor,
# so that other work on the machine disturbs both alike. CONSOLE_LOAD=<file>
# measures another build's console_load (an earlier revision) in its place.
#
#   benchmarks/console-beside-floor.sh            20 s idle, then 20 s running
#   SECONDS_EACH=10 benchmarks/console-beside-floor.sh
#   REPEAT=3 benchmarks/console-beside-floor.sh
#   CASES="idle running window" benchmarks/console-beside-floor.sh
set -euo pipefail
cd "$(dirname "$0")/.."
window_s="${SECONDS_EACH:-20}"
settle_s="${SETTLE_SECONDS:-3}"
build="${BUILD_DIR:-build}"
if [[ -z "${NO_BUILD:-}" ]]; then
  cmake --build "$build" --target console_load floor_exchange floor_exchange_window controller-sim -j "${BUILD_JOBS:-4}" >/dev/null
fi

children=()
cleanup() {
  local pid
  for pid in "${children[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${children[@]}"; do wait "$pid" 2>/dev/null || true; done
  children=()
}
trap cleanup EXIT

# Nanoseconds on a core of every thread of the process.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d\n", s }'; }
exchanges() { grep -c 'status exchange' "$1" || true; }

# A program directory with the sample desk machine's parameter file, whose
# program is one G01 long enough to outlast the measurement.
program_dir() {
  local dir
  dir="$(mktemp -d)"
  cp tools/desk-machine/controller.ini "$dir/"
  sed "s|^Program_Name=.*|Program_Name=$dir/long.nc|" tools/desk-machine/Tavrel_Parameters.ini >"$dir/Tavrel_Parameters.ini"
  printf '%s\r\n' "N10 G90 G00 X0 Y0 Z0" "N20 S12000 M03" "N30 G01 X600 F600" "M05" "M30" >"$dir/long.nc"
  echo "$dir"
}

start_sim() {
  "$build"/sim/controller-sim --dir "$1" --port 1 --scenario "$1/controller.ini" --log "$1/frames.log" --realtime >"$1/sim.out" 2>"$1/sim.err" &
  children+=($!)
  for _ in $(seq 50); do [[ -e "$1/COM1" ]] && break; sleep 0.1; done
}

wait_ready() {
  for _ in $(seq 150); do grep -q ready "$1" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}

# measure <case> <floor interval ms> [console options]; with SUBJECT=window
# the window floor stands in the console's place, at the floor's interval.
measure() {
  local name="$1" interval="$2"
  shift 2
  local cdir fdir console floor
  cdir="$(program_dir)"
  fdir="$(program_dir)"
  start_sim "$cdir"
  start_sim "$fdir"
  local total=$((settle_s + window_s + 5))
  if [[ "${SUBJECT:-console}" == window ]]; then
    QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" $pin "$build"/benchmarks/floor_exchange_window "$cdir" "$interval" $((total + 15)) >"$cdir/out" 2>"$cdir/err" &
  else
    QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" $pin "${CONSOLE_LOAD:-$build/benchmarks/console_load}" "$cdir" $((total + 15)) "$@" >"$cdir/out" 2>"$cdir/err" &
  fi
  console=$!
  children+=("$console")
  wait_ready "$cdir/out" || { echo "the console did not get ready: $(grep -v propagateSizeHints "$cdir/err")"; return 1; }
  $pin "$build"/benchmarks/floor_exchange "$fdir" "$interval" "$total" >"$fdir/out" 2>"$fdir/err" &
  floor=$!
  children+=("$floor")
  wait_ready "$fdir/out" || { echo "the floor did not start: $(cat "$fdir/err")"; return 1; }
  sleep "$settle_s"
  local t0 t1 cc0 cc1 ce0 ce1 fc0 fc1 fe0 fe1 load
  t0="$(date +%s.%N)"
  cc0="$(cpu_ns "$console")"; fc0="$(cpu_ns "$floor")"
  ce0="$(exchanges "$cdir/frames.log")"; fe0="$(exchanges "$fdir/frames.log")"
  sleep "$window_s"
  t1="$(date +%s.%N)"
  cc1="$(cpu_ns "$console")"; fc1="$(cpu_ns "$floor")"
  ce1="$(exchanges "$cdir/frames.log")"; fe1="$(exchanges "$fdir/frames.log")"
  load="$(cut -d' ' -f1-3 /proc/loadavg)"
  cleanup
  awk -v name="$name" -v who="${SUBJECT:-console}" -v load="$load" -v t0="$t0" -v t1="$t1" \
      -v cc="$((cc1 - cc0))" -v ce="$((ce1 - ce0))" -v fc="$((fc1 - fc0))" -v fe="$((fe1 - fe0))" 'BEGIN {
    s = t1 - t0
    if (ce == 0 || fe == 0) { printf "%s: no exchanges (console %d, floor %d)\n", name, ce, fe; exit 1 }
    cpe = cc / ce / 1000; fpe = fc / fe / 1000
    printf "%-12s %-7s %6.1f us CPU/exchange %6.1f exchanges/s | floor %6.1f us CPU/exchange %6.1f exchanges/s | ratio CPU/exchange %.2f, exchanges/s %.2f | %.1f s, load average %s\n",
      name, who, cpe, ce / s, fpe, fe / s, cpe / fpe, ce / fe, s, load
  }'
  rm -rf "$cdir" "$fdir"
}

pin=""
if [[ -n "${PIN_CPU:-}" ]]; then pin="taskset -c $PIN_CPU"; fi
cases="${CASES:-idle running}"
for _ in $(seq "${REPEAT:-1}"); do
  if [[ "$cases" == *idle* ]]; then measure idle 15; fi
  if [[ "$cases" == *running* ]]; then measure running 1 --run; fi
  if [[ -n "${POSITIONS_OFF:-}" ]]; then measure no-positions 1 --run --positions-off; fi
  if [[ "$cases" == *window* ]]; then
    SUBJECT=window measure window-15ms 15
    SUBJECT=window measure window-1ms 1
  fi
done
