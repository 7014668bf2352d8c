#include "ShownPosition.h"

#include "CheckedMath.h"
#include "Label.h"
#include "NumberText.h"

void ShownPosition::Show(TLabel& label, long double steps, long double unitSteps, const std::string& mask) {
    // Something else may have written the label meanwhile.
    if (valid_ && steps == steps_ && unitSteps == unitSteps_ && mask == mask_ && label.Caption() == text_) return;
    valid_ = false;  // a failed conversion below leaves nothing remembered
    std::string text = FormatFloat(mask, CheckedDiv(steps, unitSteps));
    label.SetCaption(text);
    steps_ = steps;
    unitSteps_ = unitSteps;
    mask_ = mask;
    text_ = std::move(text);
    valid_ = true;
}
