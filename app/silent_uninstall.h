#pragma once

#include "app/uninstall_handover.h"
#include "pages/uninstall_sequence.h"

// The removal without any window or box: refused while the product runs
// (nothing is ended without the user's consent), otherwise done whole. Ends
// with the exit code, which the starter has been told already.
int RunSilentUninstall(const UninstallJob& job, CStarterLink& starter);
