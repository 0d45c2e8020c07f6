#include <windows.h>

#include "tests/stand_ins/call_log.h"

// Stands in for an outside program whose only trace that matters is that it
// was started, and how.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return AppendCallLog() ? 0 : 1;
}
