#pragma once

#include <string>
#include <vector>

// The product's programs that must not run while it is removed: the
// configured kill list (KILL_PROGRESS/Progress, split at ";") and the
// product's own program (QUXLAN_INFO/DisplayIcon), each name once, letter
// case ignored, in that order.
std::vector<std::string> ProductProgramNames();

// The names of ProductProgramNames that run now, letter case ignored.
std::vector<std::string> RunningProductPrograms();

// Terminates every running process of the product's programs, whatever the
// letter case of its name, and waits up to `waitMs` for them to end. True
// when none runs any more.
bool StopProductPrograms(unsigned waitMs);
