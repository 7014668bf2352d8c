// The main menu's view: a menu bar rebuilt from the item tree after changes
// (once per turn of the event loop). Shortcuts are shown beside the captions
// but not given to Qt: the application-wide shortcut filter dispatches them,
// so that the first item in menu order acts and nothing fires twice.
//
// An item's handler may run nested event loops (a modal window, a wait) and
// change the menus meanwhile; the menu and action it was chosen from are
// still on the stack below it, in Qt's own code. The bar is therefore never
// rebuilt while a handler chosen from it runs: the rebuild waits until the
// last such handler has returned.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <functional>
#include <memory>

#include "Menu.h"
#include "ViewBinding.h"
#include "Views.h"

namespace {

// What the bar's rebuilds and its items' handlers share.
struct BarState {
    int handlersRunning = 0;  // handlers of items chosen from the bar, on the stack
    bool rebuildQueued = false;
    bool rebuildWaiting = false;  // asked for while a handler ran
    std::function<void()> queueRebuild;
};

// Counts a handler chosen from the bar for as long as it runs, and queues
// the rebuild it held back once the last one has returned.
class HandlerRunning {
public:
    explicit HandlerRunning(BarState& bar) : bar_(bar) { ++bar_.handlersRunning; }
    ~HandlerRunning() {
        if (--bar_.handlersRunning > 0 || !bar_.rebuildWaiting) return;
        bar_.rebuildWaiting = false;
        bar_.queueRebuild();
    }
    HandlerRunning(const HandlerRunning&) = delete;
    HandlerRunning& operator=(const HandlerRunning&) = delete;

private:
    BarState& bar_;
};

QString TextOf(const TMenuItem& item) {
    QString text = QString::fromStdString(item.Caption());
    const std::string shortCut = ShortCutToText(item.ShortCut());
    if (!shortCut.empty()) text += '\t' + QString::fromStdString(shortCut);
    return text;
}

QAction* ActionFor(TMenuItem& item, QObject* parent, const std::shared_ptr<BarState>& bar) {
    auto* action = new QAction(TextOf(item), parent);
    action->setEnabled(item.Enabled());
    action->setVisible(item.Visible());
    action->setCheckable(item.Checked());
    action->setChecked(item.Checked());
    action->setToolTip(QString::fromStdString(item.Hint()));
    const std::weak_ptr<const int> alive = item.LifeToken();
    QObject::connect(action, &QAction::triggered, action, [&item, alive, bar] {
        if (alive.expired()) return;
        // Held here too: the action may go while its handler runs.
        const std::shared_ptr<BarState> keep = bar;
        const HandlerRunning running(*keep);
        item.Click();
    });
    return action;
}

void AddItems(TMenuItem& parentItem, QWidget& into, const std::shared_ptr<BarState>& bar) {
    for (int i = 0; i < parentItem.Count(); ++i) {
        TMenuItem& item = parentItem.Item(i);
        if (item.Count() == 0) {
            if (item.Caption() == "-") {
                auto* separator = new QAction(&into);
                separator->setSeparator(true);
                into.addAction(separator);
            } else {
                into.addAction(ActionFor(item, &into, bar));
            }
            continue;
        }
        auto* menu = new QMenu(QString::fromStdString(item.Caption()), &into);
        menu->menuAction()->setEnabled(item.Enabled());
        menu->menuAction()->setVisible(item.Visible());
        AddItems(item, *menu, bar);
        into.addAction(menu->menuAction());
    }
}

void Rebuild(TMainMenu& menu, QMenuBar& bar, const std::shared_ptr<BarState>& state) {
    // The old menus go later, once control is back in the event loop.
    for (QAction* action : bar.actions()) {
        bar.removeAction(action);
        if (QMenu* sub = action->menu()) {
            sub->deleteLater();
        } else if (action->parent() == &bar) {
            action->deleteLater();
        }
    }
    AddItems(menu, bar, state);
}

}  // namespace

QMenuBar* View(TMainMenu& menu) {
    if (auto* existing = qobject_cast<QMenuBar*>(views::Find(menu))) return existing;
    auto* bar = new QMenuBar;
    auto state = std::make_shared<BarState>();
    const std::weak_ptr<const int> alive = menu.LifeToken();
    QPointer<QMenuBar> guarded(bar);
    const std::weak_ptr<BarState> weakState = state;
    state->queueRebuild = [weakState, alive, guarded, &menu] {
        const std::shared_ptr<BarState> s = weakState.lock();
        if (!s || s->rebuildQueued || !guarded) return;
        s->rebuildQueued = true;
        QTimer::singleShot(0, guarded.data(), [weakState, alive, guarded, &menu] {
            const std::shared_ptr<BarState> s = weakState.lock();
            if (!s) return;
            s->rebuildQueued = false;
            if (alive.expired() || !guarded) return;
            if (s->handlersRunning > 0) {
                s->rebuildWaiting = true;
                return;
            }
            Rebuild(menu, *guarded, s);
        });
    };
    Rebuild(menu, *bar, state);
    return views::Bind<TMainMenu, QMenuBar>(menu, bar, [state](TMainMenu&, QMenuBar&) { state->queueRebuild(); });
}
