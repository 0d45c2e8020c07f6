/*
 * Builds shell link paths from a kind and a name and saves links through the shell's link object.
 * LinkFolder picks the folder and SaveShellLink writes the file. CreateShellLink runs both under
 * its own COM initialisation and then pins or unpins Quick Launch links.
 */
#include "platform/shell_link.h"

#include <windows.h>
#include <shlobj.h>
#include <shellapi.h>

#include "platform/ansi_text.h"
#include "platform/com_ptr.h"
#include "platform/scoped_com.h"
#include "platform/shell_folders.h"

namespace {

// Empty when the kind is unknown or the shell cannot name its folder: a
// link path then would start at a drive root or a network name.
std::string LinkFolder(int kind, bool makeFolder) {
    switch (kind) {
        case kDesktopLink:
            return SpecialFolderPath(CSIDL_DESKTOP);
        case kQuickLaunchLink: {
            std::string folder;
            return GetQuickLaunchFolder(folder) ? folder : std::string();
        }
        case kStartMenuLink: {
            const std::string startMenu = SpecialFolderPath(CSIDL_STARTMENU);
            if (startMenu.empty()) return {};
            const std::string folder = startMenu + "\\Programs\\VERezodadod";
            // The result is not checked: a folder that is already there is fine, and any other
            // failure shows up when the link is saved.
            if (makeFolder) CreateDirectoryW(WidenAnsi(folder).c_str(), nullptr);
            return folder;
        }
        default:
            return {};
    }
}

}  // namespace

std::string ShellLinkPath(int kind, const std::string& name) {
    // COM is held only while the folder is looked up; the path is built after it has been
    // released.
    ScopedComInitialize com;
    const std::string folder = LinkFolder(kind, false);
    return folder.empty() ? std::string() : folder + "//" + name + ".lnk";
}

bool SaveShellLink(const std::string& linkPath, const std::string& target) {
    ComPtr<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                link.Receive()))) {
        return false;
    }
    // The setter results are not checked; only the outcome of Save decides the result.
    link->SetPath(WidenAnsi(target).c_str());
    link->SetDescription(L"");
    link->SetShowCmd(SW_SHOW);

    ComPtr<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, file.Receive()))) return false;
    // TRUE makes the saved file the object's current file.
    return SUCCEEDED(file->Save(WidenAnsi(linkPath).c_str(), TRUE));
}

bool CreateShellLink(int kind, const std::string& target, const std::string& name, bool unpin) {
    std::string linkPath;
    bool saved = false;
    {
        ScopedComInitialize com;
        const std::string folder = LinkFolder(kind, true);
        if (folder.empty()) return false;
        linkPath = folder + "//" + name + ".lnk";
        saved = SaveShellLink(linkPath, target);
    }
    // The verb is issued whether or not the save succeeded, and its own result is ignored.
    if (kind == kQuickLaunchLink) {
        ShellExecuteW(nullptr, unpin ? L"TaskbarUnpin" : L"TaskbarPin", WidenAnsi(linkPath).c_str(),
                      nullptr, nullptr, SW_SHOW);
    }
    return saved;
}
