// The Movements menu: one jog item per axis and direction, with the axis
// letters and shortcuts of the parameters. Rebuilt from scratch each time, so
// that a changed letter or shortcut leaves nothing of the old items behind.
#include "ControlUnit.h"
#include "NumberText.h"

void TControl_Unit::BuildMovementMenu() {
    Movements->Clear();
    for (int n = 0; n < 4; ++n) {
        const Taxis_par& p = Params.Axis[n];
        const std::string letter = p.Letter_Ident.empty() ? "Axis_" + IntToStr(n) : p.Letter_Ident;
        AddMovementItem(n + 1, p.Key_Dir_Pos, "+" + letter);
        AddMovementItem(-(n + 1), p.Key_Dir_Neg, "-" + letter);
    }
}

void TControl_Unit::AddMovementItem(int tag, const std::string& shortCutText, const std::string& caption) {
    auto item = std::make_unique<TMenuItem>(caption);
    item->SetShortCutText(shortCutText);
    item->SetTag(tag);
    item->OnClick = [this](TComponent& sender) { AxisMovement(sender); };
    Movements->Add(std::move(item));
}
