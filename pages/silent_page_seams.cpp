#include "pages/page_seams.h"

namespace {

// The answer a user who read nothing would give: OK.
int NoMessageBox(HWND, const char*, const char*, UINT) { return IDOK; }

std::string NoFolderDialog() { return {}; }

void NoShellOpen(const char*, int) {}

}  // namespace

PageSeams SilentPageSeams() {
    PageSeams seams = SystemPageSeams();
    seams.messageBox = &NoMessageBox;
    seams.folderDialog = &NoFolderDialog;
    seams.shellOpen = &NoShellOpen;
    return seams;
}
