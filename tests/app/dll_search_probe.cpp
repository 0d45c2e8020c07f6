// Loads one library the way the installer's code would, with or without the
// installer's search restriction first:
//   dll_search_probe restricted|unrestricted LIBRARY
// Exit code: 0 loaded, 1 not loaded, 2 the search was not narrowed to
// System32, 64 bad arguments.
#include <windows.h>

#include <string>

#include "app/dll_search.h"

int main(int argc, char** argv) {
    if (argc != 3) return 64;
    const std::string mode = argv[1];
    if (mode != "restricted" && mode != "unrestricted") return 64;
    if (mode == "restricted" && RestrictDllSearch() != DllSearchRestriction::SystemFolderOnly) {
        return 2;
    }
    return LoadLibraryA(argv[2]) != nullptr ? 0 : 1;
}
