#pragma once

#include <windows.h>

// Messages the install workers post to the installing page; posted, never
// sent, so a worker never waits on the UI thread.
constexpr UINT WM_INSTALL_PROGRESS = 1589;  // wParam: percent 0..100
constexpr UINT WM_INSTALL_FINISHED = 1590;  // the VMware setup has ended
constexpr UINT WM_INSTALL_ERROR = 1591;     // wParam: negative extraction result
