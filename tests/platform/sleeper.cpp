#include <windows.h>

// Stands in for a product process: it only waits to be terminated, and ends
// by itself after two minutes should a test fail to stop it.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    Sleep(120000);
    return 0;
}
