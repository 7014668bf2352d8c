// Through a real pseudo-terminal: the COM link, answers byte for byte in
// one write, reopening the port, stray bytes and faults on the line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>

#include "ControllerModel.h"
#include "PtyEndpoint.h"
#include "SimTestSupport.h"
#include "WireBytes.h"

using namespace simtest;

namespace {

class OnTheLine : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.Path().empty());
        std::string error;
        ASSERT_TRUE(endpoint.Start(error)) << error;
    }
    TempDir dir;
    sim::ControllerModel model;
    sim::PtyEndpoint endpoint{model, {dir.Path(), 4, false}};
};

// The simulator pacing its answers by the wall clock, a console on its line.
class PtyEndpointPacing : public ::testing::Test {
protected:
    void SetUp() override {
        model.SetTimeMode(sim::TimeMode::RealTime);
        std::string error;
        ASSERT_TRUE(endpoint.Start(error)) << error;
    }
    TempDir dir;
    sim::ControllerModel model;
    sim::PtyEndpoint endpoint{model, {dir.Path(), 9, true}};
};

}  // namespace

TEST_F(OnTheLine, LinkPointsToTheTerminalSideAndGoesAtStop) {
    const std::string link = dir.Path() + "/COM4";
    EXPECT_EQ(endpoint.LinkPath(), link);
    EXPECT_EQ(LinkTarget(link), endpoint.TerminalPath());
    endpoint.Stop();
    EXPECT_FALSE(FileExists(link));
}

TEST(PtyEndpointLink, ReplacesAStaleLinkAndLeavesAForeignOneAtStop) {
    TempDir dir;
    const std::string link = dir.Path() + "/COM2";
    ASSERT_EQ(::symlink("/dev/null", link.c_str()), 0);
    sim::ControllerModel model;
    sim::PtyEndpoint endpoint(model, {dir.Path(), 2, false});
    std::string error;
    ASSERT_TRUE(endpoint.Start(error)) << error;
    EXPECT_EQ(LinkTarget(link), endpoint.TerminalPath());
    // Someone else took the name meanwhile: their link stays.
    ASSERT_EQ(::unlink(link.c_str()), 0);
    ASSERT_EQ(::symlink("/dev/zero", link.c_str()), 0);
    endpoint.Stop();
    EXPECT_EQ(LinkTarget(link), "/dev/zero");
}

TEST(PtyEndpointLink, StartFailsCleanlyInAMissingDirectory) {
    sim::ControllerModel model;
    sim::PtyEndpoint endpoint(model, {"/nonexistent-dir-for-sim", 1, false});
    std::string error;
    EXPECT_FALSE(endpoint.Start(error));
    EXPECT_NE(error.find("COM1"), std::string::npos);
}

TEST_F(OnTheLine, EveryFrameKindIsAnsweredWholeInOneWrite) {
    LineClient console(dir.Path() + "/COM4");
    ASSERT_TRUE(console.IsOpen());
    model.AddWheelCounts(0x1234);
    struct Case {
        std::string frame;
        std::string answer;
    };
    const Case cases[] = {
        {CommandFrame(0, 31), Bytes({0x65})},
        {DataWordFrame(1, 32), Bytes({0x66})},
        {DataLongFrame(1, 500), Bytes({0x67})},
        {DirectModeFrame(true), Bytes({0x03})},
        {ReadLongFrame(0, 9), Bytes({0, 0, 0, 0, 0, 0})},
        {ReadPortFrame(14), Bytes({0x01, 14, 0x12})},
        {ReadPortFrame(15), Bytes({0x01, 15, 0x34})},
        {StatusFrame({}), Bytes({0x3A, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0,
                                 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0xFC, 0x2F, 0xFF})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(sim::HexBytes(c.frame));
        EXPECT_EQ(console.Exchange(c.frame, c.answer.size()), c.answer);
    }
    EXPECT_FALSE(console.AnythingWaiting(50));
}

TEST_F(OnTheLine, AxisMovesAndMoveCompleteFollowsOverTheLine) {
    LineClient console(endpoint.TerminalPath());
    ASSERT_TRUE(console.IsOpen());
    const std::array<AxisOrder, 4> x{AxisOrder{864000, 1000}, {}, {}, {}};
    StatusAnswer s = DecodeStatus(console.Exchange(StatusFrame(x), 45));
    EXPECT_EQ(s.status[0] & sim::StatusMoveComplete, 0);
    s = DecodeStatus(console.Exchange(StatusFrame(x), 45));
    EXPECT_EQ(s.first[0], 720);
    s = DecodeStatus(console.Exchange(StatusFrame(x), 45));
    EXPECT_EQ(s.first[0], 1000);
    EXPECT_EQ(s.status[0] & sim::StatusMoveComplete, sim::StatusMoveComplete);
}

TEST_F(OnTheLine, ConsoleMayCloseAndReopenThePort) {
    {
        LineClient console(dir.Path() + "/COM4");
        EXPECT_EQ(console.Exchange(CommandFrame(14, 100), 1), Bytes({0x65}));
    }
    LineClient again(dir.Path() + "/COM4");
    ASSERT_TRUE(again.IsOpen());
    EXPECT_EQ(again.Exchange(ReadPortFrame(15), 3), Bytes({0x01, 15, 0}));
    EXPECT_EQ(model.SpindleByte(), 100);
}

// A restart on the same link: the console's open port hangs up, the link
// names a new terminal, and a port opened anew is served by the same model.
TEST_F(OnTheLine, RestartHangsUpTheOldLineAndServesANewOneUnderTheSameLink) {
    const std::string link = dir.Path() + "/COM4";
    LineClient before(link);
    EXPECT_EQ(before.Exchange(CommandFrame(14, 100), 1), Bytes({0x65}));
    EXPECT_FALSE(before.HungUp());
    const std::string oldTerminal = endpoint.TerminalPath();
    std::string error;
    ASSERT_TRUE(endpoint.Restart(error)) << error;
    EXPECT_TRUE(before.HungUp(2000));
    EXPECT_EQ(LinkTarget(link), endpoint.TerminalPath());
    EXPECT_NE(endpoint.TerminalPath(), oldTerminal);
    LineClient after(link);
    ASSERT_TRUE(after.IsOpen());
    EXPECT_EQ(after.Exchange(ReadPortFrame(15), 3), Bytes({0x01, 15, 0}));
    EXPECT_EQ(model.SpindleByte(), 100);
}

TEST_F(OnTheLine, StrayBytesAreLoggedAndSkipped) {
    LineClient console(endpoint.TerminalPath());
    console.Send(Bytes({0x42, 0x99}));
    EXPECT_EQ(console.Exchange(CommandFrame(8, 2), 1), Bytes({0x65}));
    const auto records = model.Log().Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].frame, Bytes({0x42}));
    EXPECT_EQ(records[1].text, "stray byte skipped");
    EXPECT_EQ(model.ConfigByte(), 2);
}

TEST_F(OnTheLine, SeveralFramesInOneWriteAreAnsweredInOrder) {
    LineClient console(endpoint.TerminalPath());
    console.Send(CommandFrame(0, 1) + ReadPortFrame(14) + DirectModeFrame(false));
    EXPECT_EQ(console.Receive(5), Bytes({0x65, 0x01, 14, 0x00, 0x03}));
}

TEST_F(OnTheLine, FaultsShowOnTheLine) {
    LineClient console(endpoint.TerminalPath());
    // No answer: nothing comes, and the next frame is answered normally.
    model.AddAnswerFault({sim::FaultKind::NoAnswer, 1, 0, 0});
    console.Send(StatusFrame({}));
    EXPECT_FALSE(console.AnythingWaiting(200));
    EXPECT_EQ(console.Exchange(CommandFrame(0, 1), 1), Bytes({0x65}));

    // Late: nothing at once, then the whole answer.
    model.AddAnswerFault({sim::FaultKind::LateAnswer, 1, 0, 300});
    console.Send(StatusFrame({}));
    EXPECT_FALSE(console.AnythingWaiting(0));
    EXPECT_EQ(console.Receive(45, 3000).size(), 45u);

    // Short and wrong checksum.
    model.AddAnswerFault({sim::FaultKind::ShortAnswer, 1, 0, 0});
    EXPECT_EQ(console.Receive(0).size(), 0u);
    console.Send(StatusFrame({}));
    EXPECT_EQ(console.Receive(45, 300).size(), 44u);
    model.AddAnswerFault({sim::FaultKind::WrongChecksum, 1, 0, 0});
    const std::string bad = console.Exchange(StatusFrame({}), 45);
    ASSERT_EQ(bad.size(), 45u);
    EXPECT_NE(sim::ByteAt(bad, 0), sim::Sum8(bad, 1, 44));
}

TEST_F(PtyEndpointPacing, RealTimeModeStillAnswersEveryFrame) {
    // The model's wall clock is the test's: 100 ms pass between the two
    // exchanges, however long they take.
    std::atomic<int64_t> wallMs{0};
    model.SetWallClock([&] { return std::chrono::steady_clock::time_point{} + std::chrono::milliseconds(wallMs.load()); });
    LineClient console(endpoint.TerminalPath());
    const std::array<AxisOrder, 4> x{AxisOrder{864000, 1000000}, {}, {}, {}};
    DecodeStatus(console.Exchange(StatusFrame(x), 45));
    wallMs = 100;
    const StatusAnswer s = DecodeStatus(console.Exchange(StatusFrame(x), 45));
    // The axis moved with the wall clock, not by a fixed step per exchange.
    EXPECT_GT(s.first[0], 720);
    model.SetWallClock({});
}

// The answer's time on the line is counted from the frame's arrival, but it is
// never shortened: a status frame (44 bytes) and its answer (45 bytes) take
// 89 bytes of 87 µs. Two frames written at once are answered one after the
// other, each after its own time on the line.
TEST_F(PtyEndpointPacing, AnAnswerNeverComesBeforeTheLineTimeOfItsFrameAndAnswer) {
    LineClient console(endpoint.TerminalPath());
    const auto lineTime = std::chrono::microseconds(87 * (44 + 45));

    auto written = std::chrono::steady_clock::now();
    console.Send(StatusFrame({}));
    ASSERT_EQ(console.Receive(45, 3000).size(), 45u);
    EXPECT_GE(std::chrono::steady_clock::now() - written, lineTime);

    written = std::chrono::steady_clock::now();
    console.Send(StatusFrame({}) + StatusFrame({}));
    ASSERT_EQ(console.Receive(90, 3000).size(), 90u);
    EXPECT_GE(std::chrono::steady_clock::now() - written, 2 * lineTime);
}
