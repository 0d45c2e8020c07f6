// Libraries named like system libraries, planted in the folder the installer
// is started from, must never be loaded into it.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "config/work_folder.h"
#include "platform/unique_handle.h"
#include "platform/unique_reg_key.h"
#include "tests/support/test_support.h"

namespace {

// uxtheme is loaded by name for the installer's window; msimg32 is what its
// drawing code once imported. (Wine's user32 also loads imm32 by name, but
// while it starts, before any code of the program runs; Windows maps imm32
// from its known system libraries.)
const std::vector<std::string> kInstallerPlants = {"uxtheme.dll", "msimg32.dll"};

// The copies run under names of their own, so the Wine settings below touch
// no other program.
constexpr char kProbeName[] = "dll_search_probe.exe";
constexpr char kInstallerName[] = "planted_folder_setup.exe";

constexpr DWORD kProcessWaitMs = 60000;

// Wine takes its own builtin copy of a system library over one found in the
// program's folder. Asking for native copies first, for one program, makes
// it search the way Windows does for libraries that are not known system
// libraries. Removed again when the object goes away.
class NativeFirst {
public:
    NativeFirst(const std::string& program, const std::vector<std::string>& libraries)
        : key_("Software\\Wine\\AppDefaults\\" + program) {
        UniqueRegKey overrides;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, (key_ + "\\DllOverrides").c_str(), 0, nullptr, 0,
                            KEY_SET_VALUE, nullptr, overrides.Receive(),
                            nullptr) != ERROR_SUCCESS) {
            throw std::runtime_error("cannot create the Wine settings of " + program);
        }
        static const char kOrder[] = "native,builtin";
        for (const std::string& library : libraries) {
            const std::string name = library.substr(0, library.rfind('.'));
            RegSetValueExA(overrides.Get(), name.c_str(), 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(kOrder), sizeof kOrder);
        }
    }
    ~NativeFirst() { RegDeleteTreeA(HKEY_CURRENT_USER, key_.c_str()); }
    NativeFirst(const NativeFirst&) = delete;
    NativeFirst& operator=(const NativeFirst&) = delete;

private:
    std::string key_;
};

// A temporary folder holding planted libraries and a program, which is run
// with that folder as its current folder too. A planted library that gets
// loaded leaves its mark there.
class PlantedFolder {
public:
    explicit PlantedFolder(const std::vector<std::string>& plants) {
        const std::string planted = ModuleFolder() + "\\planted_library.dll";
        for (const std::string& name : plants) Copy(planted, name);
    }

    // Copies `program` in as `name`; gives the copy's path.
    std::string Copy(const std::string& program, const std::string& name) const {
        const std::string copy = folder_.File(name);
        if (!CopyFileA(program.c_str(), copy.c_str(), FALSE)) {
            throw std::runtime_error("cannot copy " + program + " to " + copy);
        }
        return copy;
    }

    UniqueHandle Start(const std::string& program, const std::string& arguments) const {
        std::string commandLine = "\"" + program + "\" " + arguments;
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started = {};
        if (!CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0,
                            nullptr, folder_.Path().c_str(), &startup, &started)) {
            throw std::runtime_error("cannot start " + program);
        }
        CloseHandle(started.hThread);
        return UniqueHandle(started.hProcess);
    }

    bool Loaded(const std::string& name) const {
        return FileExists(folder_.File(name) + ".loaded");
    }
    std::string File(const std::string& name) const { return folder_.File(name); }

private:
    TempFolder folder_;
};

DWORD ExitCodeAtEnd(const UniqueHandle& process) {
    DWORD exitCode = STILL_ACTIVE;
    if (WaitForSingleObject(process.Get(), kProcessWaitMs) == WAIT_OBJECT_0) {
        GetExitCodeProcess(process.Get(), &exitCode);
    }
    return exitCode;
}

struct WindowSearch {
    DWORD processId;
    bool found;
};

BOOL CALLBACK FindVisibleWindow(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<WindowSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    search.found = owner == search.processId && IsWindowVisible(window);
    return !search.found;
}

// Waits until the process shows a window: by then it has drawn its first
// page, or a refusal, and loaded what that takes.
bool WaitForWindow(const UniqueHandle& process) {
    WindowSearch search = {GetProcessId(process.Get()), false};
    for (DWORD waited = 0; waited < kProcessWaitMs; waited += 100) {
        EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found) return true;
        if (WaitForSingleObject(process.Get(), 100) == WAIT_OBJECT_0) return false;
    }
    return false;
}

TEST(DllSearchTest, OnlyTheRestrictionKeepsAPlantedLibraryOut) {
    const std::string library = "uxtheme.dll";
    const NativeFirst nativeFirst(kProbeName, {library});
    const struct {
        const char* mode;
        bool byFullPath;
        bool plantLoaded;
    } cases[] = {
        // Without the restriction the planted library is taken: the test can fail.
        {"unrestricted", false, true},
        {"restricted", false, false},
        // The archive library is loaded by its full path and must still load.
        {"restricted", true, true},
    };
    for (const auto& probeCase : cases) {
        SCOPED_TRACE(std::string(probeCase.mode) + (probeCase.byFullPath ? ", full path" : ""));
        const PlantedFolder folder({library});
        const std::string probe = folder.Copy(ModuleFolder() + "\\" + kProbeName, kProbeName);
        const std::string argument = probeCase.byFullPath ? folder.File(library) : library;
        EXPECT_EQ(ExitCodeAtEnd(folder.Start(probe, std::string(probeCase.mode) + " " + argument)),
                  0u);
        EXPECT_EQ(folder.Loaded(library), probeCase.plantLoaded);
    }
}

TEST(DllSearchTest, InstallerTakesNoLibraryFromItsFolder) {
    const NativeFirst nativeFirst(kInstallerName, kInstallerPlants);
    const PlantedFolder folder(kInstallerPlants);
    const std::string installer = folder.Copy(QX_STUB_PATH, kInstallerName);
    {
        const UniqueHandle process = folder.Start(installer, "");
        EXPECT_TRUE(WaitForWindow(process)) << "the installer ended before showing a window";
        TerminateProcess(process.Get(), 0);
        WaitForSingleObject(process.Get(), kProcessWaitMs);
    }
    // What the installer leaves behind when it does not end by itself.
    RemoveWorkFolder();
    RegDeleteKeyValueA(HKEY_CURRENT_USER,
                       "Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\"
                       "Compatibility Assistant\\Persisted",
                       installer.c_str());
    for (const std::string& name : kInstallerPlants) EXPECT_FALSE(folder.Loaded(name)) << name;
}

}  // namespace
