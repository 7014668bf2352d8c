// The earlier edition's windows on the real console windows, without a port,
// beside the current console's: the parameters window's COM number and
// controls, the per-axis dialog's pulses label, the offsets window's probe
// controls, tool names, OK and probe settings, its program files' errors,
// the offsets window shown again at start, and no hints.
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "ErrorBoundary.h"
#include "KolvarEdition.h"
#include "NamedCases.h"
#include "OffsetsFixture.h"
#include "VParameters_Axis.h"
#include "Vparameters.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

// Selects which console edition a parameterized test starts.
enum class Edition { Current, Kolvar };

const ConsoleEdition& EditionOf(Edition e) {
    // The cast gives both branches of the conditional one common type, the base ConsoleEdition.
    return e == Edition::Kolvar ? static_cast<const ConsoleEdition&>(TheKolvarEdition()) : CurrentConsoleEdition();
}

// Used as the suffix of generated test names, e.g. "PortList_Kolvar".
std::string EditionName(Edition e) { return e == Edition::Kolvar ? "Kolvar" : "Current"; }

// Starts a console of either edition on a written parameter file and reads back the messages it
// showed.
class EditionConsole : public OffsetsFixture {
protected:
    // Axes of 1000 steps per mm, the parameter file the edition reads.
    TControl_Unit& StartEdition(Edition e, const std::string& general = {}) {
        // Kolvar reads "Mirenta.ini", so the file name has to be set before the parameters are
        // written.
        if (e == Edition::Kolvar) parameterFileName = "Mirenta.ini";
        WriteParameters(general, "N_Pulses_unit=1000\r\n");
        TControl_Unit& c = Start(EditionOf(e));
        // Axes 1 to 3 are set directly in the model; axis 0's 1000 comes from the file text, and
        // the axis-dialog test depends on it.
        for (int n = 1; n < 4; ++n) c.Params.Axis[n].N_Pulses_unit = 1000;
        return c;
    }
    std::vector<std::string> ShownTexts() const {
        std::vector<std::string> texts;
        // Error-type messages get an "error: " prefix, so the error box can be told apart from a
        // plain message.
        for (const auto& s : dialogs.shown) texts.push_back((s.type == MsgType::Error ? "error: " : "") + s.text);
        return texts;
    }
};

// ---- the parameters window ----

struct ComPortCase {
    const char* name;
    const char* typed;
    int32_t port;
};

class KolvarComPort : public EditionConsole, public ::testing::WithParamInterface<ComPortCase> {};

// A plain number, read as the integers of the test windows are: empty or
// no number is port 0, which opens nothing.
TEST_P(KolvarComPort, IsTheNumberTypedAndIsWrittenAsItIs) {
    const ComPortCase& k = GetParam();
    TControl_Unit& c = StartEdition(Edition::Kolvar);
    TVparameters& w = *Vparameters;
    // Starts from −1, which the number edit must show as "-1" while the port list stays hidden and
    // empty.
    c.Params.GeneralParams.ComPort = -1;
    w.Variables_to_Window();
    EXPECT_EQ(w.ComPortNumber.Text(), "-1");
    EXPECT_TRUE(w.ComPortNumber.Visible());
    EXPECT_FALSE(w.ComPort.Visible());
    EXPECT_TRUE(w.ComPort.Items().empty()) << "no ports are listed";
    // The typed text is parsed into the model, then written back to the edit; "COM3" and "None"
    // have no number and both become 0.
    w.ComPortNumber.SetText(k.typed);
    w.Window_to_Variables();
    EXPECT_EQ(c.Params.GeneralParams.ComPort, k.port);
    w.Variables_to_Window();
    EXPECT_EQ(w.ComPortNumber.Text(), std::to_string(k.port));
}

INSTANTIATE_TEST_SUITE_P(Texts, KolvarComPort,
                         ::testing::Values(ComPortCase{"MinusOneIsNone", "-1", -1}, ComPortCase{"APort", "3", 3},
                                           ComPortCase{"EmptyIsZero", "", 0}, ComPortCase{"NoNumberIsZero", "COM3", 0},
                                           ComPortCase{"NoneIsNoNumber", "None", 0}),
                         CaseName{});

// Whether one parameters-window control is visible in each edition.
struct ControlCase {
    const char* name;
    // A plain function pointer, so the captureless lambdas in the table convert to it.
    TControl& (*control)(TVparameters&);
    bool current;
    bool kolvar;
};

class ParametersWindowControls : public EditionConsole,
                                 public ::testing::WithParamInterface<std::tuple<ControlCase, Edition>> {};

TEST_P(ParametersWindowControls, EachEditionShowsItsOwn) {
    const auto& [k, e] = GetParam();
    StartEdition(e);
    EXPECT_EQ(k.control(*Vparameters).Visible(), e == Edition::Kolvar ? k.kolvar : k.current);
}

// The current edition shows the port list, unit switch and second-row rack; Kolvar shows the port
// number and the A column; Rack Z appears in both.
const ControlCase kParameterControls[] = {
    {"PortList", [](TVparameters& w) -> TControl& { return w.ComPort; }, true, false},
    {"PortNumber", [](TVparameters& w) -> TControl& { return w.ComPortNumber; }, false, true},
    {"UnitsLabel", [](TVparameters& w) -> TControl& { return w.Units; }, true, false},
    {"MetricButton", [](TVparameters& w) -> TControl& { return w.Metric_units; }, true, false},
    {"InchesButton", [](TVparameters& w) -> TControl& { return w.Inches_units; }, true, false},
    {"HomeToolMeasure", [](TVparameters& w) -> TControl& { return w.Button1; }, true, false},
    {"SecondRowX", [](TVparameters& w) -> TControl& { return w.RowOffsetX; }, true, false},
    {"ToolsInRowTwo", [](TVparameters& w) -> TControl& { return w.MaxToolRow2; }, true, false},
    {"MessageButton", [](TVparameters& w) -> TControl& { return w.BitBtn3; }, true, false},
    {"RackA", [](TVparameters& w) -> TControl& { return w.ToolHomeA; }, false, true},
    {"NextToolA", [](TVparameters& w) -> TControl& { return w.ToolOffsetA; }, false, true},
    {"RackZ", [](TVparameters& w) -> TControl& { return w.ToolHomeZ; }, true, true},
};

template <class Case>
std::string WithEdition(const ::testing::TestParamInfo<std::tuple<Case, Edition>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + EditionName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Controls, ParametersWindowControls,
                         ::testing::Combine(::testing::ValuesIn(kParameterControls),
                                            ::testing::Values(Edition::Current, Edition::Kolvar)),
                         WithEdition<ControlCase>);

TEST_F(EditionConsole, KolvarAxisDialogNamesPulsesPerUnitAlsoWhenItRefusesZero) {
    TControl_Unit& c = StartEdition(Edition::Kolvar);
    TVParameters_Axis& d = *VParameters_Axis;
    // The dialog is loaded from axis 0, and OK is clicked with zero pulses.
    EXPECT_EQ(d.PulsesLabel.Caption(), "# Pulses/Unit");
    d.Axis_Number = 0;
    d.Variables_to_Parameters();
    d.N_Pulses_unit.SetText("0");
    // Passes only if the click either throws inside RunGuarded or finishes without an OK result.
    EXPECT_FALSE(RunGuarded([&] { d.BitBtn1.Click(); }) && d.GetModalResult() == ModalResult::OK);
    EXPECT_EQ(LastError(), "# Pulses/Unit '0' must be 1 or above");
    // The refused value must not reach the model.
    EXPECT_EQ(c.Params.Axis[0].N_Pulses_unit, 1000);
}

// ---- the offsets window ----

std::vector<TControl*> ProbeControls(TOffsets& w) {
    return {&w.InCenter,  &w.OutCenter, &w.Label5,    &w.Label3,    &w.Label32, &w.Feed, &w.PositiveX,
            &w.PositiveY, &w.NegativeX, &w.NegativeY, &w.NegativeZ, &w.LDist,   &w.ZDeep};
}

TEST_F(EditionConsole, KolvarUseSensorShowsAndHidesEachProbeControlOnTheWindowItself) {
    StartEdition(Edition::Kolvar);
    TOffsets& w = *Offsets;
    for (TControl* control : ProbeControls(w)) {
        // Each control is parented to the window itself rather than to a panel, and starts hidden.
        EXPECT_EQ(control->Parent(), &w) << control->Name();
        EXPECT_FALSE(control->Visible()) << control->Name() << " is hidden at start";
    }
    for (TControl* absent : std::vector<TControl*>{&w.Panel3, &w.Label54, &w.Label53, &w.SensorProgress})
        EXPECT_FALSE(absent->Visible()) << absent->Name();
    w.SensorCheck.SetChecked(true);
    // Showing, not Visible, confirms that each control would actually be on screen once the box is
    // checked.
    for (TControl* control : ProbeControls(w)) EXPECT_TRUE(control->Showing()) << control->Name();
    EXPECT_FALSE(w.SensorProgress.Visible());
    w.SensorCheck.SetChecked(false);
    for (TControl* control : ProbeControls(w)) EXPECT_FALSE(control->Visible()) << control->Name();
    EXPECT_EQ(w.InCenter.Caption(), "Inside Center");
    EXPECT_EQ(w.NegativeZ.Caption(), "NegativeZ");
    EXPECT_EQ(w.AxisName.Text(), "T1");
}

struct ToolNameCase {
    const char* name;
    const char* typed;
    int current;  // the tool whose length is measured; 0 none
    int kolvar;
};

class ToolNames : public EditionConsole, public ::testing::WithParamInterface<std::tuple<ToolNameCase, Edition>> {};

// Z stands 100 mm above the work zero: the named tool's length becomes 100.
TEST_P(ToolNames, NameTheToolWhoseLengthIsMeasured) {
    const auto& [k, e] = GetParam();
    TControl_Unit& c = StartEdition(e);
    // Puts the console in a run without a Reset, so the measure works on the settings in force.
    c.Run.Change(RunEvent::ProgramStarts);  // stored as inside a run, without a Reset
    // 100000 steps at 1000 steps per mm puts Z at 100 mm.
    c.Axes[2].Position = 100000;
    // All lengths are zeroed first, so the only "100" afterwards belongs to the tool that was
    // measured.
    for (int tool = 1; tool <= kToolCount; ++tool) Offsets->Length(tool).SetText("0");
    Offsets->CommZ.SetText("0");
    Offsets->AxisName.SetText(k.typed);
    Offsets->Measure.Click();
    EXPECT_EQ(LastError(), "");
    int measured = 0;
    // The last tool showing 100 is taken as measured; 0 means none changed.
    for (int tool = 1; tool <= kToolCount; ++tool)
        if (Offsets->Length(tool).Text() == "100") measured = tool;
    EXPECT_EQ(measured, e == Edition::Kolvar ? k.kolvar : k.current);
}

// "t3" names a tool only in Kolvar, and "T11" only in the current edition, which has more than ten
// tools; leading zeros, blanks and T0 name none in either.
const ToolNameCase kToolNames[] = {
    {"PlainNumber", "3", 3, 0},      {"UpperT", "T3", 3, 3},          {"LowerT", "t3", 0, 3},
    {"TenthTool", "T10", 10, 10},    {"EleventhTool", "T11", 11, 0},  {"LowerFifteenth", "t15", 0, 0},
    {"LeadingZero", "T03", 0, 0},    {"LeadingBlank", " T3", 0, 0},   {"Zero", "T0", 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Names, ToolNames,
                         ::testing::Combine(::testing::ValuesIn(kToolNames),
                                            ::testing::Values(Edition::Current, Edition::Kolvar)),
                         WithEdition<ToolNameCase>);

class OffsetsWindowEditions : public EditionConsole, public ::testing::WithParamInterface<Edition> {};

TEST_P(OffsetsWindowEditions, OkGivesTheKeyboardBackToTheMainWindowOnlyInTheCurrent) {
    TControl_Unit& c = StartEdition(GetParam());
    c.Show();
    int mainWindowFocused = 0;
    // Counts each time the main window takes the keyboard after OK is pressed.
    c.SetFocusObserver([&] { ++mainWindowFocused; });
    Offsets->BitBtn1.Click();
    EXPECT_EQ(LastError(), "");
    EXPECT_EQ(mainWindowFocused, GetParam() == Edition::Kolvar ? 0 : 1);
}

// Kolvar keeps no probe settings: what is typed stays through a refill
// from the model and is not turned into another unit.
TEST_P(OffsetsWindowEditions, TypedProbeSettingsStayOnlyInKolvar) {
    TControl_Unit& c = StartEdition(GetParam());
    Offsets->Feed.SetText("300");
    Offsets->ZDeep.SetText("4");
    // Switches axis 0 to inches before refilling the offsets window from the model.
    c.Params.Axis[0].Convert = 25.4;
    Vparameters->Variables_to_Offsets();
    if (GetParam() == Edition::Kolvar) {
        EXPECT_EQ(Offsets->Feed.Text(), "300");
        EXPECT_EQ(Offsets->ZDeep.Text(), "4");
    } else {
        // The current edition overwrites what was typed with the model's values: 500 / 25.4 =
        // 19.685 and 6 / 25.4 = 0.236.
        EXPECT_EQ(Offsets->Feed.Text(), "19.685");  // the model's 500 mm in inches
        EXPECT_EQ(Offsets->ZDeep.Text(), "0.236");
    }
}

// Kolvar hides and shows it again once the interpreter window has been
// shown and hidden: it is open, in front, from the start.
TEST_P(OffsetsWindowEditions, TheOffsetsWindowIsOpenAfterTheFirstActivation) {
    if (GetParam() == Edition::Kolvar) parameterFileName = "Mirenta.ini";
    WriteParameters();
    // The windows are built directly rather than through Start, so the handlers are in place
    // before the first activation.
    windows = std::make_unique<ConsoleWindows>(EditionOf(GetParam()));
    std::vector<std::string> events;
    Offsets->OnHide = [&](TComponent&) { events.push_back("offsets hidden"); };
    Offsets->OnShow = [&](TComponent&) { events.push_back("offsets shown"); };
    VRunMDI->OnHide = [&](TComponent&) { events.push_back("interpreter hidden"); };
    windows->Console().Activate();
    // In Kolvar the offsets window is hidden and then shown again after the interpreter window
    // hides.
    const std::vector<std::string> kolvar = {"interpreter hidden", "offsets hidden", "offsets shown"};
    EXPECT_EQ(events, GetParam() == Edition::Kolvar ? kolvar : std::vector<std::string>{"interpreter hidden"});
    EXPECT_TRUE(Offsets->Visible());
}

INSTANTIATE_TEST_SUITE_P(Editions, OffsetsWindowEditions, ::testing::Values(Edition::Current, Edition::Kolvar),
                         [](const ::testing::TestParamInfo<Edition>& info) { return EditionName(info.param); });

// ---- program files ----

class ProgramFileErrors : public EditionConsole, public ::testing::WithParamInterface<Edition> {};

// Kolvar has no messages of its own: the error reaches the error box.
TEST_P(ProgramFileErrors, AFileThatCannotBeReadIsReportedAndTheOldProgramStays) {
    TControl_Unit& c = StartEdition(GetParam());
    const std::string missing = dir.File("missing.nc");
    // The file dialog answers with a path that does not exist.
    dialogs.fileAnswers.push_back(missing);
    RunGuarded([&] { c.LoadFile1Click(); });
    const std::vector<std::string> kolvar = {"error: Cannot open file \"" + missing + "\""};
    const std::vector<std::string> current = {"Error reading file: " + missing};
    EXPECT_EQ(ShownTexts(), GetParam() == Edition::Kolvar ? kolvar : current);
    // The caption takes the new path even though the read failed, while the program list keeps the
    // start program.
    EXPECT_EQ(c.Caption(), missing);
    EXPECT_EQ(c.Program_list.Lines().All(), (std::vector<std::string>{"G00 X0 Y0", "M30"}));
}

// The file is written all or nothing: the old one stays whole.
TEST_P(ProgramFileErrors, AFileThatCannotBeWrittenIsReportedAndKeepsItsOldText) {
    TControl_Unit& c = StartEdition(GetParam());
    const std::string path = dir.Write("locked.nc", "G0 X1\r\n");
    // Read-only permission makes the save fail while leaving the old file in place.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    c.Program_list.Lines().Assign({"M30"});
    dialogs.fileAnswers.push_back(path);
    RunGuarded([&] { c.Saveas1Click(); });
    ASSERT_EQ(ShownTexts().size(), 1u);
    if (GetParam() == Edition::Kolvar) EXPECT_EQ(ShownTexts()[0], "error: Cannot create file \"" + path + "\"");
    else EXPECT_EQ(ShownTexts()[0], "Error writing file: " + path);
    // The file keeps its old text, and the edited program stays in the list.
    EXPECT_EQ(dir.Read("locked.nc"), "G0 X1\r\n");
    EXPECT_EQ(c.Program_list.Lines().All(), (std::vector<std::string>{"M30"}));
    // Write permission is restored so the test directory can be removed.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// The start goes on to the port and the Reset after the message.
TEST_P(ProgramFileErrors, AProgramMissingAtStartIsReportedAndTheStartGoesOn) {
    if (GetParam() == Edition::Kolvar) parameterFileName = "Mirenta.ini";
    WriteParameters();
    const std::string missing = dir.File("sample.nc");
    // The file the start loads is removed, so the start has to report it.
    std::filesystem::remove(missing);
    TControl_Unit& c = Start(EditionOf(GetParam()));
    ASSERT_EQ(ShownTexts().size(), 1u);
    EXPECT_NE(ShownTexts()[0].find(missing), std::string::npos) << ShownTexts()[0];
    // After the one message, the start still creates the port and shows the connect prompt.
    EXPECT_TRUE(c.Session.PortCreated());
    EXPECT_EQ(c.Edit1.Text(), "Press <Connect> to activate servos");
}

INSTANTIATE_TEST_SUITE_P(Editions, ProgramFileErrors, ::testing::Values(Edition::Current, Edition::Kolvar),
                         [](const ::testing::TestParamInfo<Edition>& info) { return EditionName(info.param); });

// ---- hints ----

void CollectHints(const TControl& control, std::vector<std::string>& hinted) {
    for (const TControl* child : control.Children()) {
        // Child forms are skipped, so each window's hints are gathered only from its own entry in
        // the list below.
        if (dynamic_cast<const TForm*>(child)) continue;
        if (!child->Hint().empty()) hinted.push_back(child->Name() + ": " + child->Hint());
        CollectHints(*child, hinted);
    }
}

TEST_F(EditionConsole, KolvarButtonsAndCheckBoxesCarryNoHints) {
    TControl_Unit& c = StartEdition(Edition::Kolvar);
    std::vector<std::string> hinted;
    // The main window and the three dialogs are walked, and none of their controls may carry a
    // hint.
    for (const TControl* window : std::vector<const TControl*>{&c, Vparameters, Offsets, VParameters_Axis})
        CollectHints(*window, hinted);
    EXPECT_EQ(hinted, std::vector<std::string>{});
}

}  // namespace
