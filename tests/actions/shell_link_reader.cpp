/*
 * Reads back a saved .lnk file for tests. The shell link object from COM loads the file and
 * supplies its raw target path and description, while the show command is read straight from the
 * file's bytes. If the link cannot be created or loaded, the result comes back with loaded false
 * and every other field empty or zero.
 */
#include "tests/actions/shell_link_reader.h"

#include <windows.h>
#include <shlobj.h>

#include "platform/com_ptr.h"
#include "platform/scoped_com.h"
#include "platform/unique_handle.h"

namespace {

// Where the link format keeps the show command: after the header size,
// class id, flags, attributes, three times, file size and icon index.
constexpr DWORD kShowCommandOffset = 0x3C;

int SavedShowCommand(const std::wstring& path) {
    UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    INT32 showCommand = 0;
    DWORD read = 0;
    if (!file || SetFilePointer(file.Get(), kShowCommandOffset, nullptr, FILE_BEGIN) !=
                     kShowCommandOffset ||
        !ReadFile(file.Get(), &showCommand, sizeof showCommand, &read, nullptr)) {
        // Zero stands for a file that could not be opened, positioned or read in full.
        return 0;
    }
    return read == sizeof showCommand ? showCommand : 0;
}

}  // namespace

ShellLinkContent ReadShellLink(const std::wstring& path) {
    // Declared first so it is destroyed last, after both interface pointers have been released.
    ScopedComInitialize com;
    ShellLinkContent content;
    ComPtr<IShellLinkA> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                link.Receive()))) {
        return content;
    }
    ComPtr<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, file.Receive())) ||
        FAILED(file->Load(path.c_str(), STGM_READ))) {
        return content;
    }
    content.loaded = true;
    char text[INFOTIPSIZE] = {};
    link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
    content.target = text;
    // Cleared so that a failing GetDescription does not report the target again as the
    // description.
    text[0] = '\0';
    link->GetDescription(text, INFOTIPSIZE);
    content.description = text;
    content.showCommand = SavedShowCommand(path);
    return content;
}
