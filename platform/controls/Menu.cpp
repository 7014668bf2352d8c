/*
 * Menu items form a tree whose setters change a field only when the value differs, then call
 * Changed, which climbs to the root and, when that root is a main menu, notifies its view. Each
 * main menu enters a process-wide list on construction and leaves it on destruction.
 * DispatchMenuShortCut offers a shortcut to those menus in creation order, and each menu clicks
 * its first matching item only when that item and every item above it are enabled.
 */
#include "Menu.h"

#include <algorithm>

namespace {
// A function-local static, so the list exists before the first main menu registers, whatever the
// order of static initialisation.
std::vector<TMainMenu*>& AllMainMenus() {
    static std::vector<TMainMenu*> menus;
    return menus;
}
}  // namespace

TMenuItem::TMenuItem(std::string caption, std::string name)
    : TComponent(std::move(name)), caption_(std::move(caption)) {}

void TMenuItem::Changed() {
    // An item not yet added to a tree, or a tree whose root is a plain item, notifies nobody.
    TMenuItem* root = this;
    while (root->parent_) root = root->parent_;
    if (auto* menu = dynamic_cast<TMainMenu*>(root)) menu->NotifyMenuView();
}

void TMenuItem::SetCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    Changed();
}

void TMenuItem::SetShortCut(const TShortCut& shortCut) {
    if (shortCut == shortCut_) return;
    shortCut_ = shortCut;
    Changed();
}

void TMenuItem::SetChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    Changed();
}

void TMenuItem::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Changed();
}

void TMenuItem::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    Changed();
}

void TMenuItem::Click() {
    if (!enabled_) return;
    Fire(OnClick);
}

TMenuItem& TMenuItem::Add(std::unique_ptr<TMenuItem> item) {
    // The parent is set before Changed, so the change reaches the new root's view; the returned
    // reference lives as long as items_ owns the item.
    item->parent_ = this;
    items_.push_back(std::move(item));
    Changed();
    return *items_.back();
}

TMenuItem& TMenuItem::Add(const std::string& caption, const std::string& shortCutText, TNotifyEvent onClick) {
    auto item = std::make_unique<TMenuItem>(caption);
    // Set directly, since the item has no parent yet; the single Changed comes from Add. Text that
    // is no shortcut gives none.
    item->shortCut_ = TextToShortCut(shortCutText);
    item->OnClick = std::move(onClick);
    return Add(std::move(item));
}

void TMenuItem::Delete(int index) {
    // Out-of-range indices are ignored; erasing the pointer frees the item with its whole subtree.
    if (index < 0 || index >= Count()) return;
    items_.erase(items_.begin() + index);
    Changed();
}

void TMenuItem::Clear() {
    if (items_.empty()) return;
    // The last first, as the items were freed one by one.
    while (!items_.empty()) items_.pop_back();
    Changed();
}

TMenuItem* TMenuItem::FindShortCut(const TShortCut& shortCut) {
    // An empty shortcut matches nothing; otherwise every item without a shortcut would match.
    if (shortCut.IsNone()) return nullptr;
    for (auto& item : items_) {
        if (item->shortCut_ == shortCut) return item.get();
        // Pre-order: a match deep under the first child wins over the second child itself.
        if (TMenuItem* found = item->FindShortCut(shortCut)) return found;
    }
    return nullptr;
}

TMainMenu::TMainMenu(std::string name) : TMenuItem({}, std::move(name)) { AllMainMenus().push_back(this); }

TMainMenu::~TMainMenu() {
    auto& menus = AllMainMenus();
    menus.erase(std::remove(menus.begin(), menus.end(), this), menus.end());
}

bool TMainMenu::DispatchShortCut(const TShortCut& shortCut) {
    TMenuItem* item = FindShortCut(shortCut);
    if (!item) return false;
    // Checks from the item up to the main menu itself; false lets DispatchMenuShortCut offer the
    // shortcut to the next menu.
    for (TMenuItem* level = item; level; level = level->ParentItem()) {
        if (!level->Enabled()) return false;
    }
    // The item may be freed by its own handler (a menu rebuilt): keep nothing
    // of it after the click.
    item->Click();
    return true;
}

bool DispatchMenuShortCut(const TShortCut& shortCut) {
    // A copy: a handler may create or destroy menus.
    const std::vector<TMainMenu*> menus = AllMainMenus();
    for (TMainMenu* menu : menus) {
        auto& live = AllMainMenus();
        // A pointer from the copy is used only while its menu is still registered.
        if (std::find(live.begin(), live.end(), menu) == live.end()) continue;
        if (menu->DispatchShortCut(shortCut)) return true;
    }
    return false;
}
