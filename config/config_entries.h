#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "config/ini_info_manager.h"
#include "config/product_info.h"

// Plain C++ (no Windows calls): the configuration as the profile reader
// hands it over is untrusted text, so this also builds for the host where it
// can be fuzzed.

// Splits a profile list ("a\0b\0\0") into its texts. Stops at the first
// empty text or after `length` bytes, whichever comes first.
std::vector<std::string> SplitProfileList(const char* area, std::size_t length);

// Adds one line of a section to the store: the key is the part before the
// first "=", the value all after it; blanks (space, tab) around both are
// dropped. A line without "=" is a key with an empty value.
void AddConfigLine(CIniInfoManager& store, const std::string& section, const std::string& line);

// Fills the product values from the store; an absent key gives an empty text.
void ReadProductInfo(ProductInfo& product);
