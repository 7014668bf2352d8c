// Views of the controls that hold others: group box, panel, page control and
// its sheets. The window fills them with layouts of its own.
#include <QFrame>
#include <QGroupBox>
#include <QTabWidget>

#include "Containers.h"
#include "PageControl.h"
#include "ViewBinding.h"
#include "Views.h"

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Brings the tab widget in line with the page control: finds or builds each sheet's view, drops
// tabs whose widget is no sheet, then moves or inserts each sheet's view at its index. Tabs [B, A]
// for sheets [A, B]: A is found at 1, removed and inserted at 0, giving [A, B]; B is then at 1 and
// stays.
void SyncTabs(TPageControl& control, QTabWidget& tabs) {
    QList<QWidget*> pages;
    for (int i = 0; i < control.PageCount(); ++i) pages.append(View(control.Page(i)));
    // Tabs of sheets that are gone first, then the sheets in the control's order.
    for (int i = tabs.count() - 1; i >= 0; --i) {
        // Backwards, so that removing a tab does not shift the indexes still to be checked.
        if (!pages.contains(tabs.widget(i))) tabs.removeTab(i);
    }
    for (int i = 0; i < control.PageCount(); ++i) {
        TTabSheet& sheet = control.Page(i);
        const int at = tabs.indexOf(pages[i]);
        if (at != i) {
            if (at >= 0) tabs.removeTab(at);
            tabs.insertTab(i, pages[i], Q(sheet.Caption()));
        }
        // Set on every pass, since a tab left where it was can still have a new caption or
        // visibility.
        tabs.setTabText(i, Q(sheet.Caption()));
        tabs.setTabVisible(i, sheet.Visible());
    }
    // A negative active index leaves the current tab as it is.
    if (control.ActivePageIndex() >= 0) tabs.setCurrentIndex(control.ActivePageIndex());
}

}  // namespace

QGroupBox* View(TGroupBox& groupBox) {
    // The view already bound to this control is returned when there is one.
    if (auto* existing = qobject_cast<QGroupBox*>(views::Find(groupBox))) return existing;
    return views::Bind<TGroupBox, QGroupBox>(groupBox, new QGroupBox, [](TGroupBox& control, QGroupBox& box) {
        views::ApplyCommon(control, box);
        box.setTitle(Q(control.Caption()));
    });
}

QFrame* View(TPanel& panel) {
    if (auto* existing = qobject_cast<QFrame*>(views::Find(panel))) return existing;
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    return views::Bind<TPanel, QFrame>(panel, frame, [](TPanel& control, QFrame& widget) { views::ApplyCommon(control, widget); });
}

QWidget* View(TTabSheet& sheet) {
    if (QWidget* existing = views::Find(sheet)) return existing;
    return views::Bind<TTabSheet, QWidget>(sheet, new QWidget, [](TTabSheet& control, QWidget&) {
        // Title and visibility are the tab's: the page control's view shows them.
        if (auto* tabs = qobject_cast<QTabWidget*>(views::Find(control.PageControl()))) {
            // Blocks currentChanged while tabs are moved, so the rearranging is not passed to the
            // control as an operator's selection.
            const QSignalBlocker blocker(tabs);
            SyncTabs(control.PageControl(), *tabs);
        }
    });
}

QTabWidget* View(TPageControl& pageControl) {
    if (auto* existing = qobject_cast<QTabWidget*>(views::Find(pageControl))) return existing;
    auto* tabs = new QTabWidget;
    // A tab chosen in the widget goes to the control as the operator's selection.
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [&pageControl](int index) { pageControl.OperatorSelect(index); });
    return views::Bind<TPageControl, QTabWidget>(pageControl, tabs, [](TPageControl& control, QTabWidget& widget) {
        views::ApplyCommon(control, widget);
        SyncTabs(control, widget);
    });
}
