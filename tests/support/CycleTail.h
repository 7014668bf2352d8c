#pragma once
// Delivers a handler in the tail of the console's next machine cycle: the
// handler is posted as a window message (PostWindowMessage) while the cycle
// shows its cycle time, the last step before the cycle processes the
// messages that wait.
#include <functional>
#include <memory>

#include "ControlUnit.h"
#include "EventLoop.h"

class InTheNextCycleTail {
public:
    InTheNextCycleTail(TControl_Unit& c, std::function<void()> handler) : c_(c), handler_(std::move(handler)) {
        c_.ServiceCount.SetText("");  // the next cycle time shown is a change
        c_.ServiceCount.OnChange = [this](TComponent&) {
            if (posted_) return;
            posted_ = true;
            PostWindowMessage([this, alive = std::weak_ptr<const int>(alive_)] {
                if (!alive.expired()) Deliver();
            });
        };
    }
    ~InTheNextCycleTail() { c_.ServiceCount.OnChange = nullptr; }
    InTheNextCycleTail(const InTheNextCycleTail&) = delete;
    InTheNextCycleTail& operator=(const InTheNextCycleTail&) = delete;

    bool Ran() const { return ran_; }
    // The update timer was off when the handler began: it ran inside the
    // timer's cycle, not between cycles.
    bool RanInsideTheCycle() const { return insideTheCycle_; }

private:
    void Deliver() {
        insideTheCycle_ = !c_.Timer_Update.Enabled();
        handler_();
        ran_ = true;
    }

    TControl_Unit& c_;
    std::function<void()> handler_;
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);  // drops the posted handler should this go first
    bool posted_ = false;
    bool ran_ = false;
    bool insideTheCycle_ = false;
};
