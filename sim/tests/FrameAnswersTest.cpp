// Every frame kind answered byte for byte by the model, and what the
// controller records of the console's commands.
#include <gtest/gtest.h>

#include "ControllerModel.h"
#include "SimTestSupport.h"
#include "WireBytes.h"

using namespace simtest;

TEST(FrameAnswers, EveryFrameKindGetsItsAnswer) {
    struct Case {
        const char* name;
        std::string frame;
        std::string answer;
    };
    // Command and data frames get a one-byte acknowledgement. Read-long answers are six bytes with
    // a sum byte first, all zero when nothing is held. Read-port answers are 0x01, the port, then
    // the value.
    const Case cases[] = {
        {"command", CommandFrame(0, 1), Bytes({0x65})},
        {"data word", DataWordFrame(1, 271), Bytes({0x66})},
        {"data long", DataLongFrame(3, -2), Bytes({0x67})},
        {"direct mode on", DirectModeFrame(true), Bytes({0x03})},
        {"direct mode off", DirectModeFrame(false), Bytes({0x03})},
        {"read index, nothing captured", ReadLongFrame(0, 9), Bytes({0, 0, 0, 0, 0, 0})},
        {"read long, other command", ReadLongFrame(2, 5), Bytes({0, 0, 0, 0, 0, 0})},
        {"read port 14", ReadPortFrame(14), Bytes({0x01, 14, 0})},
        {"read port with no device", ReadPortFrame(3), Bytes({0x01, 3, 0})},
        // Fresh machine: all chips at 0 with move complete; keyboard byte
        // on A with no key (0xFC); B: four released switches, ready (0x2F);
        // C untouched (0xFF). Sum: 4 x 4 + 0xFC + 0x2F + 0xFF = 0x23A.
        {"status", StatusFrame({}),
         Bytes({0x3A, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0,
                0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0xFC, 0x2F, 0xFF})},
    };
    // Each case runs on a fresh model, so no earlier frame shapes the answer, and the whole answer
    // string is compared byte for byte.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::ControllerModel model;
        EXPECT_EQ(model.HandleFrame(c.frame), c.answer);
    }
}

TEST(FrameAnswers, StatusAnswerCarriesPositionsStatusAndInputsWithChecksum) {
    sim::ControllerModel model;
    // Y goes to -3, Z to 70000 (not reached in one exchange).
    const std::array<AxisOrder, 4> orders{AxisOrder{}, AxisOrder{864000, -3}, AxisOrder{864000, 70000}, AxisOrder{}};
    // This first exchange only delivers the orders; the positions in the next answer are those
    // reached over one exchange.
    model.HandleFrame(StatusFrame(orders));
    const std::string a = model.HandleFrame(StatusFrame(orders, 0x09));
    ASSERT_EQ(a.size(), 45u);
    // The first byte is the low eight bits of the sum of bytes 1 to 44.
    EXPECT_EQ(sim::ByteAt(a, 0), sim::Sum8(a, 1, 44));
    // Y: two big-endian 32-bit fields both at -3 (FF FF FF FD), then its status byte 0x04, since
    // the move is already complete.
    EXPECT_EQ(a.substr(12, 10), Bytes({0xFF, 0xFF, 0xFF, 0xFD, 0xFF, 0xFF, 0xFF, 0xFD, 0x04, 0x00}));
    // Z: both fields at 720 (0x2D0), the steps one exchange at speed 864000 covers, and its status
    // byte is 0 while the move goes on.
    EXPECT_EQ(a.substr(22, 10), Bytes({0x00, 0x00, 0x02, 0xD0, 0x00, 0x00, 0x02, 0xD0, 0x00, 0x00}));
    // The extra status-frame byte 0x09 is kept as the output byte.
    EXPECT_EQ(model.Outputs(), 0x09);
}

TEST(FrameAnswers, ControllerRecordsSpindleConfigAndDirectMode) {
    sim::ControllerModel model;
    // No spindle byte is reported until port 14 has been written.
    EXPECT_FALSE(model.SpindleByte().has_value());
    model.HandleFrame(CommandFrame(14, 128));
    model.HandleFrame(CommandFrame(8, 2));
    EXPECT_EQ(model.SpindleByte(), 128);
    EXPECT_EQ(model.ConfigByte(), 2);
    // The bracket is a switch: two openings and one closing leave it closed.
    model.HandleFrame(DirectModeFrame(true));
    model.HandleFrame(DirectModeFrame(true));
    EXPECT_TRUE(model.DirectMode());
    model.HandleFrame(DirectModeFrame(false));
    EXPECT_FALSE(model.DirectMode());
    // Port 14 written is the spindle, never an axis chip.
    EXPECT_EQ(model.Chip(3).ChipPosition(), 0);
}

TEST(FrameAnswers, WhatIsNotAFrameIsNotAnswered) {
    sim::ControllerModel model;
    EXPECT_EQ(model.HandleFrame(Bytes({0x65, 0x00})), "");
    EXPECT_EQ(model.HandleFrame(Bytes({0x42, 0, 0})), "");
    EXPECT_EQ(model.HandleFrame(""), "");
    model.LogSkippedByte(0x42);
    const auto records = model.Log().Records();
    // All three unanswered calls still leave a record, so the skipped byte's record is the fourth.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[3].text, "stray byte skipped");
}

TEST(FrameLogFile, RecordsRawBytesAndDecodedTextAndWritesThemOut) {
    sim::ControllerModel model;
    model.HandleFrame(CommandFrame(0, 31));
    model.HandleFrame(StatusFrame({}));
    const auto records = model.Log().Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].frame, CommandFrame(0, 31));
    EXPECT_EQ(records[0].answer, Bytes({0x65}));
    EXPECT_NE(records[0].text.find("X chip: load trajectory"), std::string::npos);
    // The second record is stamped 15000 µs, which the file shows as 15.000 ms.
    EXPECT_EQ(records[1].time_us, 15000);
    EXPECT_EQ(records[1].answer.size(), 45u);

    TempDir dir;
    const std::string path = dir.Path() + "/frames.log";
    ASSERT_TRUE(model.Log().WriteTo(path));
    std::FILE* file = std::fopen(path.c_str(), "r");
    ASSERT_NE(file, nullptr);
    char line[512];
    ASSERT_NE(std::fgets(line, sizeof line, file), nullptr);
    // Each line has the time in ms with three decimals, '>' and the frame in hex, '<' and the
    // answer, then the decoded text and its outcome.
    EXPECT_EQ(std::string(line), "0.000 ms  > 65 00 1F  < 65  X chip: load trajectory -> acknowledged\n");
    ASSERT_NE(std::fgets(line, sizeof line, file), nullptr);
    // rfind at position 0 only tests the line's start; the rest of the status line is not
    // compared.
    EXPECT_EQ(std::string(line).rfind("15.000 ms  > 70 00 00", 0), 0u);
    std::fclose(file);
}

TEST(FrameLogFile, KeepsOnlyTheNewestRecordsUpToItsBound) {
    sim::FrameLog log(3);
    for (int i = 0; i < 5; ++i) log.Add({i, "x", "", ""});
    const auto records = log.Records();
    ASSERT_EQ(records.size(), 3u);
    // Five records timed 0 to 4 into a bound of 3 leave 2, 3 and 4: the oldest go first.
    EXPECT_EQ(records.front().time_us, 2);
}
