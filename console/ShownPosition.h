#pragma once
// The text of one position label, formatted again only when what it shows
// changed: at rest the twelve labels keep their numbers, and formatting all
// of them on every keyboard tick was most of the console's own work there.
#include <string>

class TLabel;

class ShownPosition {
public:
    // The label shows steps / unitSteps in the display mask. Nothing is
    // formatted or set while the steps, the unit and the mask are those
    // last shown and the label still shows their text.
    void Show(TLabel& label, long double steps, long double unitSteps, const std::string& mask);

private:
    bool valid_ = false;
    long double steps_ = 0;
    long double unitSteps_ = 0;
    std::string mask_;
    std::string text_;
};
