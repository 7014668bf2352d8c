#!/usr/bin/env bash
# Measures the console's load from /proc: the sample desk machine against
# controller-sim in real-time mode, the real console (offscreen) connected,
# then 10 s of its CPU time (user + system, from /proc/<pid>/stat, so other
# work on a shared machine does not count) as a share of one core, and the
# status exchanges per second on the line (from the simulator's frame log).
#
#   tools/console-load.sh                 connected and idle
#   tools/console-load.sh --views         idle, the plot and isometric views open
#   tools/console-load.sh --run --views   a long program running, views open
#   REPEAT=5 tools/console-load.sh ...    five measurements in a row
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
window_s=10
settle_s=3
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target console_load controller-sim -j "${BUILD_JOBS:-4}" >/dev/null
tick_hz="$(getconf CLK_TCK)"

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
exchanges() { grep -c 'status exchange' "$1" || true; }

measure_once() {
  local dir sim console
  dir="$(mktemp -d)"
  cp tools/desk-machine/controller.ini "$dir/"
  sed "s|^Program_Name=.*|Program_Name=$dir/long.nc|" tools/desk-machine/Tavrel_Parameters.ini >"$dir/Tavrel_Parameters.ini"
  # Rectangles at the sample program's feeds, long enough to outlast the measurement.
  { echo "N10 G90 G00 X10 Y10 Z-5"; echo "N20 S12000 M03"; echo "N30 G01 Z-10 F300"
    for _ in $(seq 40); do echo "G01 X60 F600"; echo "Y40"; echo "X10"; echo "Y10"; done
    echo "M05"; echo "M30"; } >"$dir/long.nc"
  build/sim/controller-sim --dir "$dir" --port 1 --scenario "$dir/controller.ini" --log "$dir/frames.log" --realtime 2>"$dir/sim.err" &
  sim=$!
  for _ in $(seq 50); do [[ -e "$dir/COM1" ]] && break; sleep 0.1; done
  QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" build/benchmarks/console_load "$dir" $((settle_s + window_s + 5)) "$@" >"$dir/out" 2>"$dir/console.err" &
  console=$!
  for _ in $(seq 100); do grep -q ready "$dir/out" 2>/dev/null && break; sleep 0.1; done
  grep -q ready "$dir/out" || { echo "the console did not get ready"; kill "$sim" "$console" 2>/dev/null; return 1; }
  sleep "$settle_s"
  local t0 c0 e0 t1 c1 e1
  t0="$(date +%s.%N)"; c0="$(cpu_ticks "$console")"; e0="$(exchanges "$dir/frames.log")"
  sleep "$window_s"
  t1="$(date +%s.%N)"; c1="$(cpu_ticks "$console")"; e1="$(exchanges "$dir/frames.log")"
  # The console ends by itself 5 s after the window; a bounded wait, then it is stopped.
  for _ in $(seq 150); do kill -0 "$console" 2>/dev/null || break; sleep 0.1; done
  kill "$console" 2>/dev/null || true
  wait "$console" || { echo "the console failed: $(cat "$dir/console.err" | grep -v propagateSizeHints)"; kill "$sim"; return 1; }
  kill "$sim"; wait "$sim" 2>/dev/null || true
  awk -v c="$((c1 - c0))" -v hz="$tick_hz" -v e="$((e1 - e0))" -v t0="$t0" -v t1="$t1" \
    'BEGIN { s = t1 - t0; printf "console CPU %.2f %% of one core, %.1f status exchanges/s (over %.1f s)\n", 100 * c / hz / s, e / s, s }'
  rm -rf "$dir"
}

for _ in $(seq "${REPEAT:-1}"); do measure_once "$@"; done
