// Program entry and first activation of the console, without a port.
#include <functional>

#include "ConsoleFixture.h"
#include "NamedCases.h"
#include "ParameterFile.h"
#include "ParameterKeyTable.h"

namespace {

using StartUpTest = ConsoleFixture;

// Start with a complete parameter file should leave these results. The status texts are set, a
// port object exists but is not open, and the two-line sample.nc is loaded with its full path as
// the caption. The jog, feed, units and timer fields hold their defaults, and not a single dialog
// was shown.
TEST_F(StartUpTest, FirstActivationLoadsTheModelResetsAndAsksForConnect) {
    WriteParameters();
    TControl_Unit& c = Start();
    EXPECT_EQ(c.Edit1.Text(), "Press <Connect> to activate servos");
    EXPECT_EQ(c.Connect_Status.Caption(), "Disconnected");
    EXPECT_TRUE(c.Session.PortCreated());
    EXPECT_FALSE(c.PortOpen());  // ComPort 0 opens nothing ...
    EXPECT_EQ(c.ComStatus.Caption(), "ComStatus");  // ... and shows nothing
    EXPECT_TRUE(c.Service.Permitted());
    ASSERT_NE(c.Service.Service(), nullptr);
    // sample.nc is the program in the test directory that the missing-program test removes to
    // force its error. Here it must arrive as exactly two lines.
    EXPECT_EQ(c.Program_list.Lines().Count(), 2);
    EXPECT_EQ(c.Caption(), dir.File("sample.nc"));
    EXPECT_EQ(c.Views.PositionFormat(), "#.000");
    EXPECT_EQ(c.Tman_step.Text(), "1");
    EXPECT_EQ(c.Tman_vel.Text(), "2000");
    EXPECT_EQ(c.Tcutting_feed.Text(), "100");
    EXPECT_EQ(c.LabelUnits.Caption(), "Metric mm");
    EXPECT_EQ(c.Timer_Update.Interval(), 15);
    EXPECT_TRUE(c.Timer_key.Enabled());
    EXPECT_EQ(c.Laxis0.Caption(), "X");
    EXPECT_TRUE(c.Laxis3.Visible());
    // Every entry of Axes, present or not, starts with "*" as its work label and a visible plus
    // jog button.
    for (const TAxisState& axis : c.Axes) {
        EXPECT_EQ(axis.WorkLabel->Caption(), "*");
        EXPECT_TRUE(axis.JogPlusButton->Visible());
    }
    EXPECT_TRUE(c.BConnect.Visible());
    // Start-up also fills the MDI window's word edits: the F word with 0 and the M word with 999.
    EXPECT_EQ(VRunMDI->Fcode.Text(), "0");
    EXPECT_EQ(VRunMDI->Mcode.Text(), "999");
    EXPECT_TRUE(dialogs.shown.empty());
}

// Start performs the first activation. Calling Activate again must keep the very same service
// object and must not add a reset, so the start-up work runs only once.
TEST_F(StartUpTest, ASecondActivationRepeatsNothing) {
    WriteParameters();
    TControl_Unit& c = Start();
    // Kept only to compare pointer identity after the second activation.
    const TService* service = c.Service.Service();
    const uint64_t resets = c.Run.ResetCount();
    c.Activate();
    EXPECT_EQ(c.Service.Service(), service);
    EXPECT_EQ(c.Run.ResetCount(), resets);
}

// Without WriteParameters no parameter file exists. The single dialog is the layout's missing-file
// message, and the application is terminated. No port, service, update timer or reset follows.
TEST_F(StartUpTest, AMissingParameterFileEndsTheProgramWithoutPortOrCycle) {
    TControl_Unit& c = Start();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, CurrentParameterFileLayout().missingFileMessage);
    EXPECT_TRUE(Application().Terminated());
    EXPECT_FALSE(c.Session.PortCreated());
    EXPECT_EQ(c.Service.Service(), nullptr);
    EXPECT_FALSE(c.Timer_Update.Enabled());
    EXPECT_EQ(c.Run.ResetCount(), 0u);
    // Edit1 keeps "DISCONNECTED" because start-up never reaches the Connect prompt.
    EXPECT_EQ(c.Edit1.Text(), "DISCONNECTED");
}

TEST_F(StartUpTest, AnAbsentAxisKeepsItsButtonsButNotItsLetter) {
    // The first argument adds lines to [Parameter] and the second to [Axis_0], as the warning
    // texts below show. Here Axis_Dir=0 marks axis 0 as absent.
    WriteParameters({}, "Axis_Dir=0\r\n");
    TControl_Unit& c = Start();
    EXPECT_FALSE(c.Axes[0].Present);
    EXPECT_TRUE(c.Axes[1].Present);
    // Only the letter label is hidden. The jog button stays visible and the MDI word edit is still
    // written.
    EXPECT_FALSE(c.Laxis0.Visible());
    EXPECT_TRUE(c.BAxis_0_for.Visible());
    EXPECT_EQ(VRunMDI->Xaxis.Text(), "0");  // its word edit is still written
}

// "1,000" once read as 1440 without a word, and the next save made it so.
TEST_F(StartUpTest, ValuesThatDoNotConvertAreListedOnceInOneMessage) {
    // There are three bad values in two sections. Each is listed once with its key, section, raw
    // text and the default put in its place (0.1, 1440, 9999999), all inside one Warning dialog.
    WriteParameters("G83_Dist=0,25\r\n", "N_Pulses_unit=1,000\r\nLimit_pos=12abc\r\n");
    TControl_Unit& c = Start();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              "Values in Tavrel_Parameters.ini that could not be read:\r\n"
              "G83_Dist in [Parameter]: '0,25' is not a number, 0.1 used\r\n"
              "N_Pulses_unit in [Axis_0]: '1,000' is not a number, 1440 used\r\n"
              "Limit_pos in [Axis_0]: '12abc' is not a number, 9999999 used");
    EXPECT_EQ(dialogs.shown[0].type, MsgType::Warning);
    // The default replaces the unreadable text, so "1,000" yields 1440, not 1 or 1000.
    EXPECT_EQ(c.Params.Axis[0].N_Pulses_unit, 1440);
    EXPECT_EQ(c.Edit1.Text(), "Press <Connect> to activate servos");
    // A repeated Activate must not show the warning again, so the dialog count stays at 1.
    c.Activate();
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

// A file that lacks a section, or is cut short, once started in silence with
// the defaults (1440 steps per mm on a machine of 1000), and the next save
// wrote them over the machine's values.
struct IncompleteFile {
    // Printed through PrintTo as the case label in test output.
    const char* name;
    // Receives the complete file text and returns what is left on disk before Start.
    std::function<std::string(const std::string& whole)> cut;  // from the file WriteParameters writes
    std::string warning;                                      // "" for none
};
// googletest picks up this overload to print a parameter, so failure messages show the case name
// instead of raw bytes.
void PrintTo(const IncompleteFile& k, std::ostream* out) { *out << k.name; }

class IncompleteFiles : public StartUpTest, public ::testing::WithParamInterface<IncompleteFile> {};

TEST_P(IncompleteFiles, AreNamedInTheStartUpWarning) {
    const IncompleteFile& k = GetParam();
    // Axis 0 gets N_Pulses_unit=1000 and Pos_Constant=200 so that the cases can cut inside
    // "N_Pulses_u" and inside "Pos_Constant=20".
    WriteParameters({}, "N_Pulses_unit=1000\r\nPos_Constant=200\r\n");
    // Every key in the file, as the console writes it, then cut.
    {
        // Reading and then writing back through the current layout produces every key in the
        // console's own order. Text searches for cut points then land where the expected warnings
        // place them.
        TParameters params{};
        TDigitizeSettings digitize{};
        const std::string path = dir.File("Tavrel_Parameters.ini");
        Read_Parameter_File(params, digitize, path, CurrentParameterFileLayout(), {});
        Write_Parameter_File(params, digitize, path, CurrentParameterFileLayout());
        dir.Write("Tavrel_Parameters.ini", k.cut(dir.Read("Tavrel_Parameters.ini")));
    }
    TControl_Unit& c = Start();
    // A complete file must start without any dialog, whether or not it has a final line end.
    if (k.warning.empty()) {
        EXPECT_TRUE(dialogs.shown.empty());
        return;
    }
    // First, before anything else (without [Parameter] the program named
    // "error" cannot be read: that report follows).
    ASSERT_FALSE(dialogs.shown.empty());
    // Only the first dialog is checked, because later reports can follow it, such as the program
    // read error in the WithoutParameter case.
    EXPECT_EQ(dialogs.shown[0].text, k.warning);
    EXPECT_EQ(dialogs.shown[0].type, MsgType::Warning);
    EXPECT_EQ(c.Edit1.Text(), "Press <Connect> to activate servos");
}

// Keeps the text up to and including the first occurrence of text. For example,
// CutAfter("a=1\r\nb=2", "b=") gives "a=1\r\nb=".
std::string CutAfter(const std::string& whole, const std::string& text) {
    return whole.substr(0, whole.find(text) + text.size());
}
// Drops everything from "[section]" to the next "[", which is the next section header, or to the
// end when the section is last.
std::string WithoutSection(const std::string& whole, const std::string& section) {
    const size_t start = whole.find("[" + section + "]");
    const size_t end = whole.find("[", start + 1);
    return whole.substr(0, start) + (end == std::string::npos ? "" : whole.substr(end));
}

// Each expected message first lists the sections that never appear. For a cut file it then names
// the section where the file ends, the partial text after its last line end, three missing keys
// and a count of the rest. Stripping the trailing CR and LF with find_last_not_of leaves a
// complete file that must stay silent.
INSTANTIATE_TEST_SUITE_P(
    Files, IncompleteFiles,
    ::testing::Values(
        IncompleteFile{"CutInTheMiddleOfStepsPerMm",
                       [](const std::string& whole) { return CutAfter(whole, "[Axis_0]\r\nLetter_Ident=X\r\nN_Pulses_u"); },
                       "Tavrel_Parameters.ini is incomplete, the defaults are used for what it lacks:\r\n"
                       "[Axis_1] is missing\r\n[Axis_2] is missing\r\n[Axis_3] is missing\r\n"
                       "the file ends in [Axis_0] without a line end after 'N_Pulses_u': Key_Dir_Pos, "
                       "Key_Dir_Neg, Key_dir and 15 more keys are missing"},
        IncompleteFile{"CutInTheMiddleOfAValue",
                       [](const std::string& whole) { return CutAfter(whole, "Pos_Constant=20"); },
                       "Tavrel_Parameters.ini is incomplete, the defaults are used for what it lacks:\r\n"
                       "[Axis_1] is missing\r\n[Axis_2] is missing\r\n[Axis_3] is missing\r\n"
                       "the file ends in [Axis_0] without a line end after 'Pos_Constant=20': Key_Dir_Pos, "
                       "Key_Dir_Neg, Key_dir and 13 more keys are missing"},
        IncompleteFile{"WithoutAxis1",
                       [](const std::string& whole) { return WithoutSection(whole, "Axis_1"); },
                       "Tavrel_Parameters.ini is incomplete, the defaults are used for what it lacks:\r\n"
                       "[Axis_1] is missing"},
        IncompleteFile{"WithoutParameter",
                       [](const std::string& whole) { return WithoutSection(whole, "Parameter"); },
                       "Tavrel_Parameters.ini is incomplete, the defaults are used for what it lacks:\r\n"
                       "[Parameter] is missing"},
        IncompleteFile{"CompleteWithoutAFinalLineEnd",
                       [](const std::string& whole) { return whole.substr(0, whole.find_last_not_of("\r\n") + 1); },
                       ""},
        IncompleteFile{"CompleteAsWritten", [](const std::string& whole) { return whole; }, ""}),
    named_cases::CaseName{});

// Removing sample.nc after WriteParameters makes the program load fail. One error dialog with the
// full path is expected, yet start-up still reaches the Connect prompt.
TEST_F(StartUpTest, AMissingProgramFileIsReportedAndStartUpGoesOn) {
    WriteParameters();
    std::filesystem::remove(dir.File("sample.nc"));
    TControl_Unit& c = Start();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Error reading file: " + dir.File("sample.nc"));
    EXPECT_EQ(c.Edit1.Text(), "Press <Connect> to activate servos");
}

}  // namespace
