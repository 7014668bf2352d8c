// ReadVariable and AssignVariable: the table of variables #0 to #74 and the
// assignment block "#n=value" or "#n=#m". Numbers without a row (the gaps
// 35, 40, ..., 70, negative ones and those above 74) read 0 and take no
// assignment.
#include "Variables.h"

#include "BlockCheck.h"
#include "CheckedMath.h"
#include "InterpreterRules.h"
#include "NumberText.h"
#include "Rounding.h"
#include "RunMDI.h"
#include "WordReader.h"

namespace {

constexpr int kRowsFrom = 46;  // fixture, then G54..G58: four axes and a gap each
constexpr int kRowWidth = 5;

// Steps in program units to 4 decimals: round(steps x 10000 / N / Convert) / 10000.
double ProgramUnits4(int32_t steps, const Taxis_par& axis) {
    const long double tenThousandths = CheckedDiv(CheckedDiv(steps * 10000.0L, axis.N_Pulses_unit), axis.Convert);
    return static_cast<double>(RoundHalfEven(tenThousandths) / 10000.0L);
}

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

VariableRow VariableOf(int32_t n) {
    using Source = VariableSource;
    if (n == 0) return {Source::CurrentTool};
    if (n >= 1 && n <= 10) return {Source::Edit, OffsetsTable::Variables, n};
    if (n >= 11 && n <= 20) return {Source::Edit, OffsetsTable::ToolLengths, n - 10};
    if (n >= 21 && n <= 30) return {Source::Edit, OffsetsTable::ToolRadii, n - 20};
    if (n >= 31 && n <= 34) return {Source::WorkPosition, {}, n - 31};
    if (n >= 36 && n <= 39) return {Source::MachinePosition, {}, n - 36};
    if (n >= 41 && n <= 44) return {Source::TouchPoint, {}, n - 41};
    if (n >= kRowsFrom && n <= 74 && (n - kRowsFrom) % kRowWidth < 4) {
        const int row = (n - kRowsFrom) / kRowWidth;
        return {Source::Edit, static_cast<OffsetsTable>(static_cast<int>(OffsetsTable::Fixture) + row),
                (n - kRowsFrom) % kRowWidth};
    }
    return {};
}

// '#', the number, blanks, the operator and the value right after it.
AssignmentWords ReadAssignmentWords(const std::string& line, int hashPos) {
    // hashPos is 1-based: line[hashPos] is the character after the '#'.
    const size_t numberAt = static_cast<size_t>(hashPos);
    // The whole run of value characters must be the number: "#1+5" and
    // "#1.5=2" fail here.
    WordInteger(CollectValueText(line, numberAt));
    size_t at = numberAt;
    while (at < line.size() && IsDigit(line[at])) ++at;
    AssignmentWords words;
    // A sign with the number ("#-1=2") leaves no digit directly after '#'.
    words.number = WordInteger(line.substr(numberAt, at - numberAt));
    while (at < line.size() && line[at] == ' ') ++at;
    words.op = at < line.size() ? line[at] : '\0';
    const size_t valueAt = at + 1;
    if (valueAt < line.size() && line[valueAt] == '#') words.fromVariable = WordInteger(CollectValueText(line, valueAt + 1));
    else words.valueText = CollectValueText(line, valueAt);
    return words;
}

double OffsetsEditValue(const OffsetsAndTools& machine, OffsetsTable table, int entry) {
    const std::string& text = machine.OffsetsEditText(table, entry);
    return text.empty() ? 0.0 : StrToFloat(text);
}

double TVRunMDI::ReadVariable(int32_t number) {
    const MachineInterface& m = Machine();
    const VariableRow v = VariableOf(number);
    switch (v.source) {
        case VariableSource::CurrentTool: return Rules().ToolInSpindle(m);
        case VariableSource::Edit: return OffsetsEditValue(m, v.table, v.entry);
        case VariableSource::WorkPosition: return ProgramUnits4(m.Position(v.entry), m.Parameters().Axis[v.entry]);
        case VariableSource::MachinePosition:
            return ProgramUnits4(m.MachinePosition(v.entry), m.Parameters().Axis[v.entry]);
        case VariableSource::TouchPoint: return m.TouchPoint(v.entry);
        case VariableSource::None: break;
    }
    return 0;
}

// The value is converted whatever the operator; only '=' assigns.
void TVRunMDI::AssignVariable(const std::string& line, int hashPos) {
    const AssignmentWords words = ReadAssignmentWords(line, hashPos);
    const double value = words.fromVariable ? ReadVariable(*words.fromVariable) : WordFloat(words.valueText);
    const VariableRow v = VariableOf(words.number);
    if (words.op != '=' || v.source != VariableSource::Edit) return;
    Machine().SetOffsetsEditText(v.table, v.entry, FloatToStr(value));
}
