#pragma once

// The title of every message box the installer shows, from the start-up
// checks to the last page.
inline constexpr char kInstallerTitle[] = "Quxlan苹果桌面版 安装";
