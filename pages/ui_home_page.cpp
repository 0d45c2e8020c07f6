#include "pages/ui_home_page.h"

#include "pages/ui_custom_install.h"
#include "pages/ui_install_success.h"
#include "pages/ui_installing.h"

UI_HomePage::UI_HomePage(PageSeams seams) : seams_(seams) {}
UI_HomePage::~UI_HomePage() = default;
void UI_HomePage::ShowPage(const std::string&) {}
void UI_HomePage::StartInstall() {}
void UI_HomePage::Minimise() {}
void UI_HomePage::ConfirmClose() {}
LRESULT UI_HomePage::OnCreate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    return CWindowBaseUI::OnCreate(message, wParam, lParam, handled);
}
LRESULT UI_HomePage::OnClose(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    return CWindowBaseUI::OnClose(message, wParam, lParam, handled);
}
bool UI_HomePage::OnHomeClick(uifw::TNoticeUI&) { return true; }
UI_HomePage* InstallerHost() { return nullptr; }
void SetInstallerHost(UI_HomePage*) {}
