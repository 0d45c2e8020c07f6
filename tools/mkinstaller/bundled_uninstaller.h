#pragma once

#include <string>

#include "atomic_output.h"
#include "options.h"
#include "result.h"
#include "stub_settings.h"

namespace mkinstaller {

struct UninstallerPlan {
    bool bundled = false;
    std::string name;  // the file name in the payload's root
};

// Whether the packager adds its uninstaller, under the name the stub's
// configuration registers. Not when the configuration registers none, nor
// when the product folder has a file of that name in any letter case
// (Windows sees them as one): the maker's own is kept. Either is said on
// standard output. Refuses early what adding it would fail on later: a
// missing, unreadable or non-PE file, or a signed one when it is to be signed.
Result<UninstallerPlan> planUninstaller(const Options& options, const StubSettings& settings,
                                        const std::string& productFolder);

// Puts the uninstaller under `name` into the scratch folder of `output`,
// signed when the installer is to be signed, and returns its path there.
Result<std::string> stageUninstaller(const Options& options, const std::string& name, AtomicOutput& output);

}  // namespace mkinstaller
