#include <windows.h>

#include "tests/stand_ins/call_log.h"

// Stands in for the product's driver tools (registration and removal): they
// run without arguments, take a while, and end on their own.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    AppendCallLog();
    Sleep(EnvironmentMilliseconds(QX_DELAY_VARIABLE));
    return 0;
}
