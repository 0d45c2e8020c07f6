#pragma once

// Stops running VMware Workstation and Player processes ("vmware-vmx.exe",
// "vmware.exe", "vmplayer.exe"), then pauses 200 ms for them to go.
void KillVMwareProcesses();

// Stops a running VMware Workstation ("vmware-vmx.exe", "vmware.exe") before
// its setup runs, then pauses 200 ms; VMware Player is left alone.
void StopVMwareWorkstation();
