#pragma once

#include <windows.h>

#include <string>

// Drives the dialogs another process shows, through their window handles:
// Wine draws their texts itself, so X knows nothing but their titles.

// The first visible dialog window that holds a child of `childClass`, or null.
HWND FindDialogHolding(const wchar_t* childClass);

// A message box: its title and text (the static control Windows gives the
// id 0xFFFF), the ids of the buttons it offers, and where its icon is drawn.
struct MessageBoxContent {
    std::wstring title;
    std::wstring text;
    std::wstring buttons;  // e.g. "OK" or "OK,Cancel"
    // "none", or the icon's screen rectangle "left,top,width,height": the
    // icon's picture belongs to the box's process, so only X can show which
    // icon it is.
    std::wstring icon;
};
bool ReadMessageBox(HWND box, MessageBoxContent& content);

// Presses a dialog's button as a click would: WM_COMMAND with the button id.
bool PressDialogButton(HWND dialog, int buttonId);

// Waits until the dialog has closed: it closes on its own thread, after the
// press was posted. False when it is still open after `timeoutMs`.
bool WaitUntilClosed(HWND dialog, DWORD timeoutMs);

// Types into the folder dialog's tree (its type-ahead selects the first
// visible item whose name starts with the text), then presses OK.
bool PickFolderByName(HWND dialog, const std::wstring& name);
