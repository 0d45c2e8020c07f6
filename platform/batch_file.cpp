#include "platform/batch_file.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <memory>

#include "platform/ansi_text.h"
#include "platform/unique_handle.h"

namespace {

std::string WithPercentSignsDoubled(const std::string& command) {
    std::string escaped;
    for (char c : command) {
        escaped += c;
        if (c == '%') escaped += '%';
    }
    return escaped;
}

}  // namespace

bool WriteBatchFile(const std::string& path, const std::string& command) {
    // The command's bytes go in as they are: the file stays what it always was.
    const std::string text = WithPercentSignsDoubled(command) + "\r\nexit\r\n";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(_wfopen(WidenAnsi(path).c_str(), L"wb"),
                                                         &std::fclose);
    if (file == nullptr) return false;
    if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size()) return false;
    // Closed by hand so that a failing final flush is seen.
    return std::fclose(file.release()) == 0;
}

void RunBatchFileAndWait(const std::string& path) {
    const std::wstring widePath = WidenAnsi(path);
    SHELLEXECUTEINFOW execute = {};
    execute.cbSize = sizeof execute;
    execute.fMask = SEE_MASK_NOCLOSEPROCESS;
    execute.lpFile = widePath.c_str();
    execute.nShow = SW_HIDE;
    if (!ShellExecuteExW(&execute)) return;
    UniqueHandle process(execute.hProcess);
    if (process) WaitForSingleObject(process.Get(), INFINITE);
}
