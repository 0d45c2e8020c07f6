/*
 * Builds the administrators-only access rule from its text form and checks whether the descriptor
 * already on an object is at least that strict. IsAdminOnlyObject reads an open handle's owner and
 * list and passes them to IsAdminOnlyDescriptor. That function checks the owner and the protected
 * flag, then walks the entries in IsAdminOnlyList. Every descriptor the security functions hand
 * out is owned by UniqueSecurityDescriptor, so LocalFree releases it.
 */
#include "platform/admin_only_rule.h"

#include <aclapi.h>
#include <sddl.h>

namespace {

// Owner Administrators; a protected list granting full control to
// Administrators and SYSTEM, inherited by every file and folder inside.
constexpr wchar_t kAdminOnlyRule[] = L"O:BAD:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)";

// Rights that would let someone change, replace or delete what the folder
// holds, or its permissions.
constexpr ACCESS_MASK kChangeRights = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA |
                                      FILE_DELETE_CHILD | FILE_WRITE_ATTRIBUTES | DELETE |
                                      WRITE_DAC | WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;

// Both flags are required, so files and subfolders created inside each receive the entry.
constexpr BYTE kInheritedByAll = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;

bool IsAdministrators(PSID sid) { return IsWellKnownSid(sid, WinBuiltinAdministratorsSid); }

// These two accounts may hold any rights; every other account is limited to rights outside
// kChangeRights.
bool IsAdministratorsOrSystem(PSID sid) {
    return IsAdministrators(sid) || IsWellKnownSid(sid, WinLocalSystemSid);
}

// The mask needs either the generic bit or every bit of FILE_ALL_ACCESS; a mask that lacks only
// DELETE does not count.
bool GrantsFullControl(ACCESS_MASK mask) {
    return (mask & GENERIC_ALL) != 0 || (mask & FILE_ALL_ACCESS) == FILE_ALL_ACCESS;
}

// Full control on the folder itself and on everything created inside it.
bool IsInheritableFullControl(const ACCESS_ALLOWED_ACE& entry) {
    // An inherit-only entry would reach the children but not the folder itself, so it is rejected.
    return GrantsFullControl(entry.Mask) &&
           (entry.Header.AceFlags & kInheritedByAll) == kInheritedByAll &&
           (entry.Header.AceFlags & INHERIT_ONLY_ACE) == 0;
}

// A descriptor with no owner fails, as does any owner other than Administrators or SYSTEM.
bool HasAdminOnlyOwner(PSECURITY_DESCRIPTOR descriptor) {
    PSID owner = nullptr;
    BOOL defaulted = FALSE;
    return GetSecurityDescriptorOwner(descriptor, &owner, &defaulted) && owner != nullptr &&
           IsAdministratorsOrSystem(owner);
}

// Protected means inheritable entries from the parent folder are not merged into the list, so the
// parent cannot widen access.
bool IsProtected(PSECURITY_DESCRIPTOR descriptor) {
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    return GetSecurityDescriptorControl(descriptor, &control, &revision) &&
           (control & SE_DACL_PROTECTED) != 0;
}

// Walks every entry once. A single entry of another kind, or one giving another account any change
// right, rejects the whole list. An empty list fails because no entry sets the flag. Example:
// Administrators with full control inherited by all, plus Users with read and execute, passes;
// give Users FILE_WRITE_DATA and it fails. Full control for SYSTEM is accepted but not required.
bool IsAdminOnlyList(PACL list) {
    bool administratorsHaveFullControl = false;
    for (DWORD index = 0; index < list->AceCount; ++index) {
        void* entry = nullptr;
        if (!GetAce(list, index, &entry)) return false;
        if (static_cast<const ACE_HEADER*>(entry)->AceType != ACCESS_ALLOWED_ACE_TYPE) return false;
        const auto& allowed = *static_cast<const ACCESS_ALLOWED_ACE*>(entry);
        // The SID is stored inline in the entry, starting at the SidStart field.
        const PSID sid = const_cast<DWORD*>(&allowed.SidStart);
        if (IsAdministratorsOrSystem(sid)) {
            if (IsAdministrators(sid) && IsInheritableFullControl(allowed)) {
                administratorsHaveFullControl = true;
            }
        } else if ((allowed.Mask & kChangeRights) != 0) {
            return false;
        }
    }
    return administratorsHaveFullControl;
}

}  // namespace

// The conversion allocates with LocalAlloc, and ownership passes to the returned pointer.
UniqueSecurityDescriptor MakeAdminOnlyDescriptor() {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kAdminOnlyRule, SDDL_REVISION_1,
                                                              &descriptor, nullptr)) {
        return nullptr;
    }
    return UniqueSecurityDescriptor(descriptor);
}

bool IsAdminOnlyDescriptor(PSECURITY_DESCRIPTOR descriptor) {
    // Validity is checked first, so the getters below only read a well-formed descriptor.
    if (descriptor == nullptr || !IsValidSecurityDescriptor(descriptor)) return false;
    if (!HasAdminOnlyOwner(descriptor) || !IsProtected(descriptor)) return false;
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL list = nullptr;
    // A missing or null list lets everyone do everything.
    if (!GetSecurityDescriptorDacl(descriptor, &present, &list, &defaulted)) return false;
    return present && list != nullptr && IsAdminOnlyList(list);
}

bool IsAdminOnlyObject(HANDLE object) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // Only the owner and the list are requested. GetSecurityInfo allocates one block and points
    // both into it, so only the descriptor needs keeping.
    if (GetSecurityInfo(object, SE_FILE_OBJECT,
                        OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, nullptr, nullptr,
                        nullptr, nullptr, &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    // It is taken over at once, so the block is freed on every return path.
    const UniqueSecurityDescriptor owned(descriptor);
    return IsAdminOnlyDescriptor(owned.get());
}
