// Frame builders and answer decoders, from tables of bytes.
#include "ExchangeFields.h"
#include "Frames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// One builder check: the bytes a frame builder returned, the bytes they must equal, and a name
// printed with any mismatch.
struct FrameCase {
    const char* name;
    std::string frame;
    std::string expected;
};

// Multi-byte values go most significant byte first: 271 is 0x010F, so the data word frame ends
// 0x01, 0x0F, and -2 as a long is 0xFFFFFFFE in two's complement.
TEST(Frames, BuildersWriteTheDocumentedBytes) {
    const std::vector<FrameCase> cases{
        {"data word 271 to port 1", DataWordFrame(1, 271), Bytes({0x66, 0x01, 0x01, 0x0F})},
        {"data long -2 to port 3", DataLongFrame(3, -2),
         Bytes({0x67, 0x03, 0xFF, 0xFF, 0xFF, 0xFE})},
        {"data long most significant first", DataLongFrame(7, 0x12345678),
         Bytes({0x67, 0x07, 0x12, 0x34, 0x56, 0x78})},
        {"data long lowest value", DataLongFrame(1, INT32_MIN),
         Bytes({0x67, 0x01, 0x80, 0x00, 0x00, 0x00})},
        {"spindle byte 128", CommandFrame(SpindlePort, 128), Bytes({0x65, 0x0E, 0x80})},
        {"reset the chip of A", CommandFrame(AxisCommandPort(3), AxisCommand::Reset),
         Bytes({0x65, 0x06, 0x00})},
        {"read index position of Y",
         ReadDataLongFrame(AxisCommandPort(1), AxisCommand::ReadIndexPosition),
         Bytes({0x6E, 0x02, 0x09})},
        {"read wheel counter low", ReadPortByteFrame(WheelCounterPorts::Low),
         Bytes({0x01, 0x0F, 0x0C})},
        {"direct mode on", DirectModeOnFrame(), Bytes({0x03, 0x00, 0x01})},
        {"direct mode off", DirectModeOffFrame(), Bytes({0x03, 0x00, 0x00})},
    };
    for (const FrameCase& c : cases) EXPECT_EQ(c.frame, c.expected) << c.name;
}

TEST(Frames, DataWordCarriesOnlyTheLow16Bits) {
    // Only the low 16 bits reach the frame: 65536 + 5 gives 0x0005 and 0x7FFF1234 gives 0x1234, so
    // larger values wrap rather than fail.
    EXPECT_EQ(DataWordFrame(5, 65536 + 5), Bytes({0x66, 0x05, 0x00, 0x05}));
    EXPECT_EQ(DataWordFrame(5, 65535), Bytes({0x66, 0x05, 0xFF, 0xFF}));
    EXPECT_EQ(DataWordFrame(5, 0x7FFF1234), Bytes({0x66, 0x05, 0x12, 0x34}));
    // Never sent by the console; the chips read words unsigned.
    EXPECT_EQ(DataWordFrame(5, -1), Bytes({0x66, 0x05, 0xFF, 0xFF}));
}

TEST(Frames, PortsAndCommandBytesMatchTheController) {
    // Axes 0 and 3 use ports 0, 1 and 6, 7: for both axes checked, the command port is even and
    // its data port is the one right after it.
    EXPECT_EQ(AxisCommandPort(0), 0);
    EXPECT_EQ(AxisDataPort(0), 1);
    EXPECT_EQ(AxisCommandPort(3), 6);
    EXPECT_EQ(AxisDataPort(3), 7);
    EXPECT_EQ(ConfigPort, 8);
    EXPECT_EQ(WheelResetPort, 12);
    EXPECT_EQ(WheelCounterPorts::High, 14);
    EXPECT_EQ(AxisCommand::LoadStopError, 0x1A);
    EXPECT_EQ(AxisCommand::LoadErrorFlagLimit, 0x1B);
    EXPECT_EQ(AxisCommand::ResetInterrupts, 0x1D);
    EXPECT_EQ(AxisCommand::LoadFilter, 0x1E);
    EXPECT_EQ(AxisCommand::LoadTrajectory, 0x1F);
}

// One long-reply check: the raw answer, and either the decoded value or nullopt when the decoder
// must reject the answer.
struct LongReplyCase {
    const char* name;
    std::string reply;
    std::optional<int32_t> expected;
};

// The first byte is the low 8 bits of the sum of the five bytes after it, byte 1 included. For
// minus one, 0x00 + 4 × 0xFF = 0x3FC gives 0xFC. The value is bytes 2 to 5, most significant
// first, and bytes past the sixth are ignored.
TEST(Frames, ReadDataLongReplyNeedsSixBytesAndTheSum) {
    const std::vector<LongReplyCase> cases{
        {"good", Bytes({0x12, 0x00, 0x00, 0x00, 0x00, 0x12}), 18},
        {"unused byte 1 counts in the sum", Bytes({0x13, 0x01, 0x00, 0x00, 0x00, 0x12}), 18},
        {"longer answer", Bytes({0x12, 0x00, 0x00, 0x00, 0x00, 0x12, 0x55}), 18},
        {"minus one", Bytes({0xFC, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}), -1},
        {"lowest value", Bytes({0x80, 0x00, 0x80, 0x00, 0x00, 0x00}), INT32_MIN},
        {"big endian", Bytes({0x14, 0x00, 0x12, 0x34, 0x56, 0x78}), 0x12345678},
        {"five bytes", Bytes({0x12, 0x00, 0x00, 0x00, 0x12}), std::nullopt},
        {"wrong sum", Bytes({0x13, 0x00, 0x00, 0x00, 0x00, 0x12}), std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const LongReplyCase& c : cases)
        EXPECT_EQ(DecodeReadDataLongReply(c.reply), c.expected) << c.name;
}

// Fewer than three bytes give nullopt. From three bytes on, only the third counts, read unsigned
// so that 0xFE stays 254 rather than becoming a negative char.
TEST(Frames, PortByteReplyIsTheThirdByteUnsigned) {
    EXPECT_EQ(DecodePortByteReply(Bytes({0x00, 0x00, 0xFE})), std::optional<uint8_t>(0xFE));
    EXPECT_EQ(DecodePortByteReply(Bytes({0x00, 0x00, 0x07, 0x99})), std::optional<uint8_t>(7));
    EXPECT_EQ(DecodePortByteReply(Bytes({0x00, 0x07})), std::nullopt);
    EXPECT_EQ(DecodePortByteReply(""), std::nullopt);
}

}  // namespace
