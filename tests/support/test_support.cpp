/*
 * Provides test helpers on Win32 and the standard streams. A temporary folder object creates a
 * uniquely named directory and deletes its tree when destroyed. Other helpers read and write whole
 * files as bytes, check that a file exists, and find the running program's folder. An environment
 * variable setter restores the earlier value, or its absence, when destroyed.
 */
#include "tests/support/test_support.h"

#include <windows.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "platform/file_utils.h"

TempFolder::TempFolder() {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    // The process id and this per-process counter keep names apart across test processes and
    // within one. E.g. the third folder in process 4242 is qxtest-4242-3 in the temporary folder.
    static int serial = 0;
    std::ostringstream name;
    name << temp << "qxtest-" << GetCurrentProcessId() << "-" << ++serial;
    path_ = name.str();
    // Any failure, including an existing name, throws, so the destructor never deletes a folder
    // this object did not create.
    if (!CreateDirectoryA(path_.c_str(), nullptr)) {
        throw std::runtime_error("cannot create " + path_);
    }
}

TempFolder::~TempFolder() { DeleteDirectoryTree(path_, true); }

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // One check after writing covers both a failed open and a failed write.
    if (!file) throw std::runtime_error("cannot write " + path);
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened reads as empty, just like an empty file.
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool FileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // A folder counts as absent.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ModuleFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string module(path);
    // Cuts at the last backslash, dropping the program's file name.
    return module.substr(0, module.rfind('\\'));
}

ScopedEnvironmentVariable::ScopedEnvironmentVariable(const std::string& name,
                                                     const std::string& value)
    : name_(name), existed_(false) {
    const DWORD size = GetEnvironmentVariableA(name.c_str(), nullptr, 0);
    if (size > 0) {
        previous_.assign(size, '\0');
        // The first call returns the size with the terminator and the second the length without
        // it, so resize drops the trailing null.
        previous_.resize(GetEnvironmentVariableA(name.c_str(), &previous_[0], size));
        existed_ = true;
    }
    SetEnvironmentVariableA(name.c_str(), value.c_str());
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() {
    // Passing nullptr deletes the variable, so one that was absent before is absent again.
    SetEnvironmentVariableA(name_.c_str(), existed_ ? previous_.c_str() : nullptr);
}
