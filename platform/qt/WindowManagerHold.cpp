#include "WindowManagerHold.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#ifdef TAVREL_WITH_XCB
#include <xcb/xcb.h>
#endif

#include <unordered_map>
#include <utility>
#include <vector>

namespace window_manager {

#ifdef TAVREL_WITH_XCB

namespace {

// A window manager that never lets the window go (or one that does not
// reparent) keeps the window waiting no longer than this.
constexpr int kLetGoBoundMs = 1000;

struct Waiting {
    QPointer<QWidget> window;
    std::function<void()> then;
};

// Follows the reparenting of the program's windows as the X server reports
// it, before Qt handles the event.
class Reparenting : public QAbstractNativeEventFilter {
public:
    static Reparenting& Instance() {
        static Reparenting* instance = [] {
            auto* filter = new Reparenting;
            QCoreApplication::instance()->installNativeEventFilter(filter);
            return filter;
        }();
        return *instance;
    }

    bool Framed(xcb_window_t window) const {
        const auto found = framed_.find(window);
        return found != framed_.end() && found->second;
    }

    void Await(xcb_window_t window, Waiting waiting) { waiting_[window].push_back(std::move(waiting)); }

    // Runs what waits for the window, once.
    void Release(xcb_window_t window) {
        const auto found = waiting_.find(window);
        if (found == waiting_.end()) return;
        std::vector<Waiting> released = std::move(found->second);
        waiting_.erase(found);
        for (Waiting& w : released)
            if (w.window) w.then();
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) == XCB_DESTROY_NOTIFY) {
            framed_.erase(static_cast<const xcb_destroy_notify_event_t*>(message)->window);
            return false;
        }
        if ((event->response_type & ~0x80) != XCB_REPARENT_NOTIFY) return false;
        const auto* reparent = static_cast<const xcb_reparent_notify_event_t*>(message);
        // Reported to the window itself (Qt asks for its structure events).
        if (reparent->event != reparent->window) return false;
        const bool toRoot = reparent->parent == RootOf(reparent->window);
        framed_[reparent->window] = !toRoot;
        if (toRoot) {
            const xcb_window_t window = reparent->window;
            // After Qt has handled the event too.
            QTimer::singleShot(0, QCoreApplication::instance(), [this, window] { Release(window); });
        }
        return false;
    }

private:
    static xcb_window_t RootOf(xcb_window_t) {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!x11 || !x11->connection()) return XCB_WINDOW_NONE;
        // The program's windows are on the default screen.
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x11->connection())).data;
        return screen ? screen->root : xcb_window_t{XCB_WINDOW_NONE};
    }

    std::unordered_map<xcb_window_t, bool> framed_;
    std::unordered_map<xcb_window_t, std::vector<Waiting>> waiting_;
};

bool OnX11() { return qGuiApp && qGuiApp->nativeInterface<QNativeInterface::QX11Application>(); }

}  // namespace

void Follow() {
    if (OnX11()) Reparenting::Instance();
}

bool Holds(const QWidget& window) {
    if (!OnX11() || !window.testAttribute(Qt::WA_WState_Created)) return false;
    return Reparenting::Instance().Framed(static_cast<xcb_window_t>(window.effectiveWinId()));
}

void WhenLetGo(QWidget& window, std::function<void()> then) {
    if (!Holds(window)) {
        then();
        return;
    }
    const auto id = static_cast<xcb_window_t>(window.effectiveWinId());
    Reparenting& reparenting = Reparenting::Instance();
    reparenting.Await(id, {&window, std::move(then)});
    QTimer::singleShot(kLetGoBoundMs, &window, [&reparenting, id] { reparenting.Release(id); });
}

#else

// Without the X server's events: no window manager is seen to hold a window.
void Follow() {}
bool Holds(const QWidget&) { return false; }
void WhenLetGo(QWidget&, std::function<void()> then) { then(); }

#endif

}  // namespace window_manager
