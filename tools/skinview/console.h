#pragma once

#include <string>

// Writes one line to standard output at once (tests read it while the
// window is still open).
void PrintLine(const std::string& line);

// Time since this process was created.
long long MillisecondsSinceProcessStart();
