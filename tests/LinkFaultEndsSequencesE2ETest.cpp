// A link fault in the middle of each of the console's sequences, read from
// the frames on the line: three seconds of spoilt answers disconnect the
// machine, the sequence ends where it stands, and when the answers come back
// no target of it is sent: each axis is sent only where it was last seen or
// where it stands. The servos are off from the disconnect on, so nothing
// moves any more.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ControllerBits.h"
#include "NamedCases.h"
#include "Offsets.h"
#include "ProgramMachine.h"
#include "VDigitize.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

constexpr int kX = 0, kY = 1, kZ = 2;

const std::string kRack =
    "Current_tool=1\r\nToolHomeX=10\r\nToolHomeY=20\r\nToolHomeZ=-15\r\nToolOffsetX=0\r\nToolOffsetY=-5\r\n"
    "ToolOffsetZ=5\r\nRowOffsetX=-4\r\nRowOffsetY=-2\r\nMaxToolRow1=2\r\nSensorFeed=5000\r\n";

sim::Solid Box(long double x1, long double x2, long double y1, long double y2, long double z1, long double z2) {
    sim::Solid box;
    box.kind = sim::SolidKind::Box;
    box.x1 = x1, box.x2 = x2, box.y1 = y1, box.y2 = y2, box.z1 = z1, box.z2 = z2;
    return box;
}

sim::Solid ToolSensor() {
    sim::Solid sensor;
    sensor.kind = sim::SolidKind::ToolSensor;
    sensor.radius = 5;
    sensor.top = -20;
    return sensor;
}

struct SequenceCase {
    const char* name;
    std::vector<sim::Solid> solids;
    std::string general;  // parameter lines
    // Opened before the start, when not empty.
    std::string program;
    // Sets the sequence up and starts it (its files in `folder`).
    std::function<void(TControl_Unit&, const std::string& folder)> start;
    // Once true, the answers are spoilt for three seconds.
    std::function<bool(TControl_Unit&, sim::ControllerModel&)> spoilWhen;
};

class ALinkFault : public ProgramMachine, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(ALinkFault, EndsTheSequenceWhereItStandsAndNoTargetOfItFollows) {
    const SequenceCase& k = GetParam();
    for (const sim::Solid& solid : k.solids) model.AddSolid(solid);
    TControl_Unit& c = StartConnected(k.general);
    model.Log().Clear();
    bool spoilt = false;
    WhenThen([&] { return k.spoilWhen(c, model); },
             [&] {
                 model.AddAnswerFault({sim::FaultKind::WrongChecksum, 1, 0, 0, 3000});
                 spoilt = true;
             });
    std::optional<std::size_t> servosOffAt;
    std::array<int64_t, 3> stoodAt{};
    WhenThen([&] { return spoilt && !(model.Outputs() & OutputBit::ServoEnable); },
             [&] {
                 servosOffAt = model.Log().Records().size();
                 for (int n : {kX, kY, kZ}) stoodAt[n] = model.Chip(n).Physical();
             });
    // A sequence that outlives the fault by 200 exchanges of good answers
    // would wait for ever on axes without servos: a Reset ends it, and the
    // test fails.
    std::optional<int64_t> answersBackAt;
    bool outlived = false;
    WhenThen(
        [&] {
            if (!servosOffAt || !c.Link.Answering()) return false;
            if (!answersBackAt) answersBackAt = StatusExchanges();
            return StatusExchanges() >= *answersBackAt + 200;
        },
        [&] {
            outlived = c.Run.State() != RunState::Idle || VDigitize->ContourRunning;
            if (outlived) c.Reset_button.Click();
        });
    if (!k.program.empty()) Open(c, k.program);
    k.start(c, dir.File(""));
    ASSERT_TRUE(PumpUntil([&] { return spoilt; })) << "the sequence ended before the fault";
    ASSERT_TRUE(PumpUntil([&] { return servosOffAt.has_value() && c.Link.Answering(); }, 10000));
    ASSERT_TRUE(PumpUntil([&] { return c.Run.State() == RunState::Idle; }));
    ASSERT_TRUE(MoreExchanges(20));

    EXPECT_FALSE(outlived) << "the sequence went on after the link fault";
    EXPECT_FALSE(c.Session.Connected());
    EXPECT_FALSE(VDigitize->ContourRunning || VDigitize->SurfaceRunning || VDigitize->MultipleRunning);
    for (int n : {kX, kY, kZ}) {
        EXPECT_EQ(model.Chip(n).Physical(), stoodAt[n]) << "axis " << n;
        const std::vector<Exchange> after = Exchanges(*servosOffAt);
        ASSERT_FALSE(after.empty());
        const int32_t lastSeen = after.front().chipTarget[n];
        const int32_t standing = model.Chip(n).ChipPosition();
        std::vector<int32_t> others;
        for (const Exchange& e : after) {
            const int32_t t = e.chipTarget[n];
            if (t != lastSeen && t != standing && (others.empty() || others.back() != t)) others.push_back(t);
        }
        EXPECT_TRUE(others.empty()) << "axis " << n << " sent " << others.front();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, ALinkFault,
    ::testing::Values(
        SequenceCase{"ProbeCycle",
                     {Box(25, 40, -10, 10, -10, 10)},
                     {},
                     {},
                     [](TControl_Unit&, const std::string&) {
                         Offsets->SensorCheck.SetChecked(true);
                         Offsets->PositiveX.Click();
                     },
                     [](TControl_Unit&, sim::ControllerModel& m) { return m.Chip(kX).Physical() > 5000; }},
        SequenceCase{"RackToolChange",
                     {},
                     kRack,
                     {},
                     [](TControl_Unit& c, const std::string&) {
                         c.next_tool.SetText("3");
                         c.GET_Tool.Click();
                     },
                     [](TControl_Unit&, sim::ControllerModel& m) { return m.Chip(kX).Physical() > 3000; }},
        SequenceCase{"ToolMeasuring",
                     {ToolSensor()},
                     kRack,
                     {},
                     [](TControl_Unit& c, const std::string&) {
                         Offsets->Feed.SetText("500");
                         c.Measure_enable.SetChecked(true);
                         c.AutoToolMeasure.SetChecked(true);
                         c.Measure_tool_length.Click();
                     },
                     [](TControl_Unit&, sim::ControllerModel& m) { return m.Chip(kZ).Physical() < -1000; }},
        SequenceCase{"Digitizing",
                     {Box(1.5, 11.5, -5, 5, -20, 20)},
                     {},
                     {},
                     [](TControl_Unit& c, const std::string& folder) {
                         c.Digitize1Click();
                         TVDigitize& w = *VDigitize;
                         w.ProgName.SetText(folder + "part");
                         w.PointDist.SetText("1");
                         w.AproachDist.SetText("1");
                         w.ProveFeed.SetText("500");
                         w.Start.Click();
                     },
                     [](TControl_Unit&, sim::ControllerModel& m) { return m.Chip(kX).Physical() > 700; }},
        SequenceCase{"Program",
                     {},
                     {},
                     "G01 X100 F600\r\nM30\r\n",
                     [](TControl_Unit& c, const std::string&) { c.Run_button.Click(); },
                     [](TControl_Unit&, sim::ControllerModel& m) { return m.Chip(kX).Physical() > 2000; }}),
    CaseName{});

}  // namespace
