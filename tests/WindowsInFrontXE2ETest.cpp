// Every window of the console opens whole on the screen and in front of the
// main window, on a real X display, with the console as its program shows it
// (the main window over the whole screen) against the simulated controller:
// each window opened from the main window's menu stands inside the screen,
// above the main window in the X server's stacking order, clear of the main
// window's menu bar, and clear of its status line wherever its size leaves
// room beside it; the offsets window, open from the start, stands in front
// too; a window shown again comes to the front.
//
// Without a window manager (Xvfb has none) the stacking order is the order
// of the root window's children, which only the program's own raises and
// new windows change: "in front" is that order; under one, the order of its
// frames, and a window's place is its frame's, title bar included. The
// screen's size is the one xvfb-run gives (CTest runs this program on two
// sizes, and on the first once more under openbox, whose frames the console
// learns of only after its windows are shown).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ConsoleProgram.h"
#include "KolvarEdition.h"
#include "KolvarMainWindowLayout.h"
#include "MainMenuItem.h"
#include "MainWindowLayout.h"
#include "NamedCases.h"
#include "Offsets.h"
#include "RunMDI.h"
#include "SimulatedMachine.h"
#include "VDigitize.h"
#include "VGraphicsXYZ.h"
#include "VIsometric.h"
#include "WhenModal.h"
#include "Views.h"
#include "XDisplayPlatform.h"
#include "XWindows.h"
#include "forms/SmallWindows.h"
#include "VParameters_Axis.h"
#include "Vparameters.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;
using xwindows::Rect;
using xwindows::WindowId;

enum class Edition { Current, Kolvar };

// The bands of `area` beside `status` (left, right, above, below): a window
// of `width` x `height` fits in one of them.
bool RoomBeside(const Rect& area, const Rect& status, int width, int height) {
    const Rect bands[] = {{area.x, area.y, status.x - area.x, area.height},
                          {status.Right(), area.y, area.Right() - status.Right(), area.height},
                          {area.x, area.y, area.width, status.y - area.y},
                          {area.x, status.Bottom(), area.width, area.Bottom() - status.Bottom()}};
    for (const Rect& band : bands)
        if (width <= band.width && height <= band.height) return true;
    return false;
}

class ConsoleOnXDisplay : public SimulatedMachine {
protected:
    void SetUp() override {
        if (const char* missing = std::getenv("TAVREL_WINDOW_MANAGER_MISSING")) GTEST_SKIP() << missing;
        if (!XDisplayEnvironment::Ready() || !x.Ready()) GTEST_SKIP() << "needs an X display (run under xvfb-run)";
        if (const char* manager = std::getenv("TAVREL_WINDOW_MANAGER"); manager && *manager) {
            ASSERT_NE(x.WindowManagerName(), "") << manager << " does not manage the screen";
        }
    }

    // The console as its program shows it, the machine up after the first
    // activation's Reset.
    TControl_Unit& Started(Edition which = Edition::Current) {
        if (which == Edition::Kolvar) {
            edition = &TheKolvarEdition();
            parameterFileName = "Mirenta.ini";
        }
        WriteParameters();
        windows = std::make_unique<ConsoleWindows>(*edition);
        TControl_Unit& c = windows->Console();
        mainWindow = which == Edition::Kolvar ? LayOutKolvarMainWindow(c) : LayOutMainWindow(c);
        ShowConsole(*windows, *mainWindow);
        EXPECT_TRUE(PumpUntil(
            [&] {
                return c.Activation.Done() && c.Service.Permitted() && c.Run.ResetDepth() == 0 &&
                       x.Viewable(mainWindow->winId());
            },
            10000))
            << "the console did not come up";
        return c;
    }

    WindowId Id(TForm& form) { return View(form)->winId(); }

    // Where a control of the main window stands on the screen: its place in
    // the window, from where the X server has the window.
    Rect OnScreen(QWidget& control) {
        int x0 = 0, y0 = 0;
        x.Origin(mainWindow->winId(), x0, y0);
        const QPoint at = control.mapTo(mainWindow, QPoint(0, 0));
        return {x0 + at.x(), y0 + at.y(), control.width(), control.height()};
    }

    // What the program asked of the X server has been done there.
    static void Synced() { QGuiApplication::sync(); }

    bool InFront(TForm& upper, WindowId lower) {
        return PumpUntil([&] {
            Synced();
            return x.InFrontOf(Id(upper), lower);
        });
    }

    // The window is on the screen where Qt put it.
    bool Standing(TForm& form) {
        QWidget* view = View(form);
        return PumpUntil([&] {
            Synced();
            const QRect frame = view->frameGeometry();
            return x.Viewable(view->winId()) &&
                   x.Frame(view->winId()) == Rect{frame.x(), frame.y(), frame.width(), frame.height()};
        });
    }

    // What is wrong with where the window stands.
    std::vector<std::string> StandingFaults(TControl_Unit& c, TForm& form) {
        std::vector<std::string> faults;
        QWidget* view = View(form);
        const WindowId id = view->winId();
        const Rect frame = x.Frame(id);
        if (!Standing(form)) {
            const QRect put = view->frameGeometry();
            faults.push_back("not on the screen where it was put, " +
                             xwindows::ToString({put.x(), put.y(), put.width(), put.height()}) + ", but at " +
                             xwindows::ToString(x.Frame(id)) + (x.Viewable(id) ? "" : ", not mapped"));
        }
        const Rect screen = x.Screen();
        const std::string where = " at " + xwindows::ToString(frame);
        if (!screen.Contains(frame)) faults.push_back("not inside the screen" + where);
        if (!x.InFrontOf(id, mainWindow->winId())) faults.push_back("behind the main window");
        const Rect menu = OnScreen(*View(c.MainMenu1));
        if (frame.Intersects(menu)) faults.push_back("over the menu bar " + xwindows::ToString(menu) + where);
        const Rect status = OnScreen(*View(c.Edit1));
        const Rect belowMenu{screen.x, menu.Bottom(), screen.width, screen.Bottom() - menu.Bottom()};
        if (frame.Intersects(status) && RoomBeside(belowMenu, status, frame.width, frame.height))
            faults.push_back("over the status line " + xwindows::ToString(status) + " with room beside it" + where);
        const QSize least = view->minimumSizeHint();
        if (view->width() < least.width() || view->height() < least.height())
            faults.push_back("squeezed below its least size");
        return faults;
    }

    // The same once the window has settled: under a window manager it is
    // placed once more when framed, and the frame follows a round trip later.
    std::vector<std::string> SettledFaults(TControl_Unit& c, TForm& form) {
        std::vector<std::string> faults;
        PumpUntil([&] {
            faults = StandingFaults(c, form);
            return faults.empty();
        });
        return faults;
    }

    xwindows::XServer x;
    QWidget* mainWindow = nullptr;
};

// A window, how the operator opens it, and in which edition.
struct WindowCase {
    const char* name;
    Edition edition;
    const char* menu;
    const char* item;
    std::function<TForm&()> form;
    // Opened from inside another modal window: that one's form.
    std::function<TForm*()> within = [] { return nullptr; };
    std::function<void()> openWithin = [] {};
};

class WindowOnScreen : public ConsoleOnXDisplay, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowOnScreen, OpensWholeOnTheScreenInFrontOfTheMainWindowAndBesideItsMenuAndStatusLine) {
    const WindowCase& k = GetParam();
    TControl_Unit& c = Started(k.edition);
    TForm& form = k.form();
    std::vector<std::string> faults;
    bool checked = false;
    const auto check = [&] {
        faults = SettledFaults(c, form);
        checked = true;
    };
    std::unique_ptr<WhenModal> whenModal, whenOuterModal;
    if (TForm* outer = k.within()) {
        whenOuterModal = std::make_unique<WhenModal>(*outer, [&, outer] {
            whenModal = std::make_unique<WhenModal>(form, [&] {
                check();
                form.SetModalResult(ModalResult::Cancel);
            });
            k.openWithin();
            outer->SetModalResult(ModalResult::Cancel);
        });
    } else {
        whenModal = std::make_unique<WhenModal>(form, [&] {
            check();
            form.SetModalResult(ModalResult::Cancel);
        });
    }
    MainMenuItem(c, k.menu, k.item).Click();
    if (!checked) {
        ASSERT_TRUE(form.Visible()) << "the menu did not open the window";
        check();
    }
    EXPECT_EQ(faults, std::vector<std::string>{});
}

TForm& OffsetsForm() { return *Offsets; }

const WindowCase kWindows[] = {
    {"Offsets", Edition::Current, "Setup", "Offsets", OffsetsForm},
    {"Parameters", Edition::Current, "Setup", "Parameters", []() -> TForm& { return *Vparameters; }},
    {"AxisDialog", Edition::Current, "Setup", "Parameters", []() -> TForm& { return *VParameters_Axis; },
     []() -> TForm* { return Vparameters; }, [] { Vparameters->Axis_0.Click(); }},
    {"Plot", Edition::Current, "Window", "Graphics XYZ", []() -> TForm& { return *VGraphicsXYZ; }},
    {"Isometric", Edition::Current, "Window", "Isometric Graph", []() -> TForm& { return *VIsometric; }},
    {"Interpreter", Edition::Current, "Window", "RunMDI", []() -> TForm& { return *VRunMDI; }},
    {"Digitize", Edition::Current, "Window", "Digitize", []() -> TForm& { return *VDigitize; }},
    {"InputOutputTest", Edition::Current, "Window", "Test", []() -> TForm& { return *Vtest; }},
    {"SerialTest", Edition::Current, "Window", "Serial Test", []() -> TForm& { return *Main; }},
    {"KolvarOffsets", Edition::Kolvar, "Setup", "Offsets", OffsetsForm},
    {"KolvarParameters", Edition::Kolvar, "Setup", "Parameters", []() -> TForm& { return *Vparameters; }},
    {"KolvarAxisDialog", Edition::Kolvar, "Setup", "Parameters", []() -> TForm& { return *VParameters_Axis; },
     []() -> TForm* { return Vparameters; }, [] { Vparameters->Axis_0.Click(); }},
};

INSTANTIATE_TEST_SUITE_P(Windows, WindowOnScreen, ::testing::ValuesIn(kWindows), CaseName{});

// Both editions open the offsets window at start: in front of the main
// window, which opens after it.
struct EditionCase {
    const char* name;
    Edition edition;
};

class AtStart : public ConsoleOnXDisplay, public ::testing::WithParamInterface<EditionCase> {};

TEST_P(AtStart, TheOffsetsWindowStandsWholeInFrontOfTheMainWindow) {
    TControl_Unit& c = Started(GetParam().edition);
    ASSERT_TRUE(Offsets->Visible());
    EXPECT_EQ(SettledFaults(c, *Offsets), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Editions, AtStart,
                         ::testing::Values(EditionCase{"Current", Edition::Current},
                                           EditionCase{"Kolvar", Edition::Kolvar}),
                         CaseName{});

// A window still open but covered by another comes to the front when the
// operator asks for it again, through the same menu item.
struct AgainCase {
    const char* name;
    const char* item;  // of the Window menu
    std::function<TForm&()> form;
};

class ShownAgain : public ConsoleOnXDisplay, public ::testing::WithParamInterface<AgainCase> {};

TEST_P(ShownAgain, ComesToTheFront) {
    TControl_Unit& c = Started();
    TForm& form = GetParam().form();
    MainMenuItem(c, "Window", GetParam().item).Click();
    ASSERT_TRUE(Standing(form));
    // The offsets window opened after it, over it.
    MainMenuItem(c, "Setup", "Offsets").Click();
    ASSERT_TRUE(Standing(*Offsets));
    ASSERT_TRUE(InFront(*Offsets, Id(form)));
    MainMenuItem(c, "Window", GetParam().item).Click();
    EXPECT_TRUE(InFront(form, Id(*Offsets))) << "stays behind the offsets window";
    EXPECT_TRUE(InFront(form, mainWindow->winId()));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ShownAgain,
    ::testing::Values(AgainCase{"Plot", "Graphics XYZ", []() -> TForm& { return *VGraphicsXYZ; }},
                      AgainCase{"Isometric", "Isometric Graph", []() -> TForm& { return *VIsometric; }},
                      AgainCase{"Interpreter", "RunMDI", []() -> TForm& { return *VRunMDI; }},
                      AgainCase{"Digitize", "Digitize", []() -> TForm& { return *VDigitize; }}),
    CaseName{});

}  // namespace
