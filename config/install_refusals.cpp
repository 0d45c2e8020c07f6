/*
 * Holds the refusal texts; the low-space one has the required GiB formatted into a fixed,
 * zero-filled area.
 */
#include "config/install_refusals.h"

#include <cstdio>

const char kChinesePathMessage[] = "Quxlan苹果桌面版不支持中文路径安装，请重新选择路径!";

std::string LowDiskSpaceMessage(int requiredGiB) {
    char text[260] = {};
    std::snprintf(text, sizeof text, "安装路径所在磁盘空间不足,最低需%dGB空间!", requiredGiB);
    return text;
}
