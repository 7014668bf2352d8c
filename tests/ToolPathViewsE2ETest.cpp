// The tool-path views in the real console against the simulated controller:
// the live trace follows a run, and the preview of the loaded program draws
// while the machine cycle keeps exchanging status, and leaves its contour
// text for the Reset to save beside the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QWidget>

#include "MainWindowLayout.h"
#include "ProgramMachine.h"
#include "VGraphicsXYZ.h"
#include "VIsometric.h"
#include "Views.h"
#include "WindowGeometry.h"

namespace {

class ToolPathViews : public ProgramMachine {
protected:
    // The console's "Graphics XYZ" road: prepare, centre and scale from the
    // design borders (scale 1 about the origin), show.
    void OpenPlotWindow() {
        VGraphicsXYZ->PrepareViews();
        VGraphicsXYZ->CentreFromBorders();
        VGraphicsXYZ->Show();
    }
};

// How far a pixel of the XY view lies from the path (0, 0) -> (10, 5) ->
// (20, 0) at scale 1, in pixels.
double DistanceFromPath(int64_t px, int64_t py) {
    const double x = static_cast<double>(px - 182), y = static_cast<double>(119 - py);
    auto segment = [&](double ax, double ay, double bx, double by) {
        const double dx = bx - ax, dy = by - ay;
        double t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy);
        t = std::fmax(0, std::fmin(1, t));
        return std::hypot(x - ax - t * dx, y - ay - t * dy);
    };
    return std::fmin(segment(0, 0, 10, 5), segment(10, 5, 20, 0));
}

TEST_F(ToolPathViews, TheLiveTraceFollowsTheRunInEveryView) {
    TControl_Unit& c = StartConnected();
    Open(c, "G01 X10 Y5 F300\r\nG01 X20 Y0\r\n");
    OpenPlotWindow();
    VIsometric->Show();
    ASSERT_TRUE(RunToTheEnd(c));
    int painted = 0;
    int64_t right = 0;
    const TCanvas& xy = VGraphicsXYZ->XY.Canvas();
    for (int y = 0; y < xy.Height(); ++y) {
        for (int x = 0; x < xy.Width(); ++x) {
            if (xy.Pixel(x, y) == clWhite) continue;
            ++painted;
            right = std::max<int64_t>(right, x);
            EXPECT_LE(DistanceFromPath(x, y), 1.5) << "pixel (" << x << ", " << y << ")";
        }
    }
    EXPECT_GT(painted, 10);
    EXPECT_GE(right, 195) << "the trace reached the second line";
    int isoPainted = 0;
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 700; ++x) isoPainted += VIsometric->Iso.Canvas().Pixel(x, y) != clWhite;
    EXPECT_GT(isoPainted, 10);
}

TEST_F(ToolPathViews, APreviewRunsBesideTheMachineCycleAndTheResetSavesItsContourText) {
    TControl_Unit& c = StartConnected();
    // The arc's eight chords wait 100 ms each; the G0 after it closes
    // nothing, since no feed line came last: the Reset closes the block.
    Open(c, "(DEMO)\r\nG0 X0 Y0 Z5\r\nG1 Z-1 F100\r\nX10.5\r\nG3 X11.5 Y1 I0 J1\r\nG0 Z5\r\n");
    OpenPlotWindow();
    VGraphicsXYZ->CheckMCL.SetChecked(true);
    const int64_t before = StatusExchanges();
    VGraphicsXYZ->ShowProg.Click();
    EXPECT_GT(StatusExchanges() - before, 20) << "the cycle ran on through the chord waits";
    EXPECT_FALSE(VGraphicsXYZ->Preview.PreviewActive);
    EXPECT_TRUE(VGraphicsXYZ->ShowProg.Enabled());
    c.ResetMachine();
    EXPECT_EQ(dir.Read("part.nc.MCL"), "SPLINE[CE=0,\r\nCL={\r\n0,0,-1,\r\n10.5,0,-1,\r\n}\r\n]\r\n");
    EXPECT_FALSE(VGraphicsXYZ->CheckMCL.Checked());
    EXPECT_FALSE(VGraphicsXYZ->RichEditMCL.Visible());
    // In the XY view the feed line ends short of (192, 119), where the arc
    // starts: its pixel is the arc's.
    EXPECT_NE(VGraphicsXYZ->XY.Canvas().Pixel(192, 119), clWhite);
}

// The preview draws what the run does: the words after a ';' draw nothing,
// and it stops at the block the run refuses, with the run's reason; the run
// of the same program stops there too, short of the last point drawn or on it
// (the feed line hands over to the refused block before its end).
TEST_F(ToolPathViews, ThePreviewStopsWhereTheRunStops) {
    TControl_Unit& c = StartConnected();
    Open(c, "G0 X0 Y0 Z5\r\nG1 Z-1 F100 ; plunge, then X50\r\nX10\r\nG73 X20 Z-3 R1 Q1\r\nX30\r\n");
    OpenPlotWindow();
    VGraphicsXYZ->CheckMCL.SetChecked(true);
    VGraphicsXYZ->ShowProg.Click();
    const char* reason = "G73 is not part of this console's dialect";
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.ends_with(reason)) << dialogs.shown[0].text;
    EXPECT_FALSE(VGraphicsXYZ->Preview.PreviewActive);
    std::string text;
    for (int i = 0; i < VGraphicsXYZ->RichEditMCL.Lines().Count(); ++i) text += VGraphicsXYZ->RichEditMCL.Lines()[i] + ";";
    EXPECT_EQ(text, "SPLINE[CE=0,;CL={;0,0,-1,;10,0,-1,;");
    ASSERT_TRUE(RunToTheEnd(c));
    ASSERT_TRUE(MoreExchanges(20));
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_TRUE(dialogs.shown[1].text.ends_with(reason)) << dialogs.shown[1].text;
    // The feed lines are followed point by point: X never passes 10 mm, Z
    // never goes below -1 mm.
    const std::vector<int32_t> x = DistinctTargets(0), z = DistinctTargets(2);
    EXPECT_EQ(*std::max_element(x.begin(), x.end()), 10000);
    EXPECT_EQ(*std::min_element(z.begin(), z.end()), -1000);
    EXPECT_TRUE(HoldSent());
}

TEST_F(ToolPathViews, BothWindowsFitA1280x800ScreenWithEveryControlWhole) {
    TControl_Unit& c = StartConnected();
    LayOutMainWindow(c);
    VGraphicsXYZ->CheckMCL.SetChecked(true);  // the contour text shown too
    OpenPlotWindow();
    VIsometric->Show();
    for (TForm* form : {static_cast<TForm*>(VGraphicsXYZ), static_cast<TForm*>(VIsometric)}) {
        QWidget& window = *View(*form);
        geometry::Settle(window);
        EXPECT_LE(window.width(), 1280) << form->Name();
        EXPECT_LE(window.height(), 800 - 40) << form->Name();
        EXPECT_EQ(geometry::LayoutFaults(*form), std::vector<std::string>{}) << form->Name();
    }
    // The images take the room they are given and keep their drawing.
    EXPECT_GE(VGraphicsXYZ->XY.Width(), 300);
    EXPECT_EQ(VIsometric->Iso.Width(), View(VIsometric->Iso)->width());
}

}  // namespace
