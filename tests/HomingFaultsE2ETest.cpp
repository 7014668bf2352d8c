// Homing against a controller that fails it, in both editions, read from
// the frames on the line: a chip frame lost on the way or its answer lost
// (the define home after the index read, the index capture armed), spoilt
// answers for three seconds, a switch or an index mark that never comes.
// None of them ends in "End Home" or in a target sent after the fault, and
// the axis ends standing, within the distance its search could need.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <tuple>

#include "ControllerBits.h"
#include "JogHomingSupport.h"
#include "KolvarEdition.h"
#include "NamedCases.h"

namespace {

using namespace jogtest;
using named_cases::PrintTo;

// The switch closes at or below -30000 physical steps; index marks every
// 4000 steps from 0, so leaving the switch upward the next mark is -28000.
constexpr int64_t kSwitchSteps = -30000;
constexpr int32_t kIndexMarkSteps = -28000;
constexpr int32_t kHomeVel = 36000;  // 2000 steps per second
constexpr int32_t kBacklash = 9;
constexpr int kAxis = 1;  // Y
constexpr int64_t kRunawaySteps = 1000000;
// 40 mm of travel between the soft limits.
constexpr long double kTravelMm = 40;

enum class Edition { TavrelMC, Kolvar };

const char* EditionName(Edition e) { return e == Edition::Kolvar ? "Kolvar" : "TavrelMC"; }
void PrintTo(Edition e, std::ostream* out) { *out << EditionName(e); }

struct MachineSetup {
    bool switchFitted = true;
    int64_t switchSteps = kSwitchSteps;
    int64_t indexPitchSteps = 4000;
    int32_t homeVel = kHomeVel;
};

class HomingFaults : public SimulatedMachine {
protected:
    TControl_Unit& Connected(Edition e, const MachineSetup& setup = {}) {
        if (e == Edition::Kolvar) {
            edition = &TheKolvarEdition();
            parameterFileName = "Mirenta.ini";
        }
        sim::AxisSettings settings = model.AxisSettingsOf(kAxis);
        settings.home_switch = {setup.switchFitted, setup.switchSteps, -1};
        settings.index = {setup.indexPitchSteps, 0};
        EXPECT_TRUE(model.SetAxisSettings(kAxis, settings));
        WriteParameters({}, "Home_Dir=1\r\nHome_Vel=" + std::to_string(setup.homeVel) +
                                "\r\nBacklash=" + std::to_string(kBacklash) +
                                "\r\nLimit_pos=20000\r\nLimit_Neg=-20000\r\n");
        TControl_Unit& c = Start();
        EXPECT_TRUE(PumpUntil([&] { return !c.Outputs.MotorsOffOwed() && StatusExchanges() >= 3; }));
        c.ConnectMachine();
        EXPECT_TRUE(c.Session.Connected());
        c.Edit1.OnChange = [this, &c](TComponent&) { statusLines.push_back(c.Edit1.Text()); };
        model.Log().Clear();
        return c;
    }

    // Homing starts from a jog toward the switch (minus) with "Home" ticked;
    // the whole sequence runs inside the click. A homing that runs away (far
    // beyond every bound here) is ended by unticking "Home", and fails.
    void Home(TControl_Unit& c) {
        bool ranAway = false;
        Watcher runaway([&] {
            ranAway = std::llabs(model.Chip(kAxis).Physical()) > kRunawaySteps;
            if (ranAway) c.Home_Act.SetChecked(false);
            return ranAway;
        });
        c.Home_Act.SetChecked(true);
        c.JogButton(kAxis, false)->Click();
        EXPECT_FALSE(ranAway) << "the homing ran away";
    }

    bool Shown(const std::string& line) const {
        return std::find(statusLines.begin(), statusLines.end(), line) != statusLines.end();
    }

    bool FrameSent(const std::string& frame) {
        const auto frames = Frames();
        return std::find(frames.begin(), frames.end(), frame) != frames.end();
    }

    // The chip targets of the axis in the status frames from frame `from` of
    // the log on.
    std::vector<int32_t> ChipTargetsFrom(std::size_t from) {
        const auto frames = Frames();
        std::vector<int32_t> targets;
        for (std::size_t i = from; i < frames.size(); ++i) {
            if (!frames[i].empty() && static_cast<uint8_t>(frames[i][0]) == sim::StatusStart)
                targets.push_back(StatusAxisOf(frames[i], kAxis).chipTarget);
        }
        return targets;
    }

    std::optional<std::size_t> FirstFrame(const std::string& frame) {
        const auto frames = Frames();
        const auto it = std::find(frames.begin(), frames.end(), frame);
        if (it == frames.end()) return std::nullopt;
        return static_cast<std::size_t>(it - frames.begin());
    }

    // The homing is over and the axis not homed; the axis comes to rest and
    // then stays where it is. Returns where it rests, in physical steps.
    int64_t ExpectEndedAndStanding(TControl_Unit& c) {
        EXPECT_FALSE(c.Axes[kAxis].Homed);
        EXPECT_FALSE(Shown("End Home"));
        EXPECT_NE(c.Edit1.Text(), "End Home");
        EXPECT_EQ(c.Jog.HomingAxis(), -1);
        EXPECT_FALSE(c.Jog.HomeSequenceRunning(kAxis));
        EXPECT_EQ(c.Params.Axis[kAxis].Backlash, kBacklash);
        EXPECT_TRUE(c.Timer_Update.Enabled());
        EXPECT_FALSE(model.DirectMode());
        // A last move plus ends with the backlash taken up again, so the
        // axis has settled once it stands on a target reached without moving
        // plus; without the servos it stands anyway.
        EXPECT_TRUE(PumpUntil([&] {
            const sim::AxisChip chip = model.Chip(kAxis);
            return !(model.Outputs() & OutputBit::ServoEnable) ||
                   (chip.ChipPosition() == chip.Target() && !c.Session.MovingPlus(kAxis) &&
                    c.Axes[kAxis].Target == c.Axes[kAxis].Position);
        }));
        const int64_t rests = model.Chip(kAxis).Physical();
        EXPECT_TRUE(MoreExchanges(20));
        EXPECT_EQ(model.Chip(kAxis).Physical(), rests);
        return rests;
    }

    std::vector<std::string> statusLines;
};

// ---- a chip frame lost, or its answer ----

struct LostFrameCase {
    const char* name;
    sim::FaultKind kind;
    int command;  // the chip command byte whose frame meets the fault
    const char* message;
};

class AChipFrameOfTheHoming : public HomingFaults,
                              public ::testing::WithParamInterface<std::tuple<Edition, LostFrameCase>> {};

TEST_P(AChipFrameOfTheHoming, UnconfirmedEndsItWithTheAxisStoppedAndNoSuccess) {
    const auto& [e, k] = GetParam();
    TControl_Unit& c = Connected(e);
    sim::AnswerFault fault{k.kind};
    fault.only_frame = Command(kAxis, k.command);
    model.AddAnswerFault(fault);
    Home(c);

    EXPECT_EQ(c.Edit1.Text(), std::string("Homing Y: ") + k.message);
    const int64_t rests = ExpectEndedAndStanding(c);
    const std::optional<std::size_t> fault_at = FirstFrame(Command(kAxis, k.command));
    ASSERT_TRUE(fault_at.has_value());
    // After the fault the chip is sent the target it had, then the place it
    // stands on: nothing that moves it on.
    const std::vector<int32_t> before = ChipTargetsFrom(0);
    const std::vector<int32_t> after = ChipTargetsFrom(*fault_at);
    ASSERT_FALSE(after.empty());
    const int32_t lastBefore = before[before.size() - after.size() - 1];
    const int32_t standing = model.Chip(kAxis).Target();
    for (const int32_t target : after) EXPECT_TRUE(target == lastBefore || target == standing) << target;
    EXPECT_EQ(model.Chip(kAxis).ChipPosition(), standing);
    if (k.command == 2) {
        // Standing on the index mark, not driven off it by the old zero.
        EXPECT_LE(std::abs(rests - kIndexMarkSteps), 10);
        EXPECT_FALSE(FrameSent(DataWord(kAxis, 512)));
    } else {
        // Stopped just off the switch: the index is not looked for, the far
        // target is not kept.
        EXPECT_GT(rests, kSwitchSteps);
        EXPECT_LT(rests, kSwitchSteps + 200);
        EXPECT_FALSE(Shown("Looking for Index Pulse BPU=2"));
        EXPECT_FALSE(FrameSent(ReadLong(kAxis, 9)));
        EXPECT_FALSE(FrameSent(Command(kAxis, 2)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, AChipFrameOfTheHoming,
    ::testing::Combine(
        ::testing::Values(Edition::TavrelMC, Edition::Kolvar),
        ::testing::Values(
            LostFrameCase{"DefineHomeLost", sim::FaultKind::LostFrame, 2,
                          "the controller did not confirm the new home"},
            LostFrameCase{"DefineHomeAnswerLost", sim::FaultKind::NoAnswer, 2,
                          "the controller did not confirm the new home"},
            LostFrameCase{"IndexArmLost", sim::FaultKind::LostFrame, 3,
                          "the controller did not confirm the index capture"},
            LostFrameCase{"IndexArmAnswerLost", sim::FaultKind::NoAnswer, 3,
                          "the controller did not confirm the index capture"})),
    [](const auto& info) {
        return std::string(EditionName(std::get<0>(info.param))) + "_" + std::get<1>(info.param).name;
    });

using DirectModeOfTheHoming = HomingFaults;

// Direct mode is a switch: its frame, unanswered once, is sent once more and
// the homing ends as it should.
TEST_F(DirectModeOfTheHoming, AnUnansweredDirectModeIsSentOnceMore) {
    TControl_Unit& c = Connected(Edition::TavrelMC);
    sim::AnswerFault fault{sim::FaultKind::NoAnswer};
    fault.only_frame = DirectOn();
    model.AddAnswerFault(fault);
    Home(c);
    EXPECT_EQ(c.Edit1.Text(), "End Home");
    EXPECT_TRUE(c.Axes[kAxis].Homed);
    const std::vector<std::string> expected = {
        DirectOn(),        DirectOn(),          Command(kAxis, 29),  DataWord(kAxis, 0), Command(kAxis, 3),
        DirectOff(),       ReadLong(kAxis, 9),  DirectOn(),          Command(kAxis, 2),  Command(kAxis, 31),
        DataWord(kAxis, 512), Command(kAxis, 1), DirectOff()};
    EXPECT_EQ(Hexes(ChipFrames()), Hexes(expected));
}

// ---- spoilt answers for three seconds ----

enum class Phase { Approach, IndexWait };

struct SpoiltCase {
    const char* name;
    Phase phase;
};

class SpoiltAnswersDuringTheHoming : public HomingFaults,
                                     public ::testing::WithParamInterface<std::tuple<Edition, SpoiltCase>> {};

// The link fault disconnects the machine: the servos go off, the homing ends
// where it stands, and when the answers come back it reads no index, defines
// no home and sends no target of its own.
TEST_P(SpoiltAnswersDuringTheHoming, DisconnectEndTheHomingAndNothingFollowsWhenAnswersReturn) {
    const auto& [e, k] = GetParam();
    TControl_Unit& c = Connected(e);
    // The machine moves with the clock, as a real one does for the second
    // the console takes to give the silent controller up; at half the jog
    // velocity (24000 steps per second) that is well within the travel.
    model.SetTimeMode(sim::TimeMode::RealTime);
    c.Jog.SetManualVelocity(1000);
    const int64_t startsAt = model.Chip(kAxis).Physical();
    std::optional<std::size_t> fault_at;
    std::optional<int64_t> servosOffAt;
    Watcher spoil([&] {
        const bool now = k.phase == Phase::Approach
                             ? c.Jog.HomingAxis() == kAxis && model.Chip(kAxis).Physical() < -3000
                             : c.Edit1.Text() == "Looking for Index Pulse BPU=2";
        if (!now) return false;
        fault_at = Frames().size();
        model.AddAnswerFault({sim::FaultKind::WrongChecksum, 1, 0, 0, 3000});
        return true;
    });
    Watcher servos([&] {
        if (!fault_at || (model.Outputs() & OutputBit::ServoEnable)) return false;
        servosOffAt = model.Chip(kAxis).Physical();
        return true;
    });
    // A homing that outlives the fault by 200 exchanges of good answers
    // would wait for ever on an axis without servos: it is ended by
    // unticking "Home", and fails.
    std::optional<int64_t> answersBackAt;
    bool outlived = false;
    Watcher outlives([&] {
        if (!servos.Done() || !c.Link.Answering()) return false;
        if (!answersBackAt) answersBackAt = StatusExchanges();
        if (StatusExchanges() < *answersBackAt + 200) return false;
        outlived = c.Jog.HomeSequenceRunning(kAxis);
        c.Home_Act.SetChecked(false);
        return true;
    });
    Home(c);
    EXPECT_FALSE(outlived) << "the homing went on after the link fault";
    ASSERT_TRUE(spoil.Done());
    ASSERT_TRUE(PumpUntil([&] { return servos.Done() && c.Link.Answering(); }, 10000));
    EXPECT_FALSE(c.Session.Connected());
    EXPECT_FALSE(c.Home_Act.Checked());
    const int64_t rests = ExpectEndedAndStanding(c);
    ASSERT_TRUE(servosOffAt.has_value());
    EXPECT_EQ(rests, *servosOffAt);
    // Within the switch search's bound: the travel and a tenth more.
    EXPECT_LE(std::llabs(rests - startsAt), static_cast<int64_t>(kTravelMm * 1.1L * c.Params.Axis[kAxis].N_Pulses_unit));
    // Nothing of the homing after the fault began: no index read, no home
    // defined, no arm on the approach.
    const auto frames = Frames();
    for (std::size_t i = *fault_at; i < frames.size(); ++i) {
        EXPECT_NE(frames[i], ReadLong(kAxis, 9));
        EXPECT_NE(frames[i], Command(kAxis, 2));
        if (k.phase == Phase::Approach) {
            EXPECT_NE(frames[i], Command(kAxis, 3));
        }
    }
    // Once the servos are off the chip is sent one standing target (and its
    // backlash, where the positions that came back lie below it).
    const std::vector<int32_t> after = ChipTargetsFrom(frames.size() - 20);
    ASSERT_FALSE(after.empty());
    for (const int32_t target : after) EXPECT_LE(std::abs(target - after.front()), kBacklash) << target;
}

INSTANTIATE_TEST_SUITE_P(
    Phases, SpoiltAnswersDuringTheHoming,
    ::testing::Combine(::testing::Values(Edition::TavrelMC, Edition::Kolvar),
                       ::testing::Values(SpoiltCase{"OnTheApproach", Phase::Approach},
                                         SpoiltCase{"WaitingForTheIndex", Phase::IndexWait})),
    [](const auto& info) {
        return std::string(EditionName(std::get<0>(info.param))) + "_" + std::get<1>(info.param).name;
    });

// ---- searches that find nothing ----

enum class Search { ForTheSwitch, OffTheSwitch, ForTheIndex };

struct SearchCase {
    const char* name;
    Search search;
    bool switchFitted;
    int64_t switchSteps;
    int64_t indexPitchSteps;
    long double boundMm;  // how far the search may go
    const char* message;
};

class AHomingSearch : public HomingFaults,
                      public ::testing::WithParamInterface<std::tuple<Edition, SearchCase>> {};

// Fast homing velocity so that the searches are over soon: 20000 steps/s.
TEST_P(AHomingSearch, EndsOnceTheAxisHasGoneFurtherThanItCanNeed) {
    const auto& [e, k] = GetParam();
    TControl_Unit& c = Connected(e, {k.switchFitted, k.switchSteps, k.indexPitchSteps, 360000});
    int64_t searchFrom = 0;
    bool searching = false;
    Watcher begin([&] {
        switch (k.search) {
            case Search::ForTheSwitch: searching = c.Jog.HomingAxis() == kAxis && !c.Timer_Update.Enabled(); break;
            case Search::OffTheSwitch: searching = c.Edit1.Text() == "Return from swicht 1"; break;
            case Search::ForTheIndex: searching = c.Edit1.Text() == "Looking for Index Pulse BPU=2"; break;
        }
        if (searching) searchFrom = model.Chip(kAxis).Physical();
        return searching;
    });
    Home(c);
    EXPECT_EQ(c.Edit1.Text(), std::string("Homing Y: ") + k.message);
    const int64_t rests = ExpectEndedAndStanding(c);
    ASSERT_TRUE(searching);
    // Within the bound, and the cycle or two it takes to stop (each edition
    // with its own steps per mm).
    const auto boundSteps = static_cast<int64_t>(k.boundMm * c.Params.Axis[kAxis].N_Pulses_unit);
    EXPECT_LE(std::abs(rests - searchFrom), boundSteps + 2000);
    EXPECT_GE(std::abs(rests - searchFrom), boundSteps - 2000);
    EXPECT_EQ(model.Chip(kAxis).Target(), model.Chip(kAxis).ChipPosition());
    EXPECT_FALSE(FrameSent(Command(kAxis, 2)));
}

INSTANTIATE_TEST_SUITE_P(
    Searches, AHomingSearch,
    ::testing::Combine(
        ::testing::Values(Edition::TavrelMC, Edition::Kolvar),
        ::testing::Values(
            // The travel, 40 mm, and a tenth of it more.
            SearchCase{"NoSwitch", Search::ForTheSwitch, false, 0, 4000, kTravelMm * 1.1L,
                       "no home switch within the axis travel"},
            // The switch closed over the whole way off it.
            SearchCase{"SwitchNeverOpens", Search::OffTheSwitch, true, 100000000, 4000, kTravelMm * 1.1L,
                       "the home switch stayed closed beyond the axis travel"},
            // 25 mm and a fifth of it more past the switch.
            SearchCase{"NoIndexMark", Search::ForTheIndex, true, kSwitchSteps, 0, 30,
                       "no index mark within one index spacing past the switch"})),
    [](const auto& info) {
        return std::string(EditionName(std::get<0>(info.param))) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
