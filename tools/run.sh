#!/usr/bin/env bash
# Starts the console against the simulated controller: installs what is
# missing, builds, starts controller-sim in real time with its COM1 link
# beside the console, writes a parameter file and a sample program there if
# none is there, runs the console on the user's display, and stops the
# simulator when the console ends.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
dir="$(cd build/editions && pwd)"
if [[ ! -f "$dir/Tavrel_Parameters.ini" ]]; then
  printf 'G00 X10 Y10\r\nG01 Z-1 F100\r\nG02 X20 Y10 I5 J0\r\nG00 Z5\r\nM30\r\n' >"$dir/sample.nc"
  {
    printf '[Parameter]\r\nProgram_Name=%s\r\nComPort=1\r\n' "$dir/sample.nc"
    for n in 0 1 2 3; do
      letters=(X Y Z A)
      printf '[Axis_%d]\r\nLetter_Ident=%s\r\n' "$n" "${letters[$n]}"
    done
  } >"$dir/Tavrel_Parameters.ini"
fi
build/sim/controller-sim --dir "$dir" --port 1 --realtime &
sim=$!
trap 'kill "$sim" 2>/dev/null || true; wait "$sim" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  [[ -e "$dir/COM1" ]] && break
  sleep 0.1
done
"$dir/TavrelMC"
