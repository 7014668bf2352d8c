// Jogging by button against the simulated controller: the step jog and the
// continuous jog with its release by mouse-up, by leaving the button and by
// the mouse moving over the window; the speed word and target in the status
// frame; the labels in mm and inch; soft limits on a homed axis.
#include <gtest/gtest.h>

#include "JogHomingSupport.h"
#include "NamedCases.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

using namespace jogtest;

class JogMachine : public SimulatedMachine {
protected:
    TControl_Unit& Connected(const std::string& general = {}, const std::string& everyAxis = {}) {
        WriteParameters(general, everyAxis);
        TControl_Unit& c = Start();
        EXPECT_TRUE(PumpUntil([&] { return !c.Outputs.MotorsOffOwed() && StatusExchanges() >= 3; }));
        c.ConnectMachine();
        EXPECT_TRUE(c.Session.Connected());
        return c;
    }
    // Until the axis stands on its target, as the controller counts it.
    bool Arrives(TControl_Unit& c, int axis) {
        return PumpUntil([&] {
            const sim::AxisChip chip = model.Chip(axis);
            return chip.ChipPosition() == chip.Target() && c.Axes[axis].Position == c.Axes[axis].Target;
        });
    }
};

struct StepCase {
    const char* name;
    const char* general;
    const char* everyAxis;
    int32_t manualStep;
    int32_t stepsAhead;
    int32_t speedWord;
    const char* workLabel;  // after one jog from zero
};

class StepJog : public JogMachine, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepJog, AClickSendsTheSpeedWordAndTargetAndTheAxisArrives) {
    const StepCase& k = GetParam();
    TControl_Unit& c = Connected(k.general, k.everyAxis);
    c.Axes[0].OffsetSteps = 0;  // work zero on machine zero: the labels show the jog itself
    c.Axes[0].Target = 0;
    ASSERT_TRUE(Arrives(c, 0));
    c.Jog.SetManualStep(k.manualStep);
    const int32_t start = c.Axes[0].Position;
    const int32_t offset = c.Axes[0].OffsetSteps;
    model.Log().Clear();
    c.BAxis_0_for.Click();
    EXPECT_EQ(c.Axes[0].Target, start + k.stepsAhead);
    ASSERT_TRUE(Arrives(c, 0));
    const auto status = StatusFrames(Frames());
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(StatusAxisOf(status.front(), 0).speed, k.speedWord);
    EXPECT_EQ(StatusAxisOf(status.front(), 0).chipTarget, start + k.stepsAhead + offset);
    EXPECT_TRUE(ChipFrames().empty());  // a jog never talks to the controller itself
    EXPECT_EQ(model.Chip(0).ChipPosition(), start + k.stepsAhead + offset);
    // Shown at the next keyboard tick.
    c.Axes[0].WorkLabel->SetCaption("");
    ASSERT_TRUE(PumpUntil([&] { return !c.Axes[0].WorkLabel->Caption().empty(); }));
    EXPECT_EQ(c.Axes[0].WorkLabel->Caption(), k.workLabel);
    EXPECT_EQ(c.Axes[0].MachineLabel->Caption(), k.workLabel);
}

INSTANTIATE_TEST_SUITE_P(
    Units, StepJog,
    ::testing::Values(
        // 2000 x 0.3 x 1440 = 864000 = 00 0D 2F 00.
        StepCase{"Metric", "Decimal_Places=3\r\n", "", 1000, 1440, 864000, "1.000"},
        StepCase{"Inch", "Decimal_Places=4\r\n", "N_Pulses_unit=1000\r\nConvert=25.4\r\n", 100, 254, 600000, ".0100"}),
    CaseName{});

enum class Release { MouseUpAndClick, LeaveButton, MouseOverWindow };

std::string ReleaseName(Release release) {
    switch (release) {
        case Release::MouseUpAndClick: return "MouseUpAndClick";
        case Release::LeaveButton: return "LeaveButton";
        case Release::MouseOverWindow: return "MouseOverWindow";
    }
    return {};
}

void PrintTo(Release release, std::ostream* out) { *out << ReleaseName(release); }

class ContinuousJog : public JogMachine, public ::testing::WithParamInterface<Release> {};

TEST_P(ContinuousJog, AHeldButtonKeepsTheAxisRunningAndTheReleaseStopsIt) {
    TControl_Unit& c = Connected();
    ASSERT_TRUE(Arrives(c, 0));
    c.Jog.SetManualStep(10000);  // continuous: 2000 x 0.02 x 100 = 4 mm ahead, 5760 steps
    const int32_t start = c.Axes[0].Position;
    c.BAxis_0_rev.MouseDown(TMouseButton::Left);
    // Far beyond one step: the repeat renews the target on every keyboard tick.
    ASSERT_TRUE(PumpUntil([&] { return c.Axes[0].Position < start - 4 * 5760; }, 10000));
    EXPECT_LE(c.Axes[0].Position - c.Axes[0].Target, 5760);  // never more than one step ahead
    switch (GetParam()) {
        case Release::MouseUpAndClick:
            c.BAxis_0_rev.MouseUp(TMouseButton::Left);
            c.BAxis_0_rev.Click();
            EXPECT_EQ(c.Axes[0].Target, c.Axes[0].Position - 5760);
            break;
        case Release::LeaveButton: c.BAxis_0_rev.MouseLeave(); break;
        case Release::MouseOverWindow: c.MouseMove(); break;
    }
    const int32_t last = c.Axes[0].Target;
    ASSERT_TRUE(Arrives(c, 0));
    // Three keyboard ticks, each taken by a machine cycle: nothing repeats any more.
    int keyboardTicks = 0;
    const TNotifyEvent tick = c.Timer_key.OnTimer;
    c.Timer_key.OnTimer = [&](TComponent& sender) {
        tick(sender);
        ++keyboardTicks;
    };
    ASSERT_TRUE(PumpUntil([&] { return keyboardTicks >= 3 && !c.Pendant.TickDue(); }));
    EXPECT_EQ(c.Axes[0].Target, last);
    EXPECT_EQ(c.Axes[0].Position, last);
    EXPECT_EQ(model.Chip(0).ChipPosition(), last + c.Axes[0].OffsetSteps);
}

INSTANTIATE_TEST_SUITE_P(Releases, ContinuousJog,
                         ::testing::Values(Release::MouseUpAndClick, Release::LeaveButton, Release::MouseOverWindow),
                         [](const auto& info) { return ReleaseName(info.param); });

std::vector<std::string> HoldFrames() {
    std::vector<std::string> frames = {DirectOn()};
    for (int n = 0; n < 4; ++n) {
        frames.push_back(Command(n, 31));
        frames.push_back(DataWord(n, 1020));
        frames.push_back(Command(n, 1));
    }
    frames.push_back(DirectOff());
    return frames;
}

class SoftLimits : public JogMachine, public ::testing::WithParamInterface<bool> {};

TEST_P(SoftLimits, AHomedAxisIsHeldAtItsPlusLimitAndMayMoveBack) {
    const bool homed = GetParam();
    // 5 mm = 7200 steps of machine position.
    TControl_Unit& c = Connected({}, "Limit_pos=5000\r\n");
    ASSERT_TRUE(Arrives(c, 0));
    c.Axes[0].Homed = homed;
    c.Jog.SetManualStep(10000);
    model.Log().Clear();
    c.BAxis_0_for.MouseDown(TMouseButton::Left);
    const bool held = PumpUntil([&] { return c.Edit1.Text() == "+ Overtravel soft axes[0]"; }, homed ? 5000 : 1500);
    c.BAxis_0_for.MouseUp(TMouseButton::Left);
    EXPECT_EQ(held, homed);
    if (!homed) {
        EXPECT_GT(c.Axes[0].MachinePosition, 7200);  // passed the limit unchecked
        return;
    }
    EXPECT_GT(c.Axes[0].MachinePosition, 7200);
    const auto chip = ChipFrames();
    ASSERT_GE(chip.size(), HoldFrames().size());
    EXPECT_EQ(Hexes({chip.begin(), chip.begin() + HoldFrames().size()}), Hexes(HoldFrames()));
    // Back toward the limit is always allowed.
    c.Jog.SetManualStep(1000);
    ASSERT_TRUE(PumpUntil([&] { return !c.Handwheel.RefreshOwed(); }));  // the hold's handwheel rebase
    c.Edit1.SetText("");
    model.Log().Clear();
    c.BAxis_0_rev.Click();
    const int32_t back = c.Axes[0].Target;
    ASSERT_TRUE(Arrives(c, 0));
    EXPECT_EQ(c.Axes[0].Position, back);
    EXPECT_TRUE(ChipFrames().empty());
    EXPECT_EQ(c.Edit1.Text(), "");
}

INSTANTIATE_TEST_SUITE_P(Axis, SoftLimits, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Homed" : "NotHomed"); });

}  // namespace
