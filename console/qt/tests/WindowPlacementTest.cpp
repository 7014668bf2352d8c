// Where a console window opens, from its size and the main window's
// landmarks: a 1280x800 screen with the main window over it, its menu bar at
// the top and its status line across the left column, as the console lays
// them out.
#include <gtest/gtest.h>

#include <ostream>

#include "NamedCases.h"
#include "WindowPlacement.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;
using placement::Landmarks;
using placement::PlacedFrame;

const QRect kScreen(0, 0, 1280, 800);
const QRect kMenuBar(0, 0, 1280, 19);        // rows 0 to 18
const QRect kStatusLine(21, 589, 553, 26);   // columns 21 to 573, rows 589 to 614
const Landmarks kMainWindowShown{kScreen, kMenuBar, kStatusLine};

struct Placing {
    const char* name;
    QSize preferred;
    QSize least;
    Landmarks room;
    QRect expected;
};

class WindowPlacement : public ::testing::TestWithParam<Placing> {};

TEST_P(WindowPlacement, OpensWholeBelowTheMenuBarAndBesideTheStatusLineWhereItFits) {
    const Placing& k = GetParam();
    const QRect placed = PlacedFrame(k.preferred, k.least, k.room);
    EXPECT_EQ(placed, k.expected);
    EXPECT_TRUE(k.room.area.contains(placed));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowPlacement,
    ::testing::Values(
        // 1280 - 641 = 639; the band right of the status line starts at 574.
        Placing{"RightOfTheStatusLine", {641, 751}, {641, 700}, kMainWindowShown, QRect(639, 19, 641, 751)},
        // Too wide for the right band (706), low enough for the 570 rows above.
        Placing{"AboveTheStatusLineWhenTooWideForItsRight", {820, 510}, {400, 300}, kMainWindowShown,
                QRect(460, 19, 820, 510)},
        Placing{"OverTheStatusLineWithoutRoomBesideIt", {996, 642}, {996, 642}, kMainWindowShown,
                QRect(284, 19, 996, 642)},
        // No taller than the 781 rows below the menu bar.
        Placing{"TallerThanTheRoomBelowTheMenuBarGivesWay", {641, 900}, {641, 700}, kMainWindowShown,
                QRect(639, 19, 641, 781)},
        // Its least height does not fit below the menu bar: over it, whole.
        Placing{"ThatCannotFitBelowTheMenuBarCoversIt", {600, 790}, {600, 790}, kMainWindowShown,
                QRect(680, 0, 600, 790)},
        Placing{"LargerThanTheScreenTakesTheRoomBelowTheMenuBar", {1500, 900}, {1000, 500}, kMainWindowShown,
                QRect(0, 19, 1280, 781)},
        Placing{"NeverSmallerThanItsLeast", {300, 200}, {320, 220}, kMainWindowShown, QRect(960, 19, 320, 220)},
        // A status line high up leaves room below it.
        Placing{"BelowTheStatusLine", {1000, 300}, {1000, 300}, Landmarks{kScreen, kMenuBar, QRect(0, 100, 1280, 26)},
                QRect(280, 126, 1000, 300)},
        // A desktop panel above: the free area starts at row 32, the main
        // window's menu bar below its title bar.
        Placing{"BelowADesktopPanelAndTheTitleBar", {641, 600}, {641, 500},
                Landmarks{QRect(0, 32, 1280, 768), QRect(0, 62, 1280, 19), QRect(21, 651, 553, 26)},
                QRect(639, 81, 641, 600)},
        // A window manager's taller title bar above the main window's menu
        // bar (rows 62 to 80) leaves 719 rows below it for a frame of 748:
        // shortened where it may be, else moved up over the menu bar, whole.
        Placing{"UnderATallTitleBarShortenedBelowTheMenuBar", {643, 748}, {643, 600},
                Landmarks{kScreen, QRect(0, 62, 1280, 19), kStatusLine}, QRect(637, 81, 643, 719)},
        Placing{"UnderATallTitleBarMovedUpWhenItCannotBeShortened", {643, 748}, {643, 748},
                Landmarks{kScreen, QRect(0, 62, 1280, 19), kStatusLine}, QRect(637, 0, 643, 748)},
        // Before the main window is on the screen: at the screen's top right.
        Placing{"WithoutTheMainWindowAtTheTopRight", {203, 244}, {203, 244}, Landmarks{kScreen, {}, {}},
                QRect(1077, 0, 203, 244)}),
    CaseName{});

}  // namespace
