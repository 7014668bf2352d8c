// The earlier edition, Kolvar, against the simulated controller: start-up
// with and without "Mirenta.ini", connect, jog and a program run, and its
// behaviour side by side with the current console's: the F1 button, the
// tool clamp commands, work-offset selection through the controller, the S
// word's speed byte, an override step during a move, the start-up values
// and the captions; its M6 tool change on the line, and the tools it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "Files.h"
#include "NumberText.h"
#include "KolvarEdition.h"
#include "NamedCases.h"
#include "ProgramMachine.h"
#include "RunMDI.h"
#include "WireBytes.h"

namespace {

using named_cases::CaseName;

enum class Edition { Current, Kolvar };

class EditionMachine : public ProgramMachine {
public:
    // What the side-by-side actions use.
    using ProgramMachine::model;
    using ProgramMachine::MoreExchanges;
    using ProgramMachine::Open;
    using ProgramMachine::RunToTheEnd;

    void Choose(Edition e) {
        if (e == Edition::Kolvar) {
            edition = &TheKolvarEdition();
            parameterFileName = "Mirenta.ini";
        }
    }
    // The outputs byte of the last status exchange.
    int LastOutputs() {
        const std::vector<Exchange> e = Exchanges();
        return e.empty() ? -1 : e.back().outputs;
    }
    bool DirectModeBracketSent() {
        bool on = false, off = false;
        for (const std::string& f : Frames()) {
            if (f == Hex("03 00 01")) on = true;
            if (on && f == Hex("03 00 00")) off = true;
        }
        return on && off;
    }
};

// ---- start-up, files, the main road ----

TEST_F(EditionMachine, KolvarStartsWithoutItsFileOnEveryDefaultAndCreatesTheFileWhenItCloses) {
    Choose(Edition::Kolvar);
    dir.Write("sample.nc", "G0 X1\r\n");
    TControl_Unit& c = Start();
    EXPECT_FALSE(c.Activation.Closing());
    for (const auto& shown : dialogs.shown)
        EXPECT_EQ(shown.text.find("Mirenta"), std::string::npos) << "a missing file is not reported: " << shown.text;
    EXPECT_EQ(c.Params.GeneralParams.ComPort, -1);
    EXPECT_FALSE(c.PortOpen()) << "port -1 opens nothing";
    EXPECT_EQ(c.Params.Axis[1].Key_Dir_Pos, "Y");
    EXPECT_EQ(c.BAxis_1_for.Caption(), "Y") << "the jog buttons carry the jog keys";
    EXPECT_EQ(c.Params.Axis[0].N_Pulses_unit, 1000);
    EXPECT_FALSE(FileExists(dir.File("Mirenta.ini")));
    c.FormClose();
    ASSERT_TRUE(FileExists(dir.File("Mirenta.ini")));
    EXPECT_NE(dir.Read("Mirenta.ini").find("Program_Name="), std::string::npos);
    EXPECT_EQ(c.Edit1.Text(), "DISCONNECTED") << "closing disconnects";
}

TEST_F(EditionMachine, KolvarConnectsJogsAndRunsAProgramFromMirentaIni) {
    Choose(Edition::Kolvar);
    TControl_Unit& c = StartConnected();
    EXPECT_EQ(c.Views.LabelConnectColor(), clGreen);
    EXPECT_EQ(c.Views.LabelDisconectColor(), clBlack);
    c.Jog.SetManualStep(1000);
    model.Log().Clear();
    c.BAxis_0_for.Click();
    const int32_t jogTarget = c.Axes[0].Target;
    EXPECT_TRUE(PumpUntil([&] { return model.Chip(0).Target() == jogTarget + c.Axes[0].OffsetSteps; }));
    EXPECT_TRUE(PumpUntil([&] { return c.Axes[0].Position == jogTarget; }));
    Open(c, "G0 X5 Y-3\r\nG1 X6 F600\r\nM30\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    EXPECT_EQ(DistinctTargets(1).back(), -3000);
    EXPECT_EQ(DistinctTargets(0).back(), 6000);
    c.DisconnectMachine();
    EXPECT_EQ(c.Views.LabelDisconectColor(), clRed);
}

// ---- the editions side by side ----

struct SideBySide {
    const char* name;
    std::function<std::string(EditionMachine&, TControl_Unit&)> act;  // what the edition shows
    const char* current;
    const char* kolvar;
};

class EditionsSideBySide : public EditionMachine,
                           public ::testing::WithParamInterface<std::tuple<SideBySide, Edition>> {};

TEST_P(EditionsSideBySide, EachEditionDoesItsOwn) {
    const auto& [k, e] = GetParam();
    Choose(e);
    TControl_Unit& c = StartConnected("Max_Spindle_Speed=16000\r\nToolHomeX=0\r\n");
    EXPECT_EQ(k.act(*this, c), e == Edition::Kolvar ? k.kolvar : k.current);
}

std::string Text(int value) { return std::to_string(value); }

const SideBySide kSideBySide[] = {
    {"F1ButtonResetsInKolvarStopsTheSpindleInTheCurrent",
     [](EditionMachine&, TControl_Unit& c) {
         const uint64_t resets = c.Run.ResetCount();
         c.F1_button.Click();
         return c.Run.ResetCount() > resets ? std::string("reset") : c.Edit1.Text();
     },
     "Spindle STOP......", "reset"},
    {"CtrlUReleasesTheToolAtTheLineOnlyInKolvar",
     [](EditionMachine& m, TControl_Unit& c) {
         m.model.Log().Clear();
         c.MainMenu1.FindShortCut(TextToShortCut("Ctrl+U"))->Click();
         m.MoreExchanges(3);
         return Text(m.LastOutputs());
     },
     "1", "33"},
    {"CtrlAltUClampsAReleasedToolOnlyInKolvar",
     [](EditionMachine& m, TControl_Unit& c) {
         c.Output6On();
         c.Tool.NoteUnclamped();
         c.MainMenu1.FindShortCut(TextToShortCut("Ctrl+Alt+U"))->Click();
         m.model.Log().Clear();
         m.MoreExchanges(3);
         return Text(m.LastOutputs());
     },
     "33", "1"},
    {"AnSWordBeyondTheTopSpeedSendsTheTopByte",
     [](EditionMachine& m, TControl_Unit& c) {
         m.Open(c, "S20000\r\nM30\r\n");
         m.RunToTheEnd(c);
         return Text(m.model.SpindleByte().value_or(-1)) + " " + c.TSpindle.Text();
     },
     "255 16000", "255 20000"},
    {"ADecimalSWordIsASpeedOnlyInKolvar",
     [](EditionMachine& m, TControl_Unit& c) {
         m.Open(c, "S8000.5\r\nM30\r\n");
         m.RunToTheEnd(c);
         return FloatToStr(c.Outputs.SpindleSpeed()) + " " + Text(c.Outputs.SpindleSpeedByte());
     },
     "0 0", "8000.5 128"},
    {"TheRapidOverrideStartsAtFiftyInKolvar",
     [](EditionMachine&, TControl_Unit& c) { return Text(c.Overrides.Rapid()) + " " + c.TRapid_feed.Text(); },
     "100 100", "50 50"},
    {"WorkOffsetSelectionGoesThroughTheControllerInKolvar",
     [](EditionMachine& m, TControl_Unit& c) {
         m.model.Log().Clear();
         c.SelectG55();
         return std::string(m.DirectModeBracketSent() ? "direct mode" : "nothing sent");
     },
     "nothing sent", "direct mode"},
    {"Captions",
     [](EditionMachine&, TControl_Unit& c) {
         return c.Reset_button.Caption() + "|" + c.F1_button.Caption() + "|" +
                c.Run_button.Caption() + "|" + c.BConnect.Caption() + "|" + c.Home_Act.Caption() + "|" +
                c.SPL_set.Caption() + "|" + (c.Block_skip_check.Visible() ? "skip" : "") + "|" +
                (c.Offset_window.Visible() ? "OFFSETS" : "");
     },
     "RESET|STOP|RUN|CONNECT|Home|SET Speed||OFFSETS", "F1|F1 |Ctrl-R|Control-C|Home Act|SPL set|skip|"},
};

std::string SideBySideName(const ::testing::TestParamInfo<std::tuple<SideBySide, Edition>>& info) {
    return std::string(std::get<0>(info.param).name) +
           (std::get<1>(info.param) == Edition::Kolvar ? "_Kolvar" : "_Current");
}

INSTANTIATE_TEST_SUITE_P(Behaviour, EditionsSideBySide,
                         ::testing::Combine(::testing::ValuesIn(kSideBySide),
                                            ::testing::Values(Edition::Current, Edition::Kolvar)),
                         SideBySideName);

// G55 between two moves: the selection moves no axis; the next move goes to
// its point in the new system.
TEST_F(EditionMachine, KolvarSelectsAWorkSystemBetweenMovesWithoutMovingAnAxis) {
    Choose(Edition::Kolvar);
    TControl_Unit& c = StartConnected("G55X=10\r\nG55Y=20\r\n");
    Open(c, "G0 X1 Y1\r\nG55\r\nG0 X2 Y2\r\nM30\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    EXPECT_TRUE(DirectModeBracketSent());
    // Chip targets: G54 (offset 0) X1, then G55 X2 = 10 + 2 mm, nothing between.
    EXPECT_EQ(DistinctTargets(0), (std::vector<int32_t>{0, 1000, 12000}));
    EXPECT_EQ(DistinctTargets(1), (std::vector<int32_t>{0, 1000, 22000}));
}

// A work system whose offset, with the fixture offset, would leave the
// controller's 32-bit range is refused before the selection asks the
// controller anything: a block error, the axes held, X stays at 1 mm and G54
// stays ticked.
// (G54, in force from the start, cancels the fixture offset out. The file's
// reader refuses such a pair, so G55's X offset is put in the model after
// the start, as a later change of the steps per millimetre can leave it.)
TEST_F(EditionMachine, KolvarRefusesAWorkSystemWhoseOffsetLeavesTheAxisRange) {
    Choose(Edition::Kolvar);
    TControl_Unit& c = StartConnected("G54X=-2000000\r\nCommX=2000000\r\n");
    c.Params.GeneralParams.OffsetTable[2][1] = 2000000;
    Open(c, "G0 X1\r\nG55\r\nG0 X2\r\nM30\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    ASSERT_TRUE(MoreExchanges(10));
    ASSERT_FALSE(dialogs.shown.empty());
    // The earlier edition's errors name their line as the current console's do.
    const std::string named = "Line 2 \"G55\": G55: the X offset is beyond the axis range";
    EXPECT_EQ(dialogs.shown.back().text, named);
    EXPECT_EQ(c.Edit1.Text(), named);
    EXPECT_TRUE(HoldSent());
    EXPECT_EQ(DistinctTargets(0), (std::vector<int32_t>{0, 1000}));
    EXPECT_TRUE(Offsets->WorkSystemBox(0)->Checked());
    EXPECT_FALSE(Offsets->WorkSystemBox(1)->Checked());
}

// A step of the cutting feed during a feed move sets up its speeds again:
// the speed words on the line change, the block's M8 is not run again.
TEST_F(EditionMachine, KolvarOverrideStepSetsUpTheMoveUnderWayAgainAndNothingElse) {
    Choose(Edition::Kolvar);
    TControl_Unit& c = StartConnected();
    Open(c, "G1 X50 F300 M8\r\nM9\r\nM30\r\n");
    model.Log().Clear();
    c.Run_button.Click();
    ASSERT_TRUE(PumpUntil([&] { return c.Run.MoveActive() && c.Axes[0].Position > 1000; }));
    const int32_t speedBefore = Exchanges().back().speed[0];
    c.CoolantOff();  // a re-run of the block's M8 would switch it on again
    c.F9_Button.Click();
    ASSERT_TRUE(MoreExchanges(3));
    EXPECT_LT(Exchanges().back().speed[0], speedBefore);
    EXPECT_EQ(LastOutputs() & 0x04, 0) << "the block's M8 is not run again";
    c.ResetMachine();
}


// M6 with tool 2 in the spindle and T3: the axes go to tool 2's slot (X
// 140), the tool is released there (output 6 on), then to tool 3's slot (X
// 180), where it is clamped, and back to the block's X and Y; the spindle
// tool then reads 3.
TEST_F(EditionMachine, KolvarToolChangeReturnsTheOldToolAndFetchesTheNewOneOnTheLine) {
    Choose(Edition::Kolvar);
    // A quick rapid: the run takes a few seconds.
    TControl_Unit& c = StartConnected(
        "ToolHomeX=100\r\nToolHomeY=50\r\nToolHomeZ=-80\r\nToolOffsetX=40\r\nMax_G00_Vel=60000\r\n", "1000",
        "Limit_Neg=-200000\r\n");
    c.Spdl_Tool.SetText("2");
    Open(c, "G0 X10 Y20\r\nT3 M6\r\nM30\r\n");
    ASSERT_TRUE(RunToTheEnd(c)) << c.Edit1.Text();
    EXPECT_EQ(DistinctTargets(0), (std::vector<int32_t>{0, 10000, 140000, 180000, 10000}));
    EXPECT_EQ(DistinctTargets(1), (std::vector<int32_t>{0, 20000, 50000, 20000}));
    const std::vector<int32_t> z = DistinctTargets(2);
    EXPECT_EQ(std::count(z.begin(), z.end(), -80000), 2) << "down to each slot once";
    // Output 6 (0x20): released at tool 2's slot, on until tool 3's clamp.
    std::vector<std::pair<int32_t, bool>> releases;  // X chip target, released
    for (const Exchange& e : Exchanges()) {
        const bool released = (e.outputs & 0x20) != 0;
        if (releases.empty() || releases.back().second != released) releases.push_back({e.chipTarget[0], released});
    }
    EXPECT_EQ(releases, (std::vector<std::pair<int32_t, bool>>{{0, false}, {140000, true}, {180000, false}}));
    EXPECT_EQ(c.Spdl_Tool.Text(), "3");
}

struct KolvarToolCase {
    const char* name;
    const char* held;  // typed beside "Spindle Tool"
    const char* tool;
    const char* refusal;  // "" when the change is made
    std::vector<int32_t> x;  // X chip targets as sent, repeats dropped
    const char* spindleToolAfter;
};

class KolvarSlots : public EditionMachine, public ::testing::WithParamInterface<KolvarToolCase> {};

// M6 after G0 X10 Y20 on the ten slots of the rack above (tool 1 at X100,
// 40 mm apart): T0 returns the held tool only, T10 fetches from the last slot
// (X460); a tool without a slot, called or typed as the one in the spindle,
// stops the run at the M6 block with one message naming it, before anything
// of the change runs: the axes stand at the block's point, output 6 never
// switches, and the typed tool stays.
TEST_P(KolvarSlots, M6ChangesOnlyToolsWithASlot) {
    const KolvarToolCase& k = GetParam();
    Choose(Edition::Kolvar);
    TControl_Unit& c = StartConnected(
        "ToolHomeX=100\r\nToolHomeY=50\r\nToolHomeZ=-80\r\nToolOffsetX=40\r\nMax_G00_Vel=60000\r\n", "1000",
        "Limit_Neg=-200000\r\n");
    c.Spdl_Tool.SetText(k.held);
    const std::string block = std::string("T") + k.tool + " M6";
    Open(c, "G0 X10 Y20\r\n" + block + "\r\nM30\r\n");
    const size_t messagesBefore = dialogs.shown.size();
    ASSERT_TRUE(RunToTheEnd(c)) << c.Edit1.Text();
    ASSERT_TRUE(MoreExchanges(5));

    EXPECT_EQ(DistinctTargets(0), k.x);
    EXPECT_EQ(c.Spdl_Tool.Text(), k.spindleToolAfter);
    if (!*k.refusal) {
        EXPECT_EQ(dialogs.shown.size(), messagesBefore);
        return;
    }
    EXPECT_EQ(DistinctTargets(1), (std::vector<int32_t>{0, 20000}));
    EXPECT_EQ(DistinctTargets(2), (std::vector<int32_t>{0}));
    const std::vector<Exchange> line = Exchanges();
    EXPECT_TRUE(std::all_of(line.begin(), line.end(),
                            [&](const Exchange& e) { return e.outputs == line.front().outputs; }))
        << "no output switched";
    ASSERT_EQ(dialogs.shown.size(), messagesBefore + 1);
    EXPECT_NE(dialogs.shown.back().text.find(k.refusal), std::string::npos) << dialogs.shown.back().text;
    EXPECT_EQ(VRunMDI->ActiveLine.Text(), block);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, KolvarSlots,
    ::testing::Values(
        KolvarToolCase{"NoToolReturnsTheHeldToolOnly", "2", "0", "", {0, 10000, 140000, 10000}, "0"},
        KolvarToolCase{"LastSlot", "2", "10", "", {0, 10000, 140000, 460000, 10000}, "10"},
        KolvarToolCase{"PastTheTenSlots", "2", "11", "Tool 11 is not in the rack: places 1 to 10", {0, 10000}, "2"},
        KolvarToolCase{"Negative", "2", "-1", "Tool -1 is not in the rack: places 1 to 10", {0, 10000}, "2"},
        KolvarToolCase{"FarPastTheSlots", "2", "99999", "Tool 99999 is not in the rack: places 1 to 10", {0, 10000},
                       "2"},
        KolvarToolCase{"TypedSpindleToolPastTheSlots", "12", "3",
                       "Tool 12 in the spindle is not in the rack: places 1 to 10", {0, 10000}, "12"}),
    CaseName{});

}  // namespace
