// The main menu's view: a menu bar rebuilt from the item tree after changes
// (once per turn of the event loop). Shortcuts are shown beside the captions
// but not given to Qt: the application-wide shortcut filter dispatches them,
// so that the first item in menu order acts and nothing fires twice.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "Menu.h"
#include "ViewBinding.h"
#include "Views.h"

namespace {

QString TextOf(const TMenuItem& item) {
    QString text = QString::fromStdString(item.Caption());
    const std::string shortCut = ShortCutToText(item.ShortCut());
    if (!shortCut.empty()) text += '\t' + QString::fromStdString(shortCut);
    return text;
}

QAction* ActionFor(TMenuItem& item, QObject* parent) {
    auto* action = new QAction(TextOf(item), parent);
    action->setEnabled(item.Enabled());
    action->setVisible(item.Visible());
    action->setCheckable(item.Checked());
    action->setChecked(item.Checked());
    action->setToolTip(QString::fromStdString(item.Hint()));
    const std::weak_ptr<const int> alive = item.LifeToken();
    QObject::connect(action, &QAction::triggered, action, [&item, alive] {
        if (!alive.expired()) item.Click();
    });
    return action;
}

void AddItems(TMenuItem& parentItem, QWidget& into) {
    for (int i = 0; i < parentItem.Count(); ++i) {
        TMenuItem& item = parentItem.Item(i);
        if (item.Count() == 0) {
            if (item.Caption() == "-") {
                auto* separator = new QAction(&into);
                separator->setSeparator(true);
                into.addAction(separator);
            } else {
                into.addAction(ActionFor(item, &into));
            }
            continue;
        }
        auto* menu = new QMenu(QString::fromStdString(item.Caption()), &into);
        menu->menuAction()->setEnabled(item.Enabled());
        menu->menuAction()->setVisible(item.Visible());
        AddItems(item, *menu);
        into.addAction(menu->menuAction());
    }
}

void Rebuild(TMainMenu& menu, QMenuBar& bar) {
    // The old menus go later: this may run just after one of their actions.
    for (QAction* action : bar.actions()) {
        bar.removeAction(action);
        if (QMenu* sub = action->menu()) {
            sub->deleteLater();
        } else if (action->parent() == &bar) {
            action->deleteLater();
        }
    }
    AddItems(menu, bar);
}

}  // namespace

QMenuBar* View(TMainMenu& menu) {
    if (auto* existing = qobject_cast<QMenuBar*>(views::Find(menu))) return existing;
    auto* bar = new QMenuBar;
    auto rebuildQueued = std::make_shared<bool>(false);
    const std::weak_ptr<const int> alive = menu.LifeToken();
    QPointer<QMenuBar> guarded(bar);
    Rebuild(menu, *bar);
    return views::Bind<TMainMenu, QMenuBar>(menu, bar, [=](TMainMenu& control, QMenuBar& widget) {
        if (*rebuildQueued) return;
        *rebuildQueued = true;
        QTimer::singleShot(0, &widget, [=, &control] {
            *rebuildQueued = false;
            if (!alive.expired() && guarded) Rebuild(control, *guarded);
        });
    });
}
