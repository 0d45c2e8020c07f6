#include "tools/skinview/console.h"
#include "config/resource_ids.h"
#include "tools/skinview/skin_view_window.h"
#include "uifw/resource_source.h"
#include "uifw/shadow_window.h"
#include "uifw/ui_text.h"

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

// skinview [--package ZIP] [--exit-after-paint] PAGE
// Opens one layout of the skin package in a real window, as the installer
// would: PAGE is home, custom, installing, success or a layout file name.
// The package is the one built into this program unless --package names a
// zip file. The exit code is what closed the window (Escape 1, Alt+F4 0).

namespace {

const wchar_t kUsage[] =
    L"usage: skinview [--package ZIP] [--exit-after-paint] "
    L"home|custom|installing|success|LAYOUT.xml";

std::string LayoutOf(const std::wstring& page) {
    if (page == L"home") return "UI_HomePage.xml";
    if (page == L"custom") return "UI_CustomInstall.xml";
    if (page == L"installing") return "UI_Installing.xml";
    if (page == L"success") return "UI_InstallSuccess.xml";
    return uifw::AnsiFromWide(page);
}

bool AttachBuiltInPackage(HINSTANCE instance) {
    const void* data = nullptr;
    std::size_t length = 0;
    return uifw::FindModuleResource(instance, MAKEINTRESOURCEW(IDR_SKIN_ZIP), L"ZIP", data,
                                    length) &&
           uifw::AttachSkinPackage(data, length);
}

bool AttachPackageFile(const std::wstring& path) {
    // The resource path is empty, so the name is the path itself.
    return uifw::AttachSkinPackageFile(uifw::Utf8FromWide(path));
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> words(arguments, arguments + count);
    LocalFree(arguments);

    std::wstring package;
    std::wstring page;
    bool exitAfterPaint = false;
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (words[i] == L"--package" && i + 1 < words.size()) {
            package = words[++i];
        } else if (words[i] == L"--exit-after-paint") {
            exitAfterPaint = true;
        } else if (page.empty() && words[i].rfind(L"--", 0) != 0) {
            page = words[i];
        } else {
            page.clear();
            break;
        }
    }
    if (page.empty()) {
        PrintLine(uifw::Utf8FromWide(kUsage));
        return 2;
    }

    uifw::SetResourceInstance(instance);
    uifw::CShadowWindow::Initialize(instance);
    if (!(package.empty() ? AttachBuiltInPackage(instance) : AttachPackageFile(package))) {
        PrintLine("skinview: the skin package cannot be read");
        return 2;
    }

    SkinViewWindow window(LayoutOf(page), exitAfterPaint);
    if (window.Create(nullptr, "skinview",
                      WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION |
                          WS_SYSMENU | WS_MINIMIZEBOX,
                      WS_EX_WINDOWEDGE) == nullptr) {
        PrintLine("skinview: the window cannot be created");
        return 2;
    }
    window.CentreOnMonitor();
    const UINT code = window.RunModal();
    PrintLine("exit " + std::to_string(code));
    return static_cast<int>(code);
}
