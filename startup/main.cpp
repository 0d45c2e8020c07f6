#include <windows.h>

#include <cstdio>
#include <string>

#include "startup/payload_locator.h"
#include "startup/product_info.h"
#include "startup/work_folder.h"

// Writes out the work files, finds the payload in the own file and cleans up.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    std::string workFolder;
    ProductInfo product;
    PrepareWorkFolder(workFolder, product);
    const long long archiveStart = FindPayloadStart(OwnModulePath());
    char line[MAX_PATH] = {};
    std::snprintf(line, sizeof line, "%s: archiveStart %lld\n", product.displayName.c_str(),
                  archiveStart);
    OutputDebugStringA(line);
    RemoveWorkFolder();
    return 0;
}
