// The probe input (InputB 0x10) comes on where the tool tip touches a solid,
// and the axes stop at the surface.
#include <gtest/gtest.h>

#include "ControllerModel.h"
#include "SimTestSupport.h"

using namespace simtest;

namespace {

constexpr int32_t Jog = 864000;  // 720 steps per exchange; 1000 steps per mm

sim::Solid BoxSolid() {
    sim::Solid box;
    box.kind = sim::SolidKind::Box;
    box.x1 = 10, box.x2 = 20, box.y1 = -5, box.y2 = 5, box.z1 = -10, box.z2 = 0;
    return box;
}

}  // namespace

TEST(Probe, SwitchesOnAtABoxFaceAndTheAxisStopsThere) {
    sim::ControllerModel model;
    sim::AxisSettings halfwayDown;  // below the box's top, which the tip would slide over
    halfwayDown.power_on_steps = -5000;
    ASSERT_TRUE(model.SetAxisSettings(2, halfwayDown));
    model.AddSolid(BoxSolid());
    const std::array<AxisOrder, 4> toward{AxisOrder{Jog, 15000}, {}, {}, {}};
    StatusAnswer s = DecodeStatus(model.HandleFrame(StatusFrame(toward)));
    int exchanges = 1;
    while (!(s.b & sim::InputBProbe) && exchanges < 100) {
        EXPECT_LT(s.first[0], 10000);
        s = DecodeStatus(model.HandleFrame(StatusFrame(toward)));
        ++exchanges;
    }
    // The bit and the position come from the same place: the face at 10 mm.
    EXPECT_EQ(s.b & sim::InputBProbe, sim::InputBProbe);
    EXPECT_EQ(s.first[0], 10000);
    EXPECT_EQ(s.status[0] & sim::StatusMoveComplete, 0);
    for (int i = 0; i < 5; ++i) {
        s = DecodeStatus(model.HandleFrame(StatusFrame(toward)));
        EXPECT_EQ(s.first[0], 10000);
        EXPECT_EQ(s.b & sim::InputBProbe, sim::InputBProbe);
    }
    // Backing off releases the probe.
    const std::array<AxisOrder, 4> back{AxisOrder{Jog, 9000}, {}, {}, {}};
    model.HandleFrame(StatusFrame(back));
    s = DecodeStatus(model.HandleFrame(StatusFrame(back)));
    EXPECT_EQ(s.first[0], 9280);
    EXPECT_EQ(s.b & sim::InputBProbe, 0);
}

TEST(Probe, EachSolidStopsTheTipAtItsSurface) {
    struct Case {
        const char* name;
        sim::Solid solid;
        std::array<int64_t, 3> start;  // physical steps of X, Y, Z
        int axis;
        int32_t move;     // steps along the axis
        int64_t stop_at;  // physical steps on that axis
    };
    sim::Solid flat;
    flat.kind = sim::SolidKind::FlatSurface;
    flat.top = -2;
    sim::Solid boss;
    boss.kind = sim::SolidKind::RoundBoss;
    boss.cx = 30, boss.cy = 0, boss.radius = 5, boss.top = 0, boss.bottom = -10;
    sim::Solid bore;
    bore.kind = sim::SolidKind::RoundBore;
    bore.cx = 0, bore.cy = 0, bore.radius = 5, bore.top = 0, bore.depth = 10;
    sim::Solid sensor;
    sensor.kind = sim::SolidKind::ToolSensor;
    sensor.cx = 100, sensor.cy = 50, sensor.radius = 4, sensor.top = -20;
    const Case cases[] = {
        {"flat surface from above", flat, {0, 0, 0}, 2, -10000, -2000},
        {"box face from -X", BoxSolid(), {0, 0, -5000}, 0, 15000, 10000},
        {"box top from above", BoxSolid(), {15000, 0, 3000}, 2, -8000, 0},
        {"boss side from -X", boss, {0, 0, -5000}, 0, 40000, 25000},
        {"bore wall from the centre, +X", bore, {0, 0, -5000}, 0, 10000, 5000},
        {"bore wall from the centre, -Y", bore, {0, 0, -5000}, 1, -10000, -5000},
        {"bore floor", bore, {0, 0, -5000}, 2, -20000, -10000},
        {"tool-length sensor from above", sensor, {100000, 50000, 0}, 2, -30000, -20000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::ControllerModel model;
        for (int n = 0; n < 3; ++n) {
            sim::AxisSettings a;
            a.power_on_steps = c.start[n];
            ASSERT_TRUE(model.SetAxisSettings(n, a));
        }
        model.AddSolid(c.solid);
        std::array<AxisOrder, 4> orders{};
        orders[c.axis] = {Jog, c.move};
        ExchangeUntil(model, orders, [](const StatusAnswer& s) { return s.b & sim::InputBProbe; }, 200);
        EXPECT_TRUE(model.ProbeTouching());
        EXPECT_EQ(model.Chip(c.axis).Physical(), c.stop_at);
        model.HandleFrame(StatusFrame(orders));
        EXPECT_EQ(model.Chip(c.axis).Physical(), c.stop_at);
    }
}

TEST(Probe, DiagonalApproachStopsAllMovingAxesAtTheFirstTouch) {
    sim::ControllerModel model;
    model.AddSolid(BoxSolid());
    // X at 720 and Y at 360 steps per exchange: the path meets the box at
    // its edge x = 10 mm, y = 5 mm.
    const std::array<AxisOrder, 4> orders{AxisOrder{Jog, 15000}, AxisOrder{Jog / 2, 7500}, {}, {}};
    ExchangeUntil(model, orders, [](const StatusAnswer& s) { return s.b & sim::InputBProbe; }, 100);
    EXPECT_EQ(model.Chip(0).Physical(), 10000);
    EXPECT_EQ(model.Chip(1).Physical(), 5000);
}

// A tip that touches may slide along the surface and leave it, as a probe's
// stylus rides along a face; it never goes deeper in. Each case starts with
// the tip on the surface and orders a move of one or two axes.
TEST(Probe, ATouchingTipSlidesAlongTheSurfaceButNeverGoesDeeper) {
    struct Case {
        const char* name;
        sim::Solid solid;
        std::array<int64_t, 3> start;  // physical steps of X, Y, Z, on the surface
        std::array<int32_t, 3> move;   // steps ordered along X, Y, Z
        std::array<int64_t, 3> end;    // where the tip stands afterwards
    };
    sim::Solid boss;
    boss.kind = sim::SolidKind::RoundBoss;
    boss.cx = 30, boss.cy = 0, boss.radius = 5, boss.top = 0, boss.bottom = -10;
    const Case cases[] = {
        {"up a boss's side and over its top", boss, {25000, 0, -5000}, {0, 0, 8000}, {25000, 0, 3000}},
        {"along a box's top and off its end", BoxSolid(), {15000, 0, 0}, {8000, 0, 0}, {23000, 0, 0}},
        {"away from a box's face", BoxSolid(), {10000, 0, -5000}, {-2000, 0, 0}, {8000, 0, -5000}},
        {"into a box's face", BoxSolid(), {10000, 0, -5000}, {2000, 0, 0}, {10000, 0, -5000}},
        {"up and into a box's face", BoxSolid(), {10000, 0, -5000}, {2000, 0, 4000}, {10000, 0, -5000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::ControllerModel model;
        for (int n = 0; n < 3; ++n) {
            sim::AxisSettings a;
            a.power_on_steps = c.start[n];
            ASSERT_TRUE(model.SetAxisSettings(n, a));
        }
        model.AddSolid(c.solid);
        ASSERT_TRUE(model.ProbeTouching());
        std::array<AxisOrder, 4> orders{};
        for (int n = 0; n < 3; ++n) orders[n] = {Jog, c.move[n]};
        for (int i = 0; i < 30; ++i) model.HandleFrame(StatusFrame(orders));
        for (int n = 0; n < 3; ++n) EXPECT_EQ(model.Chip(n).Physical(), c.end[n]) << n;
    }
}
