// Faults of a running program, mended, seen end to end: each program is
// loaded from its file, the machine connected, RUN pressed, and the frames
// the simulated controller took are compared with what must (and must not)
// be sent: a failing block (also one that reaches work not built yet) holds
// the axes and ends the run with one message, a bad block moves nothing, lines without an axis word move nothing, G192
// leaves the axis standing, a Reset during a dwell drops the rest of the
// block, and the S word is clamped to the spindle's range.
#include <gtest/gtest.h>

#include <QObject>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "NamedCases.h"
#include "ProgramMachine.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

constexpr uint8_t kCoolant = 0x04;
constexpr uint8_t kSpindleForward = 0x08;
constexpr char kSpindlePort = 14;
constexpr char kDefineHome = 2;

class ProgramFaults : public ProgramMachine {
protected:
    bool ChipFrameSent(const std::string& frame) {
        const std::vector<std::string> sent = ChipFrames();
        return std::find(sent.begin(), sent.end(), frame) != sent.end();
    }
};

struct BadBlock {
    const char* name;
    const char* block;
    const char* message;  // the reason, after the line it names
    const char* refused;  // the block shown active when the run ended
    int32_t standsAt;     // X in steps from then on: 0, 1000 or 2000
};

class BadBlockInARun : public ProgramFaults, public ::testing::WithParamInterface<BadBlock> {};

// The bad block comes third, between good ones: the axes are held where the
// last block that ran left them, the run ends, one message naming line 3 is
// shown in the error box and the status line, and the machine cycle goes on
// exchanging status without a second message. Nothing
// of the refused block, or of any block after it, reaches the controller. A
// line that fails as it is fed, eight lines ahead, ends the run before the
// first block has moved.
TEST_P(BadBlockInARun, HoldsTheAxesEndsTheRunWithOneMessageAndMovesNothing) {
    const BadBlock& bad = GetParam();
    TControl_Unit& c = StartConnected();
    Open(c, std::string("G00 X1\r\nG00 X2\r\n") + bad.block + "\r\nG00 X3\r\n");
    const size_t messagesBefore = dialogs.shown.size();
    ASSERT_TRUE(RunToTheEnd(c));
    EXPECT_EQ(VRunMDI->ActiveLine.Text(), bad.refused);
    EXPECT_TRUE(HoldSent());
    EXPECT_FALSE(c.Run.MoveActive());
    ASSERT_TRUE(MoreExchanges(20));
    ASSERT_EQ(dialogs.shown.size(), messagesBefore + 1);
    const std::string named = std::string("Line 3 \"") + bad.block + "\": " + bad.message;
    EXPECT_EQ(dialogs.shown.back().text, named);
    EXPECT_EQ(c.Edit1.Text(), named);
    EXPECT_FALSE(c.Run.ProgramRunning());
    std::vector<int32_t> targets = {0};
    for (int32_t x = 1000; x <= bad.standsAt; x += 1000) targets.push_back(x);
    EXPECT_EQ(DistinctTargets(0), targets);
    for (int n = 1; n < 4; ++n) EXPECT_EQ(DistinctTargets(n), (std::vector<int32_t>{0})) << n;
    EXPECT_EQ(model.Chip(0).Physical(), bad.standsAt);
    EXPECT_EQ(Exchanges().back().chipPosition[0], bad.standsAt);
}

// X1.2.3 is not read ahead as the end point of the block before it: that
// block runs, and the line is refused when it becomes active.
INSTANTIATE_TEST_SUITE_P(
    Blocks, BadBlockInARun,
    ::testing::Values(BadBlock{"ConversionError", "G01 X1.2.3 F600", "the X word \"X1.2.3\" is not a number",
                               "G01 X1.2.3 F600", 2000},
                      BadBlock{"TargetBeyond32Bits", "G00 X9999999", "X9999999 is beyond the axis range",
                               "G00 X9999999", 2000},
                      BadBlock{"NegativeFeed", "G01 X10 F-100", "F-100 is a negative feed", "G01 X10 F-100", 2000},
                      BadBlock{"ZeroFeed", "G01 X10 F0", "NO FEED programed in G01", "G01 X10 F0", 2000},
                      BadBlock{"ArcOfRadiusZero", "G03 X12 Y0 I0 J0 F300",
                               "Arc of radius 0: its centre is its start point", "G03 X12 Y0 I0 J0 F300", 2000},
                      BadBlock{"ArcOfNoSweep", "G02 X2.01 Y0 I-1 J0 F300",
                               "Arc of sweep 0: its end point lies at its start angle", "G02 X2.01 Y0 I-1 J0 F300",
                               2000},
                      // From X2: radius 3 at the start, 7 at the end.
                      BadBlock{"ArcEndOffItsCircle", "G02 X12 Y0 I3 J0 F300",
                               "Arc end off its circle: radius 3 mm at the start, 7 mm at the end; centre from I3 J0",
                               "G02 X12 Y0 I3 J0 F300", 2000},
                      // J stands at 0 from the Reset that started the run.
                      BadBlock{"ArcEndOffItsCircleWithACentreWordKept", "G02 X12 Y0 I3 F300",
                               "Arc end off its circle: radius 3 mm at the start, 7 mm at the end; centre from I3 J0 "
                               "(J0 kept from an earlier line: I, J and K stay in force until a line sets them)",
                               "G02 X12 Y0 I3 F300", 2000},
                      // A radius with no end point but the start gives no circle.
                      BadBlock{"RadiusWithoutAxisWord", "G02 R5 F300",
                               "R5 without an axis word: a radius gives no full circle", "G02 R5 F300", 2000},
                      BadBlock{"RadiusAndCentreWithoutAxisWord", "G03 I5 J0 R5 F300",
                               "R5 without an axis word: a radius gives no full circle", "G03 I5 J0 R5 F300", 2000},
                      BadBlock{"AssignmentWithABlankBeforeItsValue", "#1= 5", "'' is not a valid floating point value",
                               "#1= 5", 2000},
                      BadBlock{"VariableNumberNotAnIntegerInAFedLine", "G00 X#1.5", "'1.5' is not a valid integer value",
                               "", 0},
                      // Peck cycles that would never reach their depth.
                      BadBlock{"PeckCycleWithoutPeckDepth", "G83 X5 Y5 Z-2 R1 K0 Q1 F300",
                               "K0: a peck cycle needs a peck depth above 0", "G83 X5 Y5 Z-2 R1 K0 Q1 F300", 2000},
                      BadBlock{"PeckCycleHereWithoutRetractDepth", "G183 X5 Y5 Z-2 R1 K1 Q0 F300",
                               "Q0: a peck cycle needs a depth between retracts above 0",
                               "G183 X5 Y5 Z-2 R1 K1 Q0 F300", 2000},
                      // Compensated lines that cannot be offset, and one whose point does not convert.
                      BadBlock{"ArcUnderCompensation", "G41 G02 X5 Y0 R3 F300",
                               "G02/G03 with G41/G42: arcs are not compensated", "", 0},
                      BadBlock{"IncrementalUnderCompensation", "G91 G41 G01 X5 Y0 F300",
                               "G91 with G41/G42: X Y must be absolute", "", 0},
                      BadBlock{"CompensatedPointNotANumber", "G41 G01 X5 Y1.2.3 F300",
                               "'1.2.3' is not a valid floating point value", "", 0},
                      // The X position when the line runs cannot be offset eight lines ahead.
                      BadBlock{"CompensatedPointNotKnownAhead", "G41 G01 X#31 Y5 F300",
                               "X#31 with G41/G42: not known until the line runs", "", 0}),
    CaseName{});

// A line of 2000 characters is quoted by its first 80, in the error box
// and in the status line alike.
TEST_F(ProgramFaults, ALongLineIsQuotedByItsStart) {
    TControl_Unit& c = StartConnected();
    const std::string comment(2000, 'C');
    Open(c, "G00 X1\r\nG00 X9999999 (" + comment + ")\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    ASSERT_TRUE(MoreExchanges(10));
    const std::string named =
        "Line 2 \"G00 X9999999 (" + std::string(66, 'C') + "...\": X9999999 is beyond the axis range";
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, named);
    EXPECT_EQ(c.Edit1.Text(), named);
    EXPECT_EQ(DistinctTargets(0), (std::vector<int32_t>{0, 1000}));
}

// A comment line and an M line under G00, then a G01 of length 0, then the
// empty line read past the end: X never leaves 5 mm, yet the M line acts and
// the zero-length G01 still sets up its move (a standing axis gets 10000).
TEST_F(ProgramFaults, LinesWithoutAnAxisWordMoveNothingAndAZeroLengthFeedIsStillAMove) {
    TControl_Unit& c = StartConnected();
    Open(c, "G00 X5\r\n(ONLY A COMMENT)\r\nM8\r\nG01 X5 F600\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    ASSERT_TRUE(MoreExchanges(20));
    EXPECT_EQ(DistinctTargets(0), (std::vector<int32_t>{0, 5000}));
    for (int n = 1; n < 4; ++n) EXPECT_EQ(DistinctTargets(n), (std::vector<int32_t>{0})) << n;
    EXPECT_EQ(model.Chip(0).Physical(), 5000);
    const std::vector<Exchange> run = Exchanges();
    EXPECT_TRUE(std::any_of(run.begin(), run.end(), [](const Exchange& e) {
        return e.chipTarget[0] == 5000 && e.speed[0] != 10000;  // the rapid
    }));
    EXPECT_TRUE(std::any_of(run.begin(), run.end(), [](const Exchange& e) { return e.outputs & kCoolant; }));
    for (int n = 0; n < 4; ++n) EXPECT_EQ(run.back().speed[n], 10000) << n;
    EXPECT_TRUE(dialogs.shown.empty());
}

// G192 X0 at X 5 mm: the controller counts 0 there from now on, and the axis
// stays where it stands, in the frames and physically.
TEST_F(ProgramFaults, DefiningTheHomeLeavesTheAxisStandingAtItsNewPosition) {
    TControl_Unit& c = StartConnected();
    Open(c, "G00 X5\r\nG192 X0\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    ASSERT_TRUE(MoreExchanges(20));
    EXPECT_TRUE(ChipFrameSent(std::string{'e', 0, kDefineHome}));
    EXPECT_EQ(DistinctTargets(0), (std::vector<int32_t>{0, 5000, 0}));
    const Exchange last = Exchanges().back();
    EXPECT_EQ(last.chipTarget[0], 0);
    EXPECT_EQ(last.chipPosition[0], 0);
    EXPECT_EQ(model.Chip(0).Physical(), 5000);
    EXPECT_EQ(c.Axes[0].Position, 0);
    EXPECT_TRUE(dialogs.shown.empty());
}

// Reset pressed while the block's dwell waits: its M3 must not follow, nor
// the next block.
TEST_F(ProgramFaults, AResetDuringADwellDropsTheRestOfTheBlock) {
    TControl_Unit& c = StartConnected();
    Open(c, "G4 P3000 M3\r\nG00 X1\r\n");
    model.Log().Clear();
    c.Run_button.Click();
    ASSERT_TRUE(c.Run.ProgramRunning());
    // Looks every 10 ms from the event loop; the first look that finds the
    // dwell is inside its wait, and presses Reset there.
    QObject guard;
    bool pressed = false;
    uint64_t resetsBefore = 0;
    std::function<void()> look;
    look = [&] {
        if (!VRunMDI->DwellActive) {
            QTimer::singleShot(10, &guard, look);
            return;
        }
        pressed = true;
        resetsBefore = c.Run.ResetCount();
        c.Reset_button.Click();
    };
    QTimer::singleShot(10, &guard, look);
    ASSERT_TRUE(PumpUntil([&] { return pressed && !c.Run.ProgramRunning(); }, 20000));
    EXPECT_EQ(c.Run.ResetCount(), resetsBefore + 1);
    ASSERT_TRUE(MoreExchanges(20));
    EXPECT_FALSE(c.Run.ProgramRunning());
    EXPECT_FALSE(c.Outputs.SpindleOn());
    EXPECT_EQ(model.Outputs() & kSpindleForward, 0);
    const std::vector<Exchange> run = Exchanges();
    EXPECT_TRUE(std::none_of(run.begin(), run.end(), [](const Exchange& e) { return e.outputs & kSpindleForward; }));
    EXPECT_EQ(DistinctTargets(0), (std::vector<int32_t>{0}));
    EXPECT_TRUE(dialogs.shown.empty());
}

// S within, below and above 0..Max_Spindle_Speed: 12000 x 255 / 24000 is
// 127.5, rounded to 128; a negative S is 0, one above the maximum is 255.
TEST_F(ProgramFaults, TheSpindleWordIsClampedToZeroAndTheMaximumSpeed) {
    TControl_Unit& c = StartConnected("Max_Spindle_Speed=24000\r\n");
    Open(c, "S12000\r\nS-100\r\nS30000\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    std::vector<int> bytes;
    for (const std::string& f : ChipFrames())
        if (f.size() == 3 && f[0] == 'e' && f[1] == kSpindlePort) bytes.push_back(static_cast<uint8_t>(f[2]));
    EXPECT_EQ(bytes, (std::vector<int>{128, 0, 255}));
    EXPECT_EQ(model.SpindleByte(), std::optional<uint8_t>(255));
    EXPECT_EQ(c.TSpindle.Text(), "24000");
    EXPECT_TRUE(dialogs.shown.empty());
}

// An offset whose steps, or whose sum with the block's word and the other
// offsets in force, leave the controller's 32-bit range would wrap the chip
// target and drive the axis the wrong way (3000000 mm at 1000 steps per mm
// came out as -1294967296). The parameter file refuses such an offset alone
// (its default is used, and the start-up warning says so); a sum is refused
// by the block that would need it: a block error, the axes held, nothing
// of it sent.
struct OffsetCase {
    const char* name;
    const char* general;  // the parameter file's lines
    const char* block;    // the block after G00 X1
    const char* warning;  // a line of the start-up warning, or ""
    const char* message;  // the block error, or ""
    int32_t standsAt;     // X's chip target in steps once the run has ended
};

class OffsetsAndTheAxisRange : public ProgramFaults, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(OffsetsAndTheAxisRange, NoFrameCarriesAWrappedTarget) {
    const OffsetCase& k = GetParam();
    TControl_Unit& c = StartConnected(k.general);
    const std::string warnings = dialogs.shown.empty() ? "" : dialogs.shown.front().text;
    if (*k.warning) EXPECT_NE(warnings.find(k.warning), std::string::npos) << warnings;
    else EXPECT_EQ(warnings, "");
    dialogs.shown.clear();
    Open(c, std::string("G00 X1\r\n") + k.block + "\r\nG00 X3\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    ASSERT_TRUE(MoreExchanges(20));
    if (*k.message) {
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, std::string("Line 2 \"") + k.block + "\": " + k.message);
        EXPECT_TRUE(HoldSent());
    } else {
        EXPECT_TRUE(dialogs.shown.empty());
    }
    const std::vector<Exchange> run = Exchanges();
    for (const Exchange& e : run) {
        ASSERT_GE(e.chipTarget[0], 0) << "a wrapped target went out";
        ASSERT_LE(e.chipTarget[0], std::max(k.standsAt, 3000)) << "a wrapped target went out";
    }
    EXPECT_EQ(run.back().chipTarget[0], k.standsAt);
    EXPECT_EQ(model.Chip(0).Physical(), k.standsAt);
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, OffsetsAndTheAxisRange,
    ::testing::Values(
        // The default G55X of 40 mm is used: G55 X0 is then machine X 40 mm.
        OffsetCase{"WorkOffsetInTheFileBeyondTheRange", "G55X=3000000\r\n", "G55 G00 X0",
                   "G55X in [Parameter]: '3000000' is beyond the axis range, 40 used", "", 43000},
        OffsetCase{"WordWithTheWorkOffsetBeyondTheRange", "G55X=2100000\r\n", "G55 G00 X100000", "",
                   "X100000 with the offsets in force is beyond the axis range", 1000},
        // The file refuses a work offset that leaves the range together
        // with the fixture offset; G54, in force from the start, cancels the
        // fixture offset out.
        OffsetCase{"WorkAndFixtureOffsetsTogetherBeyondTheRange",
                   "G54X=-2000000\r\nG55X=2000000\r\nCommX=2000000\r\n", "G54 G00 X0",
                   "G55X in [Parameter]: '2000000' with the fixture offset CommX 2000000 is beyond the axis range, "
                   "40 used",
                   "", 3000},
        OffsetCase{"NegativeWordWithANegativeWorkOffsetBeyondTheRange", "G56X=-2100000\r\n", "G56 G00 X-100000",
                   "", "X-100000 with the offsets in force is beyond the axis range", 1000}),
    CaseName{});

// The tool length of an H word is part of Z's offset: with it, the block's
// Z target would leave the range, so the block moves nothing and Z's offset
// stays as it was. (G54 is in force from the start; Z stands at machine 0.)
TEST_F(ProgramFaults, ToolLengthThatTakesZBeyondTheRangeRefusesTheBlock) {
    TControl_Unit& c = StartConnected("G54Z=2100000\r\nlong1=100000\r\n");
    const int32_t zOffsetBefore = 2100000000;
    ASSERT_EQ(c.Axes[2].OffsetSteps, zOffsetBefore);
    Open(c, "G00 X1\r\nG43 H1 G00 Z0\r\nG00 X3\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    ASSERT_TRUE(MoreExchanges(20));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              "Line 2 \"G43 H1 G00 Z0\": Z0 with the offsets in force is beyond the axis range");
    EXPECT_EQ(c.Axes[2].OffsetSteps, zOffsetBefore);
    EXPECT_EQ(c.Tool.LengthOffset(), 0);
    EXPECT_EQ(DistinctTargets(2), (std::vector<int32_t>{0}));
    EXPECT_EQ(DistinctTargets(0), (std::vector<int32_t>{0, 1000}));
}

// A rapid speed of 0 or below, or an acceleration that is no number, in
// the parameter file: the start-up warning lists them, their defaults are
// used, and the chips and the rapid's frames carry those.
TEST_F(ProgramFaults, MotionValuesThatCannotWorkAreReadAsTheirDefaults) {
    TControl_Unit& c = StartConnected("Max_G00_Vel=-8000\r\nAcceleration=abc\r\n");
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.front().text,
              "Values in Tavrel_Parameters.ini that could not be read:\r\n"
              "Acceleration in [Parameter]: 'abc' is not a number, 10000 used\r\n"
              "Max_G00_Vel in [Parameter]: '-8000' must be above 0, 8000 used");
    for (int n = 0; n < 4; ++n) EXPECT_EQ(model.Chip(n).Acceleration(), 10000) << n;
    dialogs.shown.clear();
    Open(c, "G00 X5\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    const std::vector<Exchange> run = Exchanges();
    // round(0.3 x 1000 steps per mm x 100 % x 8000 / 100)
    EXPECT_TRUE(std::any_of(run.begin(), run.end(),
                            [](const Exchange& e) { return e.chipTarget[0] == 5000 && e.speed[0] == 2400000; }));
    EXPECT_TRUE(std::none_of(run.begin(), run.end(), [](const Exchange& e) { return e.speed[0] < 0; }));
}

}  // namespace
