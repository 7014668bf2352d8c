// The windows of either edition on a 1280x800 screen (offscreen), with the
// real console against the simulated controller: the main window at the size
// the desktop leaves it and every other window at its own size fit the
// screen, with every control inside, apart from the others, its text whole,
// and drawn in the console's own faces.
#include <gtest/gtest.h>

#include <QWidget>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KolvarEdition.h"
#include "KolvarMainWindowLayout.h"
#include "MainWindowLayout.h"
#include "NamedCases.h"
#include "Offsets.h"
#include "SimulatedMachine.h"
#include "VDigitize.h"
#include "Views.h"
#include "WindowGeometry.h"
#include "VParameters_Axis.h"
#include "Vparameters.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;
// A desktop's title bar and panel take this much of the screen's height.
constexpr int kDesktopChromePx = 40;

enum class Edition { Current, Kolvar };

struct EditionWindow {
    const char* name;
    Edition edition;
    std::function<TForm&(TControl_Unit&)> form;
    // The main window is given the screen; the others take their own size.
    bool givenTheScreen = false;
};

class EditionWindowOnScreen : public SimulatedMachine, public ::testing::WithParamInterface<EditionWindow> {};

TEST_P(EditionWindowOnScreen, FitsTheScreenWithEveryControlInsideApartWholeAndInTheConsolesFaces) {
    const bool kolvar = GetParam().edition == Edition::Kolvar;
    if (kolvar) {
        edition = &TheKolvarEdition();
        parameterFileName = "Mirenta.ini";
    }
    WriteParameters();
    TControl_Unit& c = Start();
    if (kolvar) {
        LayOutKolvarMainWindow(c);
    } else {
        LayOutMainWindow(c);
    }
    TForm& form = GetParam().form(c);
    QWidget* window = View(form);
    if (GetParam().givenTheScreen) window->resize(kScreenWidth, kScreenHeight - kDesktopChromePx);
    form.Show();
    geometry::Settle(*window);
    EXPECT_LE(window->width(), kScreenWidth);
    EXPECT_LE(window->height(), kScreenHeight - kDesktopChromePx);
    EXPECT_EQ(geometry::LayoutFaults(form), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Windows, EditionWindowOnScreen,
    ::testing::Values(
        EditionWindow{"Parameters", Edition::Current, [](TControl_Unit&) -> TForm& { return *Vparameters; }},
        EditionWindow{"AxisDialog", Edition::Current, [](TControl_Unit&) -> TForm& { return *VParameters_Axis; }},
        EditionWindow{"Digitize", Edition::Current, [](TControl_Unit&) -> TForm& { return *VDigitize; }},
        EditionWindow{"KolvarMain", Edition::Kolvar, [](TControl_Unit& c) -> TForm& { return c; }, true},
        EditionWindow{"KolvarOffsets", Edition::Kolvar, [](TControl_Unit&) -> TForm& { return *Offsets; }},
        EditionWindow{"KolvarParameters", Edition::Kolvar, [](TControl_Unit&) -> TForm& { return *Vparameters; }},
        EditionWindow{"KolvarAxisDialog", Edition::Kolvar,
                      [](TControl_Unit&) -> TForm& { return *VParameters_Axis; }}),
    CaseName{});

}  // namespace
