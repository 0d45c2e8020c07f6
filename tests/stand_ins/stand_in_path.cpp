#include "tests/stand_ins/stand_in_path.h"

#include <algorithm>

std::string StandInPath(const std::string& relativePath) {
    std::string path = std::string("Z:") + QX_STAND_INS_DIR + "/" + relativePath;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}
