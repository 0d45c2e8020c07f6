#pragma once

// Terminates the running processes named in the configured kill list
// (KILL_PROGRESS/Progress, names split at ";"), in list order, then pauses
// 300 ms for them to end. A name matches only in its exact letter case.
void StopConfiguredProcesses();
