#pragma once

#include <windows.h>

// What the uninstaller's pages ask of the window that shows them.
class IUninstallHost {
public:
    // The confirmation page's uninstall button.
    virtual void ConfirmUninstall() = 0;
    // Ends the uninstaller: cancelled before the removal, with the result's
    // code after it; ignored while the removal runs.
    virtual void CloseUninstaller() = 0;
    virtual void Minimise() = 0;

protected:
    ~IUninstallHost() = default;
};
