// The position display formats and sets a label only when what it shows
// changed: its step count, the unit (Convert and steps per unit) or the
// display mask. At rest the twelve labels are not asked at all; the count
// of text sets on each label tells.
#include <array>
#include <functional>
#include <string>

#include "ConsoleFixture.h"
#include "NamedCases.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

// Per axis X, Y, Z, A the Work, Error and Machine labels.
using LabelCounts = std::array<std::array<unsigned long long, 3>, kAxisCount>;

LabelCounts CaptionSets(TControl_Unit& c) {
    LabelCounts counts{};
    for (int n = 0; n < kAxisCount; ++n) {
        counts[n] = {c.Axes[n].WorkLabel->CaptionSets(), c.Axes[n].ErrorLabel->CaptionSets(),
                     c.Axes[n].MachineLabel->CaptionSets()};
    }
    return counts;
}

void RefreshDisplay(TControl_Unit& c) {
    c.Pendant.Tick();
    c.MachineCycle();
}

constexpr int kWork = 0, kError = 1, kMachine = 2;

struct DisplayChange {
    const char* name;
    std::function<void(TControl_Unit&)> change;
    // The labels that are set again, as {axis, column}.
    std::vector<std::array<int, 2>> setAgain;
};

class PositionLabels : public ConsoleFixture, public ::testing::WithParamInterface<DisplayChange> {};

TEST_P(PositionLabels, AreSetOnlyWhenWhatTheyShowChanged) {
    WriteParameters("Decimal_Places=3\r\n");
    TControl_Unit& c = Start();
    for (int n = 0; n < kAxisCount; ++n) {
        c.Axes[n].Position = 1000 * (n + 1);
        c.Axes[n].MachinePosition = 1000 * (n + 1) + 7;
        c.Axes[n].OffsetSteps = 3;
    }
    RefreshDisplay(c);
    GetParam().change(c);
    const LabelCounts before = CaptionSets(c);
    RefreshDisplay(c);
    const LabelCounts after = CaptionSets(c);
    LabelCounts expected = before;
    for (const auto& [axis, column] : GetParam().setAgain) ++expected[axis][column];
    for (int n = 0; n < kAxisCount; ++n) {
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(after[n][column], expected[n][column]) << "axis " << n << " column " << column;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PositionLabels,
    ::testing::Values(
        DisplayChange{"NothingChanged", [](TControl_Unit&) {}, {}},
        DisplayChange{"WorkPositionOneStep", [](TControl_Unit& c) { c.Axes[0].Position += 1; },
                      {{0, kWork}, {0, kError}}},
        DisplayChange{"MachinePositionOneStep", [](TControl_Unit& c) { c.Axes[1].MachinePosition -= 1; },
                      {{1, kMachine}, {1, kError}}},
        DisplayChange{"WorkOffset", [](TControl_Unit& c) { c.Axes[2].OffsetSteps = 50; }, {{2, kError}}},
        DisplayChange{"InchUnit",
                      [](TControl_Unit& c) { c.Params.Axis[3].Convert = 25.4; },
                      {{3, kWork}, {3, kError}, {3, kMachine}}},
        DisplayChange{"StepsPerUnit",
                      [](TControl_Unit& c) { c.Params.Axis[0].N_Pulses_unit = 2000; },
                      {{0, kWork}, {0, kError}, {0, kMachine}}},
        DisplayChange{"Mask",
                      [](TControl_Unit& c) { c.Views.TakePositionFormat("#.0000"); },
                      {{0, kWork}, {0, kError}, {0, kMachine}, {1, kWork}, {1, kError}, {1, kMachine},
                       {2, kWork}, {2, kError}, {2, kMachine}, {3, kWork}, {3, kError}, {3, kMachine}}},
        // Written by someone else meanwhile: shown again.
        DisplayChange{"LabelOverwritten", [](TControl_Unit& c) { c.Axes[1].WorkLabel->SetCaption("*"); },
                      {{1, kWork}}}),
    CaseName{});

// What is shown stays what the positions are, set or left alone.
using PositionDisplay = ConsoleFixture;

TEST_F(PositionDisplay, LabelsLeftAloneStillShowTheirValues) {
    WriteParameters("Decimal_Places=3\r\n", "N_Pulses_unit=1000\r\n");
    TControl_Unit& c = Start();
    c.Axes[0].Position = 12345;
    c.Axes[0].MachinePosition = 12345;
    c.Axes[0].OffsetSteps = 0;
    RefreshDisplay(c);
    RefreshDisplay(c);
    EXPECT_EQ(c.Axes[0].WorkLabel->Caption(), "12.345");
    EXPECT_EQ(c.Axes[0].ErrorLabel->Caption(), ".000");
    c.Axes[0].Position = 12346;
    RefreshDisplay(c);
    EXPECT_EQ(c.Axes[0].WorkLabel->Caption(), "12.346");
    EXPECT_EQ(c.Axes[0].ErrorLabel->Caption(), "-.001");
    EXPECT_EQ(c.Axes[0].MachineLabel->Caption(), "12.345");
    c.Axes[0].MachinePosition = 12346;
    RefreshDisplay(c);
    EXPECT_EQ(c.Axes[0].ErrorLabel->Caption(), ".000");
    EXPECT_EQ(c.Axes[0].MachineLabel->Caption(), "12.346");
}

}  // namespace
