// The probe panel without a port: "Use Sensor" showing and hiding it, the
// probing feeds from "Feed", and the cycles refused before anything moves.
// The cycles themselves run against the simulated controller
// (tests/ProbeCyclesE2ETest.cpp).
#include <array>
#include <optional>
#include <string>

#include "NamedCases.h"
#include "OffsetsFixture.h"
#include "ProbeFeeds.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

using ProbePanelTest = OffsetsFixture;

// Returns the 13 controls the cycles need; the tests below expect every one of them visible
// whenever the panel is shown and, in the refusal cases, still visible after a refused click.
std::array<TControl*, 13> CycleControls(TOffsets& w) {
    return {&w.InCenter,  &w.OutCenter, &w.Label5,    &w.Label3,    &w.Label32, &w.Feed, &w.PositiveX,
            &w.PositiveY, &w.NegativeX, &w.NegativeY, &w.NegativeZ, &w.LDist,   &w.ZDeep};
}

// Panel3 and the cycle buttons are hidden at start; ticking "Use Sensor" shows the panel with
// every cycle control, and unticking hides only Panel3.
TEST_F(ProbePanelTest, UseSensorShowsThePanelWithEveryControlAndHidesIt) {
    StartConsole();
    TOffsets& w = *Offsets;
    EXPECT_FALSE(w.Panel3.Visible());
    EXPECT_FALSE(w.PositiveX.Visible());
    EXPECT_TRUE(w.Label5.Visible());  // the labels are not hidden at start
    w.SensorCheck.SetChecked(true);
    EXPECT_TRUE(w.Panel3.Visible());
    for (TControl* control : CycleControls(w)) EXPECT_TRUE(control->Visible()) << control->Name();
    EXPECT_EQ(w.SensorProgress.Caption(), "Iddle");
    w.SensorCheck.SetChecked(false);
    EXPECT_FALSE(w.Panel3.Visible());
    // Controls hidden by HideProbeControls while the panel is hidden must come back on the next
    // tick, so ticking shows the controls themselves and not just the panel.
    w.HideProbeControls();
    w.SensorCheck.SetChecked(true);
    for (TControl* control : CycleControls(w)) EXPECT_TRUE(control->Visible()) << control->Name();
}

// One feed text with the program's units-to-millimetre factor (25.4 for inches) and the four feeds
// ReadProbeFeeds must return for it.
struct FeedCase {
    const char* name;
    const char* feed;
    double convert;
    ProbeFeeds expected;
};


class ProbeFeedsTest : public ::testing::TestWithParam<FeedCase> {};

// Whole millimetres per minute, halves to the even neighbour; the manual
// velocity 2000 in program units per minute.
TEST_P(ProbeFeedsTest, AreWholeMillimetresPerMinute) {
    const FeedCase& k = GetParam();
    // Worked case "Inch20": 20 × 25.4 gives fast 508, slow side 508/10 = 50.8 → 51, slow Z 508/20
    // = 25.4 → 25, positioning 2000 × 25.4 = 50800; with feed 5, slow side 0.5 goes to 0.
    const ProbeFeeds feeds = ReadProbeFeeds(k.feed, "2000", k.convert);
    EXPECT_EQ(feeds.fast, k.expected.fast);
    EXPECT_EQ(feeds.slowSide, k.expected.slowSide);
    EXPECT_EQ(feeds.slowZ, k.expected.slowZ);
    EXPECT_EQ(feeds.positioning, k.expected.positioning);
}

INSTANTIATE_TEST_SUITE_P(
    Feeds, ProbeFeedsTest,
    ::testing::Values(FeedCase{"Metric500", "500", 1, {500, 50, 25, 2000}},
                      FeedCase{"Inch20", "20", 25.4, {508, 51, 25, 50800}},
                      FeedCase{"Metric5SlowSideHalfGoesToZero", "5", 1, {5, 0, 0, 2000}},
                      FeedCase{"Metric10SlowZHalfGoesToZero", "10", 1, {10, 1, 0, 2000}},
                      FeedCase{"Metric30SlowZHalfGoesToTwo", "30", 1, {30, 3, 2, 2000}}),
    CaseName{});

// One refused click: which button, the three panel texts, an optional run state to be in first,
// and where the refusal is reported (status line or error box).
struct Refusal {
    const char* name;
    TButton TOffsets::*button;
    const char* feed;
    const char* downDist;
    const char* sideDist;
    std::optional<RunEvent> busy;  // what the console is doing when the button is clicked
    const char* status;  // the status line; "" when an error box says it
    const char* error;
};


class RefusedProbeCycle : public ProbePanelTest, public ::testing::WithParamInterface<Refusal> {};

// Refused before the cycle begins: no target, no move set up, the panel
// still shown and "Iddle".
TEST_P(RefusedProbeCycle, MovesNothing) {
    const Refusal& k = GetParam();
    TControl_Unit& c = StartConsole();
    TOffsets& w = *Offsets;
    w.SensorCheck.SetChecked(true);
    w.Feed.SetText(k.feed);
    w.ZDeep.SetText(k.downDist);
    w.LDist.SetText(k.sideDist);
    if (k.busy) {
        // ASSERT stops the case if the run state cannot enter the busy state, since the refusal
        // would then be checked against an idle console.
        ASSERT_TRUE(c.Run.Change(*k.busy));
    }
    const RunState busy = c.Run.State();
    // A different value per axis (1000, 2000, 3000, 4000) makes any overwritten target or end
    // target show which axis was touched.
    for (int n = 0; n < 4; ++n) c.Axes[n].Target = c.Axes[n].EndTarget = c.Axes[n].Position = 1000 * (n + 1);
    const uint64_t resets = c.Run.ResetCount();
    // The status line is cleared so that only what the click writes is compared with the case's
    // status.
    c.Edit1.SetText("");
    (w.*k.button).Click();
    EXPECT_EQ(c.Edit1.Text(), k.status);
    EXPECT_EQ(LastError(), k.error);
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(c.Axes[n].Target, 1000 * (n + 1)) << n;
        EXPECT_EQ(c.Axes[n].EndTarget, 1000 * (n + 1)) << n;
    }
    // The run state must be the one set above; a refused cycle neither ends nor changes what the
    // console was doing.
    EXPECT_EQ(c.Run.State(), busy) << RunStateName(c.Run.State());
    EXPECT_EQ(c.Run.ResetCount(), resets);
    EXPECT_EQ(w.SensorProgress.Caption(), "Iddle");
    for (TControl* control : CycleControls(w)) EXPECT_TRUE(control->Visible()) << control->Name();
}

// Feeds 5 and 10 are above 0 yet refused because the derived slow side (0.5 → 0) or slow Z (0.5 →
// 0) feed is 0; texts that are no number are reported by an error box with an empty status line.
INSTANTIATE_TEST_SUITE_P(
    Values, RefusedProbeCycle,
    ::testing::Values(
        Refusal{"ZeroFeed", &TOffsets::PositiveX, "0", "6", "10", std::nullopt,
                "Feed 0: the probing feeds must be above 0", ""},
        Refusal{"NegativeFeed", &TOffsets::InCenter, "-500", "6", "10", std::nullopt,
                "Feed -500: the probing feeds must be above 0", ""},
        Refusal{"FeedWhoseSlowSideFeedIsZero", &TOffsets::NegativeY, "5", "6", "10", std::nullopt,
                "Feed 5: the probing feeds must be above 0", ""},
        Refusal{"FeedWhoseSlowZFeedIsZero", &TOffsets::NegativeZ, "10", "6", "10", std::nullopt,
                "Feed 10: the probing feeds must be above 0", ""},
        Refusal{"FeedThatIsNoNumber", &TOffsets::PositiveY, "5OO", "6", "10", std::nullopt, "",
                "'5OO' is not a valid floating point value"},
        Refusal{"ZeroDownDist", &TOffsets::OutCenter, "500", "0", "10", std::nullopt, "Down Dist 0 must be above 0", ""},
        Refusal{"NegativeSideDist", &TOffsets::OutCenter, "500", "6", "-10", std::nullopt,
                "Side Dist -10 must be above 0", ""},
        Refusal{"SideDistThatIsNoNumber", &TOffsets::OutCenter, "500", "6", "x", std::nullopt, "",
                "'x' is not a valid floating point value"},
        Refusal{"WhileAProgramRuns", &TOffsets::NegativeX, "500", "6", "10", RunEvent::ProgramStarts, "Must not be Running Program",
                ""},
        Refusal{"WhileTheRackToolChangeRuns", &TOffsets::InCenter, "500", "6", "10", RunEvent::ToolChangeBegins,
                "Must not be Changing Tool", ""},
        Refusal{"WhileAPositioningMoveIsWaitedFor", &TOffsets::NegativeZ, "500", "6", "10",
                RunEvent::PositioningBegins, "Must not be Moving", ""}),
    CaseName{});

}  // namespace
