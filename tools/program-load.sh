#!/usr/bin/env bash
# Measures how long the running console takes from loading a 1,000,000-line
# program (about 34 MB, CR LF, G01 lines) to a program ready to run, and its
# peak resident memory: the sample desk machine against controller-sim in
# real-time mode, the real console (offscreen) connected, the program loaded
# the operator's way (benchmarks/ProgramLoadInWindow.cpp), then RUN pressed
# to see the first block start.
#
#   tools/program-load.sh                 File/Open on the connected console
#   tools/program-load.sh --views         the same with the plot and isometric views open
#   tools/program-load.sh --again         File/Open while a program as big is loaded
#   tools/program-load.sh --start         the program named in the parameter file, at start-up
#   PROGRAM=file tools/program-load.sh    another program
#   REPEAT=5 tools/program-load.sh ...    five measurements in a row
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target program_load controller-sim -j "${BUILD_JOBS:-4}" >/dev/null

program="${PROGRAM:-build/million-line.nc}"
if [[ -z "${PROGRAM:-}" && ! -s "$program" ]]; then
  awk 'BEGIN { for (i = 0; i < 1000000; i++) printf "N%d G01 X%d.125 Y-3.5 F1200\r\n", i, i % 500 }' >"$program.tmp"
  mv "$program.tmp" "$program"
fi
program="$(realpath "$program")"

measure_once() {
  local dir sim named
  dir="$(mktemp -d)"
  cp tools/desk-machine/controller.ini tools/desk-machine/sample.nc "$dir/"
  named="$dir/sample.nc"
  [[ " $* " == *" --start "* ]] && named="$program"
  sed "s|^Program_Name=.*|Program_Name=$named|" tools/desk-machine/Tavrel_Parameters.ini >"$dir/Tavrel_Parameters.ini"
  build/sim/controller-sim --dir "$dir" --port 1 --scenario "$dir/controller.ini" --log "$dir/frames.log" --realtime 2>"$dir/sim.err" &
  sim=$!
  for _ in $(seq 50); do [[ -e "$dir/COM1" ]] && break; sleep 0.1; done
  if ! QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" timeout 120 build/benchmarks/program_load "$dir" "$program" "$@" \
      2> >(grep -v propagateSizeHints >&2); then
    echo "the measurement failed"
  fi
  kill "$sim"; wait "$sim" 2>/dev/null || true
  rm -rf "$dir"
}

for _ in $(seq "${REPEAT:-1}"); do
  echo "load average $(cut -d' ' -f1-3 /proc/loadavg)"
  measure_once "$@"
done
