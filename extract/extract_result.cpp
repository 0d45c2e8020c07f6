/*
 * Turns an extraction result code into its English console message and a Chinese debugger line.
 * ReportExtractFailure writes both for a failed step. The two switches cover the same failure
 * codes; EXTRACT_OK and any other value get no debugger line, and a value outside the enum gets
 * "Unknown result" on the console.
 */
#include "extract/extract_result.h"

#include <windows.h>

#include <cstdio>

#include "extract/console_output.h"

const char* ExtractResultMessage(int result) {
    switch (result) {
        case EXTRACT_OK: return "Everything is Ok";
        case EXTRACT_ERR_LOAD_LIBRARY: return "Can not load 7-zip library";
        case EXTRACT_ERR_NO_ENTRY: return "Can not get CreateObject";
        case EXTRACT_ERR_CREATE_OBJECT: return "Can not get class object";
        case EXTRACT_ERR_OPEN_FILE: return "Can not open archive file";
        case EXTRACT_ERR_OPEN_ARCHIVE: return "Can not open file as archive";
        case EXTRACT_ERR_EXTRACT: return "Extract Error";
        default: return "Unknown result";
    }
}

namespace {

void WriteFailureDebugLine(int result, long detail) {
    // snprintf cuts the text to the MAX_PATH-byte buffer and always ends it with a null.
    char line[MAX_PATH] = {};
    switch (result) {
        case EXTRACT_ERR_LOAD_LIBRARY:
            // The detail is cast so the argument matches the %d conversion.
            std::snprintf(line, sizeof line, "加载7z库失败，错误码%d\n", static_cast<int>(detail));
            break;
        case EXTRACT_ERR_NO_ENTRY: std::snprintf(line, sizeof line, "获取7z库解压函数失败\n"); break;
        case EXTRACT_ERR_CREATE_OBJECT: std::snprintf(line, sizeof line, "获取7z库解压对象失败\n"); break;
        case EXTRACT_ERR_OPEN_FILE: std::snprintf(line, sizeof line, "打开7z压缩包失败\n"); break;
        case EXTRACT_ERR_OPEN_ARCHIVE: std::snprintf(line, sizeof line, "打开7z压缩包中文件失败\n"); break;
        case EXTRACT_ERR_EXTRACT:
            std::snprintf(line, sizeof line, "解压失败，返回错误为%ld\n", detail);
            break;
        // No line is built for EXTRACT_OK or an unknown value, so nothing reaches the debugger.
        default: return;
    }
    OutputDebugStringA(line);
}

}  // namespace

int ReportExtractFailure(int result, long detail, const std::wstring& archivePath) {
    WriteFailureDebugLine(result, detail);
    // Only the two open failures concern the archive file itself, so only they append its path
    // after the message.
    if (result == EXTRACT_ERR_OPEN_FILE || result == EXTRACT_ERR_OPEN_ARCHIVE) {
        WriteConsoleError(ExtractResultMessage(result), archivePath);
    } else {
        WriteConsoleError(ExtractResultMessage(result));
    }
    return result;
}
