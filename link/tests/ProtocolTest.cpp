// The link over a real pseudo-terminal: frames written, answers read within
// the reply wait, each answer taken for its own frame only, and a link error
// exactly when no complete, valid answer came.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Communication.h"
#include "ExchangeFields.h"
#include "Files.h"
#include "Frames.h"
#include "PtyController.h"
#include "Serial4.h"
#include "TempDirectory.h"

namespace {

using Clock = std::chrono::steady_clock;

long long MsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Far beyond any reply wait used here: only a hang reaches it.
constexpr long long HangMs = 5000;

class LinkOverPty : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_symlink(controller.SlavePath(), directory.File("COM1"));
        SetProgramDirectoryForTesting(directory.File(""));
        serial.SetNotifyErrors(neNone);
        serial.SetPort(1);
        serial.SetActive(true);
        ASSERT_TRUE(serial.GetActive());
        link.SetSerial(&serial);
        link.OnLinkError = [this] { ++linkErrors; };
    }
    void TearDown() override {
        serial.SetActive(false);
        SetProgramDirectoryForTesting("");
    }

    TempDirectory directory;
    PtyController controller;
    TSerial serial;
    TControllerLink link;
    int linkErrors = 0;
};

TEST_F(LinkOverPty, SilentControllerReportsEveryFrameOnceAndTheSequenceRunsOn) {
    link.SetReplyWaitMs(20);
    ExchangeFields fields;
    fields.RunningSpeeds = true;
    fields.Axes[0] = {0, 10, 5, 0, 77, 1, 3, false, 9};
    auto state = fields.State();

    const auto start = Clock::now();
    EXPECT_FALSE(link.SendCommand(AxisCommandPort(0), AxisCommand::StartMotion));
    EXPECT_FALSE(link.SendDataWord(AxisDataPort(0), 271));
    EXPECT_FALSE(link.SendDataLong(AxisDataPort(1), -2));
    EXPECT_FALSE(link.EnterDirectMode());
    EXPECT_FALSE(link.LeaveDirectMode());
    const ReadResult<int32_t> index = link.ReadDataLong(AxisCommandPort(2), 9);
    const ReadResult<uint8_t> wheel = link.ReadPortByte(WheelCounterPorts::High);
    EXPECT_FALSE(link.ExchangeAxisStatus(MachineCycleSubcommand, state));
    const long long elapsedMs = MsSince(start);

    EXPECT_EQ(linkErrors, 8);
    EXPECT_EQ(index.Value, 1234);
    EXPECT_FALSE(index.Ok);
    EXPECT_EQ(wheel.Value, 0);
    EXPECT_FALSE(wheel.Ok);
    // The lost answer changes no reading, but the frame's own effects stay.
    EXPECT_EQ(fields.Axes[0].MachinePosition, 77);
    EXPECT_EQ(fields.Axes[0].Position, 5);
    EXPECT_EQ(fields.Axes[0].AxisStatus, 9);
    EXPECT_TRUE(fields.Axes[0].MovingPlus);
    EXPECT_EQ(fields.Axes[0].Speed, 10000);
    // Every frame waited for its answer on the port, and none hung.
    EXPECT_GE(elapsedMs, 8 * 20);
    EXPECT_LT(elapsedMs, HangMs);

    ASSERT_TRUE(controller.WaitForFrames(8));
    const std::vector<std::string> expected{
        Bytes({0x65, 0x00, 0x01}),
        Bytes({0x66, 0x01, 0x01, 0x0F}),
        Bytes({0x67, 0x03, 0xFF, 0xFF, 0xFF, 0xFE}),
        Bytes({0x03, 0x00, 0x01}),
        Bytes({0x03, 0x00, 0x00}),
        Bytes({0x6E, 0x04, 0x09}),
        Bytes({0x01, 0x0E, 0x0C}),
    };
    const std::vector<std::string> frames = controller.Frames();
    ASSERT_EQ(frames.size(), 8u);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(frames[i], expected[i]) << i;
    EXPECT_EQ(frames[7].size(), AxisStatusFrameLength);
}

struct LongReadCase {
    const char* name;
    PtyController::Reply reply;
    int32_t expectedValue;
    bool expectedOk;
    int expectedLinkErrors;
};

TEST_F(LinkOverPty, ReadDataLongAnswers) {
    link.SetReplyWaitMs(300);
    const std::string eighteen = Bytes({0x12, 0x00, 0x00, 0x00, 0x00, 0x12});
    const std::vector<LongReadCase> cases{
        {"whole answer", {{eighteen}, 0}, 18, true, 0},
        {"answer in two parts", {{eighteen.substr(0, 2), eighteen.substr(2)}, 30}, 18, true, 0},
        {"minus two", {{Bytes({0xFB, 0x00, 0xFF, 0xFF, 0xFF, 0xFE})}, 0}, -2, true, 0},
        {"five bytes", {{eighteen.substr(0, 5)}, 0}, 1234, false, 1},
        {"wrong sum", {{Bytes({0x11, 0x00, 0x00, 0x00, 0x00, 0x12})}, 0}, 1234, false, 1},
        {"no answer", {{}, 0}, 1234, false, 1},
    };
    for (const LongReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        linkErrors = 0;
        controller.Answer(c.reply);
        const ReadResult<int32_t> result = link.ReadDataLong(AxisCommandPort(0), 9);
        EXPECT_EQ(result.Value, c.expectedValue);
        EXPECT_EQ(result.Ok, c.expectedOk);
        EXPECT_EQ(linkErrors, c.expectedLinkErrors);
    }
}

TEST_F(LinkOverPty, SplitStatusAnswerIsAssembledAndTheNextAnswerStaysItsOwn) {
    link.SetReplyWaitMs(1000);
    ExchangeFields fields;
    fields.Axes[1].Axis_Dir = -1;
    fields.Axes[1].OffsetSteps = 5;
    fields.Outputs = 0x41;
    auto state = fields.State();
    const AxisAnswer axes[4] = {{1, 2, 3}, {100, 200, 0x84}, {0, 0, 0}, {0, 0, 0}};
    const std::string answer = StatusAnswer(axes, 0xF0, 0x0F, 0xFF);
    ExchangeFields unchanged = fields;
    auto unchangedState = unchanged.State();
    const std::string expectedFrame = BuildAxisStatusFrame(MachineCycleSubcommand, unchangedState);
    controller.Answer({{answer.substr(0, 20), answer.substr(20)}, 30});
    controller.AnswerWith(Bytes({0x00, 0x00, 0x07}));

    ASSERT_TRUE(link.ExchangeAxisStatus(MachineCycleSubcommand, state));
    EXPECT_EQ(fields.Axes[1].MachinePosition, -100);
    EXPECT_EQ(fields.Axes[1].Position, -205);
    EXPECT_EQ(fields.Axes[1].AxisStatus, 0x84);
    EXPECT_EQ(fields.InputC, 255);
    const ReadResult<uint8_t> wheel = link.ReadPortByte(WheelCounterPorts::Low);
    EXPECT_TRUE(wheel.Ok);
    EXPECT_EQ(wheel.Value, 7);
    EXPECT_EQ(linkErrors, 0);

    const std::vector<std::string> frames = controller.Frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], expectedFrame);
}

TEST_F(LinkOverPty, CorruptedStatusAnswerStoresNothingAndIsALinkError) {
    link.SetReplyWaitMs(100);
    ExchangeFields fields;
    fields.Axes[0].MachinePosition = 42;
    auto state = fields.State();
    const AxisAnswer axes[4] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};
    std::string answer = StatusAnswer(axes, 1, 2, 3);
    answer[5] = static_cast<char>(answer[5] ^ 0x01);
    controller.AnswerWith(answer);
    EXPECT_FALSE(link.ExchangeAxisStatus(MachineCycleSubcommand, state));
    EXPECT_EQ(fields.Axes[0].MachinePosition, 42);
    EXPECT_EQ(linkErrors, 1);
    EXPECT_FALSE(link.Answering());
}

TEST_F(LinkOverPty, AnswerOfUnknownLengthIsTakenAtItsFirstBytes) {
    link.SetReplyWaitMs(10000);
    controller.AnswerWith("A");
    const auto start = Clock::now();
    EXPECT_TRUE(link.SendCommand(SpindlePort, 128));
    EXPECT_LT(MsSince(start), HangMs);  // did not wait out the reply wait
    EXPECT_EQ(linkErrors, 0);
}

TEST_F(LinkOverPty, ClosedPortWritesNothingAndReportsEveryFrameAtOnce) {
    link.SetReplyWaitMs(10000);
    serial.SetActive(false);
    const auto start = Clock::now();
    EXPECT_FALSE(link.SendCommand(SpindlePort, 128));
    EXPECT_FALSE(link.EnterDirectMode());
    EXPECT_EQ(link.ReadDataLong(AxisCommandPort(0), 9).Value, 1234);
    EXPECT_LT(MsSince(start), HangMs);
    EXPECT_EQ(linkErrors, 3);

    serial.SetActive(true);
    ASSERT_TRUE(serial.GetActive());
    controller.AnswerWith("A");
    EXPECT_TRUE(link.SendCommand(WheelResetPort, 0));
    const std::vector<std::string> frames = controller.Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], Bytes({0x65, 0x0C, 0x00}));
}

struct StaleInputCase {
    const char* name;
    std::function<bool(TControllerLink&)> send;  // true when its answer was taken as good
};

// Bytes nobody asked for wait in the input when a frame is written: they are
// dropped first, so the frame gets its own answer, and that answer does not
// leak into the next frame's.
TEST_F(LinkOverPty, EveryFrameDropsWaitingInputBeforeItIsWritten) {
    link.SetReplyWaitMs(1000);
    const std::vector<StaleInputCase> cases{
        {"direct mode", [](TControllerLink& l) { return l.EnterDirectMode(); }},
        {"command", [](TControllerLink& l) { return l.SendCommand(SpindlePort, 9); }},
        {"port byte", [](TControllerLink& l) {
             const ReadResult<uint8_t> r = l.ReadPortByte(WheelCounterPorts::Low);
             return r.Ok && r.Value == 7;
         }},
    };
    for (const StaleInputCase& c : cases) {
        SCOPED_TRACE(c.name);
        controller.WriteUnasked(Bytes({0x99, 0x98, 0x97}));
        ASSERT_TRUE(serial.WaitForInput(1000));
        controller.AnswerWith(Bytes({0x00, 0x00, 0x07}));
        EXPECT_TRUE(c.send(link));
        controller.AnswerWith(Bytes({0x00, 0x00, 0x08}));
        const ReadResult<uint8_t> next = link.ReadPortByte(WheelCounterPorts::Low);
        EXPECT_TRUE(next.Ok);
        EXPECT_EQ(next.Value, 8);
    }
    EXPECT_EQ(linkErrors, 0);
}

struct LateStatusCase {
    const char* name;
    int lateMs;
    bool ownFrameStored;  // the late answer came within the reply wait
};

// The status answer of frame 1 comes late; frame 2 is answered at once. A
// late answer within the wait is frame 1's own; one beyond it is a link error
// and is never taken for frame 2's, whose own positions are stored.
TEST_F(LinkOverPty, ALateStatusAnswerIsNeverTakenForTheNextFramesAnswer) {
    const std::vector<LateStatusCase> cases{
        {"within the wait", 120, true},
        {"beyond the wait", 350, false},
    };
    link.SetReplyWaitMs(200);
    int32_t answerNumber = 0;
    for (const LateStatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        linkErrors = 0;
        ExchangeFields fields;
        auto state = fields.State();
        const AxisAnswer first[4] = {{++answerNumber, 0, 0}, {}, {}, {}};
        const AxisAnswer second[4] = {{++answerNumber, 0, 0}, {}, {}, {}};
        controller.Answer({{StatusAnswer(first, 0, 0, 0)}, 0, c.lateMs});
        controller.AnswerWith(StatusAnswer(second, 0, 0, 0));

        EXPECT_EQ(link.ExchangeAxisStatus(MachineCycleSubcommand, state), c.ownFrameStored);
        EXPECT_EQ(fields.Axes[0].MachinePosition, c.ownFrameStored ? first[0].First : 0);
        EXPECT_EQ(linkErrors, c.ownFrameStored ? 0 : 1);
        EXPECT_TRUE(link.ExchangeAxisStatus(MachineCycleSubcommand, state));
        EXPECT_EQ(fields.Axes[0].MachinePosition, second[0].First);
        EXPECT_TRUE(link.Answering());
    }
}

// A silent line: after the first missing answer has had its chance to come
// late, further frames wait only for their own answers. The time without a
// valid answer counts from the first unanswered frame and ends with an answer.
TEST_F(LinkOverPty, SilenceIsTimedFromTheFirstUnansweredFrameUntilAnAnswer) {
    link.SetReplyWaitMs(30);
    EXPECT_TRUE(link.Answering());
    EXPECT_EQ(link.MsWithoutValidAnswer(), 0);
    const auto beforeFirst = Clock::now();
    EXPECT_FALSE(link.SendCommand(SpindlePort, 1));
    const auto afterFirst = Clock::now();
    for (int frame = 1; frame < 4; ++frame) EXPECT_FALSE(link.SendCommand(SpindlePort, 1));
    EXPECT_EQ(linkErrors, 4);
    EXPECT_FALSE(link.Answering());
    // The first frame was written between beforeFirst and afterFirst, and
    // the silence is read between the two clock readings around it; the three
    // later frames waited 90 ms or more, so a silence counted from any later
    // frame falls short of the lower bound.
    const auto beforeReading = Clock::now();
    const long long silentMs = link.MsWithoutValidAnswer();
    const auto afterReading = Clock::now();
    EXPECT_GE(silentMs, std::chrono::floor<std::chrono::milliseconds>(beforeReading - afterFirst).count());
    EXPECT_LE(silentMs, std::chrono::ceil<std::chrono::milliseconds>(afterReading - beforeFirst).count());
    controller.AnswerWith("e");
    EXPECT_TRUE(link.SendCommand(SpindlePort, 2));
    EXPECT_TRUE(link.Answering());
    EXPECT_EQ(link.MsWithoutValidAnswer(), 0);
    EXPECT_EQ(linkErrors, 4);
}

// After a silence the answer owed by the last unanswered frame is not waited
// for. Here it comes after all, just before the next frame's own answer, and
// the two read together make a status answer whose checksum holds: it is not
// taken, and the frame after it stores its own answer.
TEST_F(LinkOverPty, AnAnswerLateAfterASilenceIsNotTakenTogetherWithTheNextOne) {
    link.SetReplyWaitMs(100);
    const AxisAnswer mixedAxes[4] = {{111, 222, 0}, {}, {}, {}};
    const std::string mixed = StatusAnswer(mixedAxes, 0, 0, 0);
    const std::string late = mixed.substr(0, 3);
    // The next frame's own answer: the rest of `mixed`, and three bytes that
    // make its own checksum hold.
    std::string own = mixed.substr(3) + std::string(3, '\0');
    own[44] = static_cast<char>(ByteAt(own, 0) - Checksum8(own, 1, 44));
    ASSERT_EQ(ByteAt(own, 0), Checksum8(own, 1, 44));
    const AxisAnswer nextAxes[4] = {{333, 444, 0}, {}, {}, {}};

    controller.StaySilent();
    controller.Answer({{late}, 0, 150});  // beyond the reply wait
    controller.AnswerWith(own);
    controller.AnswerWith(StatusAnswer(nextAxes, 0, 0, 0));
    EXPECT_FALSE(link.SendCommand(SpindlePort, 1));
    EXPECT_FALSE(link.SendCommand(SpindlePort, 2));  // the line is silent now

    ExchangeFields fields;
    auto state = fields.State();
    EXPECT_FALSE(link.ExchangeAxisStatus(MachineCycleSubcommand, state));
    EXPECT_NE(fields.Axes[0].MachinePosition, mixedAxes[0].First);
    EXPECT_EQ(linkErrors, 3);
    EXPECT_TRUE(link.ExchangeAxisStatus(MachineCycleSubcommand, state));
    EXPECT_EQ(fields.Axes[0].MachinePosition, nextAxes[0].First);
    EXPECT_TRUE(link.Answering());
}

TEST(LinkWithoutPort, BeforeThePortExistsNothingIsShown) {
    TControllerLink link;
    int linkErrors = 0;
    link.OnLinkError = [&] { ++linkErrors; };
    ExchangeFields fields;
    fields.Axes[2].Target = 1;
    auto state = fields.State();
    EXPECT_FALSE(link.SendCommand(0, 1));
    EXPECT_FALSE(link.EnterDirectMode());
    EXPECT_EQ(link.ReadDataLong(0, 9).Value, 1234);
    EXPECT_FALSE(link.ReadPortByte(14).Ok);
    EXPECT_FALSE(link.ExchangeAxisStatus(0, state));
    EXPECT_TRUE(fields.Axes[2].MovingPlus);
    EXPECT_EQ(link.ReceiveReply(AnyReplyLength), "");
    EXPECT_EQ(linkErrors, 0);
}

}  // namespace
