#include "tests/stand_ins/stand_in_programs.h"

#include <windows.h>

#include <algorithm>

std::string StandInPath(const std::string& relativePath) {
    std::string path = std::string("Z:") + QX_STAND_INS_DIR + "/" + relativePath;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

bool CopyStandIn(const std::string& relativePath, const std::string& destination) {
    return CopyFileA(StandInPath(relativePath).c_str(), destination.c_str(), FALSE) != FALSE;
}
