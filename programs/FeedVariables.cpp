#include "FeedVariables.h"

#include "BlockCheck.h"
#include "BlockDecoder.h"
#include "BlockQueue.h"
#include "Errors.h"
#include "InterpreterRules.h"
#include "MachineInterface.h"
#include "NumberText.h"
#include "Rounding.h"
#include "RunMDI.h"
#include "Variables.h"
#include "WordReader.h"

namespace {

constexpr int32_t kFirstWorkOffset = 51, kLastWorkOffset = 74;  // G54X .. G58A

// An edit's text after the offsets were stored: the store sums and rounds
// every edit to 4 decimals. A text that is no number stays unknown.
std::optional<std::string> StoredText(const std::string& text) {
    if (text.empty()) return "0";
    double value = 0;
    if (!TryStrToFloat(text, value)) return std::nullopt;
    return FloatToStr(RoundHalfEven(static_cast<long double>(value) * 10000) / 10000.0L);
}

}  // namespace

FeedVariables::FeedVariables(const TVRunMDI& mdi)
    : mdi_(mdi), motionMode_(mdi.Modal.motion), probed_(mdi.Modal.motion == MotionMode::Probe) {
    // Line 0 is the active block: it has been decoded, its assignment made.
    const TRichLines& queue = mdi.editMDI.Lines();
    for (int index = 1; index < queue.Count(); ++index) Play(queue.Line(index));
}

std::optional<std::string> FeedVariables::EditText(int32_t number) const {
    if (const auto changed = edits_.find(number); changed != edits_.end()) return changed->second;
    const VariableRow row = VariableOf(number);
    const std::string& text = mdi_.Machine().OffsetsEditText(row.table, row.entry);
    return stored_ ? StoredText(text) : std::optional<std::string>(text);
}

std::optional<double> FeedVariables::Value(int32_t number) const {
    const MachineInterface& m = mdi_.Machine();
    const VariableRow row = VariableOf(number);
    switch (row.source) {
        case VariableSource::None: return 0.0;
        case VariableSource::WorkPosition:
        case VariableSource::MachinePosition: return std::nullopt;
        case VariableSource::TouchPoint:
            if (probed_) return std::nullopt;
            return m.TouchPoint(row.entry);
        case VariableSource::CurrentTool:
            if (toolChanged_) return std::nullopt;
            try {
                return mdi_.Rules().ToolInSpindle(m);
            } catch (const Exception&) {
                return std::nullopt;
            }
        case VariableSource::Edit: {
            const std::optional<std::string> text = EditText(number);
            if (!text) return std::nullopt;
            if (text->empty()) return 0.0;  // as a program reads an empty edit
            double value = 0;
            if (!TryStrToFloat(*text, value)) return std::nullopt;
            return value;
        }
    }
    return std::nullopt;
}

FedWordValue FeedVariables::WordValue(const std::string& line, int letterPos) const {
    // letterPos is 1-based, so line[letterPos] is the character after the letter.
    const size_t next = static_cast<size_t>(letterPos);
    if (next >= line.size() || line[next] != '#') return {CollectValueText(line, next), true};
    const std::string digits = CollectValueText(line, next + 1);
    const std::optional<double> value = Value(WordInteger(digits));
    if (!value) return {"#" + digits, false};
    return {FloatToStr(*value), true};
}

// A G or M value as the block acts on it; none when it does not convert (the
// line then fails when it runs, and nothing after it runs).
std::optional<int64_t> FeedVariables::CodeOf(const std::string& line, int letterPos) const {
    try {
        const FedWordValue word = WordValue(line, letterPos);
        double value = 0;
        if (!word.known || !TryStrToFloat(word.text, value)) return std::nullopt;
        return RoundHalfEven(value);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

void FeedVariables::Play(const std::string& line, const std::function<void(char c, int pos)>& act) {
    std::optional<int64_t> mCode;
    ForEachDecodedChar(line, mdi_.Rules().CommentsRecognised(), [&](char c, int pos) {
        if (c == '#') {
            PlayAssignment(line, pos);
            return;
        }
        if (act) act(c, pos);
        if (c == 'G') {
            if (const std::optional<int64_t> code = CodeOf(line, pos)) {
                if (const std::optional<MotionMode> mode = MotionModeOfCode(*code)) motionMode_ = *mode;
            }
        } else if (c == 'M') {
            mCode = CodeOf(line, pos);  // the block acts on its last M word
        } else if (decoder::AxisOfLetter(c) >= 0 && motionMode_ == MotionMode::SetPosition) {
            PlaySetPosition();
        }
    });
    if (motionMode_ == MotionMode::Probe) probed_ = true;
    // The M code acts after the block's words.
    if (mCode == 25) PlayStore();
    if (mCode == 6 || mCode == 35 || mCode == 36) toolChanged_ = true;
}

// As the executor assigns; an assignment that fails when it runs changes
// nothing here, and the run ends there.
void FeedVariables::PlayAssignment(const std::string& line, int hashPos) {
    AssignmentWords words;
    try {
        words = ReadAssignmentWords(line, hashPos);
    } catch (const EConvertError&) {
        return;
    }
    std::optional<double> value;
    if (words.fromVariable) {
        value = Value(*words.fromVariable);
    } else {
        double number = 0;
        if (!TryStrToFloat(words.valueText, number)) return;
        value = number;
    }
    if (words.op != '=' || VariableOf(words.number).source != VariableSource::Edit) return;
    // The edit takes the value as text, and the program reads that text back.
    edits_[words.number] = value ? std::optional<std::string>(FloatToStr(*value)) : std::nullopt;
}

void FeedVariables::PlayStore() {
    stored_ = true;
    for (auto& [number, text] : edits_) {
        if (text) text = StoredText(*text);
    }
}

// G92 measures the work offsets of the ticked systems from where the axis
// stands, then stores the offsets.
void FeedVariables::PlaySetPosition() {
    PlayStore();
    for (int32_t number = kFirstWorkOffset; number <= kLastWorkOffset; ++number) {
        if (VariableOf(number).source == VariableSource::Edit) edits_[number] = std::nullopt;
    }
}
