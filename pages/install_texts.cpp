/*
 * Builds the two-line text for a failed extraction: a line chosen by the code, then a line asking
 * the user to restart and install again.
 */
#include "pages/install_texts.h"

#include <cstdio>

#include "extract/extract_result.h"

namespace {

const char* ExtractionErrorLine(int code) {
    switch (code) {
        case EXTRACT_ERR_LOAD_LIBRARY: return "初始化安装出错，安装加载解压库失败!";
        case EXTRACT_ERR_NO_ENTRY: return "初始化安装出错，获取安装解压函数失败!";
        case EXTRACT_ERR_CREATE_OBJECT: return "获取安装解压对象失败!";
        case EXTRACT_ERR_OPEN_FILE: return "打开安装压缩包失败!";
        case EXTRACT_ERR_OPEN_ARCHIVE: return "打开安装压缩包中文件失败!";
        case EXTRACT_ERR_EXTRACT: return "安装过程中出错!";
        // An unknown code gives an empty first line, so the text starts with the newline.
        default: return "";
    }
}

}  // namespace

std::string ExtractionErrorText(int code) {
    char text[260] = {};
    std::snprintf(text, sizeof text, "%s\n%s", ExtractionErrorLine(code),
                  "请重启电脑后再次安装，程序退出!");
    return text;
}
