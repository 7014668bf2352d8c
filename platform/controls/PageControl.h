#pragma once
// Pages with tabs. A tab sheet is a container whose parent is its page
// control; ActivePage is the sheet shown.
#include <vector>

#include "Containers.h"

class TPageControl;

class TTabSheet : public TGroupBox {
public:
    TTabSheet(TPageControl& pageControl, std::string name = {});
    ~TTabSheet() override;
    TPageControl& PageControl() const { return pageControl_; }

private:
    TPageControl& pageControl_;
};

class TPageControl : public TControl {
public:
    using TControl::TControl;

    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabSheet& Page(int index) const { return *pages_.at(static_cast<size_t>(index)); }
    int IndexOf(const TTabSheet* sheet) const;

    TTabSheet* ActivePage() const { return active_; }
    int ActivePageIndex() const { return IndexOf(active_); }
    void SetActivePage(TTabSheet* sheet);
    void SetActivePageIndex(int index);

    // After the operator changed the page.
    TNotifyEvent OnChange;
    void OperatorSelect(int index);

private:
    friend class TTabSheet;
    void AddPage(TTabSheet* sheet);
    void RemovePage(TTabSheet* sheet);

    std::vector<TTabSheet*> pages_;
    TTabSheet* active_ = nullptr;
};
