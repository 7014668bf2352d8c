#!/usr/bin/env bash
# Starts the console against the simulated controller: installs what is
# missing, builds the console and the simulator (nothing else), starts
# controller-sim in real time with its COM1 link beside the console, writes
# the sample desk machine's parameter file, its simulator settings and a
# sample program there if none is there, runs the console on the user's
# display, and stops the simulator when the console ends.
#
#   tools/run.sh                         build and run the current console
#   tools/run.sh kolvar                  the same for the earlier edition
#   tools/run.sh [kolvar] --print-targets  print the build targets and stop
set -euo pipefail
cd "$(dirname "$0")/.."
program=TavrelMC
parameters=Tavrel_Parameters.ini
if [[ "${1:-}" == kolvar ]]; then
  program=Kolvar
  parameters=Mirenta.ini
  shift
fi
targets=("$program" controller-sim)
if [[ "${1:-}" == --print-targets ]]; then
  echo "${targets[*]}"
  exit 0
fi
bash tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target "${targets[@]}" -j "$(nproc)"
dir="$(cd build/editions && pwd)"
machine=tools/desk-machine
# Each edition has its own file of the sample machine, under its own name.
if [[ ! -f "$dir/$parameters" ]]; then
  cp "$machine/sample.nc" "$dir/sample.nc"
  sed "s|^Program_Name=.*|Program_Name=$dir/sample.nc|" "$machine/$parameters" >"$dir/$parameters"
fi
[[ -f "$dir/controller.ini" ]] || cp "$machine/controller.ini" "$dir/controller.ini"
build/sim/controller-sim --dir "$dir" --port 1 --scenario "$dir/controller.ini" --realtime &
sim=$!
trap 'kill "$sim" 2>/dev/null || true; wait "$sim" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  [[ -e "$dir/COM1" ]] && break
  sleep 0.1
done
"$dir/$program"
