#pragma once

#include <string>

#include "startup/product_info.h"

// Adds every entry of the INI file at `path` to the process-wide store, in
// file order. Lists of any length are read whole.
void LoadIniFile(const std::string& path);

// Fills the product values from the store; an absent key gives an empty text.
void ReadProductInfo(ProductInfo& product);
