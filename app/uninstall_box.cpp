/*
 * Widens both texts from ANSI for MessageBoxW; a silent run returns before any conversion.
 */
#include "app/uninstall_box.h"

#include "pages/uninstall_texts.h"
#include "platform/ansi_text.h"

void ShowUninstallBox(bool silent, const std::string& text, UINT type) {
    if (silent) return;
    MessageBoxW(nullptr, WidenAnsi(text).c_str(), WidenAnsi(kUninstallerTitle).c_str(), type);
}
