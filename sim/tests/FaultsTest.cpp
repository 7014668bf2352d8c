// Faults on request: no answer, late, short, wrong checksum, machine ready
// lost, an axis that stalls into a position error.
#include <gtest/gtest.h>

#include <chrono>

#include "ControllerModel.h"
#include "SimTestSupport.h"
#include "WireBytes.h"

using namespace simtest;

TEST(AnswerFaults, EachFaultChangesTheNextAnswerOnly) {
    struct Case {
        const char* name;
        sim::AnswerFault fault;
        std::string frame;
        std::size_t size;
        bool sum_ok;
        int delay_ms;
    };
    const Case cases[] = {
        {"no answer", {sim::FaultKind::NoAnswer}, StatusFrame({}), 0, false, 0},
        {"short status", {sim::FaultKind::ShortAnswer}, StatusFrame({}), 44, false, 0},
        {"wrong checksum", {sim::FaultKind::WrongChecksum}, StatusFrame({}), 45, false, 0},
        {"late", {sim::FaultKind::LateAnswer, 1, 0, 250}, StatusFrame({}), 45, true, 250},
        {"short read long", {sim::FaultKind::ShortAnswer}, ReadLongFrame(0, 9), 5, false, 0},
        {"wrong sum on read long", {sim::FaultKind::WrongChecksum}, ReadLongFrame(0, 9), 6, false, 0},
        {"short port byte", {sim::FaultKind::ShortAnswer}, ReadPortFrame(14), 2, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::ControllerModel model;
        const std::string good = model.HandleFrame(c.frame);
        model.AddAnswerFault(c.fault);
        const sim::Reply reply = model.Respond(c.frame);
        EXPECT_EQ(reply.answered, c.size > 0);
        EXPECT_EQ(reply.answer.size(), c.size);
        EXPECT_EQ(reply.delay_ms, c.delay_ms);
        if (c.size == 45) {
            EXPECT_EQ(sim::ByteAt(reply.answer, 0) == sim::Sum8(reply.answer, 1, 44), c.sum_ok);
        }
        if (c.size == 6) {
            EXPECT_EQ(sim::ByteAt(reply.answer, 0) == sim::Sum8(reply.answer, 1, 5), c.sum_ok);
        }
        const auto records = model.Log().Records();
        EXPECT_NE(records.back().text.find("[fault: "), std::string::npos);
        // The fault was for one answer: the next is whole again.
        const sim::Reply next = model.Respond(c.frame);
        EXPECT_EQ(next.answer.size(), good.size());
        EXPECT_EQ(next.delay_ms, 0);
    }
}

TEST(AnswerFaults, FaultForAFrameKindLeavesOtherFramesAlone) {
    sim::ControllerModel model;
    model.AddAnswerFault({sim::FaultKind::NoAnswer, 2, 0x70, 0});
    EXPECT_EQ(model.HandleFrame(CommandFrame(0, 1)), Bytes({0x65}));
    EXPECT_EQ(model.HandleFrame(StatusFrame({})), "");
    EXPECT_EQ(model.HandleFrame(ReadPortFrame(14)), Bytes({0x01, 14, 0}));
    EXPECT_EQ(model.HandleFrame(StatusFrame({})), "");
    EXPECT_EQ(model.HandleFrame(StatusFrame({})).size(), 45u);
}

TEST(AnswerFaults, ForeverLastsUntilCleared) {
    sim::ControllerModel model;
    model.AddAnswerFault({sim::FaultKind::NoAnswer, sim::FaultForever, 0, 0});
    for (int i = 0; i < 20; ++i) EXPECT_EQ(model.HandleFrame(CommandFrame(0, 1)), "");
    model.ClearAnswerFaults();
    EXPECT_EQ(model.HandleFrame(CommandFrame(0, 1)), Bytes({0x65}));
    // A fault for no frame at all is refused rather than kept forever.
    model.AddAnswerFault({sim::FaultKind::NoAnswer, 0, 0, 0});
    EXPECT_EQ(model.HandleFrame(CommandFrame(0, 1)), Bytes({0x65}));
}

// An outage for a time: no frame is answered, however many come, until the
// time is out; then every frame is answered again. The model reads a clock
// of the test's own, moved by hand.
TEST(AnswerFaults, AFaultOfATimeHoldsUntilItsTimeIsOut) {
    using Clock = std::chrono::steady_clock;
    sim::ControllerModel model;
    Clock::time_point now{};
    model.SetWallClock([&] { return now; });
    model.AddAnswerFault({sim::FaultKind::NoAnswer, 1, 0, 0, 150});
    struct Step {
        int atMs;
        bool answered;
    };
    // Several frames fall within the time: it is not counted by frames.
    for (const Step step : {Step{0, false}, Step{0, false}, Step{100, false}, Step{149, false}, Step{150, true},
                            Step{150, true}, Step{400, true}}) {
        SCOPED_TRACE(step.atMs);
        now = Clock::time_point{} + std::chrono::milliseconds(step.atMs);
        EXPECT_EQ(model.HandleFrame(CommandFrame(0, 1)), step.answered ? Bytes({0x65}) : "");
    }
    // A time below 0 is refused.
    model.AddAnswerFault({sim::FaultKind::NoAnswer, 1, 0, 0, -1});
    EXPECT_EQ(model.HandleFrame(CommandFrame(0, 1)), Bytes({0x65}));
}

TEST(MachineFaults, MachineReadyLostClearsInput06WhateverTheSetting) {
    sim::ControllerModel model;
    model.SetMachineReadyLost(true);
    EXPECT_EQ(DecodeStatus(model.HandleFrame(StatusFrame({}))).b & sim::InputBMachineReady, 0);
    model.SetMachineReadyLost(false);
    EXPECT_EQ(DecodeStatus(model.HandleFrame(StatusFrame({}))).b & sim::InputBMachineReady, sim::InputBMachineReady);
}

TEST(MachineFaults, StalledAxisStandsAndReportsPositionErrorBeyondItsLimit) {
    sim::ControllerModel model;
    model.HandleFrame(CommandFrame(4, 27));
    model.HandleFrame(DataWordFrame(5, 100));  // error flag limit of Z
    model.SetAxisStall(2, true);
    std::array<AxisOrder, 4> z{};
    z[2] = {864000, 80};
    model.HandleFrame(StatusFrame(z));
    StatusAnswer s = DecodeStatus(model.HandleFrame(StatusFrame(z)));
    EXPECT_EQ(s.first[2], 0);
    EXPECT_EQ(s.status[2] & sim::StatusPositionError, 0);  // 80 steps: within the limit
    z[2].target = 5000;
    for (int i = 0; i < 3; ++i) {
        s = DecodeStatus(model.HandleFrame(StatusFrame(z)));
        EXPECT_EQ(s.first[2], 0);
        EXPECT_EQ(s.status[2] & sim::StatusPositionError, sim::StatusPositionError);
    }
    EXPECT_EQ(s.status[0] & sim::StatusPositionError, 0);
    model.SetAxisStall(2, false);
    s = DecodeStatus(model.HandleFrame(StatusFrame(z)));
    EXPECT_EQ(s.first[2], 720);
    EXPECT_EQ(s.status[2] & sim::StatusPositionError, 0);
}

// One chosen frame, named by its first bytes: the fault passes every other
// frame by and is used up by the first that matches.
TEST(AnswerFaults, AFaultForOneChosenFrameWaitsForThatFrame) {
    sim::ControllerModel model;
    sim::AnswerFault fault{sim::FaultKind::NoAnswer};
    fault.only_frame = Bytes({0x65, 0x00, 0x02});
    model.AddAnswerFault(fault);
    EXPECT_EQ(model.HandleFrame(CommandFrame(8, 2)), Bytes({0x65}));
    EXPECT_EQ(model.HandleFrame(CommandFrame(0, 3)), Bytes({0x65}));
    EXPECT_EQ(model.HandleFrame(StatusFrame({})).size(), 45u);
    EXPECT_EQ(model.HandleFrame(CommandFrame(0, 2)), "");
    EXPECT_EQ(model.HandleFrame(CommandFrame(0, 2)), Bytes({0x65}));
}

// A frame lost on the line does not act at all, where a lost answer leaves
// the frame's effect in place: the define home of a chip standing off zero.
TEST(AnswerFaults, ALostFrameDoesNotActWhereALostAnswerDoes) {
    for (const sim::FaultKind kind : {sim::FaultKind::LostFrame, sim::FaultKind::NoAnswer}) {
        const bool lost = kind == sim::FaultKind::LostFrame;
        SCOPED_TRACE(lost ? "frame lost" : "answer lost");
        sim::ControllerModel model;
        std::array<AxisOrder, 4> x{};
        x[0] = {864000, 500};
        ExchangeUntil(model, x, [](const StatusAnswer& s) { return s.first[0] == 500; });
        sim::AnswerFault fault{kind};
        fault.only_frame = CommandFrame(0, 2);
        model.AddAnswerFault(fault);
        EXPECT_EQ(model.HandleFrame(CommandFrame(0, 2)), "");
        EXPECT_EQ(model.Chip(0).ChipPosition(), lost ? 500 : 0);
        EXPECT_NE(model.Log().Records().back().text.find(lost ? "[fault: frame lost]" : "[fault: no answer]"),
                  std::string::npos);
    }
}

// Spoilt answers for a time: every answer in that time has a wrong first
// byte, the frames still act, and afterwards every answer is whole again.
TEST(AnswerFaults, SpoiltAnswersForATimeStillLetTheFramesAct) {
    using Clock = std::chrono::steady_clock;
    sim::ControllerModel model;
    Clock::time_point now{};
    model.SetWallClock([&] { return now; });
    model.AddAnswerFault({sim::FaultKind::WrongChecksum, 1, 0, 0, 3000});
    std::array<AxisOrder, 4> x{};
    x[0] = {864000, 100000};
    for (int ms : {0, 1000, 2999}) {
        now = Clock::time_point{} + std::chrono::milliseconds(ms);
        const std::string answer = model.HandleFrame(StatusFrame(x));
        ASSERT_EQ(answer.size(), 45u);
        EXPECT_NE(sim::ByteAt(answer, 0), sim::Sum8(answer, 1, 44)) << ms;
        EXPECT_EQ(model.HandleFrame(CommandFrame(0, 1)), Bytes({0x66})) << ms;
    }
    EXPECT_EQ(model.Chip(0).ChipPosition(), 1440);
    now = Clock::time_point{} + std::chrono::milliseconds(3000);
    EXPECT_EQ(DecodeStatus(model.HandleFrame(StatusFrame(x))).first[0], 2160);
}
