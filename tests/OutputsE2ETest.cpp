// The output switches, interlocks, spindle speed, lubrication and tool clamp
// of the real console against the simulated controller: the output byte of
// every status frame and the spindle frame, byte for byte.
#include <gtest/gtest.h>

#include <functional>

#include "NamedCases.h"
#include "SimulatedMachine.h"
#include "WireBytes.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

constexpr std::size_t kOutputsOffset = sim::StatusFrameLength - 1;

class Outputs : public SimulatedMachine {
protected:
    TControl_Unit& StartConnected(const std::string& general = {}) {
        WriteParameters(general);
        TControl_Unit& c = Start();
        EXPECT_TRUE(PumpUntil([&] { return !c.Outputs.MotorsOffOwed() && StatusExchanges() >= 3; }));
        c.ConnectMachine();
        EXPECT_TRUE(c.Session.Connected());
        EXPECT_TRUE(PumpUntil([&] { return model.Outputs() == 0x01; }));
        model.Log().Clear();
        // A frame in flight while the log was cleared may be counted but not
        // logged: wait until a status frame of the new log shows the byte.
        EXPECT_TRUE(PumpUntil([&] { return !SentOutputs().empty(); }));
        return c;
    }

    // The output byte of each status frame, runs of equal bytes as one.
    std::vector<int> SentOutputs() {
        std::vector<int> sent;
        for (const std::string& frame : Frames()) {
            if (frame.size() != sim::StatusFrameLength || static_cast<uint8_t>(frame[0]) != sim::StatusStart)
                continue;
            const int outputs = static_cast<uint8_t>(frame[kOutputsOffset]);
            if (sent.empty() || sent.back() != outputs) sent.push_back(outputs);
        }
        return sent;
    }

    // Until a status frame in the log carries `outputs` as its latest byte.
    bool LastSent(int outputs) {
        return PumpUntil([&] {
            const std::vector<int> sent = SentOutputs();
            return !sent.empty() && sent.back() == outputs;
        });
    }
};

struct Step {
    const char* name;
    std::function<void(TControl_Unit&)> operate;
    int outputs;
    const char* message;
};

TEST_F(Outputs, EveryButtonAndHandlerSwitchesItsBit) {
    TControl_Unit& c = StartConnected();
    const Step steps[] = {
        {"coolant ON button", [](TControl_Unit& c) { c.F4_Button.Click(); }, 0x05, "Coolant ON"},
        {"coolant OFF button", [](TControl_Unit& c) { c.F3_Button.Click(); }, 0x01, "Coolant ON"},
        {"spindle FWD button", [](TControl_Unit& c) { c.F2_button.Click(); }, 0x09, "Spindle FORDWARD"},
        {"spindle reverse", [](TControl_Unit& c) { c.SpindleReverse(); }, 0x11, "Spindle REVERSE"},
        {"spindle STOP button", [](TControl_Unit& c) { c.F1_button.Click(); }, 0x01, "Spindle STOP......"},
        {"relay 7 on", [](TControl_Unit& c) { c.Relay7On(); }, 0x41, "Relay 7 ON"},
        {"relay 7 off", [](TControl_Unit& c) { c.Relay7Off(); }, 0x01, "Relay 7 OFF"},
        {"relay 8 on", [](TControl_Unit& c) { c.Relay8On(); }, 0x81, "Relay 8 ON"},
        {"relay 8 off", [](TControl_Unit& c) { c.Relay8Off(); }, 0x01, "Relay 8 OFF"},
        {"output 6 on", [](TControl_Unit& c) { c.Output6On(); }, 0x21, "Relay 8 OFF"},
        {"output 6 off", [](TControl_Unit& c) { c.Output6Off(); }, 0x01, "Relay 8 OFF"},
    };
    std::vector<int> expected{0x01};
    for (const Step& step : steps) {
        step.operate(c);
        EXPECT_EQ(c.Edit1.Text(), step.message) << step.name;
        EXPECT_TRUE(LastSent(step.outputs)) << step.name;
        expected.push_back(step.outputs);
    }
    // Byte for byte: the direction change went from 0x09 straight to 0x11.
    EXPECT_EQ(SentOutputs(), expected);
}

TEST_F(Outputs, InterlocksRefuseWithTheirMessagesAndSendNothingNew) {
    TControl_Unit& c = StartConnected();
    c.Pendant.NoteDoorOpen();
    c.F2_button.Click();
    EXPECT_EQ(c.Edit1.Text(), "Door Open, SPL ON forbiden");
    c.Pendant.NoteDoorClosed();
    c.UnclampTool();
    ASSERT_TRUE(PumpUntil([&] { return model.Outputs() == 0x21; }));
    c.F2_button.Click();
    EXPECT_EQ(c.Edit1.Text(), "Tool Unclamped, SPL ON forbiden");
    c.Pendant.NoteDoorOpen();
    c.SpindleReverse();
    EXPECT_EQ(c.Edit1.Text(), "Tool Unclamped, SPL ON forbiden");  // both: the tool message is left
    ASSERT_TRUE(MoreExchanges(3));
    EXPECT_EQ(SentOutputs(), (std::vector<int>{0x01, 0x21}));
    EXPECT_FALSE(c.Outputs.SpindleOn());
}

// While the spindle turns, clamp and release are ignored without a message,
// also after a Disconnect, which clears the outputs but not the spindle flag.
TEST_F(Outputs, TheToolStaysWhileTheSpindleTurnsConnectedOrNot) {
    TControl_Unit& c = StartConnected();
    c.F2_button.Click();
    ASSERT_TRUE(LastSent(0x09));
    c.UnclampTool();
    EXPECT_FALSE(c.Tool.Unclamped());
    EXPECT_EQ(c.Edit1.Text(), "Spindle FORDWARD");
    c.BDisconnect.Click();
    ASSERT_TRUE(LastSent(0x00));
    c.UnclampTool();
    EXPECT_EQ(c.Edit1.Text(), "DISCONNECTED");
    ASSERT_TRUE(MoreExchanges(3));
    EXPECT_EQ(SentOutputs(), (std::vector<int>{0x01, 0x09, 0x00}));
}

struct SpeedFrame {
    const char* name;
    const char* typed;
    const char* frame;
    const char* shown;
};

class SpindleSpeedFrame : public Outputs, public ::testing::WithParamInterface<SpeedFrame> {};

TEST_P(SpindleSpeedFrame, GoesOutOnceInTheNextCycle) {
    TControl_Unit& c = StartConnected("Max_Spindle_Speed=18000\r\n");
    c.TSpindle.SetText(GetParam().typed);
    c.SPL_set.Click();
    EXPECT_EQ(c.TSpindle.Text(), GetParam().shown);
    ASSERT_TRUE(PumpUntil([&] { return !c.Outputs.SpindleSpeedOwed(); }));
    ASSERT_TRUE(MoreExchanges(3));
    std::vector<std::string> chip;
    for (const std::string& frame : ChipFrames()) chip.push_back(HexOf(frame));
    EXPECT_EQ(chip, std::vector<std::string>{GetParam().frame});
}

INSTANTIATE_TEST_SUITE_P(Speeds, SpindleSpeedFrame,
                         ::testing::Values(SpeedFrame{"HalfTheMaximum", "9000", "65 0E 80", "9000"},
                                           SpeedFrame{"AboveTheMaximum", "30000", "65 0E FF", "18000"},
                                           SpeedFrame{"Negative", "-1", "65 0E 00", "0"}),
                         CaseName{});

TEST_F(Outputs, LubricationPulsesWhileConnected) {
    TControl_Unit& c = StartConnected("Time_between_lub=1\r\nLubrication_Time=200\r\n");
    ASSERT_TRUE(PumpUntil([&] { return model.Outputs() == 0x03; }, 3000));
    ASSERT_TRUE(PumpUntil([&] { return model.Outputs() == 0x01; }, 3000));
    c.BDisconnect.Click();
    ASSERT_TRUE(LastSent(0x00));
    EXPECT_EQ(SentOutputs(), (std::vector<int>{0x01, 0x03, 0x01, 0x00}));
}

// The cycle keeps running through the waits: the frames sent during a
// release still have output 6 off, those during a clamp already have it off.
// The Unclamp button clamps a released tool at once.
TEST_F(Outputs, ReleaseAndClampReachTheControllerWhileTheCycleRunsThroughTheirWaits) {
    TControl_Unit& c = StartConnected("Current_tool=3\r\n");
    model.Log().Clear();
    c.UnclampTool();
    EXPECT_EQ(SentOutputs(), std::vector<int>{0x01});
    ASSERT_TRUE(LastSent(0x21));
    EXPECT_EQ(c.Current_tool.Caption(), "0");

    model.Log().Clear();
    c.Unclamp.MouseDown(TMouseButton::Left);
    c.Unclamp.MouseUp(TMouseButton::Left);
    EXPECT_EQ(SentOutputs(), std::vector<int>{0x01});
    EXPECT_FALSE(c.Tool.Unclamped());
    EXPECT_EQ(c.Edit1.Text(), "2 seconds to release tool");
}

}  // namespace
