/*
 * Finds and drives dialogs shown by another process using only window handles and messages. One
 * enumeration callback, StopAtAccepted, serves every search: a WindowSearch carries the test to
 * apply and receives the first window that passes, which ends the enumeration. ReadMessageBox
 * reads a found box's title, text, visible buttons and icon placement. The press and typing
 * helpers post messages instead of sending them, so the caller goes on while the dialog's own
 * thread handles them, and WaitUntilClosed then polls until the window is gone or hidden.
 */
#include "tests/e2e/probe/dialogs.h"

#include <functional>

namespace {

constexpr int kMessageTextId = 0xFFFF;

// Window enumeration that stops at the first window the test accepts.
struct WindowSearch {
    std::function<bool(HWND)> accepts;
    HWND found = nullptr;
};

// Returning FALSE stops the enumeration at the first accepted window; TRUE moves on to the next.
BOOL CALLBACK StopAtAccepted(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<WindowSearch*>(context);
    if (!search->accepts(window)) return TRUE;
    search->found = window;
    return FALSE;
}

bool HasClass(HWND window, const wchar_t* className) {
    wchar_t actual[64] = {};
    // Class names longer than 63 characters are cut short, and the comparison ignores case.
    GetClassNameW(window, actual, 64);
    return lstrcmpiW(actual, className) == 0;
}

HWND FindChildOfClass(HWND parent, const wchar_t* className) {
    WindowSearch search{[className](HWND child) { return HasClass(child, className); }};
    // EnumChildWindows visits descendants at every depth, not only direct children.
    EnumChildWindows(parent, StopAtAccepted, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool IsIconStatic(HWND window) {
    // SS_TYPEMASK isolates the static's kind, so other style bits do not affect the test.
    return HasClass(window, L"Static") &&
           (GetWindowLongW(window, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
}

// Message boxes without an icon keep the icon control, holding no icon.
std::wstring DescribeIcon(HWND box) {
    WindowSearch search{IsIconStatic};
    EnumChildWindows(box, StopAtAccepted, reinterpret_cast<LPARAM>(&search));
    RECT place = {};
    // Every check must pass before a place is reported: a rectangle from (100,200) to (132,232)
    // yields "100,200,32,32".
    if (!search.found || !IsWindowVisible(search.found) ||
        !SendMessageW(search.found, STM_GETICON, 0, 0) || !GetWindowRect(search.found, &place) ||
        place.right <= place.left || place.bottom <= place.top) {
        return L"none";
    }
    return std::to_wstring(place.left) + L"," + std::to_wstring(place.top) + L"," +
           std::to_wstring(place.right - place.left) + L"," +
           std::to_wstring(place.bottom - place.top);
}

std::wstring WindowText(HWND window) {
    wchar_t text[2048] = {};
    GetWindowTextW(window, text, 2048);
    return text;
}

}  // namespace

HWND FindDialogHolding(const wchar_t* childClass) {
    WindowSearch search{[childClass](HWND window) {
        // #32770 is the class of standard dialogs, message boxes included; only visible top-level
        // windows are considered.
        return HasClass(window, L"#32770") && IsWindowVisible(window) &&
               FindChildOfClass(window, childClass) != nullptr;
    }};
    EnumWindows(StopAtAccepted, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool ReadMessageBox(HWND box, MessageBoxContent& content) {
    HWND text = GetDlgItem(box, kMessageTextId);
    // A dialog without the message text control is not read as a message box.
    if (!text) return false;
    content.title = WindowText(box);
    content.text = WindowText(text);
    content.icon = DescribeIcon(box);
    const struct {
        int id;
        const wchar_t* name;
    } kButtons[] = {{IDOK, L"OK"}, {IDCANCEL, L"Cancel"}, {IDYES, L"Yes"}, {IDNO, L"No"}};
    content.buttons.clear();
    // Buttons are listed in this fixed order whatever their placement, and hidden ones are
    // skipped: a box offering Yes and No gives "Yes,No".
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
    // The lParam carries the button's handle, as a real click's notification does; true means only
    // that the message was posted.
    return PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                        reinterpret_cast<LPARAM>(button)) != 0;
}

bool WaitUntilClosed(HWND dialog, DWORD timeoutMs) {
    constexpr DWORD kStepMs = 50;
    for (DWORD waited = 0; IsWindow(dialog) && IsWindowVisible(dialog); waited += kStepMs) {
        // Checked before each sleep: with a 120 ms timeout, sleeps at 0, 50 and 100 reach 150 and
        // give false if the dialog is still open; a timeout of 0 fails at once.
        if (waited >= timeoutMs) return false;
        Sleep(kStepMs);
    }
    return true;
}

bool PickFolderByName(HWND dialog, const std::wstring& name) {
    HWND tree = FindChildOfClass(dialog, L"SysTreeView32");
    if (!tree) return false;
    // Messages posted to one thread are handled in order: the selection is
    // made before OK is pressed.
    for (wchar_t letter : name) {
        // lParam 1 is a repeat count of one for each character.
        if (!PostMessageW(tree, WM_CHAR, letter, 1)) return false;
    }
    return PressDialogButton(dialog, IDOK);
}
