#!/usr/bin/env bash
# Runs a test program on the X display xvfb-run gives it, under the window
# manager TAVREL_WINDOW_MANAGER names (when empty, the program runs alone).
# The program starts once the window manager has taken the screen, and the
# window manager ends with the program. One that is not installed: the
# program runs alone, TAVREL_WINDOW_MANAGER_MISSING saying why, and its tests
# that need a window manager skip themselves with that message.
#   under-window-manager.sh <wait_for_window_manager> <program> [args]
set -uo pipefail
waiter=$1
shift
manager=${TAVREL_WINDOW_MANAGER:-}
[[ -z $manager ]] && exec "$@"
if ! command -v "$manager" >/dev/null; then
  export TAVREL_WINDOW_MANAGER_MISSING="$manager is not installed (bash tools/setup.sh installs it)"
  unset TAVREL_WINDOW_MANAGER
  exec "$@"
fi
"$manager" >/dev/null 2>&1 &
manager_pid=$!
if ! "$waiter" 10000; then
  kill "$manager_pid" 2>/dev/null
  wait "$manager_pid" 2>/dev/null
  exit 1
fi
"$@"
status=$?
kill "$manager_pid" 2>/dev/null
wait "$manager_pid" 2>/dev/null
exit "$status"
