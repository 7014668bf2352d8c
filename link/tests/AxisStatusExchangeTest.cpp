// The status frame's bytes and the storing of the controller's answer.
#include "AxisStatusExchange.h"
#include "ExchangeFields.h"
#include "Frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// substr shortens the slice when the frame ends early, so a frame that is too short fails the
// comparison instead of matching by accident.
std::string Slice(const std::string& s, std::size_t offset, std::size_t length) {
    return s.substr(offset, length);
}

class AxisStatusFrameTest : public ::testing::Test {
protected:
    ExchangeFields fields;
};

// Speed 1000 is 00 00 03 E8. Target 5000 above Position 4000 makes the axis move plus, so the chip
// target is -1 × (5000 + 200 offset + 10 backlash) = -5210, sent as FF FF EB A6.
TEST_F(AxisStatusFrameTest, WorkedExampleOfAnAxisMovingPlus) {
    auto& x = fields.Axes[0];
    x.Speed = 1000;
    x.Target = 5000;
    x.Position = 4000;
    x.OffsetSteps = 200;
    x.Backlash = 10;
    x.Axis_Dir = -1;
    auto state = fields.State();
    const std::string frame = BuildAxisStatusFrame(MachineCycleSubcommand, state);
    ASSERT_EQ(frame.size(), AxisStatusFrameLength);
    EXPECT_EQ(Slice(frame, 0, 3), Bytes({0x70, 0x00, 0x00}));
    EXPECT_EQ(Slice(frame, 3, 10),
              Bytes({0x00, 0x00, 0x03, 0xE8, 0xFF, 0xFF, 0xEB, 0xA6, 0x00, 0x00}));
    EXPECT_TRUE(x.MovingPlus);
}

// Each axis's speed and target carry the axis number in their last byte, so a block written at the
// wrong offset shows in the comparison.
TEST_F(AxisStatusFrameTest, EveryAxisBlockSubcommandAndOutputsAtTheirOffsets) {
    for (int n = 0; n < 4; ++n) {
        auto& axis = fields.Axes[n];
        axis.Speed = 0x01020300 + n;
        axis.Target = 0x11121300 + n;  // not moving plus: no backlash
        axis.Position = axis.Target;
        axis.Backlash = 99;
    }
    fields.Outputs = 0xA5;
    auto state = fields.State();
    const std::string frame = BuildAxisStatusFrame(0x07, state);
    // 44 = 3 header bytes, four 10-byte axis blocks, and the outputs byte at offset 43.
    ASSERT_EQ(frame.size(), 44u);
    EXPECT_EQ(Bytes({0x70, 0x00, 0x07}), Slice(frame, 0, 3));
    for (unsigned n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Slice(frame, 3 + 10 * n, 10), Bytes({0x01, 0x02, 0x03, n, 0x11, 0x12, 0x13, n,
                                                       0x00, 0x00}));
        EXPECT_FALSE(fields.Axes[n].MovingPlus);
    }
    EXPECT_EQ(ByteAt(frame, 43), 0xA5);
}

struct ChipTargetCase {
    const char* name;
    int32_t target, position, offset, backlash, dir;
    int32_t expectedChipTarget;
    bool expectedMovingPlus;
};

TEST_F(AxisStatusFrameTest, ChipTargetAndDirection) {
    // Every case follows chip target = Axis_Dir × (Target + offset, plus backlash only when Target
    // exceeds Position), with 32-bit wrap: INT32_MAX + 1 gives INT32_MIN, and in the last case
    // INT32_MAX - (-10) overflows a 32-bit difference yet still counts as moving plus.
    const std::vector<ChipTargetCase> cases{
        {"moving plus gets backlash", 100, 50, 7, 3, 1, 110, true},
        {"target equals position: no backlash", 100, 100, 7, 3, 1, 107, false},
        {"moving minus: no backlash", 100, 101, 7, 3, -1, -107, false},
        {"absent axis is sent 0", 100, 50, 7, 3, 0, 0, true},
        {"wraps like the chip", INT32_MAX, 0, 1, 0, 1, INT32_MIN, true},
        {"difference beyond 32 bits still plus", INT32_MAX, -10, 0, 0, 1, INT32_MAX, true},
    };
    for (const ChipTargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& y = fields.Axes[1];
        y.Target = c.target;
        y.Position = c.position;
        y.OffsetSteps = c.offset;
        y.Backlash = c.backlash;
        y.Axis_Dir = c.dir;
        auto state = fields.State();
        const std::string frame = BuildAxisStatusFrame(0, state);
        // Offset 17 = 3 header bytes + 10 for axis 0 + 4 for axis 1's speed.
        EXPECT_EQ(Int32At(frame, 17), c.expectedChipTarget);
        EXPECT_EQ(y.MovingPlus, c.expectedMovingPlus);
    }
}

TEST_F(AxisStatusFrameTest, ZeroSpeedBecomes10000InTheRecordOnlyWhileRunning) {
    fields.Axes[2].Speed = 0;
    fields.Axes[3].Speed = 5;
    auto state = fields.State();
    std::string frame = BuildAxisStatusFrame(0, state);
    // Offset 23 is axis 2's speed (3 + 2 × 10), and 33 is axis 3's.
    EXPECT_EQ(Int32At(frame, 23), 0);
    EXPECT_EQ(fields.Axes[2].Speed, 0);

    // Only with RunningSpeeds does a zero speed become 10000, written back into the record as well
    // as into the frame; axis 3's nonzero 5 passes unchanged.
    fields.RunningSpeeds = true;
    frame = BuildAxisStatusFrame(0, state);
    EXPECT_EQ(Int32At(frame, 23), 10000);
    EXPECT_EQ(fields.Axes[2].Speed, 10000);
    EXPECT_EQ(Int32At(frame, 33), 5);
}

class AxisStatusReplyTest : public ::testing::Test {
protected:
    void SetUp() override {
        const int32_t dirs[4] = {1, -1, 1, 0};
        for (int n = 0; n < 4; ++n) {
            fields.Axes[n].Axis_Dir = dirs[n];
            fields.Axes[n].OffsetSteps = 100 * (n + 1);
            fields.Axes[n].Position = 11;
            fields.Axes[n].MachinePosition = 22;
            fields.Axes[n].AxisStatus = 33;
        }
        fields.InputA = fields.InputB = fields.InputC = 44;
    }
    // These are the values SetUp stores, and no accepted answer here would reproduce them, so any
    // partial store shows.
    void ExpectUnchanged() {
        for (auto& axis : fields.Axes) {
            EXPECT_EQ(axis.Position, 11);
            EXPECT_EQ(axis.MachinePosition, 22);
            EXPECT_EQ(axis.AxisStatus, 33);
        }
        EXPECT_EQ(fields.InputA, 44);
        EXPECT_EQ(fields.InputB, 44);
        EXPECT_EQ(fields.InputC, 44);
    }
    ExchangeFields fields;
    // Status bytes 0x84 and 0xFF have the high bit set, so they check that the status is stored as
    // the full byte value.
    const AxisAnswer axes[4] = {
        {1000, 1010, 0x01}, {2000, 2020, 0x84}, {-3000, -3030, 0xFF}, {4000, 4040, 0x20}};
    const std::string good = StatusAnswer(axes, 0x80, 0x01, 0xFF);
};

TEST_F(AxisStatusReplyTest, GoodAnswerStoresEveryAxisAndTheInputs) {
    for (const std::string& reply : {good, good + "\x01\x02"}) {
        // SetUp is rerun so that the second reply, with two trailing bytes that must be ignored,
        // is judged on freshly reset fields.
        SetUp();
        auto state = fields.State();
        ASSERT_TRUE(ApplyAxisStatusReply(reply, state)) << reply.size();
        // MachinePosition is the reported value times Axis_Dir, and Position is the reported
        // position times Axis_Dir minus OffsetSteps: for axis 1, -1 × 2020 - 200.
        EXPECT_EQ(fields.Axes[0].MachinePosition, 1000);
        EXPECT_EQ(fields.Axes[0].Position, 1010 - 100);
        EXPECT_EQ(fields.Axes[0].AxisStatus, 0x01);
        EXPECT_EQ(fields.Axes[1].MachinePosition, -2000);
        EXPECT_EQ(fields.Axes[1].Position, -2020 - 200);
        EXPECT_EQ(fields.Axes[1].AxisStatus, 0x84);
        EXPECT_EQ(fields.Axes[2].MachinePosition, -3000);
        EXPECT_EQ(fields.Axes[2].Position, -3030 - 300);
        EXPECT_EQ(fields.Axes[2].AxisStatus, 0xFF);
        // Absent axis: stored all the same, through its zero direction.
        EXPECT_EQ(fields.Axes[3].MachinePosition, 0);
        EXPECT_EQ(fields.Axes[3].Position, -400);
        EXPECT_EQ(fields.Axes[3].AxisStatus, 0x20);
        EXPECT_EQ(fields.InputA, 0x80);  // unsigned: no sign extension
        EXPECT_EQ(fields.InputB, 0x01);
        EXPECT_EQ(fields.InputC, 255);
    }
}

TEST_F(AxisStatusReplyTest, FailedAnswersStoreNothing) {
    // Adding 1 to byte 0 makes the checksum disagree with the bytes it covers.
    std::string wrongSum = good;
    wrongSum[0] = static_cast<char>(wrongSum[0] + 1);
    std::string corruptedInput = good;
    // Flipping one bit of byte 44 shows that this byte is covered by the checksum, and the 44-byte
    // case shows that an answer ending before it is too short.
    corruptedInput[44] = static_cast<char>(corruptedInput[44] ^ 0x10);
    const std::vector<std::pair<const char*, std::string>> cases{
        {"empty", ""},
        {"44 bytes", good.substr(0, 44)},
        {"wrong checksum", wrongSum},
        {"corrupted input byte", corruptedInput},
    };
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        // The fields are not reset between cases, so ExpectUnchanged also shows that no earlier
        // refused answer stored anything.
        auto state = fields.State();
        EXPECT_FALSE(ApplyAxisStatusReply(reply, state));
        ExpectUnchanged();
    }
}

TEST_F(AxisStatusReplyTest, PositionArithmeticWrapsAt32Bits) {
    const AxisAnswer extreme[4] = {
        {INT32_MIN, INT32_MIN, 0}, {INT32_MIN, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    // With direction -1, axis 0 negates INT32_MIN, which has no positive counterpart in 32 bits
    // and wraps back to INT32_MIN.
    fields.Axes[0].Axis_Dir = -1;
    fields.Axes[0].OffsetSteps = 0;
    fields.Axes[1].Axis_Dir = 1;
    fields.Axes[1].OffsetSteps = 1;  // 0 - 1 stays -1
    auto state = fields.State();
    ASSERT_TRUE(ApplyAxisStatusReply(StatusAnswer(extreme, 0, 0, 0), state));
    EXPECT_EQ(fields.Axes[0].MachinePosition, INT32_MIN);  // -(-2^31) wraps
    EXPECT_EQ(fields.Axes[0].Position, INT32_MIN);
    EXPECT_EQ(fields.Axes[1].MachinePosition, INT32_MIN);
    EXPECT_EQ(fields.Axes[1].Position, -1);
}

}  // namespace
