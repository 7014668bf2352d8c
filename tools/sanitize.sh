#!/usr/bin/env bash
# Builds once with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ and runs the unit suites there, then the menus on a real X
# display (xvfb-run): menus rebuilt while an item's handler runs nested
# loops must never be used after they are freed. Any report fails the run.
# The other end-to-end tests run in tools/test.sh's build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVREL_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="$sanitizers" -DCMAKE_EXE_LINKER_FLAGS="$sanitizers"
cmake --build build-sanitize -j "$(nproc)"
cd build-sanitize
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1
QT_QPA_PLATFORM=offscreen ctest -L unit --output-on-failure -j "$(nproc)"

# The X display's own libraries read fixed-size strings past their ends
# (strict checks off for them) and keep their bus connection (suppressed).
if [[ -x tests/menu_keys_x_e2e_tests ]] && command -v xvfb-run >/dev/null; then
  ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1 \
  LSAN_OPTIONS=suppressions="$PWD/../tools/lsan-x-display.supp" \
    xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb ./tests/menu_keys_x_e2e_tests
fi
