/*
 * Multi-line text control on a container: attributes set the scroll flag and the alignment,
 * painting draws the text wrapped in black with the window's default font, and the message filter
 * lets every message pass untouched.
 */
#include "uifw/rich_edit.h"

#include "uifw/attribute_values.h"
#include "uifw/control_host.h"
#include "uifw/font_table.h"
#include "uifw/render.h"

namespace uifw {

void CRichEditUI::SetAttribute(const std::string& name, const std::string& value) {
    if (name == "vscrollbar") {
        verticalScrollBar_ = ParseBool(value);
    } else if (name == "align") {
        ParseAlign(value, align_);
        Invalidate();
    } else {
        CContainerUI::SetAttribute(name, value);
    }
}

LRESULT CRichEditUI::FilterMessage(UINT, WPARAM, LPARAM, bool& handled) {
    // Reports every message as unhandled, so normal processing always goes on.
    handled = false;
    return 0;
}

void CRichEditUI::PaintText(HDC dc) {
    // Font -1 is taken from the manager's table; with no manager, DrawText uses the stock GUI
    // font.
    HFONT font = GetManager() != nullptr ? GetManager()->Fonts().Get(-1) : nullptr;
    DrawMultiLineText(dc, GetPos(), GetTextW(), font, 0xFF000000, align_);
}

}  // namespace uifw
