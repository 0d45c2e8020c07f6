#pragma once

#include <windows.h>

#include <string>

#include "platform/admin_only_rule.h"

// Decides whether an open folder (READ_CONTROL) is protected well enough to
// keep.
using FolderRuleCheck = bool (*)(HANDLE folder);

// Makes `path` a folder that only administrators may change: creates it with
// MakeAdminOnlyDescriptor's rule, keeps a plain folder already there that
// `isAdminOnly` accepts, and removes anything else of that name (a folder the
// rule does not protect, a file, a link) without following links before
// creating it anew. False when that cannot be done.
bool EnsureAdminOnlyFolder(const std::wstring& path,
                           FolderRuleCheck isAdminOnly = &IsAdminOnlyObject);
