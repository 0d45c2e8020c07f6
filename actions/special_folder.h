#pragma once

#include <string>

// The path of a shell folder (a CSIDL_ value); empty when the shell cannot
// name it.
std::string SpecialFolderPath(int csidl);
