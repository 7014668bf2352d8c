#!/usr/bin/env bash
# Takes the pictures of the console's windows in docs/ on a 1280x800
# virtual X display: console.png (the main window), interpreter-window.png,
# console-with-views.png (the screen with the plot and isometric windows
# open after the run), graphics-window.png, isometric-window.png,
# offsets-window.png, parameters-window.png, parameters-window-inputs.png,
# axis-dialog.png, io-test-window.png, serial-test-window.png and
# digitize-window.png, with
# the sample desk machine running its sample program against the simulated
# controller.
#
#   tools/screenshot.sh kolvar   the earlier edition's windows instead:
#                                docs/kolvar-console.png, kolvar-offsets-window.png,
#                                kolvar-parameters-window.png, kolvar-axis-dialog.png
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ "${1:-}" == kolvar ]]; then
  bash tools/setup.sh
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build --target kolvar_screenshot -j "$(nproc)"
  xvfb-run -a -s "-screen 0 1280x800x24" build/tests/kolvar_screenshot tools/desk-machine docs
  echo "wrote docs/kolvar-console.png, docs/kolvar-offsets-window.png, docs/kolvar-parameters-window.png,"
  echo "      docs/kolvar-axis-dialog.png"
  exit 0
fi
bash tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target console_screenshot -j "$(nproc)"
xvfb-run -a -s "-screen 0 1280x800x24" build/tests/console_screenshot tools/desk-machine docs
echo "wrote docs/console.png, docs/interpreter-window.png, docs/console-with-views.png, docs/graphics-window.png,"
echo "      docs/isometric-window.png, docs/offsets-window.png, docs/parameters-window.png,"
echo "      docs/parameters-window-inputs.png, docs/axis-dialog.png, docs/io-test-window.png, docs/serial-test-window.png,"
echo "      docs/digitize-window.png"
