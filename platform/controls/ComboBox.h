#pragma once
// A combo box with a list and free text. OnChange fires for the operator's
// choice or typing only, as the forms library did.
#include <vector>

#include "Control.h"

class TComboBox : public TControl {
public:
    using TControl::TControl;

    const std::vector<std::string>& Items() const { return items_; }
    void SetItems(std::vector<std::string> items);
    void AddItem(const std::string& item);
    void ClearItems();

    // -1: no item chosen.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    const std::string& Text() const { return text_; }
    void SetText(std::string text);

    TNotifyEvent OnChange;

    // The operator's input, from the view.
    void OperatorSelect(int index);
    void OperatorEdit(const std::string& text);

private:
    std::vector<std::string> items_;
    int itemIndex_ = -1;
    std::string text_;
};
