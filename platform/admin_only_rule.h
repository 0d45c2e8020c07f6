#pragma once

#include <windows.h>

#include <memory>

// Frees what the security functions hand out with LocalAlloc.
struct LocalFreeDeleter {
    void operator()(void* memory) const { LocalFree(memory); }
};
using UniqueSecurityDescriptor = std::unique_ptr<void, LocalFreeDeleter>;

// The access rule of a folder that only administrators may change: owner
// Administrators, a protected list (nothing inherited from the parent) that
// gives Administrators and SYSTEM full control, passed on to everything
// created inside. Null when the descriptor cannot be built.
UniqueSecurityDescriptor MakeAdminOnlyDescriptor();

// True when the descriptor keeps everyone but Administrators and SYSTEM from
// changing the object or what is created inside it: owner Administrators or
// SYSTEM, a protected list, Administrators with inheritable full control, and
// no other entry that grants write, delete or permission rights. Entries that
// only grant reading are allowed; a deny entry or one of an unusual kind is
// not, since the rule never writes them.
bool IsAdminOnlyDescriptor(PSECURITY_DESCRIPTOR descriptor);

// Applies IsAdminOnlyDescriptor to the owner and list of an open handle,
// which needs READ_CONTROL.
bool IsAdminOnlyObject(HANDLE object);
