#!/bin/sh
# Counts what the main window holds, from clang's view of the code:
# its data members (controls and the rest), its bool members, and the .cpp
# files that assign to one of its data members (the member itself or an
# element of an array member: =, op=, ++, --), outside the tests and inside.
# Usage: tools/main-window-state.sh [source tree] [build dir]; the build dir
# is configured here with compile commands when it has none.
set -eu
tree=$(cd "${1:-.}" && pwd)
build=${2:-$tree/build-state-count}
command -v clang++ >/dev/null && command -v clang-query >/dev/null || {
    echo "needs clang++ and clang-query (apt-get install clang clang-tools)" >&2
    exit 1
}
[ -f "$build/compile_commands.json" ] ||
    cmake -S "$tree" -B "$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ---- the data members ----
echo '#include "ControlUnit.h"' >"$work/main-window.cpp"
(cd "$tree" && clang++ -std=c++20 -Iconsole -Ilink -Iparameters -Iparameters/windows -Iplatform \
    -Iplatform/controls -Iprobing -Iprograms -Iprograms/views -fsyntax-only -Xclang -ast-dump \
    -Xclang -ast-dump-filter=TControl_Unit "$work/main-window.cpp" 2>/dev/null) |
    sed -n '/CXXRecordDecl.*class TControl_Unit definition/,/^$/p' |
    grep -E '^[|`]-FieldDecl' | sed -E "s/.* ([A-Za-z_0-9]+) '([^']*)'.*/\2	\1/" >"$work/fields"
controls='^(T(Panel|Label|GroupBox|Button|CheckBox|Edit|RichEdit|Timer|MainMenu|MenuItem)\b|std::unique_ptr<T(GroupBox|Label)>)'
echo "data members:                 $(wc -l <"$work/fields")"
echo "  controls:                   $(grep -Ec "$controls" "$work/fields")"
echo "  the rest (state, parts):    $(grep -Evc "$controls" "$work/fields")"
echo "  bool members:               $(grep -Ec '^bool' "$work/fields")"
echo "lines of console/ControlUnit.h: $(wc -l <"$tree/console/ControlUnit.h")"

# ---- the files that write them ----
cat >"$work/writes.query" <<'QUERY'
set output diag
let cuField fieldDecl(hasParent(cxxRecordDecl(hasName("TControl_Unit"))))
let direct ignoringParenImpCasts(anyOf(memberExpr(member(cuField)), arraySubscriptExpr(hasBase(ignoringParenImpCasts(memberExpr(member(cuField)))))))
match expr(isExpansionInMainFile(), anyOf(binaryOperator(isAssignmentOperator(), hasLHS(direct)), cxxOperatorCallExpr(isAssignmentOperator(), hasArgument(0, direct)), unaryOperator(anyOf(hasOperatorName("++"), hasOperatorName("--")), hasUnaryOperand(direct))))
QUERY
writers() {
    for f in "$@"; do
        [ -f "$f" ] || continue
        n=$(clang-query -p "$build" -f "$work/writes.query" "$f" 2>/dev/null | grep -c 'note: "root"' || true)
        [ "$n" -gt 0 ] && echo "  $f: $n"
    done
    return 0
}
cd "$tree"
writers console/*.cpp console/qt/*.cpp console/forms/*.cpp probing/*.cpp editions/*.cpp editions/qt/*.cpp \
    >"$work/code"
writers console/tests/*.cpp probing/tests/*.cpp editions/tests/*.cpp tests/*.cpp tests/support/*.cpp \
    benchmarks/*.cpp console/bench/*.cpp >"$work/tests"
echo ".cpp files that write its members, outside the tests: $(wc -l <"$work/code")"
cat "$work/code"
echo ".cpp files that write its members, tests and benchmarks: $(wc -l <"$work/tests")"
cat "$work/tests"
