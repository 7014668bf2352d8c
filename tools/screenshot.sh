#!/usr/bin/env bash
# Takes docs/console.png: the main window, connected to the simulated
# controller, under a virtual X display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target console_screenshot -j "$(nproc)"
xvfb-run -a build/tests/console_screenshot docs/console.png
echo "wrote docs/console.png"
