#!/usr/bin/env bash
# Builds the libFuzzer drivers with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/ (apart from the normal build),
# replays every reproducer kept in fuzz/reproducers/, then runs each driver
# for a bounded time from its seed corpus in fuzz/corpus/. A crash, a
# sanitizer report or a hang fails the run; libFuzzer writes the input that
# caused it to build-fuzz/artifacts/<driver>/, and this script prints where.
#
#   tools/fuzz.sh                 each driver for 60 s
#   tools/fuzz.sh 3600            each driver for an hour
#   tools/fuzz.sh 600 reply_fuzzer   one driver for ten minutes
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
seconds="${1:-60}"
shift || true
drivers=("$@")
((${#drivers[@]})) || drivers=(block_fuzzer parameter_file_fuzzer reply_fuzzer)
bash tools/setup.sh fuzz
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTAVREL_FUZZ=ON -DTAVREL_WITH_QT=OFF -DTAVREL_BENCHMARKS=OFF -DBUILD_TESTING=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-fuzz --target "${drivers[@]}" -j "${FUZZ_BUILD_JOBS:-4}"
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1
# The parameter file is written all or nothing with an fsync: in memory that costs nothing.
[[ -d /dev/shm && -w /dev/shm ]] && export TMPDIR=/dev/shm
failed=()
for driver in "${drivers[@]}"; do
  artifacts="$root/build-fuzz/artifacts/$driver/"
  work="$root/build-fuzz/corpus/$driver"
  mkdir -p "$artifacts" "$work"
  binary="$root/build-fuzz/fuzz/$driver"
  reproducers=("$root"/fuzz/reproducers/"$driver"/*)
  if [[ -e "${reproducers[0]}" ]]; then
    echo "== $driver: replaying ${#reproducers[@]} reproducer(s)"
    "$binary" -runs=1 "${reproducers[@]}" >"build-fuzz/$driver.replay.log" 2>&1 ||
      { tail -40 "build-fuzz/$driver.replay.log"; failed+=("$driver (a kept reproducer fails again)"); continue; }
  fi
  echo "== $driver: ${seconds} s from fuzz/corpus/$driver"
  # New inputs go to the scratch corpus in build-fuzz/; the seeds in the tree stay as they are.
  if ! "$binary" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -max_len=4096 \
      -artifact_prefix="$artifacts" -print_final_stats=1 "$work" "$root/fuzz/corpus/$driver" \
      >"build-fuzz/$driver.log" 2>&1; then
    tail -60 "build-fuzz/$driver.log"
    for found in "$artifacts"*; do
      [[ -e "$found" ]] || continue
      echo "reproducer: $found ($(stat -c %s "$found") bytes); replay with $binary $found"
    done
    failed+=("$driver")
  else
    grep -E '^stat::number_of_executed_units|^Done' "build-fuzz/$driver.log" || true
  fi
done
if ((${#failed[@]})); then
  echo "fuzzing failed: ${failed[*]}"
  exit 1
fi
echo "fuzzing: no crash, no hang"
