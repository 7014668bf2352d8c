#pragma once
// Runs `steps` once `form` has opened modally, from inside its modal loop:
// how a test answers a dialog that the code under test opens and waits on.
#include <QObject>
#include <QTimer>

#include <functional>
#include <utility>

#include "Form.h"

class WhenModal {
public:
    WhenModal(TForm& form, std::function<void()> steps) : form_(form), steps_(std::move(steps)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (!form_.Modal() || !form_.Visible()) return;
            timer_.stop();
            steps_();
            ran_ = true;
        });
        timer_.start();
    }
    bool Ran() const { return ran_; }

private:
    TForm& form_;
    std::function<void()> steps_;
    QTimer timer_;
    bool ran_ = false;
};
