// Homing against the simulated controller: each axis through its switch,
// its index pulse and machine zero with the exact chip frames; every way a
// homing is abandoned (unticking "Home", a Reset in each phase, a failed
// index read) leaving the axis standing and not homed; the backlash off for
// the homing axis without touching the model; a held pendant key during a
// homing starting no second one; a box opened during a homing leaving the
// cycle to the homing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "CycleTail.h"
#include "JogHomingSupport.h"
#include "NamedCases.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

using namespace jogtest;

// The switch closes at or below -30000 physical steps; index marks every
// 4000 steps from 0, so leaving the switch upward the next mark is -28000.
constexpr int64_t kSwitchSteps = -30000;
constexpr int32_t kIndexMarkSteps = -28000;
constexpr int32_t kHomeVel = 36000;  // 2000 steps per second
constexpr int32_t kBacklash = 9;

class HomingMachine : public SimulatedMachine {
protected:
    TControl_Unit& Connected(int axis) {
        sim::AxisSettings settings = model.AxisSettingsOf(axis);
        settings.home_switch = {true, kSwitchSteps, -1};
        settings.index = {4000, 0};
        EXPECT_TRUE(model.SetAxisSettings(axis, settings));
        WriteParameters({}, "Home_Dir=1\r\nHome_Vel=" + std::to_string(kHomeVel) +
                                "\r\nBacklash=" + std::to_string(kBacklash) + "\r\n");
        TControl_Unit& c = Start();
        EXPECT_TRUE(PumpUntil([&] { return !c.Outputs.MotorsOffOwed() && StatusExchanges() >= 3; }));
        c.ConnectMachine();
        EXPECT_TRUE(c.Session.Connected());
        c.Edit1.OnChange = [this, &c](TComponent&) { statusLines.push_back(c.Edit1.Text()); };
        model.Log().Clear();
        return c;
    }

    // Homing starts from a jog toward the switch (minus) with "Home" ticked.
    void StartHoming(TControl_Unit& c, int axis) {
        c.Home_Act.SetChecked(true);
        c.JogButton(axis, false)->Click();
    }

    bool FrameSent(const std::string& frame) {
        const auto frames = Frames();
        return std::find(frames.begin(), frames.end(), frame) != frames.end();
    }

    // Still, and where the controller and the console agree it stands. A
    // last move plus ends with the backlash taken up again, so the axis has
    // settled once it stands on a target reached without moving plus.
    void ExpectStandingNotHomed(TControl_Unit& c, int axis) {
        ASSERT_TRUE(PumpUntil([&] {
            const sim::AxisChip chip = model.Chip(axis);
            return chip.ChipPosition() == chip.Target() && !c.Session.MovingPlus(axis) &&
                   c.Axes[axis].Target == c.Axes[axis].Position;
        }));
        const int64_t stood = model.Chip(axis).Physical();
        ASSERT_TRUE(MoreExchanges(10));
        EXPECT_EQ(model.Chip(axis).Physical(), stood);
        EXPECT_EQ(c.Axes[axis].Target, c.Axes[axis].Position);
        EXPECT_FALSE(c.Axes[axis].Homed);
        EXPECT_EQ(c.Jog.HomingAxis(), -1);
        EXPECT_FALSE(c.Jog.HomeSequenceRunning(axis));
        EXPECT_FALSE(c.Jog.BacklashSuppressed(axis));
        EXPECT_EQ(c.Params.Axis[axis].Backlash, kBacklash);
        EXPECT_TRUE(c.Timer_Update.Enabled());
        EXPECT_FALSE(c.Home_Act.Checked());
        EXPECT_FALSE(model.DirectMode());
    }

    std::vector<std::string> statusLines;
};

std::vector<std::string> ArmIndexFrames(int axis) {
    return {DirectOn(), Command(axis, 29), DataWord(axis, 0), Command(axis, 3), DirectOff()};
}

std::vector<std::string> DefineHomeFrames(int axis) {
    return {DirectOn(), Command(axis, 2), Command(axis, 31), DataWord(axis, 512), Command(axis, 1), DirectOff()};
}

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class HomeEachAxis : public HomingMachine, public ::testing::WithParamInterface<int> {};

TEST_P(HomeEachAxis, SwitchIndexAndMachineZeroWithTheExactChipFrames) {
    const int n = GetParam();
    TControl_Unit& c = Connected(n);
    const int32_t offset = c.Axes[n].OffsetSteps;
    bool modelKeptBacklash = true;
    int32_t leaveTarget = 0;
    Watcher watch([&] {
        if (c.Jog.HomingAxis() == n) modelKeptBacklash = modelKeptBacklash && c.Params.Axis[n].Backlash == kBacklash;
        if (leaveTarget == 0 && c.Edit1.Text() == "Return from swicht " + std::to_string(n))
            leaveTarget = c.Axes[n].Target;
        return false;
    });
    StartHoming(c, n);

    EXPECT_EQ(Hexes(ChipFrames()), Hexes(Concat(Concat(ArmIndexFrames(n), {ReadLong(n, 9)}), DefineHomeFrames(n))));
    const std::vector<std::string> expectedLines = {"Return from swicht " + std::to_string(n),
                                                    "Looking for Index Pulse BPU=" + std::to_string(1 << n),
                                                    "End Home"};
    std::vector<std::string> homingLines;
    for (const auto& line : statusLines) {
        if (std::find(expectedLines.begin(), expectedLines.end(), line) != expectedLines.end())
            homingLines.push_back(line);
    }
    EXPECT_EQ(homingLines, expectedLines);
    EXPECT_EQ(c.Edit1.Text(), "End Home");
    EXPECT_TRUE(c.Axes[n].Homed);
    EXPECT_EQ(c.Jog.HomingAxis(), -1);
    EXPECT_TRUE(c.Timer_Update.Enabled());
    EXPECT_TRUE(modelKeptBacklash);
    // Home is the index mark: the controller counts zero within 10 steps of it.
    EXPECT_LE(std::abs(model.Chip(n).Physical() - kIndexMarkSteps), 10);
    EXPECT_LE(std::abs(model.Chip(n).ChipPosition()), 10);
    EXPECT_EQ(model.Chip(n).Target(), 0);
    EXPECT_EQ(c.Axes[n].Target, -offset);
    // Approach at the jog speed toward the far target, then off the switch at
    // Home_Vel with no backlash added to a plus move.
    const auto status = StatusFrames(Frames());
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(StatusAxisOf(status.front(), n).speed, 864000);
    EXPECT_EQ(StatusAxisOf(status.front(), n).chipTarget, -10000000 + offset);
    ASSERT_NE(leaveTarget, 0);
    const auto leaving = std::find_if(status.begin(), status.end(), [&](const std::string& f) {
        return StatusAxisOf(f, n).speed == kHomeVel;
    });
    ASSERT_NE(leaving, status.end());
    EXPECT_EQ(StatusAxisOf(*leaving, n).chipTarget, leaveTarget + offset);
    // The compensation is back for the next cycle.
    EXPECT_TRUE(PumpUntil([&] { return c.Jog.BacklashInForce(n) == kBacklash; }));
}

INSTANTIATE_TEST_SUITE_P(Axes, HomeEachAxis, ::testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return std::string("XYZA").substr(info.param, 1); });

enum class Phase { FirstWait, Approach, LeaveSwitch, IndexWait, OntoIndex, DefineHomeWait, AfterDefineHome };

struct AbortCase {
    const char* name;
    Phase phase;
    bool byReset;
};

class HomingAbort : public HomingMachine, public ::testing::WithParamInterface<AbortCase> {};

TEST_P(HomingAbort, LeavesTheAxisStandingAndNotHomed) {
    const AbortCase& k = GetParam();
    const int n = 1;
    TControl_Unit& c = Connected(n);
    bool readSent = false;
    Watcher watch([&] {
        const std::string& line = c.Edit1.Text();
        bool now = false;
        switch (k.phase) {
            case Phase::FirstWait: now = c.Jog.HomeSequenceRunning(n) && c.Jog.HomingAxis() == -1; break;
            case Phase::Approach:
                now = c.Jog.HomingAxis() == n && !c.Timer_Update.Enabled() && (model.InputB() & 2) != 0 &&
                      model.Chip(n).Physical() < -3000;
                break;
            case Phase::LeaveSwitch: now = line == "Return from swicht 1"; break;
            case Phase::IndexWait: now = line == "Looking for Index Pulse BPU=2"; break;
            case Phase::OntoIndex:
                readSent = readSent || FrameSent(ReadLong(n, 9));
                now = readSent && !model.DirectMode();
                break;
            case Phase::DefineHomeWait:
                readSent = readSent || FrameSent(ReadLong(n, 9));
                now = readSent && model.DirectMode();
                break;
            case Phase::AfterDefineHome: now = FrameSent(Command(n, 2)); break;
        }
        if (!now) return false;
        if (k.byReset) c.ResetMachine();
        else c.Home_Act.SetChecked(false);
        return true;
    });
    StartHoming(c, n);
    EXPECT_TRUE(watch.Done());
    EXPECT_NE(c.Edit1.Text(), "End Home");
    ExpectStandingNotHomed(c, n);
    if (k.phase != Phase::AfterDefineHome) {
        EXPECT_FALSE(FrameSent(Command(n, 2)));
    }
    if (k.phase < Phase::IndexWait) {
        EXPECT_FALSE(FrameSent(Command(n, 3)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Phases, HomingAbort,
    ::testing::Values(AbortCase{"UntickInFirstWait", Phase::FirstWait, false},
                      AbortCase{"UntickOnApproach", Phase::Approach, false},
                      AbortCase{"UntickLeavingSwitch", Phase::LeaveSwitch, false},
                      AbortCase{"UntickWaitingForIndex", Phase::IndexWait, false},
                      AbortCase{"UntickMovingOntoIndex", Phase::OntoIndex, false},
                      AbortCase{"UntickBeforeDefineHome", Phase::DefineHomeWait, false},
                      AbortCase{"UntickAfterDefineHome", Phase::AfterDefineHome, false},
                      AbortCase{"ResetInFirstWait", Phase::FirstWait, true},
                      AbortCase{"ResetOnApproach", Phase::Approach, true},
                      AbortCase{"ResetLeavingSwitch", Phase::LeaveSwitch, true},
                      AbortCase{"ResetWaitingForIndex", Phase::IndexWait, true},
                      AbortCase{"ResetMovingOntoIndex", Phase::OntoIndex, true},
                      AbortCase{"ResetBeforeDefineHome", Phase::DefineHomeWait, true},
                      AbortCase{"ResetAfterDefineHome", Phase::AfterDefineHome, true}),
    CaseName{});

using Homing = HomingMachine;

TEST_F(Homing, AFailedIndexReadStopsTheHomingWithoutMovingToIt) {
    TControl_Unit& c = Connected(2);
    model.AddAnswerFault({sim::FaultKind::WrongChecksum, 1, sim::ReadDataLongStart, 0});
    StartHoming(c, 2);
    EXPECT_EQ(c.Edit1.Text(), "Index position read error, Home stopped");
    EXPECT_EQ(Hexes(ChipFrames()), Hexes(Concat(ArmIndexFrames(2), {ReadLong(2, 9)})));
    c.Home_Act.SetChecked(false);
    ExpectStandingNotHomed(c, 2);
    // It stands where the index was captured, not at the fallback value 1234.
    EXPECT_LT(model.Chip(2).Physical(), -27000);
}

TEST_F(Homing, AHeldPendantKeyDuringAHomingStartsNoSecondOne) {
    TControl_Unit& c = Connected(0);
    for (int n = 1; n < 4; ++n) {
        c.Params.Axis[n].Key_Code_For = 40;
        c.Params.Axis[n].Key_Code_Rev = 44;
    }
    c.Params.Axis[0].Key_Code_Rev = 24;  // X- on the pendant, port 8
    c.Home_Act.SetChecked(true);
    model.SetKey(24);
    // Released once the index is looked for: until then every keyboard tick
    // re-requests the homing of X.
    Watcher release([&] {
        if (c.Edit1.Text() != "Looking for Index Pulse BPU=1") return false;
        model.SetKey(sim::KeyboardNoKey);
        return true;
    });
    ASSERT_TRUE(PumpUntil([&] { return c.Axes[0].Homed && c.Jog.HomingAxis() == -1; }, 20000));
    c.Home_Act.SetChecked(false);
    EXPECT_EQ(c.Edit1.Text(), "End Home");
    EXPECT_EQ(Hexes(ChipFrames()), Hexes(Concat(Concat(ArmIndexFrames(0), {ReadLong(0, 9)}), DefineHomeFrames(0))));
}

struct BoxCase {
    const char* name;
    bool startedInsideACycle;  // the jog click came in the update timer's cycle
    Phase phase;               // IndexWait or DefineHomeWait
};

class BoxDuringHoming : public HomingMachine, public ::testing::WithParamInterface<BoxCase> {};

// The homing runs the machine cycle itself with the update timer off. A box
// opened meanwhile (a question, which nothing holds back) stops it until
// answered, as it always did: no cycle runs behind its back, not even in its
// direct-mode wait, while the keyboard timer ticks three times. Answered,
// the homing ends as it should.
TEST_P(BoxDuringHoming, LeavesTheCycleToTheHoming) {
    const BoxCase& k = GetParam();
    const int n = 0;
    TControl_Unit& c = Connected(n);
    int keyTicks = 0;
    const TNotifyEvent keyTimer = c.Timer_key.OnTimer;
    c.Timer_key.OnTimer = [&, keyTimer](TComponent& sender) {
        ++keyTicks;
        keyTimer(sender);
    };
    int64_t exchangesWhileOpen = -1;
    dialogs.whileOpen = [&] {
        const int64_t seen = StatusExchanges();
        const int ticks = keyTicks;
        PumpUntil([&] { return keyTicks >= ticks + 3; });
        exchangesWhileOpen = StatusExchanges() - seen;
    };
    bool readSent = false;
    Watcher ask([&] {
        readSent = readSent || FrameSent(ReadLong(n, 9));
        const bool now = k.phase == Phase::IndexWait ? c.Edit1.Text() == "Looking for Index Pulse BPU=1"
                                                     : readSent && model.DirectMode();
        if (!now) return false;
        Dialogs().MessageDlg("Go on?", MsgType::Confirmation, mbYes | mbNo);
        return true;
    });
    std::unique_ptr<InTheNextCycleTail> click;
    if (k.startedInsideACycle) {
        click = std::make_unique<InTheNextCycleTail>(c, [&] { StartHoming(c, n); });
        ASSERT_TRUE(PumpUntil([&] { return click->Ran(); }, 20000));
        EXPECT_TRUE(click->RanInsideTheCycle());
    } else {
        StartHoming(c, n);
    }
    EXPECT_TRUE(ask.Done());
    EXPECT_EQ(exchangesWhileOpen, 0);
    EXPECT_EQ(c.Edit1.Text(), "End Home");
    EXPECT_TRUE(c.Axes[n].Homed);
}

INSTANTIATE_TEST_SUITE_P(Starts, BoxDuringHoming,
                         ::testing::Values(BoxCase{"BetweenCyclesBoxWaitingForIndex", false, Phase::IndexWait},
                                           BoxCase{"InsideACycleBoxInTheDirectModeWait", true, Phase::DefineHomeWait}),
                         CaseName{});

}  // namespace
