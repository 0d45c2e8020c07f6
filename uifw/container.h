#pragma once

#include "uifw/control.h"

#include <vector>

namespace uifw {

// The child list of a container. Added controls belong to the container
// (and to its window) from then on.
class IContainerUI {
public:
    virtual CControlUI* GetItemAt(int index) const = 0;
    virtual int GetItemIndex(CControlUI* control) const = 0;
    virtual bool SetItemIndex(CControlUI* control, int index) = 0;
    virtual bool SetMultiItemIndex(CControlUI* first, int count, int newIndex) = 0;
    virtual int GetCount() const = 0;
    virtual bool Add(CControlUI* control) = 0;
    virtual bool AddAt(CControlUI* control, int index) = 0;
    virtual bool Remove(CControlUI* control) = 0;
    virtual bool RemoveAt(int index) = 0;
    virtual void RemoveAll() = 0;

protected:
    ~IContainerUI() = default;
};

// Holds child controls. Floating children sit at their fixed place; the
// others fill the container (stacking containers override the arithmetic).
class CContainerUI : public CControlUI, public IContainerUI {
public:
    ~CContainerUI() override;

    IContainerUI* AsContainer() override { return this; }

    CControlUI* GetItemAt(int index) const override;
    int GetItemIndex(CControlUI* control) const override;
    bool SetItemIndex(CControlUI* control, int index) override;
    bool SetMultiItemIndex(CControlUI* first, int count, int newIndex) override;
    int GetCount() const override { return static_cast<int>(items_.size()); }
    bool Add(CControlUI* control) override { return AddAt(control, GetCount()); }
    bool AddAt(CControlUI* control, int index) override;
    bool Remove(CControlUI* control) override;
    bool RemoveAt(int index) override;
    void RemoveAll() override;

    void SetPos(const RECT& rect) override;
    void SetManager(IControlHost* manager, CControlUI* parent) override;
    CControlUI* FindControlAt(POINT point) override;
    CControlUI* FindControlByName(const std::string& name) override;
    void DoPaint(HDC dc, const RECT& clip) override;

    // Takes a child out without deleting it; false when it is not a child.
    bool Release(CControlUI* control);

protected:
    // Places the non-floating visible children inside `area`.
    virtual void LayoutChildren(const RECT& area);
    void PlaceFloating(CControlUI* child) const;
    const std::vector<CControlUI*>& Items() const { return items_; }

private:
    std::vector<CControlUI*> items_;  // owned
};

// Stacks its non-floating children from top to bottom (tag VerticalLayout).
class CVerticalLayoutUI : public CContainerUI {
protected:
    void LayoutChildren(const RECT& area) override;
};

// Stacks its non-floating children from left to right (tag HorizontalLayout).
class CHorizontalLayoutUI : public CContainerUI {
protected:
    void LayoutChildren(const RECT& area) override;
};

}  // namespace uifw
