#pragma once

#include <string>

// Opens the file for reading and shares it with no one, as a program that
// keeps its file locked does; prints "held" once it is open and keeps it
// open until `releaseMarker` exists. False when the file could not be opened.
bool HoldFileUntilReleased(const std::wstring& path, const std::wstring& releaseMarker);
