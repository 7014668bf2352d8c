#!/usr/bin/env bash
# tools/run.sh builds only what it runs: the console and the simulated
# controller, both real targets of this build, and never the whole tree.
#   RunScriptTargets.sh <source dir> <build dir>
set -euo pipefail
source_dir=$1
build_dir=$2
run="$source_dir/tools/run.sh"
known=$(cmake --build "$build_dir" --target help)
check() {
  local expected=$1
  shift
  targets=$(bash "$run" "$@" --print-targets)
  if [[ "$targets" != "$expected" ]]; then
    echo "run.sh $* builds: $targets"
    exit 1
  fi
  for target in $targets; do
    if ! grep -qw -- "$target" <<<"$known"; then
      echo "run.sh builds $target, which this build does not have"
      exit 1
    fi
  done
}
check "TavrelMC controller-sim"
check "Kolvar controller-sim" kolvar
# The whole-tree build (tests and benchmarks) is tools/build.sh's.
if grep -q 'tools/build.sh' "$run"; then
  echo "run.sh builds the whole tree through tools/build.sh"
  exit 1
fi
echo "run.sh builds what it runs"
