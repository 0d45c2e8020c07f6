/*
 * Joins the fixtures folder and a relative path, then turns each slash into a backslash.
 */
#include "tests/extract/fixture_path.h"

std::string FixturePath(const std::string& relative) {
    std::string path = std::string(QX_EXTRACT_FIXTURES) + "/" + relative;
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}
