// A probe cycle drives the machine only through its axes and its waits: here
// it runs on a fake that implements those two roles and nothing else, with a
// wall the probe meets on its way toward +X. The fake writes what the cycle
// sends and how it asks to wait into a trace; the console's own axes are
// never written. (The move set-up, the speeds, stays the interpreter
// window's; the cycles' frames on the line are in tests/ProbeCyclesE2ETest.cpp.)
#include <functional>
#include <string>
#include <vector>

#include "AxisMoves.h"
#include "MachineWaits.h"
#include "NamedCases.h"
#include "NumberText.h"
#include "OffsetsFixture.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

constexpr char kLetters[] = "XYZA";
constexpr int32_t kStepsPerMm = 1000;

std::string AxisText(const AxisValues& values) {
    std::string text;
    for (int n = 0; n < 4; ++n) {
        if (!values[n]) continue;
        if (!text.empty()) text += ' ';
        text += kLetters[n] + IntToStr(*values[n]);
    }
    return text;
}

// Four axes of 1000 steps per mm standing at 0. A probing move toward +X
// stops where X reaches the wall; every other move reaches its end. What
// happens during a wait (a HOLD, a Reset) is scripted per wait.
class FakeAxesAndWaits : public AxisMoves, public MachineWaits {
public:
    explicit FakeAxesAndWaits(int32_t wallSteps) : wall_(wallSteps) {
        for (Taxis_par& axis : params_.Axis) {
            axis.N_Pulses_unit = kStepsPerMm;
            axis.Convert = 1;
        }
    }

    std::vector<std::string> trace;
    // Runs at the start of the wait with this number (1, 2, ...).
    std::function<void(int wait)> duringWait;
    uint64_t resets = 0, holds = 0;

    // ---- axes and moves ----
    const TParameters& Parameters() const override { return params_; }
    bool AxisPresent(int) const override { return true; }
    int32_t Position(int axis) const override { return position_[axis]; }
    int32_t MachinePosition(int axis) const override { return position_[axis]; }
    int32_t Target(int axis) const override { return target_[axis]; }
    int32_t EndTarget(int axis) const override { return end_[axis]; }
    int32_t OffsetSteps(int) const override { return 0; }
    bool MoveComplete(int) const override { return true; }
    void SetTargets(const AxisValues& steps) override { Take("targets", steps, target_); }
    void SetEndTargets(const AxisValues& steps) override { Take("end targets", steps, end_); }
    void SetSpeeds(const AxisValues& words) override { trace.push_back("speeds " + AxisText(words)); }
    void SetOffsetSteps(int, int32_t) override { trace.push_back("offset"); }
    bool HomeDefinitionPending(int) const override { return false; }
    void RequestHomeDefinition(int) override { trace.push_back("home definition"); }
    void DefineHomeHere(int) override { trace.push_back("define home"); }
    double TouchPoint(int axis) const override { return touch_[axis]; }
    void LatchTouchPoint() override {
        for (int n = 0; n < 4; ++n) {
            target_[n] = position_[n];
            touch_[n] = static_cast<double>(position_[n]) / kStepsPerMm;
        }
    }
    bool ProbeInputOn() const override { return position_[0] >= wall_; }
    void MarkConsoleMove(ConsoleMove move, bool underWay) override {
        (move == ConsoleMove::Probing ? probingMarked_ : positioningMarked_) = underWay;
        trace.push_back(std::string(move == ConsoleMove::Probing ? "probing" : "positioning") + " move " +
                        (underWay ? "marked" : "unmarked"));
    }
    bool ConsoleMoveMarked(ConsoleMove move) const override {
        return move == ConsoleMove::Probing ? probingMarked_ : positioningMarked_;
    }
    bool ConsoleMoveUnderWay() const override { return probingMarked_ || positioningMarked_; }
    void ReportMoveEnd() override { probingMarked_ = positioningMarked_ = false; }

    // ---- waits ----
    // The axes run to their end points, unless a Reset or a HOLD that the
    // wait ends on comes first; the progress hook then reports the end.
    MoveWaitEnd AwaitMoveEnd(const MoveWait& wait) override {
        trace.push_back("move wait" + Rules(wait));
        const SequenceStart since = wait.since.value_or(NoteSequenceStart());
        Happen();
        if (resets != since.resets) return Ended(MoveWaitEnd::Reset);
        if (wait.hold != HoldEnds::Never && holds != since.holds) return Ended(MoveWaitEnd::Hold);
        for (int n = 0; n < 4; ++n) position_[n] = end_[n];
        ReportMoveEnd();
        return Ended(wait.ended() ? MoveWaitEnd::MoveEnded : MoveWaitEnd::TimedOut);
    }
    // X stops at the wall, where the probe comes on.
    MoveWaitEnd WaitForProbeTouch() override {
        trace.push_back("probing wait");
        const uint64_t resetsBefore = resets;
        Happen();
        if (resets != resetsBefore) return Ended(MoveWaitEnd::Reset);
        const bool reachesWall = end_[0] >= wall_ && position_[0] < wall_;
        for (int n = 0; n < 4; ++n) position_[n] = end_[n];
        if (reachesWall) position_[0] = wall_;
        LatchTouchPoint();
        return Ended(reachesWall ? MoveWaitEnd::Touched : MoveWaitEnd::MoveEnded);
    }
    void Delay(double ms) override { trace.push_back("delay " + FloatToStr(ms) + " ms"); }
    void ProcessMessages() override {}
    bool PortOpen() const override { return true; }
    void RunMachineCycle() override { trace.push_back("machine cycle"); }
    bool UpdateTimerEnabled() const override { return true; }
    void EnableUpdateTimer(bool enabled) override { trace.push_back(enabled ? "timer on" : "timer off"); }
    bool MachineCycleUnderWay() const override { return false; }
    uint64_t ResetCount() const override { return resets; }
    uint64_t HoldCount() const override { return holds; }
    bool ResetRunning() const override { return false; }
    double LocalDateTimeDays() const override { return 45000; }

private:
    void Take(const char* what, const AxisValues& steps, int32_t (&into)[4]) {
        trace.push_back(what + (" " + AxisText(steps)));
        for (int n = 0; n < 4; ++n) {
            if (steps[n]) into[n] = *steps[n];
        }
    }
    void Happen() {
        if (duringWait) duringWait(++waits_);
    }
    MoveWaitEnd Ended(MoveWaitEnd end) {
        const char* names[] = {"Reset", "Hold", "LinkLost", "Abandoned", "Touched", "MoveEnded", "TimedOut"};
        AxisValues standing;
        for (int n = 0; n < 4; ++n) standing[n] = position_[n];
        trace.push_back(std::string("  ") + names[static_cast<int>(end)] + " at " + AxisText(standing));
        return end;
    }
    static std::string Rules(const MoveWait& wait) {
        std::string text = wait.cycles == MoveWaitCycles::RunHere ? ", cycles here" : ", cycles by the timer";
        if (wait.hold == HoldEnds::WhenHeld) text += ", ends once held";
        if (wait.hold == HoldEnds::WhenAsked) text += ", ends on a HOLD asked";
        text += wait.closedPort == ClosedPort::EndsTheWait ? ", ends without port" : ", goes on without port";
        if (wait.since) text += ", since the cycle began";
        return text;
    }

    TParameters params_{};
    const int32_t wall_;
    int32_t position_[4] = {}, target_[4] = {}, end_[4] = {};
    double touch_[4] = {};
    bool probingMarked_ = false, positioningMarked_ = false;
    int waits_ = 0;
};

struct FakeCycleCase {
    const char* name;
    int32_t wallSteps;
    void (*duringWait)(FakeAxesAndWaits&, int wait);
    std::vector<std::string> trace;
    double touchX;
};

void NothingHappens(FakeAxesAndWaits&, int) {}
void HoldInTheBackOff(FakeAxesAndWaits& m, int wait) {
    if (wait == 2) ++m.holds;
}
void ResetInTheSlowTouch(FakeAxesAndWaits& m, int wait) {
    if (wait == 3) ++m.resets;
}

const std::vector<std::string> kFastTouch = {
    "probing move marked",
    "targets X600000 Y0",
    "end targets X600000 Y0 Z0 A0",
    "probing wait",
    "  Touched at X25000 Y0 Z0 A0",
};
const std::vector<std::string> kBackOff = {
    "targets X24000 Y0 Z0 A0",
    "end targets X24000 Y0 Z0 A0",
    "positioning move marked",
    "delay 100 ms",
    "move wait, cycles here, ends once held, goes on without port, since the cycle began",
};
const std::vector<std::string> kSlowTouch = {
    "targets X624000 Y0",
    "end targets X624000 Y0 Z0 A0",
    "probing wait",
};
const std::vector<std::string> kCycleEnd = {"probing move unmarked", "positioning move unmarked"};

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const std::vector<std::string>& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

class ProbeCycleOnFakeAxes : public OffsetsFixture, public ::testing::WithParamInterface<FakeCycleCase> {};

// "X +": fast to the wall, back 1 mm, slow to the wall, the probe left
// there. A HOLD or a Reset during a wait ends the cycle: no move after it.
TEST_P(ProbeCycleOnFakeAxes, SendsItsMovesAndWaitsThroughTheAxesAndWaitsRolesAlone) {
    const FakeCycleCase& k = GetParam();
    TControl_Unit& c = StartConsole();
    for (TAxisState& axis : c.Axes) axis.Target = axis.EndTarget = 77;
    FakeAxesAndWaits fake(k.wallSteps);
    fake.duringWait = [&](int wait) { k.duringWait(fake, wait); };
    Offsets->SetMachine(fake, fake);
    Offsets->SensorCheck.SetChecked(true);
    Offsets->Feed.SetText("500");
    Offsets->PositiveX.Click();
    EXPECT_EQ(fake.trace, k.trace);
    EXPECT_EQ(Offsets->CycleTouchPoint[0], k.touchX);
    EXPECT_FALSE(fake.ConsoleMoveUnderWay());
    for (const TAxisState& axis : c.Axes) {
        EXPECT_EQ(axis.Target, 77);
        EXPECT_EQ(axis.EndTarget, 77);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cycles, ProbeCycleOnFakeAxes,
    ::testing::Values(
        FakeCycleCase{"ToTheWallAndBack", 25000, NothingHappens,
                      Joined({kFastTouch, kBackOff, {"  MoveEnded at X24000 Y0 Z0 A0"}, kSlowTouch,
                              {"  Touched at X25000 Y0 Z0 A0", "targets X25000 Y0 Z0 A0",
                               "end targets X25000 Y0 Z0 A0", "positioning move marked", "delay 100 ms",
                               "move wait, cycles here, ends once held, goes on without port, since the cycle "
                               "began",
                               "  MoveEnded at X25000 Y0 Z0 A0"},
                              kCycleEnd}),
                      25},
        FakeCycleCase{"AHoldInTheBackOffEndsIt", 25000, HoldInTheBackOff,
                      Joined({kFastTouch, kBackOff, {"  Hold at X25000 Y0 Z0 A0"}, kCycleEnd}), 25},
        FakeCycleCase{"AResetInTheSlowTouchEndsIt", 25000, ResetInTheSlowTouch,
                      Joined({kFastTouch, kBackOff, {"  MoveEnded at X24000 Y0 Z0 A0"}, kSlowTouch,
                              {"  Reset at X24000 Y0 Z0 A0"}, kCycleEnd}),
                      25},
        // Nothing within 600 mm: the move's end is no edge.
        FakeCycleCase{"NoWallEndsItAfterTheFirstProbingMove", 700000, NothingHappens,
                      Joined({{"probing move marked", "targets X600000 Y0", "end targets X600000 Y0 Z0 A0",
                               "probing wait", "  MoveEnded at X600000 Y0 Z0 A0"},
                              kCycleEnd}),
                      600}),
    CaseName{});

}  // namespace
