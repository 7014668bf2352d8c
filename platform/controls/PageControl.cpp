/*
 * Tab sheets add themselves to their page control on construction and remove themselves on
 * destruction, so pages_ lists them in creation order without owning them. The active page is one
 * of them or null: the first page added becomes active, and removing the active page falls back to
 * the first remaining one.
 */
#include "PageControl.h"

#include <algorithm>

TTabSheet::TTabSheet(TPageControl& pageControl, std::string name)
    : TGroupBox(&pageControl, std::move(name)), pageControl_(pageControl) {
    pageControl_.AddPage(this);
}

TTabSheet::~TTabSheet() { pageControl_.RemovePage(this); }

int TPageControl::IndexOf(const TTabSheet* sheet) const {
    auto it = std::find(pages_.begin(), pages_.end(), sheet);
    return it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
}

void TPageControl::SetActivePage(TTabSheet* sheet) {
    // A sheet of another page control is ignored; null clears the active page.
    if (sheet && IndexOf(sheet) < 0) return;
    if (sheet == active_) return;
    active_ = sheet;
    NotifyView();
}

void TPageControl::SetActivePageIndex(int index) {
    SetActivePage(index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)] : nullptr);
}

void TPageControl::OperatorSelect(int index) {
    // Reselecting the shown page fires no OnChange.
    if (index == ActivePageIndex()) return;
    SetActivePageIndex(index);
    Fire(OnChange);
}

void TPageControl::AddPage(TTabSheet* sheet) {
    pages_.push_back(sheet);
    if (!active_) active_ = sheet;
    NotifyView();
}

void TPageControl::RemovePage(TTabSheet* sheet) {
    pages_.erase(std::remove(pages_.begin(), pages_.end(), sheet), pages_.end());
    if (active_ == sheet) active_ = pages_.empty() ? nullptr : pages_.front();
    NotifyView();
}
