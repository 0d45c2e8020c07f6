#include "pages/ui_custom_install.h"

void UI_CustomInstall::FillPathField() {}
void UI_CustomInstall::ShowInfo(const std::string&) {}
LRESULT UI_CustomInstall::OnCreate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    return CWindowBaseUI::OnCreate(message, wParam, lParam, handled);
}
LRESULT UI_CustomInstall::OnClose(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    return CWindowBaseUI::OnClose(message, wParam, lParam, handled);
}
