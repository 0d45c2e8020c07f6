/*
 * Sends failures the library cannot recover from through one replaceable function pointer. That
 * pointer lives in a function-local static and starts as a handler that shows an ownerless error
 * box and exits. SetFatalExitHandler swaps it, and nullptr restores the default.
 */
#include "uifw/fatal_exit.h"

#include "uifw/ui_text.h"

namespace uifw {

namespace {

void ShowBoxAndExit(const char* text, const char* title, UINT exitCode) {
    MessageBoxW(nullptr, WideFromAnsi(text).c_str(), WideFromAnsi(title).c_str(),
                MB_OK | MB_ICONERROR);
    ExitProcess(exitCode);
}

FatalExitHandler& Handler() {
    static FatalExitHandler handler = ShowBoxAndExit;
    return handler;
}

}  // namespace

void SetFatalExitHandler(FatalExitHandler handler) {
    Handler() = handler != nullptr ? handler : ShowBoxAndExit;
}

void FatalExit(const char* text, const char* title, UINT exitCode) {
    Handler()(text, title, exitCode);
}

}  // namespace uifw
