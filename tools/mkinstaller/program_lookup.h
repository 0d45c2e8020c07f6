#pragma once

#include <string>

#include "result.h"

namespace mkinstaller {

// Resolves a program name the way a shell would: a name containing '/' is
// taken as it is, anything else is searched for in PATH.
Result<std::string> findProgram(const std::string& name);

}  // namespace mkinstaller
