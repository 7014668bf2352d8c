// DecodeBlock: the active block's letters act one by one in the order of the
// line; then the next line is read ahead and the block is executed.
#include "BlockDecoder.h"

#include "BlockCheck.h"
#include "Errors.h"
#include "InterpreterRules.h"

#include "MachineInterface.h"
#include "NumberText.h"
#include "Rounding.h"
#include "RunMDI.h"

namespace decoder {

int64_t RoundedCode(const std::string& valueText) { return RoundHalfEven(StrToFloat(valueText)); }

int AxisOfLetter(char letter) {
    switch (letter) {
        case 'X': return 0;
        case 'Y': return 1;
        case 'Z': return 2;
        case 'A': return 3;
        default: return -1;
    }
}

BlockReading ReadingOf(TVRunMDI& mdi) {
    return BlockReading{mdi.Rules().CommentsRecognised(),
                        ProgramUnitOfConvert(mdi.Machine().Parameters().Axis[0].Convert),
                        mdi.Machine().BlockSkipTicked()};
}

bool StartsAssignment(const std::string& line, size_t index) {
    return index == 0 || static_cast<unsigned char>(line[index - 1]) < 'A';
}

}  // namespace decoder

namespace {

using namespace decoder;

// The register that a plain word of the active block writes, or null.
TEdit* ActiveWordRegister(TVRunMDI& mdi, char letter) {
    switch (letter) {
        case 'N': return &mdi.Ncode;
        case 'M': return &mdi.Mcode;
        case 'T': return &mdi.Tcode;
        case 'D': return &mdi.Dcode;
        case 'Q': return &mdi.Qcode;
        case 'P': return &mdi.Pcode;
        case 'H': return &mdi.Hcode;
        case 'I': return &mdi.Icode;
        case 'J': return &mdi.Jcode;
        case 'K': return &mdi.Kcode;
        default: return nullptr;
    }
}

// One character of the active line outside comments, at 0-based `index`.
void ActOnActiveChar(TVRunMDI& mdi, MachineInterface& machine, const std::string& line, size_t index) {
    const char c = line[index];
    const int letterPos = static_cast<int>(index) + 1;
    if (c == '#') {
        if (!StartsAssignment(line, index)) return;
        mdi.AssignVariable(line, letterPos);
        // Nothing after an assignment is decoded until a ')' has been passed.
        mdi.InComment = true;
        return;
    }
    if (TEdit* reg = ActiveWordRegister(mdi, c)) {
        reg->SetText(mdi.ReadWordValue(line, letterPos));
        if (c == 'I' || c == 'J' || c == 'K') mdi.CentreNamed[c - 'I'] = true;
        return;
    }
    if (const int axis = AxisOfLetter(c); axis >= 0) {
        ActOnAxisWord(mdi, machine, axis, mdi.ReadWordValue(line, letterPos));
        return;
    }
    switch (c) {
        case 'G': {
            const std::string value = mdi.ReadWordValue(line, letterPos);
            mdi.Gcode.SetText(value);
            ActOnGCode(mdi, machine, RoundedCode(value));
            break;
        }
        case 'F': ActOnFeedWord(mdi, mdi.ReadWordValue(line, letterPos)); break;
        case 'S': mdi.Rules().ActOnSpindleWord(mdi, machine, mdi.ReadWordValue(line, letterPos)); break;
        case 'R': {
            mdi.Rcode.SetText(mdi.ReadWordValue(line, letterPos));
            // Only an R met under G02/G03 gives the radius; "R5 G2" does not.
            if (IsArc(mdi.Modal.motion)) mdi.ArcByRadius = true;
            break;
        }
        default: break;  // lower case, other capitals, blanks, value characters
    }
}

void StartDecode(TVRunMDI& mdi, const ProgramRunControl& machine) {
    mdi.MachineCoords = false;
    mdi.EditSize.SetCaption(IntToStr(machine.ProgramLine()) + " lines");
    mdi.ActiveLine.SetText(mdi.editMDI.Lines().LineRef(0));
    mdi.NextLine.SetText(mdi.editMDI.Lines().LineRef(1));
    mdi.Mcode.SetText("-1");
    mdi.ArcByRadius = false;
    mdi.InComment = false;
    mdi.BlockNamesAxis = false;
    for (bool& named : mdi.AxisNamed) named = false;
    for (bool& named : mdi.CentreNamed) named = false;
    mdi.HoleLevelTakenAxis = -1;
}

// Returns false when a Reset ran meanwhile (a G92 stores the offsets, which
// may wait and run other handlers): the rest of the block is abandoned.
bool DecodeActiveLine(TVRunMDI& mdi, MachineInterface& machine, const MachineResetWatch& watch) {
    // A copy: handlers that run nested may change the edit.
    const std::string line = mdi.ActiveLine.Text();
    const bool comments = mdi.Rules().CommentsRecognised();
    // A ';' outside a comment makes the rest of the line a comment.
    const size_t end = BlockEnd(line, comments);
    for (size_t i = 0; i < end; ++i) {
        // A ')' ends the comment on the character after it.
        if (comments && i > 0 && line[i - 1] == ')') mdi.InComment = false;
        if (comments && line[i] == '(') mdi.InComment = true;
        if (mdi.InComment) continue;
        if (line[i] == '/' && machine.BlockSkipTicked()) {
            mdi.InComment = true;
            continue;
        }
        ActOnActiveChar(mdi, machine, line, i);
        if (watch.ResetSince()) return false;
    }
    return true;
}

}  // namespace

void TVRunMDI::DecodeBlock() {
    MachineInterface& machine = Machine();
    const MachineResetWatch watch(machine);
    StartDecode(*this, machine);
    // A block the console cannot carry out as written is refused whole,
    // before any of its words acts.
    if (const std::optional<std::string> refusal = BlockRefusal(ActiveLine.Text(), ReadingOf(*this)))
        throw Exception(*refusal);
    if (!DecodeActiveLine(*this, machine, watch)) return;
    // The next block starts where this one ends, also where a word after the
    // motion word that left the cycle named the drilling axis; reading the
    // next line ahead then puts in what that line names.
    if (HoleLevelTakenAxis >= 0) AxisNext(HoleLevelTakenAxis)->SetText(AxisWord(HoleLevelTakenAxis)->Text());
    // A next line that fails as it is read ahead is that line's error.
    try {
        ReadAheadNextLine(*this);
    } catch (...) {
        RethrowNamingQueuedLine(1);
    }
    if (!Search_Window_Check.Checked()) ExecuteBlock();
}
