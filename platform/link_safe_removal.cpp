/*
 * Removes files and folder trees by handle. Each object is opened as itself, its read-only
 * attribute is cleared through the handle, and it is then marked for deletion when the handle
 * closes. Folders are emptied depth first before they are marked: their children are listed
 * through a second handle and removed by recursive calls, each of which closes its own handle
 * first. The removal handle does not share delete access, so the path cannot be renamed or
 * replaced while the removal runs.
 */
#include "platform/link_safe_removal.h"

#include <windows.h>

#include <vector>

#include "platform/object_itself.h"
#include "platform/unique_handle.h"

namespace {

// DELETE is needed for the disposition, FILE_WRITE_ATTRIBUTES for clearing read-only, and
// SYNCHRONIZE for synchronous use of the handle.
constexpr DWORD kRemovalAccess = DELETE | FILE_WRITE_ATTRIBUTES | SYNCHRONIZE;

// Not sharing delete access keeps others from renaming or deleting the object
// while it is open, which pins a folder's path for its children.
constexpr DWORD kPinningSharing = FILE_SHARE_READ | FILE_SHARE_WRITE;

// Listing needs delete sharing because our own removal handle on the same folder already holds
// DELETE access; without it the second open would be refused.
constexpr DWORD kAnySharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Every attribute outside these, read-only included, is dropped when ClearReadOnly rewrites the
// attributes.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                                  FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The buffer is 16 KiB, held as 2048 eight-byte values to keep the alignment.
constexpr DWORD kListingBufferBytes = 16 * 1024;

bool IsDotEntry(const std::wstring& name) { return name == L"." || name == L".."; }

// Lists a folder through a handle rather than a search by path.
bool ListEntries(const std::wstring& folder, std::vector<std::wstring>& names) {
    UniqueHandle listing;
    if (OpenObjectItself(folder, FILE_LIST_DIRECTORY | SYNCHRONIZE, kAnySharing, listing) !=
        ObjectKind::Folder) {
        return false;
    }
    // Directory entries hold 64-bit fields and must be 8-byte aligned.
    std::vector<LONGLONG> buffer(kListingBufferBytes / sizeof(LONGLONG));
    // Each call continues where the previous one stopped and fills the buffer with as many entries
    // as fit.
    while (GetFileInformationByHandleEx(listing.Get(), FileIdBothDirectoryInfo, buffer.data(),
                                        kListingBufferBytes)) {
        const auto* bytes = reinterpret_cast<const BYTE*>(buffer.data());
        for (;;) {
            const auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(bytes);
            // FileNameLength counts bytes and the name has no terminator, so 10 bytes give five
            // characters.
            std::wstring name(entry->FileName, entry->FileNameLength / sizeof(wchar_t));
            if (!IsDotEntry(name)) names.push_back(std::move(name));
            if (entry->NextEntryOffset == 0) break;
            bytes += entry->NextEntryOffset;
        }
    }
    // Success only when the walk ended by running out of entries; any other error leaves the list
    // incomplete.
    return GetLastError() == ERROR_NO_MORE_FILES;
}

bool ClearReadOnly(HANDLE object, DWORD attributes) {
    FILE_BASIC_INFO basic = {};
    // READONLY with ARCHIVE becomes ARCHIVE, while READONLY alone becomes 0.
    basic.FileAttributes = attributes & kKeptAttributes;
    // A zero in FileAttributes means the attributes stay unchanged, which would keep read-only, so
    // NORMAL is written instead. The zero time fields likewise leave the times unchanged.
    if (basic.FileAttributes == 0) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    return SetFileInformationByHandle(object, FileBasicInfo, &basic, sizeof basic) != 0;
}

// The object goes when its last handle closes.
bool MarkForDeletion(HANDLE object) {
    FILE_DISPOSITION_INFO disposition = {};
    disposition.DeleteFile = TRUE;
    return SetFileInformationByHandle(object, FileDispositionInfo, &disposition,
                                      sizeof disposition) != 0;
}

}  // namespace

bool RemoveWithoutFollowingLinks(const std::wstring& path) {
    UniqueHandle object;
    const ObjectKind kind = OpenObjectItself(path, kRemovalAccess, kPinningSharing, object);
    // Nothing at the path counts as removed.
    if (kind == ObjectKind::Missing) return true;
    if (kind == ObjectKind::Unreachable) return false;

    bool removedContents = true;
    if (kind == ObjectKind::Folder) {
        std::vector<std::wstring> names;
        // A folder that cannot be fully listed is still emptied of the entries found, but the
        // result is false.
        removedContents = ListEntries(path, names);
        for (const std::wstring& name : names) {
            // Each child's handle closes when its call returns, so the children are gone before
            // this folder is marked. A folder that still has entries cannot be marked.
            if (!RemoveWithoutFollowingLinks(path + L"\\" + name)) removedContents = false;
        }
    }
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(object.Get(), &information)) return false;
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) &&
        !ClearReadOnly(object.Get(), information.dwFileAttributes)) {
        return false;
    }
    // The object is marked even when some contents remained; the deletion happens when `object`
    // goes out of scope.
    return MarkForDeletion(object.Get()) && removedContents;
}

FileRemoval RemoveFileItself(const std::wstring& path) {
    UniqueHandle object;
    const ObjectKind kind = OpenObjectItself(path, kRemovalAccess, kPinningSharing, object);
    if (kind == ObjectKind::Missing) return FileRemoval::Missing;
    // A folder is left untouched rather than removed with its contents.
    if (kind == ObjectKind::Folder) return FileRemoval::NotAFile;
    if (kind == ObjectKind::Unreachable) return FileRemoval::Failed;
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(object.Get(), &information)) return FileRemoval::Failed;
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) &&
        !ClearReadOnly(object.Get(), information.dwFileAttributes)) {
        return FileRemoval::Failed;
    }
    return MarkForDeletion(object.Get()) ? FileRemoval::Removed : FileRemoval::Failed;
}
