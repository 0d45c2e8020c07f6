/*
 * Opens a path without following a reparse point and sorts it into Missing, Unreachable, File,
 * Folder or Link, closing the handle on every Missing or Unreachable result.
 */
#include "platform/object_itself.h"

namespace {

bool NamesALink(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

}  // namespace

ObjectKind OpenObjectItself(const std::wstring& path, DWORD access, DWORD sharing,
                            UniqueHandle& object) {
    // Backup semantics lets folders be opened, and opening the reparse point gives the link itself
    // rather than its target.
    object.Reset(CreateFileW(path.c_str(), access | FILE_READ_ATTRIBUTES, sharing, nullptr,
                             OPEN_EXISTING,
                             FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!object) {
        const DWORD error = GetLastError();
        const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return missing ? ObjectKind::Missing : ObjectKind::Unreachable;
    }
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(object.Get(), &information)) {
        object.Reset();
        return ObjectKind::Unreachable;
    }
    const DWORD attributes = information.dwFileAttributes;
    if (NamesALink(attributes)) return ObjectKind::Link;
    // The handle shows no reparse point but the path does, so the handle reached the target and
    // not the link.
    if (NamesALink(GetFileAttributesW(path.c_str()))) {
        object.Reset();
        return ObjectKind::Unreachable;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? ObjectKind::Folder : ObjectKind::File;
}
