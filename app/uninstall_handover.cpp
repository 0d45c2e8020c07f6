/*
 * Both ends of the hand-over between the uninstaller in the install folder and its copy. The
 * starter makes an anonymous pipe and an inheritable handle to itself, writes their values in
 * decimal into the copy's command line, and then reads four bytes. The copy writes its exit code
 * once, through CStarterLink.
 */
#include "app/uninstall_handover.h"

namespace {

std::wstring FolderOf(const std::wstring& file) {
    return file.substr(0, file.find_last_of(L'\\'));
}

std::wstring HandleText(HANDLE handle) {
    // The value is cut to 32 bits, which the copy's parser accepts up to 0xFFFFFFFF.
    return std::to_wstring(static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(handle)));
}

bool InheritableSelf(UniqueHandle& self) {
    HANDLE handle = nullptr;
    // The handle is synchronize-only and inheritable, so the copy can wait for the starter to end.
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &handle,
                         SYNCHRONIZE, TRUE, 0)) {
        return false;
    }
    self.Reset(handle);
    return true;
}

}  // namespace

bool RunCopyAndWait(const std::wstring& copy, const std::wstring& installDir, bool silent,
                    int& exitCode) {
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) return false;
    UniqueHandle reader(readEnd);
    UniqueHandle writer(writeEnd);
    UniqueHandle self;
    // The read end is kept out of the copy; only the write end and the self handle are passed to
    // it.
    if (!SetHandleInformation(reader.Get(), HANDLE_FLAG_INHERIT, 0) || !InheritableSelf(self)) {
        return false;
    }

    std::wstring commandLine = L"\"" + copy + L"\"";
    if (silent) commandLine += L" /S";
    commandLine += L" /RESULT=" + HandleText(writer.Get()) + L" /PARENT=" + HandleText(self.Get()) +
                   L" \"_?=" + installDir + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    // Not the install folder as current folder: it could not go while the copy runs.
    const std::wstring folder = FolderOf(copy);
    if (!CreateProcessW(copy.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                        folder.c_str(), &startup, &started)) {
        return false;
    }
    UniqueHandle process(started.hProcess);
    UniqueHandle thread(started.hThread);
    // Only the copy holds the write end now: reading ends when it writes or ends.
    writer.Reset();

    int passed = 0;
    DWORD read = 0;
    // A short read or a broken pipe, as when the copy ends without reporting, falls back to the
    // copy's process exit code; ended stays 1 if that query fails.
    if (ReadFile(reader.Get(), &passed, sizeof passed, &read, nullptr) && read == sizeof passed) {
        exitCode = passed;
        return true;
    }
    WaitForSingleObject(process.Get(), INFINITE);
    DWORD ended = 1;
    GetExitCodeProcess(process.Get(), &ended);
    exitCode = static_cast<int>(ended);
    return true;
}

void CStarterLink::Report(int exitCode) {
    // Closing the pipe after the write keeps the once rule; a null pipe makes every call a no-op.
    if (!pipe_) return;
    DWORD written = 0;
    WriteFile(pipe_.Get(), &exitCode, sizeof exitCode, &written, nullptr);
    pipe_.Reset();
}
