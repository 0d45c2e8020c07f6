#include "pages/ui_installing.h"

LRESULT UI_Installing::OnCreate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    return CWindowBaseUI::OnCreate(message, wParam, lParam, handled);
}
LRESULT UI_Installing::OnClose(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    return CWindowBaseUI::OnClose(message, wParam, lParam, handled);
}
LRESULT UI_Installing::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return CWindowBaseUI::ProcessMessage(message, wParam, lParam);
}
