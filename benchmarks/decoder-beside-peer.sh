#!/usr/bin/env bash
# The decoder's rate measured as ratios, in one run, beside references that
# see the same machine at the same time.
#
# One program file (20,000 G01 moves in X and Y with three decimals, Z now
# and then, a feed now and then) is decoded and executed block after block by
# this build's BM_DecodeAndExecuteAProgram, and the one block of
# BM_DecodeAndExecuteOneG01Block is timed as well. References, each run in
# turn with ours, round after round:
#   BASE=<build dir>   the program_bench of another build (an earlier
#                      revision), on the same file;
#   PEER_DIR=<dir>     a directory holding node_modules/gcode-toolpath (npm),
#                      which reads the same file into its tool path with
#                      node (kept outside this tree; nothing of it is ours).
# Printed per round and as medians: blocks (lines) per second of each and
# the ratios.
#
#   benchmarks/decoder-beside-peer.sh
#   BASE=../old/build PEER_DIR=../peer ROUNDS=7 benchmarks/decoder-beside-peer.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
rounds="${ROUNDS:-5}"
if [[ -z "${NO_BUILD:-}" ]]; then
  cmake --build "$build" --target program_bench -j "${BUILD_JOBS:-4}" >/dev/null
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
program="$work/moves.nc"

# The same moves as the benchmark's own: a linear congruential sequence.
awk 'BEGIN {
  state = 12345
  print "G90 G01 X0 Y0 Z0 F1000"
  for (i = 1; i < 20000; ++i) {
    line = "X" coordinate() " Y" coordinate()
    if (i % 7 == 0) line = line " Z" coordinate()
    if (i % 50 == 0) line = line " F" (500 + next_value() % 1500)
    print line
  }
}
function next_value() { state = (state * 1664525 + 1013904223) % 4294967296; return int(state / 256) }
function coordinate(   t, whole, part, text) {
  t = next_value() % 400000 - 200000
  whole = int(t / 1000); part = (t < 0 ? -t : t) % 1000
  text = sprintf("%d.%03d", whole, part)
  if (t < 0 && t > -1000) text = "-" text
  return text
}' | sed 's/$/\r/' >"$program"

cat >"$work/peer.js" <<'EOF'
// Reads the program into gcode-toolpath's tool path for a second or more and
// prints lines per second.
const path = require('path');
const fs = require('fs');
const Toolpath = require(path.join(process.argv[2], 'node_modules', 'gcode-toolpath'));
const text = fs.readFileSync(process.argv[3], 'utf8');
let lines = 0;
const start = process.hrtime.bigint();
let elapsed = 0n;
do {
  const toolpath = new Toolpath({ addLine: () => {}, addArcCurve: () => {} });
  lines += toolpath.loadFromStringSync(text).length;
  elapsed = process.hrtime.bigint() - start;
} while (elapsed < 1000000000n);
console.log((lines / (Number(elapsed) / 1e9)).toFixed(0));
EOF

# blocks/s of the program and ns of the one block, from one program_bench.
bench() {
  QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" DECODE_PROGRAM="$program" "$1" \
    --benchmark_filter='BM_DecodeAndExecuteAProgram$|BM_DecodeAndExecuteOneG01Block$' \
    --benchmark_min_time=0.5 --benchmark_format=json 2>/dev/null |
    awk -F'[:,]' '/"name"/ { name = $2 }
                  /"items_per_second"/ && name ~ /AProgram/ { rate = $2 }
                  /"real_time"/ && name ~ /OneG01Block/ { block = $2 }
                  /"time_unit"/ && name ~ /OneG01Block/ { unit = $2 }
                  END { gsub(/[ "]/, "", unit); if (unit == "us") block *= 1000; printf "%.0f %.1f\n", rate, block }'
}

ours=() base=() peer=() ourblock=() baseblock=()
for round in $(seq "$rounds"); do
  read -r rate block < <(bench "$build/benchmarks/program_bench")
  ours+=("$rate"); ourblock+=("$block")
  line="round $round: this build $rate blocks/s, one block $block ns"
  if [[ -n "${BASE:-}" ]]; then
    read -r rate block < <(bench "$BASE/benchmarks/program_bench")
    base+=("$rate"); baseblock+=("$block")
    line+=" | base $rate blocks/s, one block $block ns"
  fi
  if [[ -n "${PEER_DIR:-}" ]]; then
    rate="$(node "$work/peer.js" "$PEER_DIR" "$program")"
    peer+=("$rate")
    line+=" | gcode-toolpath $rate lines/s"
  fi
  echo "$line"
done

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
m_ours="$(median "${ours[@]}")"; m_ourblock="$(median "${ourblock[@]}")"
echo "median: this build $m_ours blocks/s, one block $m_ourblock ns"
if [[ ${#base[@]} -gt 0 ]]; then
  m_base="$(median "${base[@]}")"; m_baseblock="$(median "${baseblock[@]}")"
  echo "median: base $m_base blocks/s, one block $m_baseblock ns"
  echo "ratio this build / base: program $(ratio "$m_ours" "$m_base"), one block $(ratio "$m_baseblock" "$m_ourblock")"
fi
if [[ ${#peer[@]} -gt 0 ]]; then
  m_peer="$(median "${peer[@]}")"
  echo "median: gcode-toolpath $m_peer lines/s"
  echo "ratio this build / gcode-toolpath: $(ratio "$m_ours" "$m_peer")"
  [[ ${#base[@]} -gt 0 ]] && echo "ratio base / gcode-toolpath: $(ratio "$m_base" "$m_peer")"
fi
echo "load average $(cut -d' ' -f1-3 /proc/loadavg)"
