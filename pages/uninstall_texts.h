#pragma once

#include <string>

// The uninstaller's own words (code page 936).

// The title of every box the uninstaller shows.
inline constexpr char kUninstallerTitle[] = "Quxlan苹果桌面版 卸载";

inline constexpr char kUninstallerRunningText[] = "Quxlan苹果桌面版卸载程序已经运行!";
inline constexpr char kUninstallNotAdministratorText[] =
    "检测到系统用户不具有管理员权限，请切换管理员账户后再进行卸载!";
inline constexpr char kUninstallNoJournalText[] = "未找到安装记录，无法卸载，请重新安装后再进行卸载!";
inline constexpr char kUninstallJournalUnreadableText[] =
    "安装记录已损坏，无法卸载，请重新安装后再进行卸载!";
inline constexpr char kUninstallCopyFailedText[] = "卸载程序准备失败，请重启电脑后再进行卸载!";
inline constexpr char kUninstallBadArgumentText[] = "无法识别的参数：";
inline constexpr char kUninstallUsageText[] = "卸载程序只接受参数 /S（静默卸载）。";

// The confirmation page's question for the product's display name.
std::string UninstallQuestion(const std::string& displayName);
// The box that asks to close the running product before going on.
std::string CloseProductQuestion(const std::string& displayName);
// The box when the product does not end.
std::string ProductStillRunning(const std::string& displayName);
// The finish page's two lines.
std::string UninstallDoneHeadline(bool complete);
std::string UninstallDoneDetail(const std::string& displayName, bool complete,
                                const std::string& installDir);
