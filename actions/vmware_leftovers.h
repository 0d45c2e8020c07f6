#pragma once

#include <string>

// Deletes the VMware step's batch files and the packaged VMware setup from
// the install folder; failures are passed over.
void RemoveVMwareLeftovers(const std::string& installDir);
