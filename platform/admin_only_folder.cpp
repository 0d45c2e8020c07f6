#include "platform/admin_only_folder.h"

#include "platform/link_safe_removal.h"
#include "platform/object_itself.h"
#include "platform/unique_handle.h"

namespace {

// Anyone may create folders at a drive root, so another process can put a
// new object at the name between our removal and our creation; a few rounds
// settle an accident, a persistent rival makes the preparation fail.
constexpr int kCreationRounds = 3;

bool IsKeptFolder(const std::wstring& path, FolderRuleCheck isAdminOnly) {
    UniqueHandle folder;
    return OpenObjectItself(path, READ_CONTROL,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            folder) == ObjectKind::Folder &&
           isAdminOnly(folder.Get());
}

}  // namespace

bool EnsureAdminOnlyFolder(const std::wstring& path, FolderRuleCheck isAdminOnly) {
    const UniqueSecurityDescriptor descriptor = MakeAdminOnlyDescriptor();
    if (!descriptor) return false;
    SECURITY_ATTRIBUTES security = {sizeof security, descriptor.get(), FALSE};
    for (int round = 0; round < kCreationRounds; ++round) {
        if (CreateDirectoryW(path.c_str(), &security)) return true;
        if (GetLastError() != ERROR_ALREADY_EXISTS) return false;
        if (IsKeptFolder(path, isAdminOnly)) return true;
        if (!RemoveWithoutFollowingLinks(path)) return false;
    }
    return false;
}
