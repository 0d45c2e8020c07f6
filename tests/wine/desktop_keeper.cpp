#include <windows.h>

// Holds the Wine desktop open for as long as the wineserver runs. Without
// it, the first program that needs the desktop starts Wine's desktop process
// with its own standard handles, so a test runner waits on that process's
// copy of its output pipe; two programs starting it at once can leave both
// desktop processes running for good.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR readyFile, int) {
    // Asking for the desktop window starts the desktop process now, with this
    // program's detached handles, and returns once the desktop is up.
    if (GetDesktopWindow() == nullptr) return 1;
    HANDLE ready = CreateFileA(readyFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (ready == INVALID_HANDLE_VALUE) return 1;
    CloseHandle(ready);
    Sleep(INFINITE);
    return 0;
}
