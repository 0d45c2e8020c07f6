#pragma once

#include <string>

// Windows path of a file that make_fixtures.sh prepared.
std::string FixturePath(const std::string& relative);
