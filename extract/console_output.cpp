/*
 * Writes the extraction layer's console messages to standard output as raw bytes, with any path
 * converted by ToOemText first.
 */
#include "extract/console_output.h"

#include <cstdio>

#include "platform/ansi_text.h"

void WriteConsoleText(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void WriteConsoleError(const char* message) {
    WriteConsoleText(std::string("Error: \n") + message + "\n");
}

void WriteConsoleError(const char* message, const std::wstring& path) {
    WriteConsoleText(std::string("Error: \n") + message + "\n" + ToOemText(path));
}
