#pragma once
// The window's first activation, which brings the console up once: whether
// it has run, and whether it found no parameter file, so that the program
// is ending and gets no service.
class ActivationState {
public:
    bool Done() const { return done_; }
    void NoteDone() { done_ = true; }
    // A new window.
    void Forget() { done_ = false; }

    bool Closing() const { return closing_; }
    void NoteClosing() { closing_ = true; }

private:
    bool done_ = false;
    bool closing_ = false;
};
