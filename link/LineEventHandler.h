#pragma once
// The handler of one line event of a TSerial: assigned and called like a
// std::function on the window thread, and it tells the line-event thread
// whether anyone listens. That thread watches the line only for events with
// a handler: a console that reads its answers itself is not woken, nor its
// window thread handed anything, for each byte that arrives.
#include <atomic>
#include <functional>
#include <utility>

template <class Signature>
class TLineEventHandler {
public:
    TLineEventHandler() = default;
    TLineEventHandler(const TLineEventHandler&) = delete;
    TLineEventHandler& operator=(const TLineEventHandler&) = delete;

    TLineEventHandler& operator=(std::function<Signature> handler) {
        handler_ = std::move(handler);
        assigned_ = static_cast<bool>(handler_);
        if (whenChanged_) whenChanged_();
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(handler_); }
    template <class... Args>
    void operator()(Args&&... args) const {
        handler_(std::forward<Args>(args)...);
    }

    // Safe from any thread.
    bool Assigned() const { return assigned_; }
    // Called on every assignment (the owner wakes its line-event thread).
    void WhenChanged(std::function<void()> notify) { whenChanged_ = std::move(notify); }

private:
    std::function<Signature> handler_;
    std::atomic<bool> assigned_{false};
    std::function<void()> whenChanged_;
};
