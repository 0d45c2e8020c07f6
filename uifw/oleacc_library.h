#pragma once

#include <windows.h>

#include <unknwn.h>

namespace uifw {

// The two calls of oleacc the framework needs. oleacc is no known system
// library, so an import of it would be looked for beside the program first
// (a planted copy in a downloads folder): it is loaded by its full System32
// path when a screen reader first asks, and never through the import table.

// LresultFromObject; 0 when oleacc cannot be loaded.
LRESULT LresultFromAccessible(REFIID iid, WPARAM flags, IUnknown* object);
// AccessibleObjectFromWindow; E_NOTIMPL when oleacc cannot be loaded.
HRESULT AccessibleFromWindow(HWND window, DWORD objectId, REFIID iid, void** object);

}  // namespace uifw
