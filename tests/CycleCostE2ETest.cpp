// What the console does at rest and while the axes move, against the
// simulated controller, beyond what it must: the update timer's cycle makes
// no pass over window messages while none waits, and one when one does; a
// new position repaints its label alone and asks for no new layout.
#include <gtest/gtest.h>

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <map>
#include <string>

#include "CycleTail.h"
#include "EventLoop.h"
#include "MainWindowLayout.h"
#include "ProgramMachine.h"
#include "ViewBinding.h"
#include "Views.h"
#include "WindowGeometry.h"

namespace {

constexpr int kExchangesAtRest = 20;

using CycleCost = ProgramMachine;

TEST_F(CycleCost, AtRestTheUpdateTimersCycleProcessesMessagesOnlyWhenOneWaits) {
    TControl_Unit& c = StartConnected();
    ASSERT_TRUE(MoreExchanges(3));
    const unsigned long long passes = MessagePasses();
    ASSERT_TRUE(MoreExchanges(kExchangesAtRest));
    EXPECT_EQ(MessagePasses(), passes);

    InTheNextCycleTail posted(c, [] {});
    ASSERT_TRUE(PumpUntil([&] { return posted.Ran(); }));
    EXPECT_TRUE(posted.RanInsideTheCycle());
    EXPECT_GT(MessagePasses(), passes);
}

// The position labels of the laid-out main window.
class PositionDisplayOnScreen : public ProgramMachine {
protected:
    TControl_Unit& Shown() {
        TControl_Unit& c = StartConnected();
        window = LayOutMainWindow(c);
        c.Show();
        geometry::Settle(*window);
        return c;
    }
    QWidget* window = nullptr;
};

TEST_F(PositionDisplayOnScreen, ANewPositionRepaintsItsLabelAloneAndAsksForNoLayout) {
    TControl_Unit& c = Shown();
    QLabel* work = View(*c.Axes[0].WorkLabel);
    std::map<const QObject*, int> paints, layoutRequests;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        new views::EventHook(widget, [&paints, &layoutRequests, widget](QEvent& event) {
            if (event.type() == QEvent::Paint) ++paints[widget];
            if (event.type() == QEvent::LayoutRequest) ++layoutRequests[widget];
            return false;
        });
    }
    new views::EventHook(window, [&](QEvent& event) {
        if (event.type() == QEvent::LayoutRequest) ++layoutRequests[window];
        return false;
    });
    // Whatever the first show and the connection still had to paint, painted
    // now; at rest nothing else is repainted.
    ASSERT_TRUE(MoreExchanges(10));
    paints.clear();
    layoutRequests.clear();
    c.Axes[0].WorkLabel->SetCaption("123.456");
    ASSERT_TRUE(PumpUntil([&] { return paints[work] > 0; }));
    c.Axes[0].WorkLabel->SetCaption("-1.002");
    ASSERT_TRUE(PumpUntil([&] { return paints[work] > 1; }));
    const QObject* axisBox = View(*c.AxisBoxes[0]);
    const QObject* axesPanel = View(c.Panel_Axis);
    EXPECT_EQ(paints[axisBox], 0);
    EXPECT_EQ(paints[axesPanel], 0);
    int asked = 0;
    for (const auto& [widget, count] : layoutRequests) asked += count;
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(work->text().toStdString(), "-1.002");
}

}  // namespace
