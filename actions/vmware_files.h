#pragma once

// Files of the VMware step in the install folder: the packaged setup and the
// batch files that run it, all removed once the step is over.
constexpr char kVMwareSetupProgram[] = "VMware14.exe";
constexpr char kRemoveVMwareBatch[] = "RemoveVmware.bat";
constexpr char kSetupVMwareBatch[] = "SetupVmware.bat";
