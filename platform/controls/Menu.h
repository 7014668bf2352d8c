#pragma once
// Menus: items with caption, shortcut, check mark, tag and click handler,
// nested to any depth; items can be added and removed at run time.
// Shortcuts are resolved here, across every main menu in creation order, so
// that the rule "the first item in menu order acts" holds with or without
// windows.
#include <memory>
#include <vector>

#include "Component.h"
#include "ShortCut.h"

class TMainMenu;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(std::string caption = {}, std::string name = {});

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    const TShortCut& ShortCut() const { return shortCut_; }
    void SetShortCut(const TShortCut& shortCut);
    // From the shortcut text ("Ctrl+R"); a text that is no shortcut gives none.
    void SetShortCutText(const std::string& text) { SetShortCut(TextToShortCut(text)); }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    const std::string& Hint() const { return hint_; }
    void SetHint(std::string hint) { hint_ = std::move(hint); }

    TNotifyEvent OnClick;
    // The operator chose the item (or its shortcut); disabled items do nothing.
    void Click();

    // Children, owned by this item.
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem& Item(int index) const { return *items_.at(static_cast<size_t>(index)); }
    TMenuItem& Add(std::unique_ptr<TMenuItem> item);
    TMenuItem& Add(const std::string& caption, const std::string& shortCutText = {}, TNotifyEvent onClick = {});
    void Delete(int index);
    void Clear();
    TMenuItem* ParentItem() const { return parent_; }

    // The first item in menu order below this one (depth first, this item's
    // children before their own children) with that shortcut, or nullptr.
    TMenuItem* FindShortCut(const TShortCut& shortCut);

protected:
    // A change of the item or below it, passed up to the menu's view.
    void Changed();

private:
    std::string caption_;
    TShortCut shortCut_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    std::string hint_;
    TMenuItem* parent_ = nullptr;
    std::vector<std::unique_ptr<TMenuItem>> items_;
    friend class TMainMenu;
};

// The menu bar of a form: its top-level items are the menus.
class TMainMenu : public TMenuItem {
public:
    explicit TMainMenu(std::string name = {});
    ~TMainMenu() override;

    // The shortcut: the first matching item in menu order acts when it and
    // the menus above it are enabled. True when an item acted.
    bool DispatchShortCut(const TShortCut& shortCut);

private:
    friend class TMenuItem;
    void NotifyMenuView() const { NotifyView(); }
};

// Offers the shortcut to every main menu, in the order they were created;
// true when an item acted.
bool DispatchMenuShortCut(const TShortCut& shortCut);
