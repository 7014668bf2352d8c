// The digitizing window without a port: its first activation, the rules of
// its check boxes as tables, the settings between the edits (program units)
// and the parameter file (millimetres), and the Start refusals that move
// nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConsoleFixture.h"
#include "Errors.h"
#include "NamedCases.h"
#include "VDigitize.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

// What the operator sees: the ticked boxes and the hidden boxes and edits,
// each in the window's order.
std::string Shown(TVDigitize& w) {
    const std::pair<TCheckBox*, const char*> boxes[] = {
        {&w.CheckContour, "Contour"}, {&w.CheckSurface, "Surface"}, {&w.CheckMultiple, "Multiple"},
        {&w.XY, "XY"}, {&w.XZ, "XZ"}, {&w.YZ, "YZ"}, {&w.CW, "CW"}, {&w.CCW, "CCW"},
        {&w.Xdir, "Xdir"}, {&w.Ydir, "Ydir"}};
    const std::pair<TEdit*, const char*> edits[] = {{&w.LineDist, "LineDist"}, {&w.Xsize, "Xsize"},
                                                    {&w.Ysize, "Ysize"},       {&w.Zmin, "Zmin"},
                                                    {&w.Zsafe, "Zsafe"},       {&w.InitAngle, "InitAngle"}};
    std::string ticked = "ticked:", hidden = " hidden:";
    for (const auto& [box, name] : boxes) {
        if (box->Checked()) ticked += std::string(" ") + name;
        if (!box->Visible()) hidden += std::string(" ") + name;
    }
    for (const auto& [edit, name] : edits) {
        if (!edit->Visible()) hidden += std::string(" ") + name;
    }
    return ticked + hidden;
}

// The operator's click: the view flips the box, which fires its rule.
void Click(TCheckBox& box) { box.SetChecked(!box.Checked()); }

class DigitizeWindow : public ConsoleFixture {
protected:
    TVDigitize& Window(const std::string& axisX = {}) {
        WriteParameters({}, axisX);
        Start();
        VDigitize->Activate();
        return *VDigitize;
    }
};

const char* const kContourLayout = "ticked: Contour XY CW Xdir hidden: Xdir Ydir LineDist Xsize Ysize Zmin Zsafe";

TEST_F(DigitizeWindow, FirstActivationAppliesTheContourLayoutAndShowsTheStoredSettings) {
    WriteParameters("PointDist=2.5\r\n");
    Start();
    TVDigitize& w = *VDigitize;
    EXPECT_EQ(w.PointDist.Text(), "1");  // as designed, until the window is first active
    EXPECT_EQ(w.DataNC.Lines().All(), (std::vector<std::string>{"ProgramData"}));
    w.Activate();
    EXPECT_EQ(Shown(w), kContourLayout);
    EXPECT_EQ(w.PointDist.Text(), "2.5");
    EXPECT_EQ(w.Zmin.Text(), "-15");
    EXPECT_EQ(w.ProgName.Text(), "ProgName");
    EXPECT_EQ(w.InitAngle.Text(), "0");
    EXPECT_EQ(w.DataNC.Lines().Count() + w.DataMCL.Lines().Count() + w.DataDXF.Lines().Count() +
                  w.DataTXT.Lines().Count(),
              0);
    // Later activations leave what the operator typed.
    w.PointDist.SetText("3");
    w.Activate();
    EXPECT_EQ(w.PointDist.Text(), "3");
}

struct ClicksCase {
    const char* name;
    std::vector<TCheckBox TVDigitize::*> clicks;
    std::string shown;
};

class CheckBoxRules : public DigitizeWindow, public ::testing::WithParamInterface<ClicksCase> {};

TEST_P(CheckBoxRules, LeaveTheWindowAsTheOperatorExpects) {
    const ClicksCase& k = GetParam();
    TVDigitize& w = Window();
    for (TCheckBox TVDigitize::*box : k.clicks) Click(w.*box);
    EXPECT_EQ(Shown(w), k.shown);
}

using V = TVDigitize;

INSTANTIATE_TEST_SUITE_P(
    Clicks, CheckBoxRules,
    ::testing::Values(
        ClicksCase{"TheTickedPatternStaysTicked", {&V::CheckContour}, kContourLayout},
        ClicksCase{"SurfaceForcesXYAndClockwise",
                   {&V::CCW, &V::XZ, &V::CheckSurface},
                   "ticked: Surface XY CW Xdir hidden: XZ YZ CCW InitAngle"},
        ClicksCase{"BackToContourShowsTheOtherPlanesUnticked",
                   {&V::XZ, &V::CheckSurface, &V::CheckContour},
                   kContourLayout},
        ClicksCase{"MultipleKeepsBothDirections",
                   {&V::CCW, &V::CheckMultiple},
                   "ticked: Multiple XY CCW Xdir hidden: XZ YZ Xdir Ydir Xsize Ysize Zmin"},
        ClicksCase{"TheOtherDirectionTakesTheTick",
                   {&V::CCW},
                   "ticked: Contour XY CCW Xdir hidden: Xdir Ydir LineDist Xsize Ysize Zmin Zsafe"},
        ClicksCase{"TheTickedDirectionCannotBeUnticked", {&V::CW}, kContourLayout},
        ClicksCase{"BesideAHiddenPartnerClockwiseStays",
                   {&V::CheckSurface, &V::CW},
                   "ticked: Surface XY CW Xdir hidden: XZ YZ CCW InitAngle"},
        ClicksCase{"TheOtherLineDirectionTakesTheTick",
                   {&V::CheckSurface, &V::Ydir, &V::Ydir},
                   "ticked: Surface XY CW Ydir hidden: XZ YZ CCW InitAngle"},
        ClicksCase{"AnotherPlaneTakesTheTick",
                   {&V::YZ},
                   "ticked: Contour YZ CW Xdir hidden: Xdir Ydir LineDist Xsize Ysize Zmin Zsafe"},
        ClicksCase{"UntickingThePlaneLeavesNone",
                   {&V::XY},
                   "ticked: Contour CW Xdir hidden: Xdir Ydir LineDist Xsize Ysize Zmin Zsafe"}),
    CaseName{});

// In inches on X (Convert 25.4) and millimetres on Y: each setting shown
// in the units of its own axis, rounded to four decimals, and taken back
// unrounded into the parameter file's millimetres.
TEST_F(DigitizeWindow, SettingsAreProgramUnitsInTheEditsAndMillimetresInTheFile) {
    WriteParameters("PointDist=12.7\r\nAproachDist=1\r\nYsize=12.7\r\n", "Convert=25.4\r\n");
    Start();
    TVDigitize& w = *VDigitize;
    w.Activate();
    EXPECT_EQ(w.PointDist.Text(), "0.5");
    EXPECT_EQ(w.AproachDist.Text(), "0.0394");
    EXPECT_EQ(w.Ysize.Text(), "12.7");
    w.SaveData.Click();
    EXPECT_DOUBLE_EQ(w.Settings.AproachDist, 0.0394 * 25.4);
    std::string file;
    ASSERT_TRUE(ReadWholeFile(dir.File("Tavrel_Parameters.ini"), file));
    EXPECT_NE(file.find("AproachDist=1.00076\r\n"), std::string::npos);
    EXPECT_NE(file.find("PointDist=12.7\r\n"), std::string::npos);
    EXPECT_NE(file.find("Ysize=12.7\r\n"), std::string::npos);
}

struct RefusalCase {
    const char* name;
    TCheckBox TVDigitize::*pattern;
    TEdit TVDigitize::*edit;
    const char* text;
    const char* message;
};

class RefusedStart : public DigitizeWindow, public ::testing::WithParamInterface<RefusalCase> {};

// A value that would make the walk stand still, go backwards or never close
// refuses Start with a message: nothing moves, no buffer and no file is
// touched, and nothing is left running.
TEST_P(RefusedStart, MovesNothingAndSaysWhy) {
    const RefusalCase& k = GetParam();
    TVDigitize& w = Window();
    TControl_Unit& c = windows->Console();
    Click(w.*k.pattern);
    w.CheckNC.SetChecked(true);
    w.DataNC.Lines().Add("kept");
    (w.*k.edit).SetText(k.text);
    const int32_t targets[4] = {c.Axes[0].Target, c.Axes[1].Target, c.Axes[2].Target, c.Axes[3].Target};
    w.Start.Click();
    EXPECT_EQ(c.Edit1.Text(), k.message);
    EXPECT_EQ(w.DataNC.Lines().All(), (std::vector<std::string>{"kept"}));
    for (int n = 0; n < 4; ++n) EXPECT_EQ(c.Axes[n].Target, targets[n]);
    EXPECT_FALSE(w.ContourRunning || w.SurfaceRunning || w.MultipleRunning || w.PatternUnderWay());
}

INSTANTIATE_TEST_SUITE_P(
    Values, RefusedStart,
    ::testing::Values(
        RefusalCase{"PointDistZero", &V::CheckContour, &V::PointDist, "0", "Dist. betwen points 0 must be above 0"},
        RefusalCase{"AproachDistNegative", &V::CheckContour, &V::AproachDist, "-1",
                    "Aproach distance -1 must be above 0"},
        RefusalCase{"ProveFeedZero", &V::CheckMultiple, &V::ProveFeed, "0", "Prove feed 0 must be above 0"},
        RefusalCase{"ProveFeedBelowHalfAMillimetre", &V::CheckContour, &V::ProveFeed, "0.4",
                    "Prove feed 0.4 must be above 0"},
        RefusalCase{"LineDistZeroForASurface", &V::CheckSurface, &V::LineDist, "0",
                    "Dist. betwen lines 0 must be above 0"},
        RefusalCase{"LineDistZeroForMultipleContours", &V::CheckMultiple, &V::LineDist, "0",
                    "Dist. betwen lines 0 must be above 0"},
        RefusalCase{"XsizeNegative", &V::CheckSurface, &V::Xsize, "-5", "X Size -5 must be 0 or above"},
        RefusalCase{"YsizeNegative", &V::CheckSurface, &V::Ysize, "-0.1", "Y Size -0.1 must be 0 or above"}),
    CaseName{});

// An Initial angle that is no number stops Start with the conversion error
// before the headers are written or anything moves, and leaves nothing
// running.
TEST_F(DigitizeWindow, ABadInitialAngleStopsStartBeforeAnythingMoves) {
    TVDigitize& w = Window();
    Click(w.CheckMultiple);
    w.CheckNC.SetChecked(true);
    w.DataNC.Lines().Add("kept");
    w.InitAngle.SetText("north");
    EXPECT_THROW(w.StartClick(), EConvertError);
    EXPECT_EQ(w.DataNC.Lines().All(), (std::vector<std::string>{"kept"}));
    EXPECT_FALSE(w.ContourRunning || w.SurfaceRunning || w.MultipleRunning || w.PatternUnderWay());
}

struct BusyCase {
    const char* name;
    RunEvent begins;
    const char* status;
};

class DigitizeWhileBusy : public DigitizeWindow, public ::testing::WithParamInterface<BusyCase> {};

// A program's moves, the rack tool change's or another sequence's and the
// walk's would drive the same axes: Start, clicked from a handler nested in
// their waits, starts nothing.
TEST_P(DigitizeWhileBusy, StartIsRefused) {
    const BusyCase& k = GetParam();
    TVDigitize& w = Window();
    TControl_Unit& c = windows->Console();
    ASSERT_TRUE(c.Run.Change(k.begins));
    const RunState busy = c.Run.State();
    w.Start.Click();
    EXPECT_EQ(c.Edit1.Text(), k.status);
    EXPECT_FALSE(w.PatternUnderWay());
    EXPECT_EQ(c.Run.State(), busy) << RunStateName(c.Run.State());
}

INSTANTIATE_TEST_SUITE_P(
    Busy, DigitizeWhileBusy,
    ::testing::Values(BusyCase{"ProgramRuns", RunEvent::ProgramStarts, "Must not be Running Program"},
                      BusyCase{"RackToolChangeRuns", RunEvent::ToolChangeBegins, "Must not be Changing Tool"},
                      BusyCase{"ProbingMoveWaitedFor", RunEvent::ProbingBegins, "Must not be Moving"}),
    CaseName{});

}  // namespace
