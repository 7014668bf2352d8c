// The scenario file: machine settings, solids and timed input changes.
#include <gtest/gtest.h>

#include <cstdio>

#include "ControllerModel.h"
#include "Scenario.h"
#include "SimTestSupport.h"

using namespace simtest;

namespace {

// Every call writes the same scenario.ini in the given directory, so a test that needs one file
// per case takes a fresh TempDir for each, as the bad-file loop does.
std::string WriteFile(const TempDir& dir, const std::string& text) {
    const std::string path = dir.Path() + "/scenario.ini";
    std::FILE* file = std::fopen(path.c_str(), "w");
    std::fputs(text.c_str(), file);
    std::fclose(file);
    return path;
}

}  // namespace

TEST(Scenario, SettingsSolidsAndTimedChangesReachTheModel) {
    TempDir dir;
    // The [Machine] section ends its lines with CRLF and the rest with LF; TimeStepMs must still
    // read as 20, so the loader takes both line ends.
    const std::string path = WriteFile(dir,
                                       "[Machine]\r\nTimeStepMs=20\r\n"
                                       "[Axis_0]\nStepsPerMm=1440\nPowerOnSteps=-300\nHomeSwitchSteps=-5000\n"
                                       "HomeSwitchSide=-1\nIndexPitchSteps=2000\nIndexOffsetSteps=300\n"
                                       "[Inputs]\nInputC=17\nMachineReady=1\nWheelAxis=1\n"
                                       "[Pendant]\nKeyPort=8\nMultiplier=2\nDoorCode=248\nDoorClosed=1\n"
                                       "[Solid1]\nType=box\nX1=10\nX2=20.5\nY1=-5\nY2=5\nZ1=-10\nZ2=0\n"
                                       "[Solid2]\nType=sensor\nCenterX=100\nCenterY=50\nRadius=4\nTop=-20\n"
                                       "[Change1]\nExchange=2\nKey=44\nMachineReady=0\n"
                                       "[Change2]\nExchange=3\nDoorClosed=0\nWheelCounts=-7\n");
    sim::ControllerModel model;
    std::string error;
    // LoadScenario applies settings and solids to the model at once, while the [Change] sections
    // act only as status exchanges go by.
    ASSERT_TRUE(sim::LoadScenario(path, model, error)) << error;
    EXPECT_EQ(model.TimeStepMs(), 20);
    const sim::AxisSettings x = model.AxisSettingsOf(0);
    EXPECT_EQ(x.steps_per_mm, 1440);
    // PowerOnSteps sets chip 0's physical position at load time, before any frame.
    EXPECT_EQ(model.Chip(0).Physical(), -300);
    EXPECT_TRUE(x.home_switch.fitted);
    EXPECT_EQ(x.home_switch.position_steps, -5000);
    EXPECT_EQ(x.index.pitch_steps, 2000);
    EXPECT_EQ(x.index.offset_steps, 300);
    // Only Axis_0 has a section, so axis 1 keeps its home switch unfitted.
    EXPECT_FALSE(model.AxisSettingsOf(1).home_switch.fitted);
    const auto solids = model.Solids();
    ASSERT_EQ(solids.size(), 2u);
    EXPECT_EQ(solids[0].kind, sim::SolidKind::Box);
    EXPECT_EQ(solids[0].x2, 20.5L);
    EXPECT_EQ(solids[1].kind, sim::SolidKind::ToolSensor);
    EXPECT_EQ(solids[1].top, -20);

    // Status exchange 1 sees only the [Inputs] and [Pendant] values; Change1 waits for exchange 2.
    StatusAnswer s = DecodeStatus(model.HandleFrame(StatusFrame({})));
    EXPECT_EQ(s.a, 0xFA);  // door code 248 with multiplier 2
    EXPECT_EQ(s.b, 0x6F);  // wheel axis 1, ready, switches released
    EXPECT_EQ(s.c, 17);
    // Exchange 2 applies Change1 in its own answer: key 44 replaces the door code in input A and
    // machine ready drops, while Change2's wheel counts have not come yet.
    s = DecodeStatus(model.HandleFrame(StatusFrame({})));
    EXPECT_EQ(s.a, 0x2E);
    EXPECT_EQ(s.b & sim::InputBMachineReady, 0);
    EXPECT_EQ(model.WheelCounter(), 0);
    // Exchange 3 applies Change2: the wheel counter reads -7 and the door is open.
    s = DecodeStatus(model.HandleFrame(StatusFrame({})));
    EXPECT_EQ(model.WheelCounter(), -7);
    // With the key released, input A shows the door's state alone.
    model.SetKey(sim::KeyboardNoKey);
    EXPECT_EQ(model.InputA(), 0xFE);  // door open now: no code
}

// A key pressed and released, the door opened, input 06 dropped and an axis
// stalled and freed, each at a controller time.
TEST(Scenario, ChangesAtControllerTimesPressReleaseStallAndFree) {
    // These changes are timed by AtMs rather than by exchange, and the [Pendant] section may
    // follow them.
    TempDir dir;
    const std::string path = WriteFile(dir,
                                       "[Change1]\nAtMs=30\nKey=44\nStall_2=1\n"
                                       "[Change2]\nAtMs=60\nKey=252\nDoorClosed=0\nMachineReady=0\n"
                                       "[Change3]\nAtMs=90\nStall_2=0\n"
                                       "[Pendant]\nDoorCode=248\n");
    sim::ControllerModel model;
    std::string error;
    ASSERT_TRUE(sim::LoadScenario(path, model, error)) << error;
    // One row per status exchange: input A, the machine-ready bit and whether chip 2 is stalled.
    struct Seen {
        uint8_t a;
        bool ready;
        bool zStalled;
    };
    // Exchange k starts at controller time (k - 1) x 15 ms.
    const Seen expected[] = {{0xF8, true, false}, {0xF8, true, false}, {0x2C, true, true},
                             {0x2C, true, true},  {0xFC, false, true}, {0xFC, false, true},
                             {0xFC, false, false}};
    // With starts at 0, 15, 30 … 90 ms, AtMs=30 first shows in exchange 3, AtMs=60 in exchange 5
    // and AtMs=90 in exchange 7, so each change is checked both on the exchange before it and on
    // its own.
    for (const Seen& e : expected) {
        // The trace shows the controller time before the exchange, so a failing row names its
        // moment.
        SCOPED_TRACE(model.TimeUs());
        const StatusAnswer s = DecodeStatus(model.HandleFrame(StatusFrame({})));
        EXPECT_EQ(s.a, e.a);
        EXPECT_EQ((s.b & sim::InputBMachineReady) != 0, e.ready);
        // Stall_2 acts on chip 2; this reads it from the model, not from the answer.
        EXPECT_EQ(model.Chip(2).Stalled(), e.zStalled);
    }
}

// Faults that begin at a chosen moment: the X chip's define home lost from
// exchange 2 on, the first time it comes; every answer spoilt from the
// frame after exchange 3 for a time.
TEST(Scenario, AChangeAddsAFaultFromTheNextFrameOn) {
    TempDir dir;
    const std::string path = WriteFile(dir,
                                       "[Change1]\nExchange=2\nFault=LostFrame\nFaultFrame=65 00 02\n"
                                       "[Change2]\nExchange=3\nFault=WrongChecksum\nFaultForMs=60000\n");
    sim::ControllerModel model;
    std::string error;
    ASSERT_TRUE(sim::LoadScenario(path, model, error)) << error;
    EXPECT_EQ(model.HandleFrame(CommandFrame(0, 2)), Bytes({0x65}));  // before exchange 2
    // Only status frames count as exchanges: these are exchanges 1 and 2, and Change1's fault acts
    // from the next frame on.
    model.HandleFrame(StatusFrame({}));
    model.HandleFrame(StatusFrame({}));
    // Command (0, 3) is not the FaultFrame bytes 65 00 02, which are CommandFrame(0, 2), so it is
    // answered.
    EXPECT_EQ(model.HandleFrame(CommandFrame(0, 3)), Bytes({0x65}));
    // The first matching frame is lost and gets no answer; the one after it is answered, because
    // the fault is spent.
    EXPECT_EQ(model.HandleFrame(CommandFrame(0, 2)), "");
    EXPECT_EQ(model.HandleFrame(CommandFrame(0, 2)), Bytes({0x65}));
    // This is status exchange 3, which triggers Change2; its own answer still carries a good
    // checksum.
    const std::string third = model.HandleFrame(StatusFrame({}));
    EXPECT_EQ(sim::ByteAt(third, 0), sim::Sum8(third, 1, 44));
    const std::string fourth = model.HandleFrame(StatusFrame({}));
    ASSERT_EQ(fourth.size(), 45u);
    // The checksum is byte 0 against the Sum8 of bytes 1 to 44. FaultForMs=60000 keeps the fault
    // active well past this frame.
    EXPECT_NE(sim::ByteAt(fourth, 0), sim::Sum8(fourth, 1, 44));
}

// Each case gives a text the error must contain: the section, or the key that was refused.
TEST(Scenario, BadFilesAreRefusedWithTheReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"[Solid1]\nType=cone\n", "[Solid1]"},
        {"[Axis_2]\nStepsPerMm=0\n", "[Axis_2]"},
        {"[Axis_1]\nIndexPitchSteps=-5\n", "[Axis_1]"},
        {"[Change1]\nKey=44\n", "[Change1]"},
        {"[Change1]\nAtMs=-1\nKey=44\n", "[Change1]"},
        {"[Machine]\nTimeStepMs=0\n", "TimeStepMs"},
        {"[Change1]\nExchange=1\nFault=Garbled\n", "Fault must be"},
        {"[Change1]\nExchange=1\nFault=NoAnswer\nFaultFrame=65 0\n", "FaultFrame"},
        {"[Change1]\nExchange=1\nFault=NoAnswer\nFaultFrames=0\n", "FaultFrames"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh directory per case, since WriteFile always writes the same file name.
        TempDir dir;
        sim::ControllerModel model;
        std::string error;
        EXPECT_FALSE(sim::LoadScenario(WriteFile(dir, c.text), model, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    sim::ControllerModel model;
    std::string error;
    // A file that is not there is refused as well; only the return value is checked here.
    EXPECT_FALSE(sim::LoadScenario("/nonexistent/scenario.ini", model, error));
}
