/*
 * Turns one command line into one probe action and an exit code for the driving test script. main
 * splits the Windows command line, drops the program name and hands the words to Run. Run matches
 * the command together with its exact word count and calls a dialog, registry, resource, file-hold
 * or shell-link helper, or asks the shell for folders itself. Each helper's true or false becomes
 * kDone or kNotDone through Result, and any unmatched line prints the usage text and gives kUsage.
 */
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/actions/shell_link_reader.h"
#include "tests/e2e/probe/dialogs.h"
#include "tests/e2e/probe/file_hold.h"
#include "tests/e2e/probe/registry_tool.h"
#include "tests/e2e/probe/resource_patch.h"
#include "tests/e2e/probe/text_output.h"

// The end-to-end tests' eyes and hands inside Wine. Exit code 0 when the
// command did its job, 1 when it did not (nothing found, nothing changed),
// 2 on a usage error. Output is UTF-8.
namespace {

constexpr int kDone = 0;
constexpr int kNotDone = 1;
constexpr int kUsage = 2;
// Generous: the installer's thread may be slow to run on a loaded machine.
constexpr DWORD kCloseTimeoutMs = 30000;

// Maps a helper's success onto the exit codes; usage errors never pass through here.
int Result(bool done) { return done ? kDone : kNotDone; }

int ShowMessageBox() {
    HWND box = FindDialogHolding(L"Static");
    MessageBoxContent content;
    if (!box || !ReadMessageBox(box, content)) return kNotDone;
    PrintLine(content.title);
    PrintLine(content.buttons);
    PrintLine(content.icon);
    PrintLine(content.text);
    return kDone;
}

int AnswerMessageBox(const std::wstring& button) {
    HWND box = FindDialogHolding(L"Static");
    MessageBoxContent content;
    // The content is read only as a check: no button is pressed on a window that ReadMessageBox
    // rejects.
    if (!box || !ReadMessageBox(box, content)) return kNotDone;
    // Any word other than "Cancel", not just "OK", presses IDOK; success also needs
    // WaitUntilClosed to succeed within kCloseTimeoutMs.
    return Result(PressDialogButton(box, button == L"Cancel" ? IDCANCEL : IDOK) &&
                  WaitUntilClosed(box, kCloseTimeoutMs));
}

int PickFolder(const std::wstring& name) {
    HWND dialog = FindDialogHolding(L"SysTreeView32");
    return Result(dialog && PickFolderByName(dialog, name) &&
                  WaitUntilClosed(dialog, kCloseTimeoutMs));
}

int PrintFolders() {
    const struct {
        const wchar_t* name;
        int csidl;
    } kFolders[] = {
        {L"desktop", CSIDL_DESKTOPDIRECTORY}, {L"start_menu", CSIDL_STARTMENU},
        {L"programs", CSIDL_PROGRAMS},        {L"common_programs", CSIDL_COMMON_PROGRAMS},
        {L"startup", CSIDL_STARTUP},          {L"appdata", CSIDL_APPDATA},
        {L"common_appdata", CSIDL_COMMON_APPDATA},
    };
    // Prints "name<TAB>path" per folder; the first failing lookup stops with kNotDone and leaves
    // the lines already printed.
    for (const auto& folder : kFolders) {
        wchar_t path[MAX_PATH] = {};
        if (FAILED(SHGetFolderPathW(nullptr, folder.csidl, nullptr, SHGFP_TYPE_CURRENT, path))) {
            return kNotDone;
        }
        PrintLine(std::wstring(folder.name) + L"\t" + path);
    }
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    PrintLine(std::wstring(L"temp\t") + temp);
    return kDone;
}

int PrintLinkTarget(const std::wstring& path) {
    ShellLinkContent link = ReadShellLink(path);
    if (!link.loaded) return kNotDone;
    // The link's target is held as ANSI text and is widened through the code page before it is
    // printed as UTF-8.
    PrintLine(WideFromAnsi(link.target));
    return kDone;
}

int Run(const std::vector<std::wstring>& arguments) {
    const std::size_t count = arguments.size();
    // The word count includes the command, so "values 64 KEY" is count 3; any other count falls
    // through to the usage text.
    const std::wstring command = count > 0 ? arguments[0] : L"";
    if (command == L"box" && count == 1) return ShowMessageBox();
    if (command == L"answer" && count == 2) return AnswerMessageBox(arguments[1]);
    if (command == L"pick-folder" && count == 2) return PickFolder(arguments[1]);
    if (command == L"folders" && count == 1) return PrintFolders();
    if (command == L"link" && count == 2) return PrintLinkTarget(arguments[1]);
    // _wtoi turns a non-number into 0, and ViewFlag treats every view but 64 as the 32-bit view.
    if (command == L"values" && count == 3)
        return Result(PrintRegistryValues(_wtoi(arguments[1].c_str()), arguments[2]));
    if (command == L"delete-key" && count == 3)
        return Result(DeleteRegistryKey(_wtoi(arguments[1].c_str()), arguments[2]));
    if (command == L"set-text" && count == 5)
        return Result(SetRegistryText(_wtoi(arguments[1].c_str()), arguments[2], arguments[3],
                                      arguments[4]));
    if (command == L"hold" && count == 3)
        return Result(HoldFileUntilReleased(arguments[1], arguments[2]));
    if (command == L"patch-resource" && count == 6)
        return Result(PatchResource(arguments[1], arguments[2], arguments[3],
                                    _wtoi(arguments[4].c_str()), arguments[5]));
    PrintLine(
        L"usage: e2e_probe box | answer OK|Cancel | pick-folder NAME | folders | link PATH\n"
        L"       | values 32|64 KEY | delete-key 32|64 KEY | set-text 32|64 KEY NAME TEXT\n"
        L"       | patch-resource IN OUT TYPE ID DATA_FILE   (keys under HKLM)\n"
        L"       | hold FILE RELEASE_MARKER   (opens FILE unshared until the marker exists)");
    return kUsage;
}

}  // namespace

int main() {
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!words) return kUsage;
    // words[0] is the program's own path, so arguments start at words[1]; the strings are copied
    // into the vector before LocalFree releases the array.
    std::vector<std::wstring> arguments(words + 1, words + count);
    LocalFree(words);
    return Run(arguments);
}
