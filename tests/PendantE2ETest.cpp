// The pendant keyboard, the door switch, input 06 and the axis power check of
// the real console against the simulated controller: keys pressed and
// released on the controller's input byte, and what reaches the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "JogHomingSupport.h"
#include "ProgramMachine.h"
#include "WireBytes.h"

namespace {

constexpr uint8_t kNoKey = 252;

// Key codes of this test's pendant; the defaults of the others stay: Reset
// 44, spindle stop 48, run 36, hold 52, coolant on 60 and off 56.
const char kPendantCodes[] =
    "CSpl_Fwd=8\r\nCSpl_Rev=12\r\nCOut_6_ON=16\r\nCOut_6_OFF=28\r\nCMan_Vel_Inc=64\r\nCMan_Vel_Dec=68\r\n"
    "CMan_Step_Inc=72\r\nCMan_Step_Dec=76\r\nCWheel_On=80\r\nCWheel_Off=84\r\nCHome_On=88\r\nCHome_Off=92\r\n"
    "CConnect=96\r\nCDisconnect=100\r\n";

class Pendant : public ProgramMachine {
protected:
    TControl_Unit& StartWithPendant(const std::string& general = {}) {
        TControl_Unit& c = StartConnected(kPendantCodes + general);
        EXPECT_TRUE(PumpUntil([&] { return !c.Handwheel.RefreshOwed() && StatusExchanges() >= 3; }));
        return c;
    }
    // Holds the key until `done` (at most 5 s), then lets it go.
    bool HoldKeyUntil(TControl_Unit& c, uint8_t code, const std::function<bool()>& done) {
        model.SetKey(code);
        const bool reached = PumpUntil(done);
        model.SetKey(kNoKey);
        EXPECT_TRUE(PumpUntil([&] { return c.Pendant.LastKeyCode() == kNoKey; }));
        return reached;
    }
    // The keyboard has been read `ticks` more times (CountTicks first).
    bool MoreTicks(TControl_Unit&, int ticks) {
        const uint64_t before = ticks_;
        return PumpUntil([&] { return ticks_ >= before + static_cast<uint64_t>(ticks); });
    }
    // Counts keyboard scans from the outside: every scan consumes a tick.
    void CountTicks(TControl_Unit& c) {
        watcher_ = std::make_unique<jogtest::Watcher>([this, &c] {
            if (c.Pendant.TickDue()) tickSeen_ = true;
            if (tickSeen_ && !c.Pendant.TickDue()) {
                ++ticks_;
                tickSeen_ = false;
            }
            return false;
        });
    }
    // Every text the status line showed, in order.
    std::vector<std::string> statusLines;
    void RecordStatusLine(TControl_Unit& c) {
        c.Edit1.OnChange = [this, &c](TComponent&) { statusLines.push_back(c.Edit1.Text()); };
    }
    int Count(const std::string& text) const {
        return static_cast<int>(std::count(statusLines.begin(), statusLines.end(), text));
    }

private:
    std::unique_ptr<jogtest::Watcher> watcher_;
    bool tickSeen_ = false;
    uint64_t ticks_ = 0;
};

struct KeyAction {
    const char* name;
    std::function<void(TControl_Unit&, sim::ControllerModel&)> before;  // brings the machine into place
    uint8_t code;
    std::function<bool(TControl_Unit&, sim::ControllerModel&)> done;    // the action's effect
};

void PrintTo(const KeyAction& k, std::ostream* out) { *out << k.name; }

void Nothing(TControl_Unit&, sim::ControllerModel&) {}
std::function<bool(TControl_Unit&, sim::ControllerModel&)> OutputsAre(int outputs) {
    return [outputs](TControl_Unit&, sim::ControllerModel& m) { return m.Outputs() == outputs; };
}

class PendantAction : public Pendant, public ::testing::WithParamInterface<KeyAction> {};

// Each action fires from its key code: the outputs on the line, the
// connection, the settings and the flags it is bound to.
TEST_P(PendantAction, FiresFromItsKeyCode) {
    const KeyAction& k = GetParam();
    TControl_Unit& c = StartWithPendant();
    k.before(c, model);
    ASSERT_TRUE(HoldKeyUntil(c, k.code, [&] { return k.done(c, model); })) << c.Edit1.Text();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PendantAction,
    ::testing::Values(
        KeyAction{"SpindleForward", Nothing, 8, OutputsAre(0x09)},
        KeyAction{"SpindleReverse", Nothing, 12, OutputsAre(0x11)},
        KeyAction{"SpindleStop", [](TControl_Unit& c, sim::ControllerModel&) { c.SpindleForward(); }, 48,
                  OutputsAre(0x01)},
        KeyAction{"CoolantOn", Nothing, 60, OutputsAre(0x05)},
        KeyAction{"CoolantOff", [](TControl_Unit& c, sim::ControllerModel&) { c.CoolantOn(); }, 56, OutputsAre(0x01)},
        KeyAction{"ToolUnclamp", Nothing, 16, OutputsAre(0x21)},
        KeyAction{"ToolClamp", [](TControl_Unit& c, sim::ControllerModel&) { c.UnclampTool(); }, 28,
                  [](TControl_Unit& c, sim::ControllerModel& m) { return !c.Tool.Unclamped() && m.Outputs() == 0x01; }},
        KeyAction{"Connect", [](TControl_Unit& c, sim::ControllerModel&) { c.DisconnectMachine(); }, 96,
                  [](TControl_Unit& c, sim::ControllerModel& m) { return c.Session.Connected() && m.Outputs() == 0x01; }},
        KeyAction{"Disconnect", Nothing, 100,
                  [](TControl_Unit& c, sim::ControllerModel& m) { return !c.Session.Connected() && m.Outputs() == 0x00; }},
        KeyAction{"HomeOn", Nothing, 88, [](TControl_Unit& c, sim::ControllerModel&) { return c.Home_Act.Checked(); }},
        KeyAction{"HomeOff", [](TControl_Unit& c, sim::ControllerModel&) { c.Home_Act.SetChecked(true); }, 92,
                  [](TControl_Unit& c, sim::ControllerModel&) { return !c.Home_Act.Checked(); }},
        KeyAction{"WheelOn", Nothing, 80,
                  [](TControl_Unit& c, sim::ControllerModel&) {
                      return c.Handwheel.On() && c.Lwheel.Visible() && c.Edit1.Text() == "Wheel ON";
                  }},
        KeyAction{"WheelOff",
                  [](TControl_Unit& c, sim::ControllerModel&) {
                      c.Handwheel.SwitchOn();
                      c.Lwheel.Show();
                  },
                  84,
                  [](TControl_Unit& c, sim::ControllerModel&) {
                      return !c.Handwheel.On() && !c.Lwheel.Visible() && c.Edit1.Text() == "Wheel OFF";
                  }},
        KeyAction{"Reset", [](TControl_Unit& c, sim::ControllerModel&) { c.Edit1.SetText(""); }, 44,
                  [](TControl_Unit& c, sim::ControllerModel&) { return c.Edit1.Text() == "Reset"; }},
        // Held, the velocity doubles on every tick up to Max_G00_Vel, and
        // halves down to 1.
        KeyAction{"VelocityUpToItsLimit", Nothing, 64,
                  [](TControl_Unit& c, sim::ControllerModel&) {
                      return c.Jog.ManualVelocity() == 8000 && c.Tman_vel.Text() == "8000";
                  }},
        KeyAction{"VelocityDownToOne", Nothing, 68,
                  [](TControl_Unit& c, sim::ControllerModel&) {
                      return c.Jog.ManualVelocity() == 1 && c.Tman_vel.Text() == "1";
                  }},
        // A held step key stops at continuous jog instead of overflowing.
        KeyAction{"StepUpToContinuous", Nothing, 72,
                  [](TControl_Unit& c, sim::ControllerModel&) {
                      return c.Jog.ManualStep() == 10000 && c.Tman_step.Text() == "Cont.";
                  }},
        KeyAction{"StepDownToOneThousandth", Nothing, 76,
                  [](TControl_Unit& c, sim::ControllerModel&) {
                      return c.Jog.ManualStep() == 1 && c.Tman_step.Text() == "0.001";
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// A held step-increase key goes on firing at its limit: it stays there.
TEST_F(Pendant, AHeldStepKeyStaysAtContinuousJog) {
    TControl_Unit& c = StartWithPendant();
    CountTicks(c);
    model.SetKey(72);
    ASSERT_TRUE(PumpUntil([&] { return c.Jog.ManualStep() == 10000; }));
    ASSERT_TRUE(MoreTicks(c, 5));
    EXPECT_EQ(c.Jog.ManualStep(), 10000);
    EXPECT_EQ(c.Tman_step.Text(), "Cont.");
}

// The hold key stops a running program: its stop frames reach the line.
TEST_F(Pendant, TheHoldKeyHoldsARunningProgram) {
    TControl_Unit& c = StartWithPendant();
    Open(c, "G01 X50 F600\r\nM30\r\n");
    c.Run_button.Click();
    ASSERT_TRUE(PumpUntil([&] { return c.Axes[0].Position > 1000; }));
    model.Log().Clear();
    ASSERT_TRUE(HoldKeyUntil(c, 52, [&] { return HoldSent(); }));
    EXPECT_TRUE(c.Run.ProgramRunning());
    EXPECT_FALSE(c.Run.MoveActive());
}

struct TeclaCase {
    const char* name;
    uint8_t keyPort;
};
void PrintTo(const TeclaCase& k, std::ostream* out) { *out << k.name; }

class TeclaDisplay : public Pendant, public ::testing::WithParamInterface<TeclaCase> {};

// "Tecla= " shows a new code once, however long it is held; no key shows
// nothing; code 0 is a failed read of the port, shown as such and taken as
// no key. The key byte is the one that the key port names.
TEST_P(TeclaDisplay, ShowsANewCodeOnceAndAFailedReadAsSuch) {
    sim::Pendant pendant = model.PendantState();
    pendant.key_port = GetParam().keyPort;
    model.SetPendant(pendant);
    TControl_Unit& c = StartWithPendant("KeyPort=" + std::to_string(GetParam().keyPort) + "\r\n");
    CountTicks(c);
    RecordStatusLine(c);
    model.SetKey(32);  // bound to nothing
    ASSERT_TRUE(PumpUntil([&] { return c.Pendant.LastKeyCode() == 32; }));
    ASSERT_TRUE(MoreTicks(c, 4));
    EXPECT_EQ(Count("Tecla= 32"), 1);
    model.SetKey(kNoKey);
    ASSERT_TRUE(MoreTicks(c, 2));
    EXPECT_EQ(statusLines.back(), "Tecla= 32");
    model.SetKey(0);  // all six key bits low
    model.SetWheelMultiplier(1);
    ASSERT_TRUE(PumpUntil([&] { return c.Pendant.LastKeyCode() == 0; }));
    ASSERT_TRUE(MoreTicks(c, 2));
    EXPECT_EQ(Count("Tecla= 0"), 1);
    EXPECT_EQ(c.Edit1.Text(), "Error reading Keyboard port");
    EXPECT_TRUE(c.Session.Connected());  // no key acted
}

INSTANTIATE_TEST_SUITE_P(Ports, TeclaDisplay,
                         ::testing::Values(TeclaCase{"KeyPort8", 8}, TeclaCase{"KeyPort12", 12}),
                         [](const auto& info) { return std::string(info.param.name); });

// The run key starts the program when it is let go, once, however long it
// was held.
TEST_F(Pendant, TheRunKeyStartsTheProgramOnceWhenReleased) {
    TControl_Unit& c = StartWithPendant();
    Open(c, "G00 X10\r\nM30\r\n");
    CountTicks(c);
    int starts = 0;
    bool wasRunning = false;
    jogtest::Watcher runStarts([&] {
        if (c.Run.ProgramRunning() && !wasRunning) ++starts;
        wasRunning = c.Run.ProgramRunning();
        return false;
    });
    model.Log().Clear();
    model.SetKey(36);
    ASSERT_TRUE(PumpUntil([&] { return c.Pendant.RunOnRelease(); }));
    ASSERT_TRUE(MoreTicks(c, 3));
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(DistinctTargets(0), std::vector<int32_t>{0});
    model.SetKey(kNoKey);
    ASSERT_TRUE(PumpUntil([&] { return c.Run.ProgramRunning(); }));
    ASSERT_TRUE(PumpUntil([&] { return !c.Run.ProgramRunning(); }, 20000));
    ASSERT_TRUE(MoreTicks(c, 3));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(DistinctTargets(0), (std::vector<int32_t>{0, 10000}));
}

// A held Reset key runs its Resets one after another: a scan nested in the
// waits of one Reset starts no other.
TEST_F(Pendant, AHeldResetKeyRunsOneResetAtATime) {
    TControl_Unit& c = StartWithPendant();
    int deepest = 0;
    jogtest::Watcher nesting([&] {
        deepest = std::max(deepest, c.Run.ResetDepth());
        return false;
    });
    const uint64_t resets = c.Run.ResetCount();
    ASSERT_TRUE(HoldKeyUntil(c, 44, [&] { return c.Run.ResetCount() >= resets + 3 && !c.Run.ResetRunning(); }));
    EXPECT_EQ(deepest, 1) << c.Run.ResetCount() - resets;
    ASSERT_TRUE(PumpUntil([&] { return !c.Run.ResetRunning() && c.Edit1.Text() == "Reset"; }));
}

// The door switch reads as the door code while closed. Opening it stops the
// spindle and holds the running program, and RUN is refused; closing it
// lets RUN resume the program.
TEST_F(Pendant, TheOpenDoorHoldsTheRunAndTheClosedDoorReleasesIt) {
    model.SetPendant({8, kNoKey, 0, 248, true});
    TControl_Unit& c = StartWithPendant("CDoor_Int=248\r\n");
    EXPECT_FALSE(c.Pendant.DoorOpen());
    Open(c, "S1000 M03\r\nG01 X20 F600\r\nM30\r\n");
    c.Run_button.Click();
    ASSERT_TRUE(PumpUntil([&] { return c.Axes[0].Position > 3000 && model.Outputs() == 0x09; }));
    model.Log().Clear();
    model.SetDoorClosed(false);
    ASSERT_TRUE(PumpUntil([&] { return c.Pendant.DoorOpen(); }));
    EXPECT_EQ(c.Edit1.Text(), "Door Open");
    ASSERT_TRUE(PumpUntil([&] { return HoldSent() && model.Outputs() == 0x01; }));
    EXPECT_TRUE(c.Run.ProgramRunning());
    ASSERT_TRUE(MoreExchanges(10));
    const int32_t held = c.Axes[0].Position;
    c.Run_button.Click();
    EXPECT_EQ(c.Edit1.Text(), "Door Open, RUN Prog forbiden");
    ASSERT_TRUE(MoreExchanges(10));
    EXPECT_EQ(c.Axes[0].Position, held);
    model.SetDoorClosed(true);
    ASSERT_TRUE(PumpUntil([&] { return !c.Pendant.DoorOpen(); }));
    EXPECT_EQ(c.Edit1.Text(), "Door closed");
    c.Run_button.Click();
    ASSERT_TRUE(PumpUntil([&] { return !c.Run.ProgramRunning(); }, 20000));
    EXPECT_EQ(c.Axes[0].Position, 20000);
}

// Input 06 lost while connected: disconnected, every output off on the
// line, the messages once. Not connected, nothing is watched.
TEST_F(Pendant, LosingInput06DisconnectsOnce) {
    TControl_Unit& c = StartWithPendant();
    CountTicks(c);
    c.CoolantOn();
    ASSERT_TRUE(PumpUntil([&] { return model.Outputs() == 0x05; }));
    sim::InputChange drop;
    drop.at_ms = model.TimeUs() / 1000;
    drop.machine_ready = false;
    model.AddInputChange(drop);
    ASSERT_TRUE(PumpUntil([&] { return !c.Session.Connected(); }));
    EXPECT_EQ(c.Edit1.Text(), "Error ext. input 06");
    EXPECT_EQ(c.ShowList.Lines().All(), (std::vector<std::string>{"External error, input 06", "Ext. err, input 06"}));
    ASSERT_TRUE(PumpUntil([&] { return model.Outputs() == 0x00; }));
    ASSERT_TRUE(MoreTicks(c, 3));
    EXPECT_EQ(c.ShowList.Lines().Count(), 2);
}

// An axis in position error for more than 100 cycles has lost its power:
// the machine is disconnected, the first such axis named.
TEST_F(Pendant, AnAxisInPositionErrorTooLongDisconnectsAndIsNamed) {
    TControl_Unit& c = StartWithPendant();
    // An error flag at 0.1 mm, below the 1 mm of a jog.
    for (Taxis_par& axis : c.Params.Axis) axis.In_Pos_Error = 100;
    ASSERT_TRUE(c.LoadErrorLimits());
    sim::InputChange stall;
    stall.at_ms = model.TimeUs() / 1000;
    stall.stalled[1] = true;
    stall.stalled[2] = true;
    model.AddInputChange(stall);
    ASSERT_TRUE(MoreExchanges(2));
    c.BAxis_2_for.Click();
    c.BAxis_1_for.Click();
    ASSERT_TRUE(PumpUntil([&] { return (c.Session.AxisStatus(1) & 0x20) && (c.Session.AxisStatus(2) & 0x20); }));
    ASSERT_TRUE(PumpUntil([&] { return !c.Session.Connected(); }, 8000));
    ASSERT_TRUE(PumpUntil([&] { return !c.Run.ResetRunning() && c.Edit1.Text() == "Error axis 1, Power Disconnected"; }));
    EXPECT_EQ(c.ShowList.Lines().All(), std::vector<std::string>{"Error axis 1, Pwr Discon"});
    EXPECT_FALSE(c.Run.ProgramRunning());
    ASSERT_TRUE(PumpUntil([&] { return model.Outputs() == 0x00; }));
}

}  // namespace
