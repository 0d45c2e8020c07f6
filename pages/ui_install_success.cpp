#include "pages/ui_install_success.h"

LRESULT UI_InstallSuccess::OnCreate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    return CWindowBaseUI::OnCreate(message, wParam, lParam, handled);
}
LRESULT UI_InstallSuccess::OnClose(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    return CWindowBaseUI::OnClose(message, wParam, lParam, handled);
}
