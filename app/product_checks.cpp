/*
 * Answers the start-up questions from the system: whether an uninstall entry names an icon path
 * that exists, whether the current token is in the built-in Administrators group, and whether the
 * product process runs, looked up by name.
 */
#include "app/product_checks.h"

#include <windows.h>

#include <memory>
#include <type_traits>

#include "config/uninstall_key.h"
#include "platform/ansi_text.h"
#include "platform/process_utils.h"

namespace {

constexpr char kProductProcessName[] = "VERezodadod.exe";

// Lets unique_ptr release the SID with FreeSid on every return after AllocateAndInitializeSid
// succeeds.
struct SidFree {
    void operator()(void* sid) const { FreeSid(sid); }
};
using UniqueSid = std::unique_ptr<std::remove_pointer<PSID>::type, SidFree>;

}  // namespace

bool IsProductInstalled(const std::string& keyName) {
    const std::string icon = ReadUninstallDisplayIcon(keyName);
    // An empty value short-circuits, so GetFileAttributesW is never asked about an empty path.
    return !icon.empty() && GetFileAttributesW(WidenAnsi(icon).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsUserAdministrator() {
    SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
    PSID sid = nullptr;
    if (!AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID,
                                  DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0, &sid)) {
        return false;
    }
    const UniqueSid administrators(sid);
    BOOL member = FALSE;
    // A null token makes CheckTokenMembership check the calling thread's effective token; a failed
    // call counts as not a member.
    return CheckTokenMembership(nullptr, administrators.get(), &member) && member;
}

bool IsProductRunning() { return IsProcessRunning(kProductProcessName); }
