#pragma once

#include <string>

#include "config/product_info.h"

// The names of the work files.
inline constexpr char kLibraryFileName[] = "7zTmp.dll";
inline constexpr char kIniFileName[] = "info.ini";

// The folder shared by all runs on the machine that holds the archive library
// and info.ini during a run: the temporary folder's drive root + "qxextract".
std::string WorkFolderPath();

// Makes the work folder one that only administrators may change (anything
// else of that name is removed first), writes the archive library and
// info.ini into it, loads the configuration store and reads the product
// values. `workFolder` always receives the path. When the folder cannot be
// made safe nothing is written or read. False on any failure, which also
// surfaces later as a library that does not load or an empty store.
bool PrepareWorkFolder(std::string& workFolder, ProductInfo& product);

// Deletes the work files and the folder; a file still in use stays. A link
// at the folder's name is removed itself, its target left alone.
void RemoveWorkFolder();
