/*
 * One static application; the first form passed to CreateForm becomes the main form until
 * ForgetForm drops it.
 */
#include "Application.h"

#include "EventLoop.h"
#include "Form.h"

TApplication& Application() {
    static TApplication application;
    return application;
}

void TApplication::SetTitle(std::string title) {
    title_ = std::move(title);
    if (titleObserver_) titleObserver_();
}

void TApplication::CreateForm(TForm& form) {
    if (!mainForm_) mainForm_ = &form;
    form.DoCreate();
}

void TApplication::ForgetForm(const TForm& form) {
    if (mainForm_ == &form) mainForm_ = nullptr;
}

// A Terminate before Run returns at once without showing the main form; with no backend run, the
// loop re-checks terminated_ after each WaitForEvents(50).
void TApplication::Run() {
    if (terminated_) return;
    if (mainForm_) mainForm_->Show();
    if (backend_.run) {
        backend_.run();
        return;
    }
    while (!terminated_) WaitForEvents(50);
}

void TApplication::Terminate() {
    terminated_ = true;
    if (backend_.quit) backend_.quit();
}

void TApplication::ProcessMessages() { ::ProcessMessages(); }

void TApplication::Reset() {
    mainForm_ = nullptr;
    terminated_ = false;
}
