#pragma once

#include <string>

#include "startup/product_info.h"

// The names of the work files.
inline constexpr char kLibraryFileName[] = "7zTmp.dll";
inline constexpr char kIniFileName[] = "info.ini";

// The folder shared by all runs on the machine that holds the archive library
// and info.ini during a run: the temporary folder's drive root + "qxextract".
std::string WorkFolderPath();

// Writes the archive library and info.ini into the work folder, loads the
// configuration store and reads the product values. Failures surface later,
// as a library that does not load or an empty store.
void PrepareWorkFolder(std::string& workFolder, ProductInfo& product);

// Deletes the work files and the folder; a file still in use stays.
void RemoveWorkFolder();
