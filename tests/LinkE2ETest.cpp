// The link to the controller seen end to end, from the frames on the line:
// Connect enables the servos only once every chip took its load, each answer
// is stored for its own frame however late it comes, a lost link ends a run
// and disconnects, Connect reopens a port whose controller restarted, and
// ports 0 and 255 open nothing.
#include <gtest/gtest.h>

#include <QObject>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "NamedCases.h"
#include "ProgramMachine.h"
#include "WireBytes.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

constexpr uint8_t kServoEnable = 0x01;
constexpr char kLinkErrorText[] = "USB comunication error";

bool IsStatusFrame(const sim::FrameRecord& r) {
    return r.frame.size() == sim::StatusFrameLength && sim::ByteAt(r.frame, 0) == sim::StatusStart;
}

class Link : public ProgramMachine {
protected:
    // The first position of X in the answer to the last status frame.
    int32_t LastAnsweredX() {
        const std::vector<sim::FrameRecord> records = model.Log().Records();
        for (auto r = records.rbegin(); r != records.rend(); ++r)
            if (IsStatusFrame(*r)) return sim::Int32At(r->answer, 2);
        ADD_FAILURE() << "no status exchange";
        return 0;
    }
    bool ServoEnableSent() {
        const std::vector<Exchange> sent = Exchanges();
        return std::any_of(sent.begin(), sent.end(), [](const Exchange& e) { return e.outputs & kServoEnable; });
    }
    // Waits until the console sees its start-up answers, then clears the log.
    TControl_Unit& StartIdle() {
        WriteParameters();
        TControl_Unit& c = Start();
        EXPECT_TRUE(PumpUntil([&] { return !c.Outputs.MotorsOffOwed() && StatusExchanges() >= 3; }));
        model.Log().Clear();
        return c;
    }
    bool Restart() {
        std::string error;
        const bool restarted = endpoint->Restart(error);
        EXPECT_TRUE(restarted) << error;
        return restarted;
    }
};

// ---- Connect: servos on only after every chip answered its load ----

TEST_F(Link, EveryFrameOfTheFirstLoadIsAnsweredBeforeTheServosAreEnabled) {
    TControl_Unit& c = StartIdle();
    c.BConnect.Click();
    ASSERT_TRUE(c.Session.Connected());
    const std::vector<sim::FrameRecord> records = model.Log().Records();
    const auto enabling = std::find_if(records.begin(), records.end(), [](const sim::FrameRecord& r) {
        return IsStatusFrame(r) && (sim::ByteAt(r.frame, 43) & kServoEnable);
    });
    ASSERT_NE(enabling, records.end());
    // Before it: the handwheel counter reset of the Reset that Connect begins
    // with, and the first load, whole (4 axes x 13 frames, 2 brackets, error
    // limits 4 x 4 frames, 2 brackets and the configuration byte), every
    // frame answered.
    const auto chipFrames = std::count_if(records.begin(), enabling, [](const sim::FrameRecord& r) { return !IsStatusFrame(r); });
    EXPECT_EQ(chipFrames, 1 + 4 * 13 + 2 + 4 * 4 + 2 + 1);
    EXPECT_TRUE(std::all_of(records.begin(), enabling, [](const sim::FrameRecord& r) { return !r.answer.empty(); }));
}

struct UnansweredLoad {
    const char* name;
    uint8_t frameStart;  // the first such frame of the load goes unanswered
};
class ConnectWithAnUnansweredLoad : public Link, public ::testing::WithParamInterface<UnansweredLoad> {};

// One frame of the first load gets no answer: the servos are never enabled,
// not even for a moment, and the console stays disconnected.
TEST_P(ConnectWithAnUnansweredLoad, NeverEnablesTheServos) {
    TControl_Unit& c = StartIdle();
    model.AddAnswerFault({sim::FaultKind::NoAnswer, 1, GetParam().frameStart, 0});
    c.BConnect.Click();
    EXPECT_FALSE(c.Session.Connected());
    EXPECT_EQ(c.Edit1.Text(), "Controller did not answer, DISCONNECTED");
    EXPECT_EQ(c.Connect_Status.Caption(), "Disconnected");
    ASSERT_TRUE(MoreExchanges(10));
    EXPECT_FALSE(ServoEnableSent());
    EXPECT_EQ(model.Outputs() & kServoEnable, 0);
}

INSTANTIATE_TEST_SUITE_P(Frames, ConnectWithAnUnansweredLoad,
                         ::testing::Values(UnansweredLoad{"OpeningBracket", 0x03}, UnansweredLoad{"DataWord", 0x66},
                                           UnansweredLoad{"Acceleration", 0x67}),
                         CaseName{});

// The operator's Reset comes while Connect waits with the servos enabled.
TEST_F(Link, AResetDuringConnectLeavesTheServosOff) {
    TControl_Unit& c = StartIdle();
    QObject guard;
    bool pressed = false;
    std::function<void()> look;
    look = [&] {
        if (!(c.Outputs.Byte() & kServoEnable) || c.Session.Connected()) {
            QTimer::singleShot(2, &guard, look);
            return;
        }
        pressed = true;
        c.Reset_button.Click();
    };
    QTimer::singleShot(2, &guard, look);
    c.BConnect.Click();
    ASSERT_TRUE(pressed);
    EXPECT_FALSE(c.Session.Connected());
    EXPECT_EQ(c.Outputs.Byte() & kServoEnable, 0);
    ASSERT_TRUE(PumpUntil([&] { return (model.Outputs() & kServoEnable) == 0; }));
}

// ---- answers: each for its own frame, late or not ----

struct LateAnswer {
    const char* name;
    int lateMs;
    bool linkError;  // beyond the console's 200 ms
};
class ALateStatusAnswer : public Link, public ::testing::WithParamInterface<LateAnswer> {};

// X moves; one status answer comes late. The positions the console stores
// after every later cycle are the ones the controller sent in answer to that
// cycle's own frame, and a delay within the bound is no link error.
TEST_P(ALateStatusAnswer, NeverShiftsTheLaterAnswersByACycle) {
    TControl_Unit& c = StartConnected();
    c.Timer_Update.SetEnabled(false);
    c.Axes[0].Speed = 200000;
    c.Axes[0].Target = 50000000;
    for (int cycle = 0; cycle < 3; ++cycle) c.MachineCycle();
    const int32_t before = c.Axes[0].MachinePosition;
    c.ComStatus.SetCaption("ComStatus");
    model.AddAnswerFault({sim::FaultKind::LateAnswer, 1, sim::StatusStart, GetParam().lateMs});
    c.MachineCycle();
    EXPECT_EQ(c.Axes[0].MachinePosition, GetParam().linkError ? before : LastAnsweredX());
    EXPECT_EQ(c.ComStatus.Caption(), GetParam().linkError ? "USB com error" : "ComStatus");
    for (int cycle = 0; cycle < 5; ++cycle) {
        c.MachineCycle();
        EXPECT_EQ(c.Axes[0].MachinePosition, LastAnsweredX()) << "cycle " << cycle;
    }
    EXPECT_GT(c.Axes[0].MachinePosition, before);
    EXPECT_TRUE(c.Session.Connected());
}

INSTANTIATE_TEST_SUITE_P(Delays, ALateStatusAnswer,
                         ::testing::Values(LateAnswer{"By55ms", 55, false}, LateAnswer{"By150ms", 150, false},
                                           LateAnswer{"By350ms", 350, true}),
                         CaseName{});

// ---- a lost link ends the run and disconnects ----

struct Outage {
    const char* name;
    int ms;
    bool disconnects;  // the controller stays silent for a second or more
};
class AnOutageDuringARun : public Link, public ::testing::WithParamInterface<Outage> {};

// The run ends at the outage with one message; it does not resume when the
// answers return. A silence of a second disconnects, and the status line
// keeps naming the cause.
TEST_P(AnOutageDuringARun, EndsTheRunAndASecondOfSilenceDisconnects) {
    TControl_Unit& c = StartConnected();
    Open(c, "G01 X100 F60\r\n");
    c.Run_button.Click();
    ASSERT_TRUE(PumpUntil([&] { return model.Chip(0).Physical() > 200; }, 10000));
    model.AddAnswerFault({sim::FaultKind::NoAnswer, 1, 0, 0, GetParam().ms});
    ASSERT_TRUE(PumpUntil([&] { return !c.Run.ProgramRunning(); }, 5000));
    ASSERT_TRUE(PumpUntil([&] { return c.Link.Answering(); }, 10000));
    EXPECT_EQ(c.Session.Connected(), !GetParam().disconnects);
    if (GetParam().disconnects) {
        EXPECT_EQ(c.Connect_Status.Caption(), "Disconnected");
        EXPECT_EQ(c.Views.WindowColor(), clLime);
        EXPECT_EQ(c.Edit1.Text(), kLinkErrorText);
    }
    model.Log().Clear();
    ASSERT_TRUE(MoreExchanges(20));
    const int32_t standing = model.Chip(0).Physical();
    ASSERT_TRUE(MoreExchanges(20));
    EXPECT_FALSE(c.Run.ProgramRunning());
    EXPECT_EQ(model.Chip(0).Physical(), standing);
    EXPECT_EQ(DistinctTargets(0).size(), 1u);
    EXPECT_EQ(ServoEnableSent(), !GetParam().disconnects);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "USB comunication error, program stopped");
}

INSTANTIATE_TEST_SUITE_P(Lengths, AnOutageDuringARun,
                         ::testing::Values(Outage{"ShorterThanASecond", 300, false}, Outage{"ThreeSeconds", 3000, true}),
                         CaseName{});

// ---- Connect reopens the port ----

// The controller restarts while connected: its old line hangs up, the
// console disconnects within a second, and CONNECT reaches the new line.
TEST_F(Link, ConnectReachesTheControllerAgainAfterItRestarted) {
    TControl_Unit& c = StartConnected();
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(PumpUntil([&] { return !c.Session.Connected(); }, 5000));
    EXPECT_EQ(c.Edit1.Text(), kLinkErrorText);
    model.Log().Clear();
    c.BConnect.Click();
    EXPECT_TRUE(c.Session.Connected());
    EXPECT_FALSE(ChipFrames().empty());
    ASSERT_TRUE(PumpUntil([&] { return (model.Outputs() & kServoEnable) != 0; }));
}

TEST_F(Link, DisconnectThenConnectWorksAcrossARestart) {
    TControl_Unit& c = StartConnected();
    c.BDisconnect.Click();
    ASSERT_TRUE(Restart());
    c.BConnect.Click();
    EXPECT_TRUE(c.Session.Connected());
    ASSERT_TRUE(PumpUntil([&] { return (model.Outputs() & kServoEnable) != 0; }));
    c.BDisconnect.Click();
    c.BConnect.Click();
    EXPECT_TRUE(c.Session.Connected());
}

// The controller's line is gone: CONNECT says so; once it is back, CONNECT works.
TEST_F(Link, APortThatCannotBeOpenedSaysSoInTheStatusLine) {
    TControl_Unit& c = StartConnected();
    endpoint->Stop();
    c.BDisconnect.Click();
    c.BConnect.Click();
    EXPECT_FALSE(c.Session.Connected());
    EXPECT_FALSE(c.PortOpen());
    EXPECT_EQ(c.Edit1.Text(), "COM1 cannot be opened: No such file or directory");
    std::string error;
    ASSERT_TRUE(endpoint->Start(error)) << error;
    c.BConnect.Click();
    EXPECT_TRUE(c.Session.Connected());
}

// ---- ports 0 and 255 open nothing ----

class PortOpeningNothing : public SimulatedMachine, public ::testing::WithParamInterface<int> {};

// A controller answers on the COM0 or COM255 link, yet the console opens
// neither, sends nothing there and says why at CONNECT.
TEST_P(PortOpeningNothing, SendsNothingAndConnectSaysThereIsNoPort) {
    const int port = GetParam();
    sim::ControllerModel other;
    sim::PtyEndpoint there(other, sim::EndpointOptions{dir.File(""), port, false});
    std::string error;
    ASSERT_TRUE(there.Start(error)) << error;
    WriteParameters({}, {}, port);
    TControl_Unit& c = Start();
    EXPECT_FALSE(c.PortOpen());
    c.BConnect.Click();
    EXPECT_FALSE(c.PortOpen());
    EXPECT_FALSE(c.Session.Connected());
    EXPECT_EQ(c.Edit1.Text(), "No COM port set (ComPort " + std::to_string(port) + ")");
    EXPECT_TRUE(other.Log().Records().empty());
    EXPECT_TRUE(model.Log().Records().empty());
}

INSTANTIATE_TEST_SUITE_P(Ports, PortOpeningNothing, ::testing::Values(0, 255),
                         [](const auto& info) { return "Port" + std::to_string(info.param); });

}  // namespace
