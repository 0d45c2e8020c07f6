/*
 * Resolves two oleacc entry points from the DLL in the system folder on first use and forwards
 * calls to them. A function-local static holds the resolved pointers, so the load happens once per
 * process and later calls reuse it. A function that could not be resolved makes its wrapper return
 * a neutral result, so callers work on without accessibility support.
 */
#include "uifw/oleacc_library.h"

#include <string>

namespace uifw {

namespace {

using LresultFromObjectFunction = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
using AccessibleObjectFromWindowFunction = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);

struct Oleacc {
    LresultFromObjectFunction lresultFromObject = nullptr;
    AccessibleObjectFromWindowFunction accessibleObjectFromWindow = nullptr;
};

// Casting through void* turns the untyped GetProcAddress result into the exact signature; a
// missing export gives nullptr.
template <class Function>
Function Lookup(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

Oleacc LoadOleacc() {
    Oleacc oleacc;
    wchar_t folder[MAX_PATH] = {};
    // The call returns the length without the terminator, or the needed size when the buffer is
    // too small, so a length of MAX_PATH or more means the path was cut off.
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return oleacc;
    // Kept for the process's life: the objects it marshals outlive any call.
    const HMODULE module = LoadLibraryW((std::wstring(folder, length) + L"\\oleacc.dll").c_str());
    if (module == nullptr) return oleacc;
    oleacc.lresultFromObject = Lookup<LresultFromObjectFunction>(module, "LresultFromObject");
    oleacc.accessibleObjectFromWindow =
        Lookup<AccessibleObjectFromWindowFunction>(module, "AccessibleObjectFromWindow");
    return oleacc;
}

const Oleacc& Library() {
    // Built on the first call only; a failed load is never retried.
    static const Oleacc oleacc = LoadOleacc();
    return oleacc;
}

}  // namespace

LRESULT LresultFromAccessible(REFIID iid, WPARAM flags, IUnknown* object) {
    const Oleacc& oleacc = Library();
    return oleacc.lresultFromObject != nullptr ? oleacc.lresultFromObject(iid, flags, object) : 0;
}

HRESULT AccessibleFromWindow(HWND window, DWORD objectId, REFIID iid, void** object) {
    // Cleared first so a caller sees nullptr even when oleacc is missing and E_NOTIMPL comes back.
    if (object != nullptr) *object = nullptr;
    const Oleacc& oleacc = Library();
    return oleacc.accessibleObjectFromWindow != nullptr
               ? oleacc.accessibleObjectFromWindow(window, objectId, iid, object)
               : E_NOTIMPL;
}

}  // namespace uifw
