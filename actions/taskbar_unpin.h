#pragma once

#include <string>

// Takes `program` (a full path) off the taskbar the way the installer unpins
// an earlier version: a Quick Launch link named `name` to it, handed to the
// shell's unpin verb, deleted before and after.
void UnpinFromTaskbar(const std::string& program, const std::string& name);
