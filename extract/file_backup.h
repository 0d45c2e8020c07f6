#pragma once

#include <functional>
#include <string>
#include <vector>

// Moves the file at `path` to the first free name "<path>.<n>.qxold" (n from
// 1) in the same folder, so that a new file can take its place while the
// earlier one can still be put back, and gives that name. Empty when the
// file cannot be moved: a folder stands there, or a program holds the file
// open without sharing its deletion. Files found under the names tried
// first, backups that an earlier run did not get to remove, are added to
// `leftovers`. `beforeMove` is told each free name right before the move to
// it, so that a journal knows of the backup even when a kill follows at once.
std::wstring MoveFileAside(const std::wstring& path, std::vector<std::wstring>& leftovers,
                           const std::function<void(const std::wstring& backup)>& beforeMove = nullptr);
