// Storing the offsets window: sums normalised and taken into the model in
// millimetres, the parameter file written (read back and compared), the
// ticked system applied, the console's Reset outside a run, the focus, and
// every bad edit stopping the store with its message and nothing changed.
#include "NamedCases.h"
#include "OffsetsFixture.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

constexpr int kX = 0, kY = 1, kZ = 2, kA = 3;

class StoreOffsetsTest : public OffsetsFixture {};

TEST_F(StoreOffsetsTest, TypedSumsAreStoredInMillimetresAndTheFileReadsBackAsTheModel) {
    TControl_Unit& c = StartConsole({}, "Convert=25.4\r\n");  // X in inches
    c.Run.Change(RunEvent::ProgramStarts);
    const uint64_t resets = c.Run.ResetCount();
    TOffsets& o = *Offsets;
    o.Length(3).SetText("12.5+3-0.25");
    o.Radius(1).SetText("0.5");
    o.Fixture(kX).SetText("1+1");
    o.WorkOffset(1, kY).SetText("-5+10");
    o.WorkOffset(4, kA).SetText("+2");
    o.Time(2).SetText("1.23456");
    o.StoreOffsets();

    EXPECT_EQ(o.Length(3).Text(), "15.25");
    EXPECT_EQ(o.Fixture(kX).Text(), "2");
    EXPECT_EQ(o.WorkOffset(1, kY).Text(), "5");
    EXPECT_EQ(o.Time(2).Text(), "1.2346");
    const Tgeneral& g = c.Params.GeneralParams;
    EXPECT_DOUBLE_EQ(g.ToolLength[3], 15.25);
    EXPECT_DOUBLE_EQ(g.ToolRadius[1], 12.7);          // inches times 25.4
    EXPECT_DOUBLE_EQ(g.OffsetTable[0][1], 50.8);      // fixture X
    EXPECT_DOUBLE_EQ(g.OffsetTable[2][2], 5);         // G55 Y
    EXPECT_DOUBLE_EQ(g.OffsetTable[5][4], 2);         // G58 A
    EXPECT_DOUBLE_EQ(g.ToolTime[2], 1.2346);
    EXPECT_EQ(ModelText(FileModel()), ModelText(c.Params));
    EXPECT_EQ(c.Run.ResetCount(), resets);  // inside a run
}

// The general format writes values below 1E-5 in exponent form; read by the
// letter rule "5E-6" would be 5 - 6 = -1 day.
TEST_F(StoreOffsetsTest, ValuesShownInExponentFormReadBackAsThemselves) {
    TControl_Unit& c = StartConsole();
    c.Run.Change(RunEvent::ProgramStarts);
    Tgeneral& g = c.Params.GeneralParams;
    g.ToolTime[1] = 5E-6;
    g.Variable[2] = 1.5E-7;
    g.OffsetTable[3][1] = -2E-6;
    g.ToolTime[3] = 0.00012;
    Vparameters->Variables_to_Offsets();
    ASSERT_EQ(Offsets->Time(1).Text(), "5E-6");
    ASSERT_EQ(Offsets->Var(2).Text(), "1.5E-7");
    Offsets->StoreOffsets();
    EXPECT_EQ(g.ToolTime[1], 0);
    EXPECT_EQ(g.Variable[2], 0);
    EXPECT_EQ(g.OffsetTable[3][1], 0);
    EXPECT_DOUBLE_EQ(g.ToolTime[3], 0.0001);  // every store keeps 4 decimals
}

struct BadEdit {
    const char* name;
    TEdit& (*edit)();
    const char* text;
    const char* message;
    int normalisedBefore;  // table edits in store order rewritten before it
};

class BadStoreEdit : public StoreOffsetsTest, public ::testing::WithParamInterface<BadEdit> {};

// Every other table edit holds a sum: those the store reached before the bad
// edit show their normalised text, the others keep theirs. The model, the
// file and the active offset stay as they were, no Reset runs, and the
// message is the conversion error of the bad term.
TEST_P(BadStoreEdit, StopsTheStoreWithItsMessageAndChangesNothing) {
    TControl_Unit& c = StartConsole();
    const uint64_t resets = c.Run.ResetCount();
    TOffsets& o = *Offsets;
    const std::vector<OffsetsEditBinding>& bindings = o.Bindings();
    for (int i = 0; i < TOffsets::kNormalisedEdits; ++i) bindings[static_cast<size_t>(i)].edit->SetText("1+1");
    GetParam().edit().SetText(GetParam().text);
    const std::string modelBefore = ModelText(c.Params);
    const std::string fileBefore = FileText();
    int32_t offsetsBefore[4];
    for (int n = 0; n < 4; ++n) offsetsBefore[n] = c.Axes[n].OffsetSteps;

    o.BitBtn1.Click();

    EXPECT_EQ(LastError(), GetParam().message);
    for (int i = 0; i < TOffsets::kNormalisedEdits; ++i) {
        const TEdit& edit = *bindings[static_cast<size_t>(i)].edit;
        if (&edit == &GetParam().edit()) continue;
        EXPECT_EQ(edit.Text(), i < GetParam().normalisedBefore ? "2" : "1+1") << edit.Name();
    }
    EXPECT_EQ(GetParam().edit().Text(), GetParam().text);
    EXPECT_EQ(ModelText(c.Params), modelBefore);
    EXPECT_EQ(FileText(), fileBefore);
    for (int n = 0; n < 4; ++n) EXPECT_EQ(c.Axes[n].OffsetSteps, offsetsBefore[n]);
    EXPECT_EQ(c.Run.ResetCount(), resets);
}

INSTANTIATE_TEST_SUITE_P(
    Store, BadStoreEdit,
    ::testing::Values(
        BadEdit{"SignAtTheEndOfARadius", []() -> TEdit& { return Offsets->Radius(2); }, "5+",
                "'' is not a valid floating point value", 16},
        BadEdit{"TwoDecimalMarksInATime", []() -> TEdit& { return Offsets->Time(4); }, "1.2.3",
                "'1.2.3' is not a valid floating point value", 48},
        BadEdit{"SlashInG57Z", []() -> TEdit& { return Offsets->WorkOffset(3, 2); }, "1/2",
                "'1/2' is not a valid floating point value", 78},
        BadEdit{"BlanksAroundASign", []() -> TEdit& { return Offsets->Fixture(0); }, "5 + 3",
                "'' is not a valid floating point value", 60},
        BadEdit{"EmptyProbeFeed", []() -> TEdit& { return Offsets->Feed; }, "",
                "'' is not a valid floating point value", TOffsets::kNormalisedEdits},
        BadEdit{"SumInADownDistance", []() -> TEdit& { return Offsets->ZDeep; }, "6+1",
                "'6+1' is not a valid floating point value", TOffsets::kNormalisedEdits}),
    CaseName{});

// Text that is no number would be stored as 0, or as part of what was
// typed ("1e308" as 1): it is refused with the field named.
INSTANTIATE_TEST_SUITE_P(
    NoNumber, BadStoreEdit,
    ::testing::Values(
        BadEdit{"LettersInAVariable", []() -> TEdit& { return Offsets->Var(1); }, "abc", "Var1 'abc' is not a number",
                30},
        BadEdit{"NaNInG54Z", []() -> TEdit& { return Offsets->WorkOffset(0, 2); }, "NaN", "G54Z 'NaN' is not a number",
                66},
        BadEdit{"EmptyG54Z", []() -> TEdit& { return Offsets->WorkOffset(0, 2); }, "", "G54Z '' is not a number", 66},
        BadEdit{"BlankToolLength", []() -> TEdit& { return Offsets->Length(5); }, "   ",
                "long5 '   ' is not a number", 4},
        BadEdit{"LowerCaseExponentInTheFixtureZ", []() -> TEdit& { return Offsets->Fixture(2); }, "1e308",
                "CommZ '1e308' is not a number", 62},
        BadEdit{"LeadingBlankInG55X", []() -> TEdit& { return Offsets->WorkOffset(1, 0); }, " 5",
                "G55X ' 5' is not a number", 68},
        BadEdit{"LetterAfterANumberInARadius", []() -> TEdit& { return Offsets->Radius(1); }, "3X",
                "rad1 '3X' is not a number", 15},
        BadEdit{"SumTooLargeForATime", []() -> TEdit& { return Offsets->Time(1); }, "1E308",
                "Time1 '1E308' is too large", 45}),
    CaseName{});

// A number with blanks after it, or in the exponent form the console writes
// itself, is the number.
TEST_F(StoreOffsetsTest, TrailingBlanksAndTheConsolesExponentFormAreNumbers) {
    TControl_Unit& c = StartConsole();
    c.Run.Change(RunEvent::ProgramStarts);
    Offsets->Var(3).SetText("7  ");
    Offsets->WorkOffset(1, 2).SetText("-2.5E1");
    Offsets->StoreOffsets();
    EXPECT_EQ(LastError(), "");
    EXPECT_EQ(c.Params.GeneralParams.Variable[3], 7);
    EXPECT_EQ(c.Params.GeneralParams.OffsetTable[2][3], -25);
}

// The ticked system is applied after the store, with the tool length in
// force on Z: an offset that fits alone but not with that length is refused
// before the model or the file takes it.
TEST_F(StoreOffsetsTest, AnOffsetBeyondTheRangeWithTheToolLengthInForceStoresNothing) {
    TControl_Unit& c = StartConsole();
    c.Run.Change(RunEvent::ProgramStarts);
    c.Tool.SetLengthOffset(1000);
    const std::string modelBefore = ModelText(c.Params);
    const std::string fileBefore = FileText();
    const int32_t zOffsetBefore = c.Axes[kZ].OffsetSteps;
    Offsets->Fixture(kZ).SetText("0");
    Offsets->WorkOffset(0, kZ).SetText("2147000");
    Offsets->BitBtn1.Click();
    EXPECT_EQ(LastError(), "G54: the Z offset is beyond the axis range");
    EXPECT_EQ(ModelText(c.Params), modelBefore);
    EXPECT_EQ(FileText(), fileBefore);
    EXPECT_EQ(c.Axes[kZ].OffsetSteps, zOffsetBefore);
}

// The file is written from the copy before the copy becomes the model: a
// file that cannot be written leaves the model and the active offset as
// they were, and says so.
TEST_F(StoreOffsetsTest, AFileThatCannotBeWrittenLeavesTheModelAsItWas) {
    TControl_Unit& c = StartConsole();
    c.Run.Change(RunEvent::ProgramStarts);
    c.Files.SetParameterFileName(dir.File("gone/Tavrel_Parameters.ini"));
    const std::string modelBefore = ModelText(c.Params);
    const int32_t xOffsetBefore = c.Axes[kX].OffsetSteps;
    Offsets->WorkOffset(0, kX).SetText("40+2");
    Offsets->BitBtn1.Click();
    EXPECT_EQ(LastError(), "Unable to write to " + c.Files.ParameterFileName() + ": No such file or directory");
    EXPECT_EQ(ModelText(c.Params), modelBefore);
    EXPECT_EQ(c.Axes[kX].OffsetSteps, xOffsetBefore);
    EXPECT_EQ(Offsets->WorkOffset(0, kX).Text(), "42");  // the typing is kept
}

TEST_F(StoreOffsetsTest, TheEditsAreNormalisedInTheirFixedOrder) {
    StartConsole();
    std::vector<std::string> order;
    for (const OffsetsEditBinding& b : Offsets->Bindings()) order.push_back(b.edit->Name());
    ASSERT_EQ(order.size(), 87u);
    EXPECT_EQ(order[0], "long1");
    EXPECT_EQ(order[15], "rad1");
    EXPECT_EQ(order[30], "Var1");
    EXPECT_EQ(order[45], "Time1");
    EXPECT_EQ(order[60], "CommX");
    EXPECT_EQ(order[64], "G54X");
    EXPECT_EQ(order[68], "G55X");
    EXPECT_EQ(order[83], "G58A");
    EXPECT_EQ(std::vector<std::string>(order.begin() + 84, order.end()),
              (std::vector<std::string>{"ZDeep", "LDist", "Feed"}));
}

TEST_F(StoreOffsetsTest, TheLowestTickedSystemIsAppliedAndNoneTickedAppliesNothing) {
    TControl_Unit& c = StartConsole();
    c.Run.Change(RunEvent::ProgramStarts);
    Offsets->CheckBox55.SetChecked(true);
    Offsets->CheckBox57.SetChecked(true);
    Offsets->CheckBox54.SetChecked(false);
    Offsets->WorkOffset(1, kX).SetText("12+0.5");  // G55 X
    Offsets->Fixture(kX).SetText("1");
    Offsets->StoreOffsets();
    for (int s = 0; s < 5; ++s) EXPECT_EQ(Offsets->WorkSystemBox(s)->Checked(), s == 1) << s;
    EXPECT_EQ(c.Axes[kX].OffsetSteps, 13500);

    Offsets->CheckBox55.SetChecked(false);
    Offsets->WorkOffset(1, kX).SetText("20");
    Offsets->StoreOffsets();
    EXPECT_DOUBLE_EQ(c.Params.GeneralParams.OffsetTable[2][1], 20);
    EXPECT_EQ(c.Axes[kX].OffsetSteps, 13500);  // stored, not applied
    for (int s = 0; s < 5; ++s) EXPECT_FALSE(Offsets->WorkSystemBox(s)->Checked()) << s;
}

TEST_F(StoreOffsetsTest, OkOutsideARunEndsWithTheResetAndTheFocusGoesToTheMainWindow) {
    TControl_Unit& c = StartConsole();
    const uint64_t resets = c.Run.ResetCount();
    Offsets->Length(2).SetText("3+4");
    Offsets->BitBtn1.Click();
    EXPECT_EQ(c.Run.ResetCount(), resets + 1);
    EXPECT_EQ(LastError(), "");
    EXPECT_DOUBLE_EQ(FileModel().GeneralParams.ToolLength[2], 7);
    EXPECT_EQ(Offsets->ActiveControl(), &Offsets->BitBtn1);
    EXPECT_EQ(c.ActiveControl(), &c);
}

// A store called while the window is hidden (tool measuring, M25, M98, G92)
// cannot give the focus; it completes all the same.
TEST_F(StoreOffsetsTest, AHiddenWindowStoresWithoutTakingTheFocus) {
    TControl_Unit& c = StartConsole();
    c.Run.Change(RunEvent::ProgramStarts);
    Offsets->Hide();
    Offsets->Var(3).SetText("2.5");
    Offsets->StoreOffsets();
    EXPECT_EQ(Offsets->ActiveControl(), nullptr);
    EXPECT_DOUBLE_EQ(FileModel().GeneralParams.Variable[3], 2.5);
}

// A second OK pressed while the first one's Reset waits stores in full; the
// first one then ends its Reset.
TEST_F(StoreOffsetsTest, ASecondOkInsideTheFirstOnesResetStoresToo) {
    TControl_Unit& c = StartConsole();
    const uint64_t resets = c.Run.ResetCount();
    Offsets->Length(1).SetText("5");
    DuringNextWait([] {
        Offsets->Length(1).SetText("7+0.5");
        Offsets->BitBtn1.Click();
    });
    Offsets->BitBtn1.Click();
    EXPECT_EQ(LastError(), "");
    EXPECT_EQ(Offsets->Length(1).Text(), "7.5");
    EXPECT_DOUBLE_EQ(c.Params.GeneralParams.ToolLength[1], 7.5);
    EXPECT_DOUBLE_EQ(FileModel().GeneralParams.ToolLength[1], 7.5);
    EXPECT_EQ(c.Run.ResetCount(), resets + 2);
}

TEST_F(StoreOffsetsTest, TheSystemButtonsSelectWithoutStoring) {
    TControl_Unit& c = StartConsole();
    c.Params.GeneralParams.OffsetTable[3][1] = 4;  // G56 X
    c.Params.GeneralParams.OffsetTable[0][1] = 1;  // fixture X
    Offsets->WorkOffset(2, kX).SetText("1+1");
    const std::string fileBefore = FileText();
    Offsets->G56Check.Click();
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(Offsets->WorkSystemBox(s)->Checked(), s == 2) << s;
        EXPECT_EQ(Offsets->WorkSystemBox(s)->Enabled(), s == 2) << s;
    }
    EXPECT_EQ(c.Axes[kX].OffsetSteps, 5000);
    EXPECT_EQ(Offsets->WorkOffset(2, kX).Text(), "1+1");
    EXPECT_EQ(FileText(), fileBefore);
    Offsets->G58Check.Click();
    EXPECT_TRUE(Offsets->CheckBox58.Checked());
    EXPECT_EQ(Offsets->G58Check.Caption(), "Tool Measure");
}

}  // namespace
