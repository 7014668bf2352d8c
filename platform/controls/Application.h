#pragma once
// The program as a whole: its title, its forms, its main loop.
#include <functional>
#include <string>

class TForm;

struct ApplicationBackend {
    std::function<void()> run;   // runs the main loop until quit
    std::function<void()> quit;  // ends the main loop
};

class TApplication {
public:
    const std::string& Title() const { return title_; }
    void SetTitle(std::string title);

    // Runs the form's OnCreate; the first form created is the main form.
    void CreateForm(TForm& form);
    TForm* MainForm() const { return mainForm_; }
    // The main form is going away: the application no longer refers to it.
    void ForgetForm(const TForm& form);

    // Shows the main form and runs the main loop until Terminate.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    void ProcessMessages();

    void SetBackend(ApplicationBackend backend) { backend_ = std::move(backend); }
    // Called when the title changes (the Qt layer names the application).
    void SetTitleObserver(std::function<void()> observer) { titleObserver_ = std::move(observer); }

    // For tests that run several programs in one process.
    void Reset();

private:
    std::string title_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    ApplicationBackend backend_;
    std::function<void()> titleObserver_;
};

TApplication& Application();
