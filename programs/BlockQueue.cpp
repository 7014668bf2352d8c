// The block queue between the loaded program and the decoder: the line
// feeder (one program line per machine cycle), the block change at a move's
// end with the end of a run and single-step, and the block search by N number.
#include "BlockQueue.h"

#include "BlockCheck.h"
#include "BlockDecoder.h"
#include "CannedCycles.h"
#include "CheckedMath.h"
#include "Errors.h"
#include "FeedVariables.h"
#include "InterpreterRules.h"
#include "MachineInterface.h"
#include "NumberText.h"
#include "RunMDI.h"

namespace {

constexpr int kX = 0, kY = 1, kZ = 2;
constexpr int kPrevious = 0, kCurrent = 1, kNext = 2;

// A failing block ends the run and holds the axes. Left running, the next
// cycle would drop the block and go on, and an error repeating every cycle
// would stack messages.
void EndRunOnBlockError(ProgramRunControl& m) {
    m.SetProgramRunning(false);
    m.RequestHold();
}

// Whether two of the feeder's points lie at the same X and Y; a point that
// does not convert lies nowhere.
bool SamePlanePoint(const std::string (&points)[3][3], int a, int b) {
    double xa = 0, ya = 0, xb = 0, yb = 0;
    return TryStrToFloat(points[kX][a], xa) && TryStrToFloat(points[kY][a], ya) && TryStrToFloat(points[kX][b], xb) &&
           TryStrToFloat(points[kY][b], yb) && xa == xb && ya == yb;
}

// What the feeder saw of the line it feeds.
struct FedLine {
    bool incremental = false;      // G91 in force before the line or met in it
    bool namesPlanePoint = false;  // an X or Y word
    bool namesAxis = false;        // an X, Y, Z or A word
    bool namesPlaneCentre = false; // an I or J word: under G02/G03 a full circle in XY
    // A G word that gives the line's X and Y another meaning than a point
    // of the path: machine coordinates, a return, a set position, a work
    // system, a probe move.
    bool reinterpretsPoint = false;
};

bool ReinterpretsPoint(int32_t g) {
    return g == 10 || g == 28 || g == 53 || g == 92 || g == 192 || (g >= 54 && g <= 58);
}

// The G numbers of the drilling and peck cycles as the feeder reads them;
// it takes G89 for one too.
bool StartsCannedCycle(int32_t g) { return (g >= 81 && g <= 89) || g == 183; }

constexpr int32_t kEndCannedCycle = 80;

// A run is fed from its first line on in the state that the Reset before it
// leaves the decoder in (XY plane, absolute, rapid), and from the point where
// the axes stand, in program units: the first lines are compensated from
// where the tool is, not from the points of an earlier run.
void StartFeedWhereTheAxesStand(TVRunMDI& mdi) {
    const AxisMoves& m = mdi.Machine();
    FeederModalState& feeder = mdi.FeederModal;
    feeder.plane = Plane::XY;
    feeder.distance = DistanceMode::Absolute;
    feeder.motion = MotionMode::Rapid;
    feeder.cannedCycle = false;
    mdi.FeedRadiusWord.clear();
    for (int axis : {kX, kY, kZ}) {
        const Taxis_par& p = m.Parameters().Axis[axis];
        mdi.FeedPoints[axis][kCurrent] =
            m.AxisPresent(axis)
                ? FloatToStr(CheckedDiv(m.Position(axis), static_cast<long double>(p.N_Pulses_unit) * p.Convert))
                : "0";
    }
}

// A G or D word's value as the line will read it; where that cannot be
// known ahead, the value it has now, as the feeder has always read it.
std::string FedCodeText(TVRunMDI& mdi, const FedWordValue& word, const std::string& line, int pos) {
    return word.known ? word.text : mdi.ReadWordValue(line, pos);
}

// Reads the fed line's words, as the decoder will, into the feeder's state:
// motion, plane, compensation side, G90/G91, the points, and the tool radius
// of a D word, which takes effect now, up to 8 blocks before the line runs.
// Values come from the variables as they will stand when the line runs.
// A G word of the fed line, into the feeder's view.
void ScanFedCode(FeederModalState& feeder, FedLine& fed, int32_t g) {
    if (const std::optional<MotionMode> motion = PathMotionOfCode(g)) {
        feeder.motion = *motion;
        feeder.cannedCycle = false;
    } else if (g == kEndCannedCycle) {
        feeder.cannedCycle = false;
    } else if (StartsCannedCycle(g)) {
        feeder.cannedCycle = true;
    } else if (ReinterpretsPoint(g)) {
        fed.reinterpretsPoint = true;
    } else if (const std::optional<Plane> plane = PlaneOfCode(g)) {
        feeder.plane = *plane;
    } else if (const std::optional<CompSide> side = CompSideOfCode(g)) {
        feeder.compSide = *side;
        if (*side != CompSide::Off) feeder.compStart = true;
    } else if (const std::optional<DistanceMode> distance = DistanceModeOfCode(g)) {
        feeder.distance = *distance;
        if (*distance == DistanceMode::Incremental) fed.incremental = true;
    }
}

FedLine ScanFedLine(TVRunMDI& mdi, const std::string& line, FeedVariables& variables) {
    FedLine fed;
    fed.incremental = mdi.FeederModal.distance == DistanceMode::Incremental;
    variables.Play(line, [&](char letter, int pos) {
        switch (letter) {
            case 'G':
                ScanFedCode(mdi.FeederModal, fed,
                            WordInteger(FedCodeText(mdi, variables.WordValue(line, pos), line, pos)));
                break;
            case 'X':
            case 'Y':
            case 'Z': {
                const int axis = letter - 'X';
                // A value not known ahead keeps its reference: offsetting it is refused.
                mdi.FeedPoints[axis][kCurrent] = variables.WordValue(line, pos).text;
                fed.namesAxis = true;
                if (axis != kZ) fed.namesPlanePoint = true;
                break;
            }
            case 'A': fed.namesAxis = true; break;
            case 'I':
            case 'J': fed.namesPlaneCentre = true; break;
            case 'D': {
                const FedWordValue d = variables.WordValue(line, pos);
                mdi.SelectToolRadius(WordInteger(FedCodeText(mdi, d, line, pos)));
                mdi.FeedRadiusWord = d.known ? std::string() : "D" + d.text;
                break;
            }
            default: break;
        }
    });
    return fed;
}

// Offsets are worked out from absolute end points of straight lines. An
// incremental X or Y would be taken for a point (and the rewritten words,
// which stand at the start of the line, are read in the mode in force
// before it); an arc would be cut on the programmed path. X and Y that are
// not a point of the path (G53, G28, G92, a work system, a probe move, the
// holes of a drilling cycle) would be moved aside as if they were, and would
// no longer follow their G word, which the rewritten words stand ahead of.
// Each is refused before anything of the line is queued.
void RefuseWhatCannotBeOffset(const FedLine& fed, const TVRunMDI& mdi) {
    if (fed.namesPlanePoint && fed.incremental) throw Exception("G91 with G41/G42: X Y must be absolute");
    if ((fed.namesAxis || fed.namesPlaneCentre) && IsArc(mdi.FeederModal.motion))
        throw Exception("G02/G03 with G41/G42: arcs are not compensated");
    if (fed.namesPlanePoint && (fed.reinterpretsPoint || mdi.FeederModal.cannedCycle))
        throw Exception("G10/G28/G53/G92/G54-G58 or a drilling cycle with G41/G42: X Y are not a path point");
}

}  // namespace

void ForEachWordOutsideComments(const std::string& line, const std::function<void(char letter, int pos)>& word) {
    ForEachCharacterOutsideComments(line, word);
}

void ForEachDecodedChar(const std::string& line, bool commentsRecognised,
                        const std::function<void(char c, int pos)>& act) {
    bool skipping = false;  // inside a comment, or after an assignment
    const size_t end = BlockEnd(line, commentsRecognised);
    for (size_t i = 0; i < end; ++i) {
        if (!commentsRecognised && line[i] == '(') return;
        if (commentsRecognised && i > 0 && line[i - 1] == ')') skipping = false;
        if (commentsRecognised && line[i] == '(') skipping = true;
        if (skipping) continue;
        if (line[i] == '#') {
            if (!decoder::StartsAssignment(line, i)) continue;
            skipping = true;
        }
        act(line[i], static_cast<int>(i) + 1);
    }
}

void TVRunMDI::WireBlockQueueControls() {
    BitBtn1.SetCaption("Cancel");
    Search_Window_Check.OnClick = [this](TComponent&) { Search_Window_CheckClick(); };
    BitBtn1.OnClick = [this](TComponent&) { BitBtn1Click(); };
}

void TVRunMDI::FetchProgramLine() {
    const int lineIndex = Machine().ProgramLine();
    try {
        FeedProgramLine(lineIndex);
    } catch (...) {
        RethrowNamingProgramLine(lineIndex);
    }
}

void TVRunMDI::FeedProgramLine(int lineIndex) {
    const ProgramRunControl& m = Machine();
    const std::string line = m.ProgramText(lineIndex);
    if (lineIndex == 0) StartFeedWhereTheAxesStand(*this);
    for (auto& axis : FeedPoints) axis[kPrevious] = axis[kCurrent];
    FeederModal.previousMotion = FeederModal.motion;
    FeedVariables variables(*this);
    const FedLine fed = ScanFedLine(*this, line, variables);
    const bool compensated = FeederModal.compSide != CompSide::Off;
    if (compensated && FeederModal.plane == Plane::XY) RefuseWhatCannotBeOffset(fed, *this);
    TRichLines& queue = editMDI.Lines();
    const int placeholderAt = queue.Count();
    // Without comments a line holding a '(' is no block: uncompensated, it
    // is not queued at all.
    const bool remark = !Rules().CommentsRecognised() && line.find('(') < BlockEnd(line, false);
    if (compensated) CompensateFedLine(lineIndex, variables);
    else if (!remark) queue.Add(line);
    // Every block queued for the line names it when it fails.
    TagQueuedLines(placeholderAt, lineIndex);
    // The run starts with this placeholder: the first move end drops it. It
    // goes ahead of a first line under G41/G42 too, which would otherwise be
    // dropped unexecuted in its place; a line that fails queues nothing.
    if (lineIndex == 0) queue.Insert(placeholderAt, "  ");
}

// The point where the path goes on, then the compensated text of the line.
// Only a line that moves in the plane needs the point after it.
void TVRunMDI::CompensateFedLine(int lineIndex, FeedVariables variables) {
    FeederModal.nextMotion = FeederModal.motion;
    for (auto& axis : FeedPoints) axis[kNext] = axis[kCurrent];
    if (FeederModal.plane == Plane::XY && !SamePlanePoint(FeedPoints, kCurrent, kPrevious))
        FindNextPathPoint(lineIndex, variables);
    CompensateLine();
}

// The next line that names X or Y at another point than the fed line's. A
// line between without one (a Z move, M codes, an assignment) is no point of
// the path: the corner of the fed line is the corner of the path. Those
// lines' assignments play on the variables as they will have run.
void TVRunMDI::FindNextPathPoint(int lineIndex, FeedVariables& variables) {
    const ProgramRunControl& m = Machine();
    for (int index = lineIndex + 1; index < m.LoadedLineCount(); ++index) {
        const std::string next = m.ProgramText(index);
        bool namesPlanePoint = false;
        variables.Play(next, [&](char letter, int pos) {
            int32_t g = 0;
            switch (letter) {
                case 'G': {
                    const FedWordValue value = variables.WordValue(next, pos);
                    if (!value.known || !TryStrToInt(value.text, g)) break;
                    if (const std::optional<MotionMode> motion = PathMotionOfCode(g)) FeederModal.nextMotion = *motion;
                    break;
                }
                case 'X':
                case 'Y':
                case 'Z': {
                    const int axis = letter - 'X';
                    FeedPoints[axis][kNext] = variables.WordValue(next, pos).text;
                    if (axis != kZ) namesPlanePoint = true;
                    break;
                }
                default: break;
            }
        });
        if (namesPlanePoint && !SamePlanePoint(FeedPoints, kNext, kCurrent)) return;
    }
}

void TVRunMDI::NextBlock() {
    MachineInterface& m = Machine();
    TRichLines& queue = editMDI.Lines();
    if (queue.Count() == 0 || SingleStepPause) return;
    if (m.MoveActive()) {
        queue.Delete(0);
        for (int n = 0; n < kAxisCount; ++n) AxisLast(n)->SetText(AxisWord(n)->Text());
        // A block under a canned cycle ended with the drilling axis where the
        // last hole left it, not at the depth that its register keeps for the
        // next hole: an arc after it starts its helix from there.
        if (IsCannedCycle(Modal.motion) && LastHoleLevelKnown)
            AxisLast(LastHoleAxis)->SetText(decoder::LevelText(m, LastHoleAxis, LastHoleLevel));
        Glast.SetText(Gcode.Text());
        for (int n = 0; n < kAxisCount; ++n) PathPoints[0][n] = BlockTarget[n];
    }
    const MachineResetWatch watch(m);
    if (ArcActive) {
        m.SetMoveActive(true);
    } else {
        // Taken now: a Reset in the middle of the block empties the queue.
        const int programLine = queue.Tag(0);
        try {
            DecodeBlock();
        } catch (...) {
            // The error goes on to the one message of the error boundary.
            EndRunOnBlockError(m);
            RethrowNamingProgramLine(programLine);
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
        try {
            ForEachWordOutsideComments(line, [&](char letter, int pos) {
                if (letter == 'N') lastN = WordInteger(ReadWordValue(line, pos));
            });
        } catch (...) {
            RethrowNamingProgramLine(m.ProgramLine());
        }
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
    for (int n = 0; n < kAxisCount; ++n) {
        const Taxis_par& p = m.Parameters().Axis[n];
        AxisWord(n)->SetText(
            FloatToStr(CheckedDiv(m.Position(n), static_cast<long double>(p.N_Pulses_unit) * p.Convert)));
    }
    AxisValues standing;
    for (int n = 0; n < kAxisCount; ++n) {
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
