// The Movements menu: one jog item per axis and direction, with the axis
// letters and shortcuts of the parameters. The items are made once and
// their captions, keys and tags rewritten after: the menu is rebuilt while
// a handler of the main menu may still be running (the parameters road),
// and no item goes while it could be the one whose handler runs.
#include "ControlUnit.h"
#include "NumberText.h"

namespace {
constexpr int kMovementItems = 8;  // plus and minus of the four axes
}  // namespace

void TControl_Unit::BuildMovementMenu() {
    while (Movements->Count() < kMovementItems) {
        auto item = std::make_unique<TMenuItem>();
        item->OnClick = [this](TComponent& sender) { AxisMovement(sender); };
        Movements->Add(std::move(item));
    }
    for (int n = 0; n < kAxisCount; ++n) {
        const Taxis_par& p = Params.Axis[n];
        const std::string letter = p.Letter_Ident.empty() ? "Axis_" + IntToStr(n) : p.Letter_Ident;
        SetMovementItem(Movements->Item(2 * n), n + 1, p.Key_Dir_Pos, "+" + letter);
        SetMovementItem(Movements->Item(2 * n + 1), -(n + 1), p.Key_Dir_Neg, "-" + letter);
    }
}

void TControl_Unit::SetMovementItem(TMenuItem& item, int tag, const std::string& shortCutText,
                                    const std::string& caption) {
    item.SetCaption(caption);
    item.SetShortCutText(shortCutText);
    item.SetTag(tag);
}
