/*
 * Drives the plot window and the isometric window through their controls, with a hand-advanced
 * timer scheduler, a recording machine and scripted dialogs. It covers the live trace on its 50 ms
 * timer, centring and scaling, auto-scaling, erasing, and the preview with its contour text and
 * its save at reset. It also checks how the preview, the trace and a machine cycle wait for each
 * other. Both windows are published through the global pointers and cleared again on teardown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ErrorBoundary.h"
#include "ManualTimerScheduler.h"
#include "RecordingMachine.h"
#include "PaintedPixels.h"
#include "ScriptedDialogs.h"
#include "TempDirectory.h"
#include "VGraphicsXYZ.h"
#include "VIsometric.h"

namespace {

using Lines = std::vector<std::string>;

// The plot window and the isometric window, created in the console's order,
// with timers driven by hand.
class ViewWindowsTest : public testing::Test {
protected:
    ViewWindowsTest() {
        // Timers created after this run only when the test calls AdvanceMs, so every tick is
        // placed by hand.
        SetTimerScheduler(&timers);
        plot = new TVGraphicsXYZ;
        VGraphicsXYZ = plot;
        iso = new TVIsometric;
        VIsometric = iso;
        // With 1000 pulses per unit and Convert 1, a position of 1000 pulses is one millimetre, as
        // MoveTo assumes.
        for (int n = 0; n < 4; ++n) {
            machine.state.Params.Axis[n].N_Pulses_unit = 1000;
            machine.state.Params.Axis[n].Convert = 1;
        }
        plot->SetMachine(&machine);
        // Each machine delay counts as 100 ms instead of being waited, and duringDelay lets a test
        // act in the middle of a walk.
        machine.OnDelay = [this] {
            delayedMs += 100;
            if (duringDelay) duringDelay();
        };
    }

    // Moves an axis to a work position in mm.
    void MoveTo(int axis, double mm) { machine.state.Axes[axis].Position = static_cast<int32_t>(mm * 1000); }
    void Load(Lines program) { machine.state.Program = std::move(program); }
    // Teardown reverses the constructor: the isometric window is deleted first, each global is
    // cleared after its window, and the scheduler goes last.
    ~ViewWindowsTest() override {
        delete iso;
        VIsometric = nullptr;
        delete plot;
        VGraphicsXYZ = nullptr;
        SetTimerScheduler(nullptr);
    }

    // The console's "Graphics XYZ" road: prepare, centre and scale, show.
    void OpenPlotWindow() {
        plot->PrepareViews();
        // The border fields start at their design values, 150 and 100, which give scale 1 about
        // the origin.
        plot->CentreFromBorders();
        plot->Show();
    }

    ManualTimerScheduler timers;
    ScriptedDialogs dialogs;
    RecordingMachine machine;
    double delayedMs = 0;  // the preview waits only 100 ms at a time
    std::function<void()> duringDelay;
    TVGraphicsXYZ* plot = nullptr;
    TVIsometric* iso = nullptr;
};

TEST_F(ViewWindowsTest, TheWindowsStartAsTheirDesignSays) {
    EXPECT_EQ(plot->Caption(), "Graphics XYZ");
    EXPECT_EQ(plot->Max_X.Text(), "150");
    EXPECT_EQ(plot->Min_Z.Text(), "-100");
    EXPECT_EQ(plot->EditScale.Text(), "EditScale");
    EXPECT_EQ(plot->Berrase.Caption(), "Errase");
    EXPECT_FALSE(plot->RichEditMCL.Visible());
    EXPECT_EQ(plot->Timer1.Interval(), 50);
    EXPECT_EQ(plot->XY.Width(), 365);
    EXPECT_EQ(plot->YZ.Height(), 245);
    EXPECT_EQ(iso->Iso.Width(), 700);
    // Until a frame is computed the scale is 0, which puts every point on the middle pixel.
    EXPECT_EQ(plot->Drawing.Frame.PlotScale, 0);
    // Ticking CheckMCL is what makes the contour text box visible.
    plot->CheckMCL.SetChecked(true);
    EXPECT_TRUE(plot->RichEditMCL.Visible());
}

// Hidden, the window has nothing to trace: its timer does not wake the
// console at all.
TEST_F(ViewWindowsTest, TheTraceTimerRunsOnlyWhileTheWindowShowsAndAProgramRuns) {
    plot->Show();
    EXPECT_FALSE(plot->Timer1.Enabled()) << "no program runs";
    machine.state.ProgramRunning = true;
    plot->TraceTheRun();
    EXPECT_TRUE(plot->Timer1.Enabled());
    plot->Hide();
    EXPECT_FALSE(plot->Timer1.Enabled());
    plot->Show();
    EXPECT_TRUE(plot->Timer1.Enabled()) << "the run goes on";
    machine.state.ProgramRunning = false;
    // The tick that finds no program running turns the timer off itself.
    timers.AdvanceMs(50);
    EXPECT_FALSE(plot->Timer1.Enabled()) << "the run is over";
    plot->Hide();
    plot->TraceTheRun();
    EXPECT_FALSE(plot->Timer1.Enabled()) << "hidden";
}

TEST_F(ViewWindowsTest, TheTraceFollowsTheWorkPositionEvery50msWhileShownAndRunning) {
    OpenPlotWindow();  // scale 1 about the origin
    machine.state.ProgramRunning = true;
    plot->TraceTheRun();
    MoveTo(0, 40);
    // At scale 1, X 40 is 40 pixels right of 182; the end pixel 222 is unlit, so 40 pixels are
    // lit.
    timers.AdvanceMs(50);  // (182, 119) -> (222, 119)
    EXPECT_EQ(PaintedPixels(plot->XY).size(), 40u);

    plot->Hide();
    MoveTo(1, 30);
    timers.AdvanceMs(200);
    EXPECT_EQ(PaintedPixels(plot->XY).size(), 40u) << "nothing traced while hidden";
    plot->Show();
    // Activate moves the pens to (40, 30), which is row 89, without a line, so the Y move made
    // while hidden leaves no trace.
    plot->Activate();  // the pens go to (40, 30) without a line
    MoveTo(0, 60);
    timers.AdvanceMs(50);  // (222, 89) -> (242, 89)
    // Only the line from X 40 to X 60 is added: columns 222 to 241 on row 89, giving 20 more
    // pixels.
    EXPECT_EQ(BoundingBox(PaintedPixels(plot->XY)), (Box{182, 89, 241, 119}));
    EXPECT_EQ(PaintedPixels(plot->XY).size(), 60u);

    machine.state.ProgramRunning = false;
    MoveTo(0, 0);
    timers.AdvanceMs(200);
    EXPECT_EQ(PaintedPixels(plot->XY).size(), 60u) << "nothing traced without a running program";
}

TEST_F(ViewWindowsTest, CentreAndScaleReadTheBordersAndShowTheResult) {
    plot->Max_X.SetText("100");
    plot->Min_X.SetText("0");
    plot->Max_Y.SetText("50");
    plot->Min_Y.SetText("0");
    plot->Max_Z.SetText("0");
    plot->Min_Z.SetText("-10");
    // The ranges 100, 50 and 10 give 3, 4 and 20; the smallest, 3, is shown, with the midpoints as
    // centres.
    plot->BCalculate.Click();
    EXPECT_EQ(plot->EditCenterX.Text(), "50");
    EXPECT_EQ(plot->EditCenterY.Text(), "25");
    EXPECT_EQ(plot->EditCenterZ.Text(), "-5");
    EXPECT_EQ(plot->EditScale.Text(), "3");
}

TEST_F(ViewWindowsTest, ABadBorderStopsCentreAndScaleAfterTheBordersReadBeforeIt) {
    OpenPlotWindow();
    plot->Max_X.SetText("20");
    plot->Min_X.SetText("-20");
    plot->Max_Y.SetText("1,5");
    // The borders are read in order. "1,5" fails after MaxX and MinX are stored, the dialog shows
    // the conversion error, and the frame keeps scale 1.
    plot->BCalculate.Click();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "'1,5' is not a valid floating point value");
    EXPECT_EQ(plot->Drawing.Borders.MaxX, 20);
    EXPECT_EQ(plot->Drawing.Borders.MinX, -20);
    EXPECT_EQ(plot->Drawing.Frame.PlotScale, 1);
    EXPECT_EQ(plot->EditScale.Text(), "1");
}

TEST_F(ViewWindowsTest, BordersTakesCentresAndScaleAsTyped) {
    plot->EditCenterX.SetText("2.5");
    plot->EditCenterY.SetText("-1");
    plot->EditCenterZ.SetText("0");
    plot->EditScale.SetText("0.5");
    // Button1 takes the centres and scale exactly as typed and leaves the border fields untouched.
    plot->Button1.Click();
    EXPECT_EQ(plot->Drawing.Frame.CentreX, 2.5);
    EXPECT_EQ(plot->Drawing.Frame.CentreY, -1);
    EXPECT_EQ(plot->Drawing.Frame.PlotScale, 0.5);
    EXPECT_EQ(plot->Max_X.Text(), "150");
}

TEST_F(ViewWindowsTest, AutoScaleFitsWhatWasDrawnSinceTheErase) {
    OpenPlotWindow();
    plot->Berrase.Click();
    plot->DrawMoveTo(0, 0, 0);
    plot->DrawLineTo(30, 20, -5);
    // Since the erase the borders are X 0 to 30, Y 0 to 20 and Z -5 to 0. That gives 300/30 = 10,
    // 200/20 = 10 and 200/5 = 40, so the scale is 10 with unrounded centres 15, 10 and -2.5. The
    // borders are also written back to their fields.
    plot->Auto_Scale.Click();
    EXPECT_EQ(plot->EditCenterX.Text(), "15");
    EXPECT_EQ(plot->EditCenterY.Text(), "10");
    EXPECT_EQ(plot->EditCenterZ.Text(), "-2.5");
    EXPECT_EQ(plot->EditScale.Text(), "10");
    EXPECT_EQ(plot->Max_X.Text(), "30");
    EXPECT_EQ(plot->Min_Z.Text(), "-5");
    // Nothing is redrawn: the new frame holds for what comes next.
    EXPECT_EQ(PaintedPixels(plot->XY).size(), 30u);
}

TEST_F(ViewWindowsTest, AutoScaleWithNothingDrawnSinceTheEraseChangesNothing) {
    OpenPlotWindow();
    plot->Berrase.Click();
    // The erase leaves the borders holding no point, so auto scale keeps the frame and the fields
    // as they were.
    plot->Auto_Scale.Click();
    EXPECT_EQ(plot->Drawing.Frame.PlotScale, 1);
    EXPECT_EQ(plot->Drawing.Frame.CentreX, 0);
    EXPECT_EQ(plot->EditScale.Text(), "1");
    EXPECT_EQ(plot->Max_X.Text(), "150");
    iso->Auto_Scale.Click();  // the isometric window's button does the same
    EXPECT_EQ(plot->Drawing.Frame.PlotScale, 1);
}

TEST_F(ViewWindowsTest, ErraseWhitensThePlaneViewsAndWritesTheirCaptionsAgain) {
    OpenPlotWindow();
    iso->Show();
    plot->DrawMoveTo(0, 0, 0);
    plot->DrawLineTo(10, 10, 10);
    plot->Berrase.Click();
    EXPECT_TRUE(PaintedPixels(plot->XY).empty());
    ASSERT_EQ(plot->YZ.Canvas().Texts().size(), 1u);
    EXPECT_EQ(plot->YZ.Canvas().Texts()[0].text, "YZ Plane");
    EXPECT_FALSE(PaintedPixels(iso->Iso).empty()) << "the isometric view has its own Erase";
    iso->Erase.Click();
    EXPECT_TRUE(PaintedPixels(iso->Iso).empty());
}

TEST_F(ViewWindowsTest, TheIsometricViewGetsOnlyWhatIsDrawnWhileItIsShown) {
    OpenPlotWindow();
    plot->DrawMoveTo(0, 0, 0);
    plot->DrawLineTo(10, 0, 0);
    EXPECT_TRUE(PaintedPixels(iso->Iso).empty());
    iso->Show();
    // Showing the isometric window does not set its pen; IsoMoveTo places it, so the next line
    // starts at (350, 250).
    iso->IsoMoveTo(0, 0, 0);  // as the console's "ISO VIEW" does
    plot->DrawLineTo(10, 0, 0);  // (350, 250) -> (357, 255)
    // X 10 maps to (357, 255), which stays unlit as every end pixel does, so the box ends at (356,
    // 254).
    EXPECT_EQ(BoundingBox(PaintedPixels(iso->Iso)), (Box{350, 250, 356, 254}));
}

TEST_F(ViewWindowsTest, APreviewWritesItsContourTextAndTheResetSavesItWithBalancedBlocks) {
    TempDirectory dir;
    MoveTo(2, 20);
    Load({"(DEMO)", "G0 X0 Y0 Z5", "G1 Z-1 F100", "X10.5", "G0 Z5"});
    OpenPlotWindow();
    plot->CheckMCL.SetChecked(true);
    // With no machine cycle under way, the walk runs before Click returns.
    plot->ShowProg.Click();
    // The box joins its lines with CR LF.
    EXPECT_EQ(plot->RichEditMCL.Lines().Text(), "SPLINE[CE=0,\r\nCL={\r\n0,0,-1,\r\n10.5,0,-1,\r\n}\r\n]\r\n");
    // Saving also unticks CheckMCL, which hides the box.
    plot->SaveContourTextAtReset(dir.File("part.nc.MCL"));
    // The block was closed by the G0: the Reset adds no second closing.
    EXPECT_EQ(dir.Read("part.nc.MCL"), "SPLINE[CE=0,\r\nCL={\r\n0,0,-1,\r\n10.5,0,-1,\r\n}\r\n]\r\n");
    EXPECT_FALSE(plot->CheckMCL.Checked());
    EXPECT_FALSE(plot->RichEditMCL.Visible());
}

TEST_F(ViewWindowsTest, AResetDuringAFeedContourClosesItsBlockOnce) {
    TempDirectory dir;
    // The first delay comes from the G2's first chord, after the G1 to X 5 has opened a block and
    // written its point; the reset saves at that moment.
    Load({"G0 X0 Y0", "G1 X5", "G2 X15 I5", "G1 X20"});
    bool resetDone = false;
    duringDelay = [&] {
        if (resetDone) return;
        resetDone = true;
        plot->SaveContourTextAtReset(dir.File("part.nc.MCL"));
    };
    OpenPlotWindow();
    plot->CheckMCL.SetChecked(true);
    plot->ShowProg.Click();
    EXPECT_EQ(dir.Read("part.nc.MCL"), "SPLINE[CE=0,\r\nCL={\r\n5,0,0,\r\n}\r\n]\r\n");
    // The preview drew on without writing.
    EXPECT_EQ(plot->RichEditMCL.Lines().Count(), 5);
    EXPECT_FALSE(plot->Preview.PreviewActive);
}

TEST_F(ViewWindowsTest, ResetWithoutMakeMclFileSavesNothing) {
    TempDirectory dir;
    plot->SaveContourTextAtReset(dir.File("part.nc.MCL"));
    // With CheckMCL unticked no file is created at all.
    EXPECT_FALSE(std::filesystem::exists(dir.File("part.nc.MCL")));
}

TEST_F(ViewWindowsTest, TheShowButtonsRestWhileAPreviewRunsHoweverItEnds) {
    // The third line's X#1 throws after the half circle's 16 chord waits, each counted as 100 ms.
    Load({"G0 X0 Y0", "G2 X2 Y0 I1 J0", "X#1"});
    bool plotShowEnabled = true, isoShowEnabled = true;
    duringDelay = [&] {
        plotShowEnabled = plot->ShowProg.Enabled();
        isoShowEnabled = iso->Show_Prog.Enabled();
        iso->Show_Prog.Click();  // refused: a disabled button does nothing, and so would a second walk
    };
    OpenPlotWindow();
    iso->Show_Prog.Click();
    EXPECT_FALSE(plotShowEnabled);
    EXPECT_FALSE(isoShowEnabled);
    ASSERT_EQ(dialogs.shown.size(), 1u);  // the bad line ended the walk
    EXPECT_EQ(dialogs.shown[0].text, "'' is not a valid floating point value");
    EXPECT_EQ(delayedMs, 16 * 100);
    // The buttons are enabled again even though the walk ended in an error.
    EXPECT_TRUE(plot->ShowProg.Enabled());
    EXPECT_TRUE(iso->Show_Prog.Enabled());
    EXPECT_FALSE(plot->Preview.PreviewActive);
}

TEST_F(ViewWindowsTest, APreviewAskedForInsideAMachineCycleStartsOnceTheCycleIsOver) {
    Load({"G0 X0 Y0", "G1 X10"});
    OpenPlotWindow();
    machine.state.MachineCycleUnderWay = true;
    // Inside a machine cycle the walk is deferred, and a timer checks again later.
    plot->ShowProg.Click();
    EXPECT_TRUE(PaintedPixels(plot->XY).empty());
    timers.AdvanceMs(20);
    EXPECT_TRUE(PaintedPixels(plot->XY).empty()) << "not inside the cycle";
    machine.state.MachineCycleUnderWay = false;
    timers.AdvanceMs(5);
    // The first tick after the cycle ends runs the walk, drawing the 10 pixels of the line to X
    // 10; later ticks add nothing.
    EXPECT_EQ(PaintedPixels(plot->XY).size(), 10u);
    timers.AdvanceMs(50);
    EXPECT_EQ(PaintedPixels(plot->XY).size(), 10u) << "started once";
}

TEST_F(ViewWindowsTest, StopProgCancelsAPreviewStillWaitingForItsCycleToEnd) {
    Load({"G0 X0 Y0", "G1 X10"});
    OpenPlotWindow();
    machine.state.MachineCycleUnderWay = true;
    plot->ShowProg.Click();
    // Stopping clears the pending request, so the end of the cycle starts nothing.
    plot->StopProg.Click();
    machine.state.MachineCycleUnderWay = false;
    timers.AdvanceMs(50);
    EXPECT_TRUE(PaintedPixels(plot->XY).empty());
}

TEST_F(ViewWindowsTest, TheTraceWaitsWhileAPreviewIsDrawn) {
    Load({"G0 X0 Y0", "G2 X2 Y0 I1 J0", "G0 X0"});
    machine.state.ProgramRunning = true;
    OpenPlotWindow();
    duringDelay = [&] {
        // Each chord wait moves Y to 90 and lets the trace timer tick. The trace stays paused
        // while the preview runs, so nothing reaches row 29.
        MoveTo(1, 90);
        timers.AdvanceMs(50);
    };
    plot->ShowProg.Click();
    // Only the half circle of radius 1 (scale 1: two pixels across).
    EXPECT_EQ(BoundingBox(PaintedPixels(plot->XY)).top, 118);
}

}  // namespace
