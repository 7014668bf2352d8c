// Dialogs and the machine cycle, end to end: a box, a file chooser or the
// parameters window opened by a handler that came inside a machine cycle
// leaves the cycle exchanging status with the controller while it is open;
// the pendant's Clamp key does not hold its keyboard job on its reminder;
// and the hold key and the door still reach the line under an open box.
#include <gtest/gtest.h>

#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CycleTail.h"
#include "NamedCases.h"
#include "ProgramMachine.h"
#include "Vparameters.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

constexpr uint8_t kNoKey = 252;
// Status exchanges a dialog waits for before its answer (about 300 ms of
// cycles at rest), and the longest it waits for them.
constexpr int kExchangesWhileOpen = 20;
constexpr int kOpenBoundMs = 3000;

class DialogsUnderTheCycle : public ProgramMachine {
public:
    bool HoldOnTheLine() { return HoldSent(); }
    int OutputsOnTheLine() { return model.Outputs(); }

protected:
    // Holds the dialog open until the controller has taken kExchangesWhileOpen
    // more status frames, or the time bound has passed; the number it took.
    int64_t ExchangesWhileOpen() {
        const int64_t seen = StatusExchanges();
        PumpUntil([&] { return StatusExchanges() >= seen + kExchangesWhileOpen; }, kOpenBoundMs);
        return StatusExchanges() - seen;
    }
    std::string MissingProgram() { return dir.File("missing.nc"); }
};

// The Open menu item, clicked while a cycle runs, with a file that cannot be
// read: the chooser and then "Error reading file" open in the cycle's tail,
// and under each the cycle goes on.
TEST_F(DialogsUnderTheCycle, BoxesOpenedInsideACycleKeepItRunning) {
    TControl_Unit& c = StartConnected();
    dialogs.fileAnswers.push_back(MissingProgram());
    std::vector<int64_t> exchanges;
    dialogs.whileOpen = [&] { exchanges.push_back(ExchangesWhileOpen()); };
    InTheNextCycleTail click(c, [&] { c.LoadFile1Click(); });
    ASSERT_TRUE(PumpUntil([&] { return click.Ran(); }, 10000));
    EXPECT_TRUE(click.RanInsideTheCycle());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Error reading file: " + MissingProgram());
    ASSERT_EQ(exchanges.size(), 2u);  // the chooser, then the box
    EXPECT_GE(exchanges[0], kExchangesWhileOpen);
    EXPECT_GE(exchanges[1], kExchangesWhileOpen);
}

// Under an open box the cycles go on; a second box, opened by a handler that
// came inside one of those cycles, keeps them going too.
TEST_F(DialogsUnderTheCycle, ABoxOpenedInsideACycleUnderAnotherBoxKeepsItRunning) {
    TControl_Unit& c = StartConnected();
    std::vector<int64_t> exchanges;
    std::unique_ptr<InTheNextCycleTail> secondClick;
    dialogs.whileOpen = [&] {
        if (dialogs.shown.size() == 1) {
            secondClick = std::make_unique<InTheNextCycleTail>(
                c, [] { Dialogs().MessageDlg("Second?", MsgType::Confirmation, mbYes | mbNo); });
            PumpUntil([&] { return secondClick->Ran(); }, kOpenBoundMs);
        }
        exchanges.push_back(ExchangesWhileOpen());
    };
    InTheNextCycleTail click(c, [] { Dialogs().MessageDlg("First?", MsgType::Confirmation, mbYes | mbNo); });
    ASSERT_TRUE(PumpUntil([&] { return click.Ran(); }, 10000));
    ASSERT_TRUE(secondClick && secondClick->Ran());
    EXPECT_TRUE(secondClick->RanInsideTheCycle());
    ASSERT_EQ(dialogs.shown.size(), 2u);
    ASSERT_EQ(exchanges.size(), 2u);  // the second box's, then the first's
    EXPECT_GE(exchanges[0], kExchangesWhileOpen);
    EXPECT_GE(exchanges[1], kExchangesWhileOpen);
}

// The parameters window, shown modally from the menu while a cycle runs:
// the cycle goes on under it until it is closed.
TEST_F(DialogsUnderTheCycle, TheParametersWindowOpenedInsideACycleKeepsItRunning) {
    TControl_Unit& c = StartConnected();
    TVparameters& window = *Vparameters;
    int64_t seen = -1;
    int64_t exchanges = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kOpenBoundMs);
    QTimer operatorWaits;
    operatorWaits.setInterval(5);
    QObject::connect(&operatorWaits, &QTimer::timeout, [&] {
        if (!window.Modal() || !window.Visible()) return;
        if (seen < 0) seen = StatusExchanges();
        if (StatusExchanges() < seen + kExchangesWhileOpen && std::chrono::steady_clock::now() < deadline) return;
        exchanges = StatusExchanges() - seen;
        operatorWaits.stop();
        window.Close();
    });
    operatorWaits.start();
    InTheNextCycleTail click(c, [&] { c.mParametersClick(); });
    ASSERT_TRUE(PumpUntil([&] { return click.Ran(); }, 10000));
    EXPECT_TRUE(click.RanInsideTheCycle());
    EXPECT_FALSE(window.Visible());
    EXPECT_GE(exchanges, kExchangesWhileOpen);
}

// A running program's cycles (1 ms apart) go on under a box opened inside
// one of them (a question: nothing holds it back): the program runs to its
// end while the box is open.
TEST_F(DialogsUnderTheCycle, AProgramRunsToItsEndUnderABoxOpenedInsideItsCycle) {
    TControl_Unit& c = StartConnected();
    Open(c, "G01 X20 F600\r\nG00 X5\r\nM30\r\n");
    bool endedWhileOpen = false;
    int32_t positionAtOpening = -1;
    dialogs.whileOpen = [&] {
        positionAtOpening = c.Axes[0].Position;
        endedWhileOpen = PumpUntil([&] { return !c.ProgramRunning; }, 20000);
    };
    c.Run_button.Click();
    ASSERT_TRUE(PumpUntil([&] { return c.Axes[0].Position > 1000; }));
    InTheNextCycleTail ask(c, [] { Dialogs().MessageDlg("Go on?", MsgType::Confirmation, mbYes | mbNo); });
    ASSERT_TRUE(PumpUntil([&] { return ask.Ran(); }, 30000));
    EXPECT_TRUE(ask.RanInsideTheCycle());
    EXPECT_LT(positionAtOpening, 20000);
    EXPECT_TRUE(endedWhileOpen);
    EXPECT_EQ(model.Chip(0).Physical(), 5000);
}

// The Clamp key acts inside the keyboard job of the cycle. Its reminder does
// not hold that job: it opens once the cycle is over, once however long the
// key was held, and the cycle goes on under it.
TEST_F(DialogsUnderTheCycle, TheClampKeysReminderOpensAfterTheCycleAndTheCycleGoesOn) {
    TControl_Unit& c = StartConnected("COut_6_OFF=28\r\nCurrent_tool=0\r\n");
    const std::string reminder = "If a new tool was installed, please update the tool number using the SET button";
    bool insideTheKeyboardJob = true;
    int64_t exchanges = -1;
    dialogs.whileOpen = [&] {
        insideTheKeyboardJob = c.KeyboardScanRunning;
        model.SetKey(kNoKey);
        exchanges = ExchangesWhileOpen();
    };
    model.SetKey(28);
    ASSERT_TRUE(PumpUntil([&] { return !dialogs.shown.empty(); }, 10000));
    ASSERT_TRUE(MoreExchanges(10));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, reminder);
    EXPECT_FALSE(insideTheKeyboardJob);
    EXPECT_GE(exchanges, kExchangesWhileOpen);
    EXPECT_EQ(c.Edit1.Text(), "Tool Clamped");
}

struct UnderTheBox {
    const char* name;
    const char* parameters;
    bool doorSwitch;  // the pendant reads the door switch, closed
    std::function<void(TControl_Unit&)> before;        // brings the machine into place
    std::function<void(sim::ControllerModel&)> act;    // what happens at the machine
    std::function<bool(DialogsUnderTheCycle&, TControl_Unit&)> reached;  // its effect on the line
    std::function<void(sim::ControllerModel&)> after;
};

class ReachesTheLineUnderABox : public DialogsUnderTheCycle, public ::testing::WithParamInterface<UnderTheBox> {};

// With "Error reading file" open (opened inside a cycle), the pendant's hold
// key and the door opening still reach the controller.
TEST_P(ReachesTheLineUnderABox, WhileTheBoxIsOpen) {
    const UnderTheBox& k = GetParam();
    if (k.doorSwitch) model.SetPendant({8, kNoKey, 0, 248, true});
    TControl_Unit& c = StartConnected(k.parameters);
    k.before(c);
    model.Log().Clear();
    dialogs.fileAnswers.push_back(MissingProgram());
    bool reachedWhileOpen = false;
    dialogs.whileOpen = [&] {
        if (dialogs.shown.empty()) return;  // the file chooser
        k.act(model);
        reachedWhileOpen = PumpUntil([&] { return k.reached(*this, c); }, kOpenBoundMs);
        k.after(model);
    };
    InTheNextCycleTail click(c, [&] { c.LoadFile1Click(); });
    ASSERT_TRUE(PumpUntil([&] { return click.Ran(); }, 10000));
    EXPECT_TRUE(click.RanInsideTheCycle());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(reachedWhileOpen);
}

INSTANTIATE_TEST_SUITE_P(
    Pendant, ReachesTheLineUnderABox,
    ::testing::Values(UnderTheBox{"HoldKey", "", false, [](TControl_Unit&) {},
                                  [](sim::ControllerModel& m) { m.SetKey(52); },
                                  [](DialogsUnderTheCycle& t, TControl_Unit&) { return t.HoldOnTheLine(); },
                                  [](sim::ControllerModel& m) { m.SetKey(kNoKey); }},
                      UnderTheBox{"DoorOpened", "CDoor_Int=248\r\n", true,
                                  [](TControl_Unit& c) { c.SpindleForward(); },
                                  [](sim::ControllerModel& m) { m.SetDoorClosed(false); },
                                  [](DialogsUnderTheCycle& t, TControl_Unit& c) {
                                      return c.DoorOpen && t.OutputsOnTheLine() == 0x01;
                                  },
                                  [](sim::ControllerModel& m) { m.SetDoorClosed(true); }}),
    CaseName{});

}  // namespace
