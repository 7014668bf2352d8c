// An error inside the machine cycle, end to end: the hold goes out and the
// cycle finishes before the error box opens, and the cycle keeps exchanging
// status with the controller while the box waits for its OK.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "EventLoop.h"
#include "ProgramMachine.h"

namespace {

// An error box that stays open until the controller has taken `exchanges`
// more status frames (bounded in time), noting what it saw when it opened.
class BoxOpenWhileTheCycleRuns : public ScriptedDialogs {
public:
    BoxOpenWhileTheCycleRuns(sim::ControllerModel& model, int exchanges) : model_(model), exchanges_(exchanges) {}

    ModalResult MessageDlg(const std::string& text, MsgType type, unsigned buttons) override {
        ++boxesOpen;
        maxBoxesOpen = std::max(maxBoxesOpen, boxesOpen);
        if (onOpening) onOpening();
        const int64_t seen = model_.StatusExchanges();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (model_.StatusExchanges() < seen + exchanges_ && std::chrono::steady_clock::now() < deadline)
            WaitForEvents(5);
        exchangesWhileOpen = model_.StatusExchanges() - seen;
        --boxesOpen;
        return ScriptedDialogs::MessageDlg(text, type, buttons);
    }

    std::function<void()> onOpening;
    int64_t exchangesWhileOpen = -1;
    int boxesOpen = 0;
    int maxBoxesOpen = 0;

private:
    sim::ControllerModel& model_;
    int exchanges_;
};

class CycleErrorBox : public ProgramMachine {
protected:
    // The stop frames of a hold, in their order.
    bool HoldSent() {
        std::vector<std::string> hold = {Hex("03 00 01")};
        for (char n = 0; n < 4; ++n) {
            hold.push_back(std::string{'e', static_cast<char>(2 * n), 31});
            hold.push_back(std::string{'f', static_cast<char>(2 * n + 1)} + Hex("03 FC"));
            hold.push_back(std::string{'e', static_cast<char>(2 * n), 1});
        }
        hold.push_back(Hex("03 00 00"));
        const std::vector<std::string> sent = ChipFrames();
        return std::search(sent.begin(), sent.end(), hold.begin(), hold.end()) != sent.end();
    }
};

// A block that does not convert, in a running program: by the time its box
// opens, the run has ended and the hold is on the line; with the box open,
// the cycle goes on with its status exchanges. One box only.
TEST_F(CycleErrorBox, HoldsAndFinishesTheCycleAndKeepsItRunningUnderTheBox) {
    TControl_Unit& c = StartConnected();
    Open(c, "G00 X1\r\nG00 X2\r\nG01 X1.2.3 F600\r\nG00 X3\r\n");
    BoxOpenWhileTheCycleRuns box(model, 20);
    bool holdSentAtOpening = false;
    bool runningAtOpening = true;
    box.onOpening = [&] {
        holdSentAtOpening = HoldSent();
        runningAtOpening = c.Run.ProgramRunning();
    };
    model.Log().Clear();
    c.Run_button.Click();
    ASSERT_TRUE(PumpUntil([&] { return !box.shown.empty(); }, 20000));
    EXPECT_TRUE(holdSentAtOpening);
    EXPECT_FALSE(runningAtOpening);
    EXPECT_GE(box.exchangesWhileOpen, 20);
    ASSERT_TRUE(MoreExchanges(20));
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, "Line 3 \"G01 X1.2.3 F600\": the X word \"X1.2.3\" is not a number");
    EXPECT_EQ(box.maxBoxesOpen, 1);
}

}  // namespace
