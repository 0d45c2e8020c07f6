#include "tests/e2e/probe/dialogs.h"

namespace {

constexpr int kMessageTextId = 0xFFFF;

struct ChildSearch {
    const wchar_t* className;
    HWND found = nullptr;
};

BOOL CALLBACK MatchChildClass(HWND child, LPARAM context) {
    auto* search = reinterpret_cast<ChildSearch*>(context);
    wchar_t className[64] = {};
    GetClassNameW(child, className, 64);
    if (lstrcmpiW(className, search->className) != 0) return TRUE;
    search->found = child;
    return FALSE;
}

HWND FindChildOfClass(HWND parent, const wchar_t* className) {
    ChildSearch search{className};
    EnumChildWindows(parent, MatchChildClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

struct DialogSearch {
    const wchar_t* childClass;
    HWND found = nullptr;
};

BOOL CALLBACK MatchDialog(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<DialogSearch*>(context);
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (lstrcmpW(className, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
    if (!FindChildOfClass(window, search->childClass)) return TRUE;
    search->found = window;
    return FALSE;
}

std::wstring WindowText(HWND window) {
    wchar_t text[2048] = {};
    GetWindowTextW(window, text, 2048);
    return text;
}

}  // namespace

HWND FindDialogHolding(const wchar_t* childClass) {
    DialogSearch search{childClass};
    EnumWindows(MatchDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool ReadMessageBox(HWND box, MessageBoxContent& content) {
    HWND text = GetDlgItem(box, kMessageTextId);
    if (!text) return false;
    content.title = WindowText(box);
    content.text = WindowText(text);
    const struct {
        int id;
        const wchar_t* name;
    } kButtons[] = {{IDOK, L"OK"}, {IDCANCEL, L"Cancel"}, {IDYES, L"Yes"}, {IDNO, L"No"}};
    content.buttons.clear();
    for (const auto& button : kButtons) {
        HWND control = GetDlgItem(box, button.id);
        if (!control || !IsWindowVisible(control)) continue;
        if (!content.buttons.empty()) content.buttons += L",";
        content.buttons += button.name;
    }
    return true;
}

bool PressDialogButton(HWND dialog, int buttonId) {
    HWND button = GetDlgItem(dialog, buttonId);
    return PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                        reinterpret_cast<LPARAM>(button)) != 0;
}

bool PickFolderByName(HWND dialog, const std::wstring& name) {
    HWND tree = FindChildOfClass(dialog, L"SysTreeView32");
    if (!tree) return false;
    // Messages posted to one thread are handled in order: the selection is
    // made before OK is pressed.
    for (wchar_t letter : name) {
        if (!PostMessageW(tree, WM_CHAR, letter, 1)) return false;
    }
    return PressDialogButton(dialog, IDOK);
}
