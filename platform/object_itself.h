#pragma once

#include <windows.h>

#include <string>

#include "platform/unique_handle.h"

// What lies at a path, seen as the object itself: a link (junction, symbolic
// link) as the link, never as what it points to.
enum class ObjectKind {
    Missing,      // nothing at the path
    Unreachable,  // cannot be opened as itself; nothing may be done to it
    File,
    Folder,
    Link,
};

// Opens `path` as the object itself with the given access and sharing (read
// attributes is always added) and tells its kind; `object` holds the handle
// unless the kind is Missing or Unreachable. Wine opens the target of a Unix
// symbolic link even when asked for the link, and only the path shows the
// link: such an object is Unreachable, since anything done through the
// handle would happen to the target.
ObjectKind OpenObjectItself(const std::wstring& path, DWORD access, DWORD sharing,
                            UniqueHandle& object);
