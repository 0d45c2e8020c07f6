/*
 * Builds the uninstaller's sentences by splicing the display name, or the install folder, into
 * fixed text.
 */
#include "pages/uninstall_texts.h"

std::string UninstallQuestion(const std::string& displayName) {
    return "确定要卸载" + displayName + "吗？";
}

std::string CloseProductQuestion(const std::string& displayName) {
    return "检测到" + displayName + "正在运行，\n是否关闭" + displayName + "并继续卸载?";
}

std::string ProductStillRunning(const std::string& displayName) {
    return displayName + "未能关闭，请退出后再进行卸载!";
}

std::string UninstallDoneHeadline(bool complete) { return complete ? "卸载完成" : "卸载未全部完成"; }

std::string UninstallDoneDetail(const std::string& displayName, bool complete,
                                const std::string& installDir) {
    // A complete removal thanks the user; a partial one names the install folder, whose remaining
    // files go at restart.
    if (complete) return displayName + "已从您的电脑中移除，感谢您的使用";
    return "部分文件正在使用，将在重启电脑后删除：" + installDir;
}
