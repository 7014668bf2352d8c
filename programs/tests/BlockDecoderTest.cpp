// The block decoder: program lines and the registers, modal state and
// machine state they leave. Blocks are decoded as the block search does
// ("Check to search" ticked), so nothing is executed and what a test sees is
// the decoder's work alone.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Errors.h"
#include "BlockDecoder.h"
#include "BlockQueue.h"
#include "InterpreterFixture.h"
#include "ModalStatePrint.h"
#include "NamedCases.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

// The interpreter at the work zero, decoding as the block search does.
class DecoderTest : public InterpreterFixture {
protected:
    void SetUp() override {
        InterpreterFixture::SetUp();
        SearchMode(true);
    }

    void SearchMode(bool on) { SetSearchMode(*mdi, on); }

    // The active block `active` and the next block `next` in the queue, decoded.
    void Decode(const std::string& active, const std::string& next = "") {
        mdi->editMDI.Lines().Clear();
        mdi->editMDI.Lines().Add(active);
        mdi->editMDI.Lines().Add(next);
        mdi->DecodeBlock();
    }

    // The error text a decode raises, "" when it raises none.
    std::string DecodeError(const std::string& active, const std::string& next = "") {
        try {
            Decode(active, next);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }

    std::string Axis(int n) const { return mdi->AxisWord(n)->Text(); }
};

// ---- reading word values ----

struct WordCase {
    const char* name;
    const char* line;
    int letterPos;
    const char* value;
};

class ReadWordValueTest : public DecoderTest, public ::testing::WithParamInterface<WordCase> {};

TEST_P(ReadWordValueTest, CollectsSignsDigitsPointsCommasAndSlashesOnly) {
    EXPECT_EQ(mdi->ReadWordValue(GetParam().line, GetParam().letterPos), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ReadWordValueTest,
    ::testing::Values(WordCase{"PlainNumber", "X10", 1, "10"},
                      WordCase{"DecimalsUpToTheNextLetter", "X10.000Y2", 1, "10.000"},
                      WordCase{"SpaceEndsTheValue", "X 10", 1, ""}, WordCase{"MinusSign", "X-1.5Y2", 1, "-1.5"},
                      WordCase{"PlusPointAndSlash", "X+.5/3(c)", 1, "+.5/3"}, WordCase{"Comma", "X10,5", 1, "10,5"},
                      WordCase{"LetterAtTheLineEnd", "G01X", 4, ""}, WordCase{"FromTheGivenPosition", "G1 X2", 1, "1"},
                      WordCase{"ExponentIsNoPart", "X1E3", 1, "1"},
                      WordCase{"EqualsSignEndsTheValue", "X12=3", 1, "12"}),
    CaseName{});

TEST_F(DecoderTest, AVariableReferenceNeedsAnIntegerNumber) {
    EXPECT_THROW(mdi->ReadWordValue("X#", 1), EConvertError);
    try {
        mdi->ReadWordValue("X#1.5", 1);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'1.5' is not a valid integer value");
    }
}

// ---- G codes ----

// The decoder's modal state, compared as a whole so that a code that changes
// more than it should is seen.
struct Modal {
    MotionMode motion = MotionMode::Rapid;
    Plane plane = Plane::XY;
    ToolLengthSign toolLengthSign = ToolLengthSign::Off;
    DistanceMode distance = DistanceMode::Absolute;
    bool exactStop = false, dwell = false;
    ReturnLevel returnLevel = ReturnLevel::Start;
    bool machineCoords = false;
    bool operator==(const Modal&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Modal& m) {
    return os << "G" << GNumberOf(m.motion) << " G" << GNumberOf(m.plane) << " G" << GNumberOf(m.toolLengthSign)
              << " G" << GNumberOf(m.distance) << " G61 " << m.exactStop << " G4 " << m.dwell << " G"
              << GNumberOf(m.returnLevel) << " G53 " << m.machineCoords;
}

struct GCase {
    const char* name;
    const char* before;  // decoded first, to leave a state the code changes
    const char* line;
    std::function<void(Modal&)> change;
};

class GCodeTest : public DecoderTest, public ::testing::WithParamInterface<GCase> {
protected:
    Modal Now() const {
        const ModalState& m = mdi->Modal;
        return {m.motion,    m.plane,          m.toolLengthSign, m.distance,
                m.exactStop, mdi->DwellActive, m.returnLevel,    mdi->MachineCoords};
    }
};

TEST_P(GCodeTest, ChangesOnlyItsOwnModalValue) {
    Decode(GetParam().before);
    mdi->MachineCoords = false;
    Modal expected = Now();
    GetParam().change(expected);
    Decode(GetParam().line);
    EXPECT_EQ(Now(), expected);
    EXPECT_EQ(mdi->Gcode.Text(), std::string(GetParam().line).substr(1));
}

const char* const kOther = "G1 G19 G91 G61 G99 G43";

INSTANTIATE_TEST_SUITE_P(
    Table, GCodeTest,
    ::testing::Values(
        GCase{"G0", kOther, "G0", [](Modal& m) { m.motion = MotionMode::Rapid; }},
        GCase{"G1", "", "G1", [](Modal& m) { m.motion = MotionMode::Feed; }},
        GCase{"G2", "", "G2", [](Modal& m) { m.motion = MotionMode::ClockwiseArc; }},
        GCase{"G3", "", "G3", [](Modal& m) { m.motion = MotionMode::CounterClockwiseArc; }},
        GCase{"G4", "G2", "G4", [](Modal& m) { m.dwell = true; }},
        GCase{"G10", "", "G10", [](Modal& m) { m.motion = MotionMode::Probe; }},
        GCase{"G17", kOther, "G17", [](Modal& m) { m.plane = Plane::XY; }},
        GCase{"G18", "", "G18", [](Modal& m) { m.plane = Plane::XZ; }},
        GCase{"G19", "", "G19", [](Modal& m) { m.plane = Plane::YZ; }},
        GCase{"G28", "", "G28", [](Modal& m) { m.motion = MotionMode::ReturnHome; }},
        GCase{"G40", kOther, "G40", [](Modal&) {}},
        GCase{"G41", kOther, "G41", [](Modal&) {}}, GCase{"G42", kOther, "G42", [](Modal&) {}},
        GCase{"G43", "", "G43", [](Modal& m) { m.toolLengthSign = ToolLengthSign::Plus; }},
        GCase{"G44", "", "G44", [](Modal& m) { m.toolLengthSign = ToolLengthSign::Minus; }},
        GCase{"G49", kOther, "G49", [](Modal& m) { m.toolLengthSign = ToolLengthSign::Off; }},
        GCase{"G53", "", "G53", [](Modal& m) { m.machineCoords = true; }},
        GCase{"G61", "", "G61", [](Modal& m) { m.exactStop = true; }},
        GCase{"G64", kOther, "G64", [](Modal& m) { m.exactStop = false; }},
        GCase{"G80", kOther, "G80", [](Modal& m) { m.motion = MotionMode::Rapid; }},
        GCase{"G81", "", "G81", [](Modal& m) { m.motion = MotionMode::Drill; }},
        GCase{"G82", "", "G82", [](Modal& m) { m.motion = MotionMode::DrillDwell; }},
        GCase{"G83", "", "G83", [](Modal& m) { m.motion = MotionMode::Peck; }},
        GCase{"G84", "", "G84", [](Modal& m) { m.motion = MotionMode::Tap; }},
        GCase{"G85", "", "G85", [](Modal& m) { m.motion = MotionMode::Bore; }},
        GCase{"G86", "", "G86", [](Modal& m) { m.motion = MotionMode::DrillG86; }},
        GCase{"G87", "", "G87", [](Modal& m) { m.motion = MotionMode::DrillG87; }},
        GCase{"G88", "", "G88", [](Modal& m) { m.motion = MotionMode::BoreDwellStop; }},
        GCase{"G90", kOther, "G90", [](Modal& m) { m.distance = DistanceMode::Absolute; }},
        GCase{"G91", "", "G91", [](Modal& m) { m.distance = DistanceMode::Incremental; }},
        GCase{"G92", "", "G92", [](Modal& m) { m.motion = MotionMode::SetPosition; }},
        GCase{"G98", kOther, "G98", [](Modal& m) { m.returnLevel = ReturnLevel::Start; }},
        GCase{"G99", "", "G99", [](Modal& m) { m.returnLevel = ReturnLevel::R; }},
        GCase{"G183", "", "G183", [](Modal& m) { m.motion = MotionMode::PeckHere; }},
        GCase{"G192", "", "G192", [](Modal& m) { m.motion = MotionMode::DefineHome; }},
        GCase{"G00", "G1", "G00", [](Modal& m) { m.motion = MotionMode::Rapid; }},
        // Codes of other dialects that ask for what the console always does;
        // G21 on this millimetre console. Codes outside the table are
        // refused (errors below).
        GCase{"G21DoesNothing", kOther, "G21", [](Modal&) {}}, GCase{"G94DoesNothing", kOther, "G94", [](Modal&) {}},
        GCase{"G97DoesNothing", kOther, "G97", [](Modal&) {}}, GCase{"G15DoesNothing", kOther, "G15", [](Modal&) {}},
        GCase{"G50DoesNothing", kOther, "G50", [](Modal&) {}}, GCase{"G69DoesNothing", kOther, "G69", [](Modal&) {}}),
    CaseName{});

// A G or M value acts by its nearest integer, a half to the even
// neighbour (a fractional G is refused before it acts; M3.5 acts as M4).
TEST(RoundedCode, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(decoder::RoundedCode("1.5"), 2);
    EXPECT_EQ(decoder::RoundedCode("2.5"), 2);
    EXPECT_EQ(decoder::RoundedCode("3.5"), 4);
    EXPECT_EQ(decoder::RoundedCode("0.5"), 0);
    EXPECT_EQ(decoder::RoundedCode("-0.5"), 0);
}

TEST_F(DecoderTest, G98SetsTheDwellRegisterToZero) {
    Decode("G99 P300");
    EXPECT_EQ(mdi->Pcode.Text(), "300");
    Decode("G98");
    EXPECT_EQ(mdi->Pcode.Text(), "0");
    EXPECT_EQ(mdi->Modal.returnLevel, ReturnLevel::Start);
}

// ---- words and their registers ----

TEST_F(DecoderTest, EveryWordKeepsItsTextAsWritten) {
    Decode("N10 F200.0 M3 T2 D1 R5 Q0.50 P300 H2 I1 J-2 K3.25 X10.000 Y+2 Z-.5 A7");
    const std::vector<std::pair<TEdit*, const char*>> expected = {
        {&mdi->Ncode, "10"}, {&mdi->Fcode, "200.0"}, {&mdi->Mcode, "3"},     {&mdi->Tcode, "2"},
        {&mdi->Dcode, "1"},  {&mdi->Rcode, "5"},     {&mdi->Qcode, "0.50"},  {&mdi->Pcode, "300"},
        {&mdi->Hcode, "2"},  {&mdi->Icode, "1"},     {&mdi->Jcode, "-2"},    {&mdi->Kcode, "3.25"},
        {&mdi->Xaxis, "10.000"}, {&mdi->Yaxis, "+2"}, {&mdi->Zaxis, "-.5"}, {&mdi->Aaxis, "7"}};
    for (const auto& [edit, text] : expected) EXPECT_EQ(edit->Text(), text) << edit->Name();
}

TEST_F(DecoderTest, WordsTheBlockDoesNotHoldKeepTheirRegisters) {
    Decode("G1 X5 Y6 F300 S100");
    Decode("X7");
    EXPECT_EQ(Axis(0), "7");
    EXPECT_EQ(Axis(1), "6");
    EXPECT_EQ(mdi->Fcode.Text(), "300");
    EXPECT_EQ(mdi->Scode.Text(), "100");
    EXPECT_EQ(mdi->Modal.motion, MotionMode::Feed);
}

TEST_F(DecoderTest, MCodeRegisterIsMinusOneUnlessTheBlockHoldsOneAndTwoAreRefused) {
    Decode("G1 X1");
    EXPECT_EQ(mdi->Mcode.Text(), "-1");
    Decode("M8");
    EXPECT_EQ(mdi->Mcode.Text(), "8");
    EXPECT_EQ(DecodeError("M3 M8"), "the block holds 2 M words (\"M3\", \"M8\"); a block acts on one");
    EXPECT_EQ(mdi->Mcode.Text(), "-1");
}

TEST_F(DecoderTest, TheDecodeShowsItsLinesAndTheFedLineCount) {
    state.ProgramLine = 42;
    mdi->editMDI.Lines().Clear();
    mdi->editMDI.Lines().Add("G1 X1");
    mdi->DecodeBlock();
    EXPECT_EQ(mdi->ActiveLine.Text(), "G1 X1");
    EXPECT_EQ(mdi->NextLine.Text(), "");
    EXPECT_EQ(mdi->EditSize.Caption(), "42 lines");
}

struct LineCase {
    const char* name;
    const char* line;
    const char* x;
    const char* y;
};

void PrintTo(const LineCase& k, std::ostream* out) { *out << '"' << k.line << '"'; }

class LineScanTest : public DecoderTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineScanTest, LettersActInTheOrderOfTheLineOutsideComments) {
    mdi->Xaxis.SetText("1");
    mdi->Yaxis.SetText("1");
    Decode(GetParam().line);
    EXPECT_EQ(Axis(0), GetParam().x);
    EXPECT_EQ(Axis(1), GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineScanTest,
    ::testing::Values(
        LineCase{"CommentBetweenWords", "G1 X10 (X99) Y5", "10", "5"},
        LineCase{"CommentEndsAtTheFirstClosingBracket", "(a (b) X3) Y2", "3", "2"},  // the first ')' ends the comment
        LineCase{"TwoCommentsThenAWord", "(X7)(Y7)X4", "4", "1"}, LineCase{"UnclosedComment", "X2 (Y9", "2", "1"},
        LineCase{"LowerCaseTextIsNoAddress", "X3 drill and tap", "3", "1"},  // lower case words without values
        LineCase{"OELAreNoAddresses", "O100 E5 L2 X3", "3", "1"},  // nor O, E, L with their values
        LineCase{"IncrementalAfterAbsolute", "X10 G91 X5 Y2", "15", "3"},
        LineCase{"IncrementalWordsAddUp", "G91 X1.5 X2.25", "4.75", "1"},
        LineCase{"SemicolonEndsTheBlock", "X2 ; Y9", "2", "1"},
        LineCase{"SemicolonInACommentEndsNothing", "X2 (a;b) Y3", "2", "3"},
        LineCase{"SemicolonAfterAnAssignment", "X2 #1=3 ; (c) Y9", "2", "1"},
        LineCase{"SlashBeforeTheWord", "/X7", "7", "1"},
        // An assignment starts at the line's start or after a character
        // below 'A'; the words before it have acted, and those after it
        // until a ')' are passed over.
        LineCase{"AssignmentAtTheLineStart", "#1=5 X10", "1", "1"},
        LineCase{"AssignmentAfterADigit", "X5#1=3 Y2", "5", "1"},
        LineCase{"AssignmentAfterASpace", "X5 #1=3 (c) Y2", "5", "2"},
        LineCase{"HashAfterALetterStartsNothing", "Y2O#1=3 X2", "2", "2"}),  // after a letter '#' starts nothing
    CaseName{});

TEST_F(DecoderTest, BlockSkipSkipsToTheNextClosingBracketWhenTicked) {
    state.BlockSkip = true;
    Decode("Y3 /X7 ) Y4");
    EXPECT_EQ(Axis(0), "0");
    EXPECT_EQ(Axis(1), "4");
}

TEST_F(DecoderTest, RadiusWordMeansAnArcRadiusOnlyAfterG2OrG3) {
    Decode("G1");
    Decode("G2 X10 R5");
    EXPECT_TRUE(mdi->ArcByRadius);
    Decode("G1");
    Decode("R5 G2 X10");
    EXPECT_FALSE(mdi->ArcByRadius);
    EXPECT_EQ(mdi->Rcode.Text(), "5");
    Decode("X20");  // per block
    EXPECT_FALSE(mdi->ArcByRadius);
}

TEST_F(DecoderTest, BlocksThatNameNoAxisAreMarked) {
    for (const char* line : {"", "  ", "M3", "S100 F20", "(X10)", "G2"}) {
        Decode(line);
        EXPECT_FALSE(mdi->BlockNamesAxis) << line;
    }
    for (const char* line : {"X1", "G1 A2", "G91 Z1"}) {
        Decode(line);
        EXPECT_TRUE(mdi->BlockNamesAxis) << line;
    }
}

// ---- errors: a refused block acts on nothing; one failing word stops the rest ----

struct ErrorCase {
    const char* name;
    const char* line;
    const char* message;
    const char* x;  // Xaxis afterwards (it starts at "1")
    MotionMode motion;
};

class DecodeErrorTest : public DecoderTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(DecodeErrorTest, StopsAtTheFailingWord) {
    mdi->Xaxis.SetText("1");
    EXPECT_EQ(DecodeError(GetParam().line), GetParam().message);
    EXPECT_EQ(Axis(0), GetParam().x);
    EXPECT_EQ(mdi->Modal.motion, GetParam().motion);
    EXPECT_EQ(Axis(1), "0");  // every case has its Y word after the failing one
}

INSTANTIATE_TEST_SUITE_P(
    Errors, DecodeErrorTest,
    ::testing::Values(
        // Refused whole by the block check: no word of the block acts.
        ErrorCase{"GWithoutValue", "G1 X7 G Y5", "the G word has no value", "1", MotionMode::Rapid},
        ErrorCase{"GWithTwoPoints", "G1 X7 G1.2.3 Y5", "the G word \"G1.2.3\" is not a number", "1", MotionMode::Rapid},
        ErrorCase{"XWithoutValue", "G2 G91 X Y5", "the X word has no value", "1", MotionMode::Rapid},
        ErrorCase{"SpaceAfterX", "G91 X 10 Y5", "the X word has no value", "1", MotionMode::Rapid},
        ErrorCase{"SpaceAfterXInAbsolute", "G1 X 10 Y5", "the X word has no value", "1", MotionMode::Rapid},
        ErrorCase{"CommaInX", "G91 X10,5 Y5", "the X word \"X10,5\" is not a number", "1", MotionMode::Rapid},
        ErrorCase{"FractionalVariableNumber", "G1 X#1.5 Y5", "the X word \"X#1.5\" names no variable by its number",
                  "1", MotionMode::Rapid},
        ErrorCase{"LetterAsG53Value", "G53 Xa Y5", "the X word has no value", "1", MotionMode::Rapid},
        ErrorCase{"LowerCaseWords", "g1 x10 Y5", "the word \"g1\" is written in lower case; address letters are capitals",
                  "1", MotionMode::Rapid},
        ErrorCase{"CodeOfAnotherDialect", "G1 X7 G73 Y5", "G73 is not part of this console's dialect", "1",
                  MotionMode::Rapid},
        ErrorCase{"NegativeCode", "G1 X7 G-1 Y5", "G-1 is not part of this console's dialect", "1", MotionMode::Rapid},
        ErrorCase{"CodeAbove192", "G1 X7 G193 Y5", "G193 is not part of this console's dialect", "1",
                  MotionMode::Rapid},
        ErrorCase{"UnlistedCode", "G1 X7 G5 Y5", "G5 is not part of this console's dialect", "1", MotionMode::Rapid},
        // The line feeder stops a run at a fractional G; the decoder refuses
        // it too, where it would round it to a code of the table.
        ErrorCase{"FractionalCode", "G1 X7 G1.5 Y5", "the G word \"G1.5\" is not a whole number", "1",
                  MotionMode::Rapid},
        ErrorCase{"HalfOfTheRapidCode", "G1 X7 G0.5 Y5", "the G word \"G0.5\" is not a whole number", "1",
                  MotionMode::Rapid},
        ErrorCase{"InchOnThisMillimetreConsole", "G20 G1 X7 Y5",
                  "G20 asks for inches, but this console works in millimetres (the X axis's Convert)", "1",
                  MotionMode::Rapid},
        ErrorCase{"AxisThisMachineHasNot", "G1 X7 B90 Y5", "the word \"B90\" names an axis this machine does not have",
                  "1", MotionMode::Rapid},
        ErrorCase{"ExponentInX", "G1 X1e400 Y5",
                  "the X word \"X1e400\" is written with an exponent; numbers are written out in full", "1",
                  MotionMode::Rapid},
        ErrorCase{"TwoMWords", "G1 X7 M3 M8 Y5", "the block holds 2 M words (\"M3\", \"M8\"); a block acts on one", "1",
                  MotionMode::Rapid},
        // Failing as the word acts: the words before it have acted.
        ErrorCase{
            "FractionalSpindleSpeed", "G1 S1000.5 Y5", "'1000.5' is not a valid integer value", "1", MotionMode::Feed},
        // Refusals of values that would drive the machine wrong: the register keeps its old text.
        ErrorCase{"XBeyondTheAxisRange", "G1 X9999999 Y5", "X9999999 is beyond the axis range", "1", MotionMode::Feed},
        ErrorCase{
            "NegativeXBeyondTheAxisRange", "G1 X-2147483.649 Y5", "X-2147483.649 is beyond the axis range",
            "1", MotionMode::Feed},
        ErrorCase{
            "IncrementalXBeyondTheAxisRange", "G91 X2147482.648 Y5", "X2147483.648 is beyond the axis range",
            "1", MotionMode::Rapid},
        ErrorCase{"NegativeFeed", "G1 F-100 Y5", "F-100 is a negative feed", "1", MotionMode::Feed}),
    CaseName{});

// A word of 10 MiB digits, active or read ahead: a short reason, and no
// register takes any of it.
TEST_F(DecoderTest, AHugeWordGivesAShortReasonAndActsOnNothing) {
    const std::string digits(10u << 20, '7');
    mdi->Xaxis.SetText("1");
    const std::string error = DecodeError("G1 X5 Y" + digits);
    EXPECT_EQ(error, "the Y word \"Y7777777777777777777...\" is not a number");
    EXPECT_EQ(Axis(0), "1");
    mdi->Xnext.SetText("9");
    EXPECT_EQ(DecodeError("G1 X5", "G0 X" + digits), "");
    EXPECT_EQ(mdi->Xnext.Text(), "5");
    EXPECT_EQ(DecodeError("G1 X" + digits.substr(0, 30)), "X7777777777777777777... is beyond the axis range");
}

TEST_F(DecoderTest, TheLargestTargetThatFitsIsAccepted) {
    EXPECT_EQ(DecodeError("X2147483.647 Y-2147483.648"), "");
    EXPECT_EQ(Axis(0), "2147483.647");
}

TEST_F(DecoderTest, ANegativeFeedKeepsTheFeedBefore) {
    Decode("F250");
    EXPECT_NE(DecodeError("F-0.1"), "");
    EXPECT_EQ(mdi->Fcode.Text(), "250");
    Decode("F-0");  // not below zero
    EXPECT_EQ(mdi->Fcode.Text(), "-0");
}

// ---- the S word ----

struct SpindleCase {
    const char* name;
    const char* line;
    const char* scode;
    double speed;
    int byte;
};

class SpindleWordTest : public DecoderTest, public ::testing::WithParamInterface<SpindleCase> {};

TEST_P(SpindleWordTest, SetsTheSpeedAndItsByteWithoutStartingTheSpindle) {
    Decode(GetParam().line);
    EXPECT_EQ(mdi->Scode.Text(), GetParam().scode);
    EXPECT_EQ(state.SpindleSpeedText, GetParam().scode);
    EXPECT_EQ(state.SpindleSpeed, GetParam().speed);
    EXPECT_EQ(state.SpindleSpeedByte, GetParam().byte);
    EXPECT_TRUE(state.SendSpindleSpeed);
    EXPECT_FALSE(state.SpindleOn);
    EXPECT_FALSE(machine.Traced("spindle forward"));
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, SpindleWordTest,
    ::testing::Values(SpindleCase{"FullSpeed", "S24000", "24000", 24000, 255},
                      SpindleCase{"AboveTheMaximumIsClamped", "S99999", "24000", 24000, 255},
                      SpindleCase{"HalfSpeedRoundsToEven", "S12000", "12000", 12000, 128},  // 127.5 to even
                      SpindleCase{"QuarterSpeed", "S6000", "6000", 6000, 64},               // 63.75
                      SpindleCase{"PlusSignKeepsItsText", "S+500", "+500", 500, 5},         // 5.3125
                      SpindleCase{"Zero", "S0", "0", 0, 0},
                      SpindleCase{"NegativeIsZero", "S-500", "0", 0, 0}),  // not a full-speed byte
    CaseName{});

TEST_F(DecoderTest, SpindleWordWithoutAMaximumSpeedRaisesTheFloatingPointError) {
    state.Params.GeneralParams.Max_Spindle_Speed = 0;
    EXPECT_EQ(DecodeError("S100"), "Invalid floating point operation");
}

// ---- axis words and the modal motion ----

TEST_F(DecoderTest, IncrementalWordsAddToTheRegisterAndWriteGeneralFormat) {
    mdi->Xaxis.SetText("10.000");
    Decode("G91 X0.1 Y-0.25");
    EXPECT_EQ(Axis(0), "10.1");
    EXPECT_EQ(Axis(1), "-0.25");
}

TEST_F(DecoderTest, G28NamesTheAxesToReturnAndTheFlagsStay) {
    Decode("G28 X0 Z0");
    EXPECT_EQ(mdi->Modal.motion, MotionMode::ReturnHome);
    EXPECT_TRUE(mdi->Modal.returnAxis[0]);
    EXPECT_FALSE(mdi->Modal.returnAxis[1]);
    EXPECT_TRUE(mdi->Modal.returnAxis[2]);
    Decode("G0 Y1");
    EXPECT_FALSE(mdi->Modal.returnAxis[1]);
    EXPECT_TRUE(mdi->Modal.returnAxis[0]);
}

TEST_F(DecoderTest, G192MarksTheNamedAxesForTheHomeDefinitionAndIsModal) {
    Decode("G192 Y5");
    EXPECT_TRUE(state.Axes[1].HomeDefinitionPending);
    EXPECT_FALSE(state.Axes[0].HomeDefinitionPending);
    Decode("A0");
    EXPECT_TRUE(state.Axes[3].HomeDefinitionPending);
    EXPECT_FALSE(machine.Traced("define home Y"));  // defined when the block is executed
}

// Inside a run, setting a position stores the offsets without the Reset that
// ends a store outside one.
TEST_F(DecoderTest, G92StaysTheMotionModeForLaterBlocks) {
    Decode("G92 X0");
    Decode("X10");
    EXPECT_EQ(mdi->Modal.motion, MotionMode::SetPosition);
    Decode("G1 X10");
    EXPECT_EQ(mdi->Modal.motion, MotionMode::Feed);
}

struct MachineCase {
    const char* name;
    const char* line;
    int axis;
    int32_t offsetSteps;
    double convert;
    const char* before;
    const char* after;
};

class MachineCoordsTest : public DecoderTest, public ::testing::WithParamInterface<MachineCase> {};

TEST_P(MachineCoordsTest, G53TurnsTheWordIntoAWorkCoordinateTo4Decimals) {
    const MachineCase& p = GetParam();
    state.Axes[p.axis].OffsetSteps = p.offsetSteps;
    state.Params.Axis[p.axis].Convert = p.convert;
    mdi->AxisWord(p.axis)->SetText(p.before);
    Decode(p.line);
    EXPECT_EQ(Axis(p.axis), p.after);
    Decode("X1");  // for this block only
    EXPECT_FALSE(mdi->MachineCoords);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MachineCoordsTest,
    ::testing::Values(MachineCase{"ZUnderG90", "G90 G53 Z0", 2, 5000, 1, "3", "-5"},
                      MachineCase{"XRoundsTo4Decimals", "G53 X12.34567", 0, 5000, 1, "0", "7.3457"},
                      MachineCase{"XJustBelowTheHalf", "G53 X12.34565", 0, 0, 1, "0", "12.3456"},  // ...65 lies below the half
                      MachineCase{"ZInInches", "G53 Z2", 2, 25400, 25.4, "0", "1"},
                      MachineCase{"YAfterAnXWord", "X4 G53 Y1", 1, -1500, 1, "0", "2.5"},
                      // G53 under G91 reads no value: the register is taken as the machine coordinate.
                      MachineCase{"XUnderG91TakesTheRegister", "G91 G53 X3", 0, 5000, 1, "10", "5"}),
    CaseName{});

struct PlaneCase {
    const char* name;
    Plane plane;
    int axis;
};

class G80Test : public DecoderTest, public ::testing::WithParamInterface<PlaneCase> {};

TEST_P(G80Test, TheDrillingAxisStaysWhereItStandsTo4Decimals) {
    const int axis = GetParam().axis;
    state.Params.Axis[axis].N_Pulses_unit = 1440;
    state.Axes[axis].Position = 1000;  // 0.69444.. mm
    mdi->Modal.plane = GetParam().plane;
    Decode("G81 X5 Y5 Z5");
    Decode("G80");
    EXPECT_EQ(mdi->Modal.motion, MotionMode::Rapid);
    EXPECT_EQ(Axis(axis), "0.6944");
    EXPECT_EQ(mdi->AxisNext(axis)->Text(), "0.6944");
    for (int n = 0; n < 3; ++n) {
        if (n != axis) {
            EXPECT_EQ(Axis(n), "5") << n;
        }
    }
    Decode("G80 X1 Y1 Z1");  // later words of the block name it again
    EXPECT_EQ(Axis(axis), "1");
}

INSTANTIATE_TEST_SUITE_P(Planes, G80Test,
                         ::testing::Values(PlaneCase{"XYPlaneDrillsZ", Plane::XY, 2},
                                           PlaneCase{"XZPlaneDrillsY", Plane::XZ, 1},
                                           PlaneCase{"YZPlaneDrillsX", Plane::YZ, 0}),
                         CaseName{});

// ---- decoding outside the search: the block is executed ----

TEST_F(DecoderTest, ADecodedBlockIsExecutedAndAFailingOneMovesNothing) {
    SearchMode(false);
    Decode("G0 X1.5");
    EXPECT_EQ(state.Axes[0].Target, 1500);
    EXPECT_NE(DecodeError("G0 X2 G Y3"), "");
    EXPECT_EQ(state.Axes[0].Target, 1500);
    EXPECT_EQ(state.Axes[1].Target, 0);
}

TEST_F(DecoderTest, AResetRunningInsideTheBlockAbandonsItsRest) {
    SearchMode(false);
    // Setting a position stores the offsets, which may wait; a Reset that
    // runs meanwhile ends the block.
    machine.OnSetWorkPosition = [this] { machine.Reset(); };
    Decode("G92 X5 G0 Y7");
    EXPECT_EQ(mdi->Modal.motion, MotionMode::SetPosition);  // the G0 after the Reset was not decoded
    EXPECT_EQ(Axis(1), "0");
    EXPECT_EQ(state.Axes[1].Target, 0);
    EXPECT_FALSE(machine.Traced("targets X5000 Y7000 Z0 A0"));
}

// ---- reading ahead the next block ----

TEST_F(DecoderTest, NextLineFillsTheNextRegistersOnly) {
    Decode("G1 X1 F100", "N20 G2 F300 M8 T3 D2 S500 R4 Q1 P50 H1 I2 J3 K4 X5 Y6 Z7 A8");
    const std::vector<std::pair<TEdit*, const char*>> expected = {
        {&mdi->Nnext, "20"}, {&mdi->Gnext, "2"}, {&mdi->Fnext, "300"}, {&mdi->Mnext, "8"}, {&mdi->Tnext, "3"},
        {&mdi->Dnext, "2"},  {&mdi->Snext, "500"}, {&mdi->Rnext, "4"}, {&mdi->Qnext, "1"}, {&mdi->Pnext, "50"},
        {&mdi->Hnext, "1"},  {&mdi->Inext, "2"}, {&mdi->Jnext, "3"}, {&mdi->Knext, "4"}, {&mdi->Xnext, "5"},
        {&mdi->Ynext, "6"},  {&mdi->Znext, "7"}, {&mdi->Anext, "8"}};
    for (const auto& [edit, text] : expected) EXPECT_EQ(edit->Text(), text) << edit->Name();
    EXPECT_EQ(mdi->Modal.motion, MotionMode::Feed);
    EXPECT_EQ(mdi->Fcode.Text(), "100");
    EXPECT_EQ(state.SpindleSpeed, 0);
    EXPECT_FALSE(state.SendSpindleSpeed);
}

struct NextCase {
    const char* name;
    const char* active;
    const char* next;
    const char* xnext;
};

class NextLineTest : public DecoderTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextLineTest, AxisWordsStartWhereTheActiveBlockEnds) {
    mdi->Xnext.SetText("9");
    Decode(GetParam().active, GetParam().next);
    EXPECT_EQ(mdi->Xnext.Text(), GetParam().xnext);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NextLineTest,
    ::testing::Values(
        NextCase{"AbsoluteWord", "X3", "X10.0", "10.0"},
        NextCase{
            "IncrementalAddsToTheActiveRegister", "X3", "X10 G91 X5", "8"},  // added to the active register, not to X10
        NextCase{"IncrementalAfterIncremental", "G91 X1", "X2", "3"}, NextCase{"G90Ahead", "G91 X1", "G90 X2", "2"},
        NextCase{"G53IsNotAppliedAhead", "X3", "G91 G53 X1", "4"},  // G53 is not applied ahead
        NextCase{"WorkSystemAndG92Ahead", "X3", "G55 G92 X1", "1"}, NextCase{"CommentAhead", "X3", "(X5) X4", "4"},
        NextCase{"NoAssignmentAhead", "X3", "#1=5 X4", "4"},  // no assignment ahead
        NextCase{"NoXWordKeepsTheRegister", "X3", "Y4", "9"}, NextCase{"EmptyNextLineKeepsTheRegister", "X3", "", "9"},
        NextCase{"SemicolonAhead", "X3", "X4 ; X5", "4"}, NextCase{"SemicolonInACommentAhead", "X3", "(a;b) X4", "4"},
        // A line that will be refused is not read ahead: it is refused with
        // its own reason when it becomes active.
        NextCase{"RefusedLineIsNotReadAhead", "X3", "G73 X4", "3"},
        NextCase{"ExponentIsNotReadAhead", "X3", "X4e2", "3"}),
    CaseName{});

TEST_F(DecoderTest, NextLineChangesNoModalState) {
    Decode("G1 G90", "G2 G91 G53 G18 G61 G92 X1");
    EXPECT_EQ(mdi->Modal.motion, MotionMode::Feed);
    EXPECT_EQ(mdi->Modal.distance, DistanceMode::Absolute);
    EXPECT_EQ(mdi->Modal.plane, Plane::XY);
    EXPECT_FALSE(mdi->Modal.exactStop);
    EXPECT_FALSE(mdi->MachineCoords);
}

// ---- comments ----

TEST(WordsOutsideComments, CommentsRunFromTheOpeningThroughTheNextClosingParenthesis) {
    struct Case {
        const char* line;
        const char* letters;
    } cases[] = {{"N1(MAIN)X", "N1X"}, {"(a (b) X1) Y2", " X1) Y2"}, {"A()(B)C", "AC"}, {"(open N5", ""}};
    for (const Case& k : cases) {
        std::string seen;
        ForEachWordOutsideComments(k.line, [&](char letter, int) { seen += letter; });
        EXPECT_EQ(seen, k.letters) << k.line;
    }
}

}  // namespace
