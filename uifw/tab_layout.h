#pragma once

#include "uifw/container.h"

namespace uifw {

// Shows exactly one child at a time, over the whole of its area (tag TabLayout).
class CTabLayoutUI : public CContainerUI {
public:
    bool AddAt(CControlUI* control, int index) override;
    bool Remove(CControlUI* control) override;

    int GetCurSel() const { return selected_; }
    // False for an index out of range; true without any change for the
    // index already shown; otherwise shows that child, hides the others and
    // sends "tabselect" (new index, old index) when `notify` is true.
    bool ShowTab(int index, bool notify = true);

private:
    int selected_ = 0;
};

}  // namespace uifw
