#pragma once

#include <string>

#include "config/config_entries.h"

// Adds every entry of the INI file at `path` to the process-wide store, in
// file order. Lists of any length are read whole.
void LoadIniFile(const std::string& path);
