/*
 * Keeps the list, the chosen index and the text in step. Choosing an item copies its text, and
 * setting a text picks the first equal item or none. A new or cleared list drops the choice but
 * keeps the text. Only the operator's input fires OnChange, and only when the index or text really
 * changes.
 */
#include "ComboBox.h"

void TComboBox::SetItems(std::vector<std::string> items) {
    items_ = std::move(items);
    itemIndex_ = -1;
    NotifyView();
}

void TComboBox::AddItem(const std::string& item) {
    items_.push_back(item);
    NotifyView();
}

void TComboBox::ClearItems() {
    items_.clear();
    itemIndex_ = -1;
    NotifyView();
}

void TComboBox::SetItemIndex(int index) {
    // An index out of range, such as 5 in a list of three, becomes -1 and leaves the text as it
    // was.
    if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
    itemIndex_ = index;
    if (index >= 0) text_ = items_[static_cast<size_t>(index)];
    NotifyView();
}

void TComboBox::SetText(std::string text) {
    text_ = std::move(text);
    itemIndex_ = -1;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i] == text_) {
            itemIndex_ = static_cast<int>(i);
            break;
        }
    }
    NotifyView();
}

void TComboBox::OperatorSelect(int index) {
    if (index == itemIndex_ && index >= 0 && text_ == items_[static_cast<size_t>(index)]) return;
    SetItemIndex(index);
    Fire(OnChange);
}

void TComboBox::OperatorEdit(const std::string& text) {
    if (text == text_) return;
    SetText(text);
    Fire(OnChange);
}
