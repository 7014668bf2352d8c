// The earlier edition's parameters window, per-axis dialog and offsets
// window on screen, beside the current console's: which texts each shows
// (labels, headings and button captions), with "Use Sensor" ticked.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <set>
#include <string>
#include <tuple>

#include "KolvarEdition.h"
#include "KolvarMainWindowLayout.h"
#include "MainWindowLayout.h"
#include "SimulatedMachine.h"
#include "Views.h"

namespace {

// Each row of the table runs once with each edition, and the edition decides which of the row's
// two flags the result is checked against.
enum class Edition { Current, Kolvar };
enum class Window { Parameters, AxisDialog, Offsets };

// One text to look for in one window; the test passes when its presence matches the flag of the
// edition under test, so a false flag asserts that the text is absent.
struct ScreenText {
    const char* name;
    Window window;
    const char* text;
    bool current;  // shown by the current console
    bool kolvar;
};

// Every label, heading and button text that the window shows once it is shown.
std::set<std::string> ShownTexts(QWidget& window) {
    // A set collapses texts shown by several widgets, so the later count is only 0 or 1.
    std::set<std::string> texts;
    // isVisibleTo judges visibility relative to the window, so a label under a hidden parent is
    // left out even if the window itself is not on screen.
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->isVisibleTo(&window)) texts.insert(label->text().toStdString());
    for (QGroupBox* box : window.findChildren<QGroupBox*>())
        if (box->isVisibleTo(&window)) texts.insert(box->title().toStdString());
    // Check boxes and radio buttons derive from QAbstractButton, so their captions are gathered
    // here with the push buttons'.
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->isVisibleTo(&window)) texts.insert(button->text().toStdString());
    return texts;
}

class WindowsOnScreen : public SimulatedMachine,
                        public ::testing::WithParamInterface<std::tuple<ScreenText, Edition>> {};

TEST_P(WindowsOnScreen, EachEditionShowsItsOwnTexts) {
    const auto& [k, e] = GetParam();
    // The Kolvar edition and its parameter file name are set before the parameters are written and
    // the console started.
    if (e == Edition::Kolvar) {
        edition = &TheKolvarEdition();
        parameterFileName = "Mirenta.ini";
    }
    WriteParameters();
    TControl_Unit& c = Start();
    // Each edition lays out its own main window, and with it the controls of the three windows
    // looked at below.
    if (e == Edition::Kolvar) LayOutKolvarMainWindow(c);
    else LayOutMainWindow(c);
    // Ticking the sensor box shows the offsets window's probe controls, so their texts count as
    // shown in both editions.
    Offsets->SensorCheck.SetChecked(true);
    // A window already open shows what its layout placed once the queued
    // shows have been delivered.
    QCoreApplication::sendPostedEvents();
    QWidget* window = k.window == Window::Parameters   ? View(*Vparameters)
                      : k.window == Window::AxisDialog ? View(*VParameters_Axis)
                                                       : View(*Offsets);
    // For example, "Feed" has both flags true and must be shown in either edition, while "11" must
    // be shown only by the current console.
    EXPECT_EQ(ShownTexts(*window).count(k.text) == 1, e == Edition::Kolvar ? k.kolvar : k.current);
}

// Rows whose flags are both true check texts the two editions share; mixed rows check a text only
// one edition shows.
const ScreenText kTexts[] = {
    {"PortListLabel", Window::Parameters, "Serial  COM port ", true, false},
    {"PortNumberLabel", Window::Parameters, "Serial  COM port (-1 none)", false, true},
    {"UnitsLabel", Window::Parameters, "Units", true, false},
    {"InchesButton", Window::Parameters, "Inches", true, false},
    {"HomeToolMeasure", Window::Parameters, "Home Tool measure", true, false},
    {"RackHeading", Window::Parameters, "Tool Rack Position", true, false},
    {"RackUnitNote", Window::Parameters, "(Tool rack position and offsets in mm)", true, false},
    {"ToolOneRow", Window::Parameters, "Tool 1 Machine Pos.", true, false},
    {"ToolOneRowShort", Window::Parameters, "Tool 1 Mach Pos.", false, true},
    {"FourColumnHeading", Window::Parameters, "X                  Y                Z                A", false, true},
    {"HolderHeight", Window::Parameters, "Tool holder height\n+ ATC Tolerance", true, false},
    {"MessageButton", Window::Parameters, "BitBtn3", true, false},
    {"NextToolRow", Window::Parameters, "Offset to next tool: ", true, true},
    {"PulsesPerMillimetre", Window::AxisDialog, "# Pulses/mm", true, false},
    {"PulsesPerUnit", Window::AxisDialog, "# Pulses/Unit", false, true},
    {"AutoMeasure", Window::Offsets, "Auto Measure", true, false},
    {"ManualMeasure", Window::Offsets, "Manual Measure", true, false},
    {"SensorProgress", Window::Offsets, "Iddle", true, false},
    {"ZReference", Window::Offsets, "Z reference\nvalue", true, false},
    {"Value", Window::Offsets, "Value", false, true},
    {"Inside", Window::Offsets, "Inside", true, false},
    {"InsideCenter", Window::Offsets, "Inside Center", false, true},
    {"PositiveX", Window::Offsets, "PositiveX", false, true},
    {"ToolMeasure", Window::Offsets, "Tool Measure", true, false},
    {"G58Check", Window::Offsets, "G58Check", false, true},
    {"FeedLabel", Window::Offsets, "Feed", true, true},
    {"ToolTen", Window::Offsets, "10", true, true},
    {"ToolEleven", Window::Offsets, "11", true, false},
};

// Gives test names such as PortListLabel_Kolvar, so each row's two runs are told apart.
std::string Named(const ::testing::TestParamInfo<std::tuple<ScreenText, Edition>>& info) {
    return std::string(std::get<0>(info.param).name) +
           (std::get<1>(info.param) == Edition::Kolvar ? "_Kolvar" : "_Current");
}

// Lets gtest print a failing parameter as the row name and edition, instead of its raw bytes.
void PrintTo(const std::tuple<ScreenText, Edition>& param, std::ostream* out) {
    *out << std::get<0>(param).name << (std::get<1>(param) == Edition::Kolvar ? " in Kolvar" : " in the current");
}

// Combine pairs each of the 28 rows with both editions, giving 56 tests.
INSTANTIATE_TEST_SUITE_P(Texts, WindowsOnScreen,
                         ::testing::Combine(::testing::ValuesIn(kTexts),
                                            ::testing::Values(Edition::Current, Edition::Kolvar)),
                         Named);

}  // namespace
