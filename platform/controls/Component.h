#pragma once
// Base of every control object and menu item: a name, a tag, the one view
// that shows it, and a lifetime token so that a view (or a deferred call)
// can tell whether the object still exists.
#include <functional>
#include <memory>
#include <string>

class TComponent;

// Handler signatures. Every handler runs through the error boundary.
using TNotifyEvent = std::function<void(TComponent& sender)>;

class TComponent {
public:
    explicit TComponent(std::string name = {}) : name_(std::move(name)) {}
    virtual ~TComponent() {
        if (viewRelease_) viewRelease_();
    }
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    // Expires when the object is destroyed.
    std::weak_ptr<const int> LifeToken() const { return life_; }

    // The view's callback: called after every change of shown state. One
    // view per object; setting a new one replaces the old.
    void SetViewObserver(std::function<void()> observer) { viewObserver_ = std::move(observer); }
    // Called when the object is destroyed, so that its view goes with it.
    void SetViewRelease(std::function<void()> release) { viewRelease_ = std::move(release); }

protected:
    void NotifyView() const {
        if (viewObserver_) viewObserver_();
    }
    // Runs a handler through the error boundary; an empty handler does nothing.
    void Fire(const TNotifyEvent& handler);

private:
    std::string name_;
    int tag_ = 0;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
    std::function<void()> viewObserver_;
    std::function<void()> viewRelease_;
};
