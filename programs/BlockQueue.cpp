// The block queue between the loaded program and the decoder: the line
// feeder (one program line per machine cycle), the block change at a move's
// end with the end of a run and single-step, and the block search by N number.
#include "BlockQueue.h"

#include "CheckedMath.h"
#include "MachineInterface.h"
#include "NumberText.h"
#include "RunMDI.h"

namespace {

constexpr int kX = 0, kY = 1, kZ = 2;
constexpr int kPrevious = 0, kCurrent = 1, kNext = 2;

// A failing block ends the run and holds the axes. Left running, the next
// cycle would drop the block and go on, and an error repeating every cycle
// would stack messages.
void EndRunOnBlockError(MachineInterface& m) {
    m.SetProgramRunning(false);
    m.RequestHold();
}

}  // namespace

void ForEachWordOutsideComments(const std::string& line, const std::function<void(char letter, int pos)>& word) {
    bool inComment = false;
    for (size_t i = 0; i < line.size(); ++i) {
        // A comment runs from '(' through the next ')': the character after
        // the ')' is read again.
        if (i > 0 && line[i - 1] == ')') inComment = false;
        if (line[i] == '(') inComment = true;
        if (inComment) continue;
        word(line[i], static_cast<int>(i) + 1);
    }
}

void TVRunMDI::WireBlockQueueControls() {
    BitBtn1.SetCaption("Cancel");
    Search_Window_Check.OnClick = [this](TComponent&) { Search_Window_CheckClick(); };
    BitBtn1.OnClick = [this](TComponent&) { BitBtn1Click(); };
}

void TVRunMDI::FetchProgramLine() {
    const MachineInterface& m = Machine();
    const int lineIndex = m.ProgramLine();
    const std::string line = m.ProgramText(lineIndex);
    if (lineIndex > 1) {
        for (auto& axis : FeedPoints) axis[kPrevious] = axis[kCurrent];
        FeedPrevMotion = FeedMotion;
    }
    ForEachWordOutsideComments(line, [&](char letter, int pos) {
        switch (letter) {
            case 'G': {
                const int32_t g = StrToInt(ReadWordValue(line, pos));
                if (g >= 0 && g <= 3) FeedMotion = g;
                else if (g >= 17 && g <= 19) FeedPlane = g - 16;
                else if (g == 40) FeedCompSide = 0;
                else if (g == 41 || g == 42) {
                    FeedCompSide = g == 41 ? +1 : -1;
                    FeedCompStart = true;
                }
                break;
            }
            case 'X': FeedPoints[kX][kCurrent] = ReadWordValue(line, pos); break;
            case 'Y': FeedPoints[kY][kCurrent] = ReadWordValue(line, pos); break;
            case 'Z': FeedPoints[kZ][kCurrent] = ReadWordValue(line, pos); break;
            case 'D': SelectToolRadius(StrToInt(ReadWordValue(line, pos))); break;
            default: break;
        }
    });
    TRichLines& queue = editMDI.Lines();
    if (FeedCompSide == 0) {
        // The run starts with this placeholder: the first move end drops it.
        if (lineIndex == 0) queue.Add("  ");
        queue.Add(line);
        return;
    }
    FeedNextMotion = FeedMotion;
    for (auto& axis : FeedPoints) axis[kNext] = axis[kCurrent];
    const std::string next = m.ProgramText(lineIndex + 1);
    for (size_t i = 0; i < next.size(); ++i) {
        const int pos = static_cast<int>(i) + 1;
        int32_t g = 0;
        switch (next[i]) {
            case 'G':
                if (TryStrToInt(ReadWordValue(next, pos), g) && g >= 0 && g <= 3) FeedNextMotion = g;
                break;
            case 'X': FeedPoints[kX][kNext] = ReadWordValue(next, pos); break;
            case 'Y': FeedPoints[kY][kNext] = ReadWordValue(next, pos); break;
            case 'Z': FeedPoints[kZ][kNext] = ReadWordValue(next, pos); break;
            default: break;
        }
    }
    CompensateLine();
}

void TVRunMDI::NextBlock() {
    MachineInterface& m = Machine();
    TRichLines& queue = editMDI.Lines();
    if (queue.Count() == 0 || SingleStepPause) return;
    if (m.MoveActive()) {
        queue.Delete(0);
        for (int n = 0; n < 4; ++n) AxisLast(n)->SetText(AxisWord(n)->Text());
        Glast.SetText(Gcode.Text());
        for (int n = 0; n < 4; ++n) PathPoints[0][n] = BlockTarget[n];
    }
    const MachineResetWatch watch(m);
    if (ArcActive) {
        m.SetMoveActive(true);
    } else {
        try {
            DecodeBlock();
        } catch (...) {
            // The error goes on to the one message of the error boundary.
            EndRunOnBlockError(m);
            throw;
        }
    }
    if (watch.ResetSince()) return;  // M30: the Reset has ended the run already
    if (queue.Count() == 0 && !RestartActive) {
        m.Delay(100);
        if (watch.ResetSince()) return;
        m.SetProgramRunning(false);
        m.SetMoveActive(false);
    }
    if (m.SingleStepTicked()) SingleStepPause = true;
    Mcode.SetText("-1");
}

void TVRunMDI::Search_Window_CheckClick() {
    if (!Search_Window_Check.Checked()) return;
    Machine().SetProgramLineCount(Machine().LoadedLineCount());
    SearchBlock();
}

void TVRunMDI::SearchBlock() {
    MachineInterface& m = Machine();
    SearchRestart = true;
    SearchActive = true;
    editMDI.Lines().Clear();
    m.SetProgramLine(m.ProgramLine() - 1);
    int32_t lastN = -1;
    const MachineResetWatch watch(m);
    while (SearchActive) {
        m.SetProgramLine(m.ProgramLine() + 1);
        const std::string line = m.ProgramText(m.ProgramLine());
        ActiveLine.SetText(line);
        EditSize.SetCaption(IntToStr(m.ProgramLine()) + " lines");
        m.Delay(1);
        if (watch.ResetSince()) return;
        // N words inside comments ("(MAIN)") are no block numbers: they are
        // skipped as the decoder skips them.
        ForEachWordOutsideComments(line, [&](char letter, int pos) {
            if (letter == 'N') lastN = StrToInt(ReadWordValue(line, pos));
        });
        if (Search_Window_Check.Checked() && StrToInt(Search_window.Text()) == lastN) {
            FoundSearchedBlock();
        }
        if (m.ProgramLine() > m.ProgramLineCount()) {
            SearchActive = false;
            editMDI.Lines().Add("End of Program");
        }
    }
}

// The registers start from where the machine stands, and so does the held
// move that RUN resumes; outside a run the run is set up and held at the
// found line, and RUN continues it.
void TVRunMDI::FoundSearchedBlock() {
    MachineInterface& m = Machine();
    editMDI.Lines().Clear();
    m.StartLineFeeder();
    SearchActive = false;
    m.RequestHold();
    Search_Window_Check.SetChecked(false);
    for (int n = 0; n < 4; ++n) {
        const Taxis_par& p = m.Parameters().Axis[n];
        AxisWord(n)->SetText(
            FloatToStr(CheckedDiv(m.Position(n), static_cast<long double>(p.N_Pulses_unit) * p.Convert)));
    }
    AxisValues standing;
    for (int n = 0; n < 4; ++n) {
        if (m.AxisPresent(n)) standing[n] = m.Position(n);
    }
    m.SetEndTargets(standing);
    FollowActive = false;
    if (!m.ProgramRunning()) {
        m.RunProgram();
        m.SetMoveActive(false);
        m.RequestHold();
    }
}

void TVRunMDI::BitBtn1Click() { Hide(); }
