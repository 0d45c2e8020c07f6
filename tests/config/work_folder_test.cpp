/*
 * Tests the work folder the extractor prepares: its fixed path at the temp drive's root, the
 * library and UTF-16 ini written there from resources, the configuration loaded into the
 * CIniInfoManager singleton and a ProductInfo, its removal, and the replacement of whatever
 * already sits at that name by a plain folder whose access list meets the admin-only rule.
 * Lower-level tests cover EnsureAdminOnlyFolder, IsAdminOnlyDescriptor and WriteResourceToFile.
 * Every WorkFolder test shares the one global path and the singleton, so the fixture removes the
 * folder and clears entries on both sides of each test. Helpers read descriptors back and make
 * folder links, with branches for where Wine behaves differently.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
#include <winioctl.h>

#include <cstddef>
#include <string>

#include "config/config_file.h"
#include "config/ini_info_manager.h"
#include "config/resource_ids.h"
#include "config/work_folder.h"
#include "platform/admin_only_folder.h"
#include "platform/admin_only_rule.h"
#include "platform/ansi_text.h"
#include "platform/resource_file.h"
#include "platform/unique_handle.h"
#include "tests/config/test_resource_ids.h"
#include "tests/support/test_support.h"

namespace {

// A null module means the running test program, so the expected bytes come from resources linked
// into it; an absent resource yields an empty string.
std::string ResourceBytes(int id, const char* type) {
    HRSRC resource = FindResourceA(nullptr, MAKEINTRESOURCEA(id), type);
    if (resource == nullptr) return std::string();
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(nullptr, resource)));
    return std::string(bytes, SizeofResource(nullptr, resource));
}

// The code page 936 resource as the UTF-16 file (with its byte-order mark)
// that the wide profile calls read alike on every code page.
std::string Utf16FileBytes(const std::string& ansi) {
    // Each character becomes one UTF-16 unit after the byte-order mark, so ANSI "a" becomes the
    // bytes FF FE 61 00.
    const std::wstring wide = L"\xFEFF" + WidenAnsi(ansi);
    return std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t));
}

bool FolderExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Widens each byte by its value, unlike WidenAnsi, so it fits only paths made of ASCII characters.
std::wstring Wide(const std::string& asciiPath) {
    return std::wstring(asciiPath.begin(), asciiPath.end());
}

bool IsPlainFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // Unlike FolderExists, a junction or symbolic link to a folder does not count.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Wine keeps no security descriptor for files: it maps the access list onto
// the Unix mode bits and builds the descriptor it reports from them again.
bool RunsUnderWine() {
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

UniqueSecurityDescriptor DescriptorFromText(const wchar_t* text) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // When conversion fails the pointer stays null and the returned wrapper holds nothing, which
    // callers test with ASSERT_TRUE.
    ConvertStringSecurityDescriptorToSecurityDescriptorW(text, SDDL_REVISION_1, &descriptor,
                                                         nullptr);
    return UniqueSecurityDescriptor(descriptor);
}

UniqueSecurityDescriptor ReadDescriptor(const std::string& path) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // Only the owner and the access list are requested, the parts the admin-only checks below look
    // at.
    GetNamedSecurityInfoA(path.c_str(), SE_FILE_OBJECT,
                          OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, nullptr,
                          nullptr, nullptr, nullptr, &descriptor);
    return UniqueSecurityDescriptor(descriptor);
}

PACL AccessList(PSECURITY_DESCRIPTOR descriptor) {
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL list = nullptr;
    // A descriptor without a list and one whose list is null both give null, which
    // GrantsAnythingTo treats as granting nothing.
    GetSecurityDescriptorDacl(descriptor, &present, &list, &defaulted);
    return present ? list : nullptr;
}

bool GrantsAnythingTo(PACL list, WELL_KNOWN_SID_TYPE who) {
    // Only access-allowed entries count; deny and other entry types are passed over. SidStart
    // marks where the SID begins inside the entry.
    for (DWORD index = 0; list != nullptr && index < list->AceCount; ++index) {
        void* entry = nullptr;
        GetAce(list, index, &entry);
        auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(entry);
        if (allowed->Header.AceType == ACCESS_ALLOWED_ACE_TYPE &&
            IsWellKnownSid(&allowed->SidStart, who)) {
            return true;
        }
    }
    return false;
}

// Checks the folder's access list as far as the platform returns it.
void ExpectReadsBackAdminOnly(const std::string& path) {
    const UniqueSecurityDescriptor descriptor = ReadDescriptor(path);
    ASSERT_TRUE(descriptor);
    if (RunsUnderWine()) {
        // Only the mode bits survive; a folder made without the rule comes
        // back with an entry for everyone.
        EXPECT_FALSE(GrantsAnythingTo(AccessList(descriptor.get()), WinWorldSid));
    } else {
        // Outside Wine the descriptor must meet the rule and hold exactly the two entries
        // MakeAdminOnlyDescriptor produces.
        EXPECT_TRUE(IsAdminOnlyDescriptor(descriptor.get()));
        EXPECT_EQ(AccessList(descriptor.get())->AceCount, 2);
    }
}

// Starts a program of the host system, which Wine runs as a Unix process of
// its own: it hands back no handle to wait on, so callers watch for the
// program's effect instead.
bool StartHostCommand(std::string commandLine) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // CreateProcessA may write into the command line, which is why the string is taken by value
    // and passed as a writable buffer.
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return false;
    }
    // Both handles close as soon as the process has started; nothing waits on it.
    UniqueHandle processHandle(process.hProcess);
    UniqueHandle threadHandle(process.hThread);
    return true;
}

// Waits, within a bound far above what the step takes, for the attributes of
// a path to show what a host command did.
bool AwaitAttributes(const std::string& path, bool (*done)(DWORD attributes)) {
    // 1000 polls 10 ms apart bound the wait at about 10 seconds.
    for (int poll = 0; poll < 1000; ++poll) {
        if (done(GetFileAttributesA(path.c_str()))) return true;
        Sleep(10);
    }
    return false;
}

std::string UnixPath(const std::string& path) {
    using UnixFileName = char*(CDECL*)(LPCWSTR);
    const auto unixFileName = reinterpret_cast<UnixFileName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (unixFileName == nullptr) return std::string();
    // The export exists only under Wine; elsewhere the result is an empty string.
    char* name = unixFileName(Wide(path).c_str());
    if (name == nullptr) return std::string();
    std::string result(name);
    // The returned name is released with HeapFree once it has been copied.
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

// The layout of a mount point's reparse data (a junction).
struct MountPointData {
    DWORD tag;
    WORD dataLength;
    WORD reserved;
    WORD substituteOffset;
    WORD substituteLength;
    WORD printOffset;
    WORD printLength;
    // Holds the substitute name, a NUL, the print name and a NUL, back to back.
    wchar_t names[MAX_PATH * 2];
};

bool MakeJunction(const std::string& link, const std::string& target) {
    // The link must start as an empty folder; FILE_FLAG_BACKUP_SEMANTICS lets CreateFileA open a
    // folder, and FILE_FLAG_OPEN_REPARSE_POINT opens that folder itself rather than anything it
    // points to.
    if (!CreateDirectoryA(link.c_str(), nullptr)) return false;
    UniqueHandle folder(CreateFileA(link.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                    nullptr));
    const std::wstring printName(target.begin(), target.end());
    // The substitute name is the NT form of the target; substituteOffset stays 0, so it starts the
    // names buffer.
    const std::wstring substitute = L"\\??\\" + printName;
    MountPointData data = {};
    data.tag = IO_REPARSE_TAG_MOUNT_POINT;
    data.substituteLength = static_cast<WORD>(substitute.size() * sizeof(wchar_t));
    data.printOffset = static_cast<WORD>(data.substituteLength + sizeof(wchar_t));
    data.printLength = static_cast<WORD>(printName.size() * sizeof(wchar_t));
    substitute.copy(data.names, substitute.size());
    printName.copy(data.names + substitute.size() + 1, printName.size());
    const DWORD size = offsetof(MountPointData, names) + data.printOffset + data.printLength +
                       sizeof(wchar_t);
    // dataLength counts from substituteOffset, leaving out the 8 bytes of tag, length and reserved
    // field: 44 - 8 = 36 in the example.
    data.dataLength = static_cast<WORD>(size - offsetof(MountPointData, substituteOffset));
    DWORD returned = 0;
    if (folder && DeviceIoControl(folder.Get(), FSCTL_SET_REPARSE_POINT, &data, size, nullptr, 0,
                                  &returned, nullptr)) {
        return true;
    }
    // The handle closes before the folder made above is removed, so the name is freed again.
    folder.Reset();
    RemoveDirectoryA(link.c_str());
    return false;
}

// A link to another folder at a given name: a junction where the platform
// makes them, else (Wine) a Unix symbolic link, which Wine reports as a
// reparse point. Removed again when the object goes.
class FolderLink {
public:
    enum class Kind { None, Junction, UnixSymlink };

    // A junction is tried first; only when that fails is ln run on the host, and the link counts
    // only once its name reads back as a reparse point. If both fail the kind stays None and the
    // destructor does nothing.
    FolderLink(const std::string& link, const std::string& target) : link_(link) {
        if (MakeJunction(link, target)) {
            kind_ = Kind::Junction;
        } else if (StartHostCommand("/bin/ln -s -T \"" + UnixPath(target) + "\" \"" +
                                    UnixPath(link) + "\"") &&
                   AwaitAttributes(link, [](DWORD attributes) {
                       return attributes != INVALID_FILE_ATTRIBUTES &&
                              (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
                   })) {
            kind_ = Kind::UnixSymlink;
        }
    }
    ~FolderLink() {
        // RemoveDirectoryA on a junction removes the link and leaves the target's contents.
        if (kind_ == Kind::Junction) RemoveDirectoryA(link_.c_str());
        // The Unix link is removed on the host, and the destructor waits until the name is gone so
        // the next test finds it free.
        if (kind_ == Kind::UnixSymlink &&
            StartHostCommand("/bin/rm -f \"" + UnixPath(link_) + "\"")) {
            AwaitAttributes(link_, [](DWORD attributes) {
                return attributes == INVALID_FILE_ATTRIBUTES;
            });
        }
    }
    // Copies are forbidden because each copy's destructor would remove the same link.
    FolderLink(const FolderLink&) = delete;
    FolderLink& operator=(const FolderLink&) = delete;

    Kind LinkKind() const { return kind_; }

private:
    std::string link_;
    Kind kind_ = Kind::None;
};

class WorkFolder : public ::testing::Test {
protected:
    void SetUp() override {
        CIniInfoManager::Instance().ClearEntries();
        // Removing first clears a folder left by an earlier run or test, since all of them use the
        // same path.
        RemoveWorkFolder();
    }
    void TearDown() override {
        RemoveWorkFolder();
        CIniInfoManager::Instance().ClearEntries();
    }

    // Filled by PrepareWorkFolder, which sets it even when preparation fails.
    std::string folder;
    ProductInfo product;
};

TEST_F(WorkFolder, IsTheTempDriveRootPlusQxextract) {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    EXPECT_EQ(WorkFolderPath(), std::string(temp, 3) + "qxextract");
}

TEST_F(WorkFolder, PrepareWritesBothFilesAndLoadsTheShippedConfiguration) {
    EXPECT_TRUE(PrepareWorkFolder(folder, product));

    EXPECT_EQ(folder, WorkFolderPath());
    // The library must match its resource byte for byte; the ini is written as UTF-16 with a
    // byte-order mark rather than as the resource's raw bytes.
    EXPECT_EQ(ReadFileBytes(folder + "\\7zTmp.dll"),
              ResourceBytes(IDR_ARCHIVE_LIBRARY, "EXEDLL"));
    EXPECT_EQ(ReadFileBytes(folder + "\\info.ini"),
              Utf16FileBytes(ResourceBytes(IDR_INFO_INI, "INI")));

    EXPECT_EQ(product.uninstallKeyName, "VERezodadod");
    EXPECT_EQ(product.productExeName, "VERezodadod.exe");
    EXPECT_EQ(product.displayName, "Quxlan苹果桌面版");
    EXPECT_EQ(product.uninstallerName, "uninstall.exe");
    EXPECT_EQ(product.packageVMwareVersion, "14.1.2");

    EXPECT_EQ(FindSectionValue("OFFSET_FLAG", "flag"), "QX7zOffset");
    EXPECT_EQ(FindSectionValue("MIN_INSTALL_SPACE", "size_GB"), "1");
    EXPECT_EQ(FindSectionValue("AUTO_RUN", "AutoRunName1"), "DIDazuviDuru.exe");
    EXPECT_EQ(FindSectionValue("KILL_PROGRESS", "Progress").substr(0, 31),
              "VERezodadod.exe;VirtualBox.exe;");
    // Entries keep their file order: 11 in QUXLAN_INFO, from RegeditKeyName to URLInfoAbout.
    std::vector<const CIniInfoData*> quxlanInfo;
    CIniInfoManager::Instance().GetSectionEntries("QUXLAN_INFO", quxlanInfo);
    ASSERT_EQ(quxlanInfo.size(), 11u);
    EXPECT_EQ(quxlanInfo.front()->key, "RegeditKeyName");
    EXPECT_EQ(quxlanInfo.back()->key, "URLInfoAbout");
    CIniInfoData noModify;
    // FindEntryByKey finds a key without naming its section and marks numeric values.
    ASSERT_TRUE(CIniInfoManager::Instance().FindEntryByKey("NoModify", noModify));
    EXPECT_EQ(noModify.value, "1");
    EXPECT_TRUE(noModify.isNumber);
}

TEST_F(WorkFolder, SecondRunOverwritesBothFiles) {
    PrepareWorkFolder(folder, product);
    // Contents unlike the resources make a skipped rewrite show up.
    WriteFileBytes(folder + "\\7zTmp.dll", "stale library, longer than nothing");
    WriteFileBytes(folder + "\\info.ini", "[STALE]\r\nkey=value\r\n");
    // With the singleton cleared, the STALE check below can only see what the second run read from
    // disk.
    CIniInfoManager::Instance().ClearEntries();

    PrepareWorkFolder(folder, product);

    EXPECT_EQ(ReadFileBytes(folder + "\\7zTmp.dll"),
              ResourceBytes(IDR_ARCHIVE_LIBRARY, "EXEDLL"));
    EXPECT_EQ(ReadFileBytes(folder + "\\info.ini"),
              Utf16FileBytes(ResourceBytes(IDR_INFO_INI, "INI")));
    EXPECT_EQ(FindSectionValue("STALE", "key"), "");
    EXPECT_EQ(product.displayName, "Quxlan苹果桌面版");
}

TEST_F(WorkFolder, RemoveDeletesTheFolderWithAnythingLeftInside) {
    PrepareWorkFolder(folder, product);
    // A subfolder and file that preparation never makes check that removal is recursive.
    CreateDirectoryA((folder + "\\left").c_str(), nullptr);
    WriteFileBytes(folder + "\\left\\over.txt", "x");

    RemoveWorkFolder();

    EXPECT_FALSE(FolderExists(folder));
}

TEST_F(WorkFolder, RemoveKeepsALibraryStillInUse) {
    PrepareWorkFolder(folder, product);
    {
        // Sharing read but not delete keeps the library from being deleted while this handle is
        // open.
        UniqueHandle inUse(CreateFileA((folder + "\\7zTmp.dll").c_str(), GENERIC_READ,
                                       FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(inUse);
        // With the library held, removal still deletes info.ini and keeps the folder and the held
        // file.
        RemoveWorkFolder();
        EXPECT_TRUE(FileExists(folder + "\\7zTmp.dll"));
        EXPECT_FALSE(FileExists(folder + "\\info.ini"));
    }
    // Once the handle closes at the end of the scope, a second removal deletes everything.
    RemoveWorkFolder();
    EXPECT_FALSE(FolderExists(folder));
}

void PlantFolderWith(const std::string& path, const wchar_t* descriptorText) {
    const UniqueSecurityDescriptor descriptor = DescriptorFromText(descriptorText);
    SECURITY_ATTRIBUTES security = {sizeof security, descriptor.get(), FALSE};
    // Without descriptor text the folder inherits its access from its parent.
    CreateDirectoryA(path.c_str(), descriptorText != nullptr ? &security : nullptr);
    WriteFileBytes(path + "\\7zTmp.dll", "planted library");
    WriteFileBytes(path + "\\info.ini", "[OFFSET_FLAG]\r\nflag=planted\r\n");
    // Preparation never writes planted.txt, so its absence shows the folder was replaced rather
    // than reused; the planted ini's flag shows whether that ini was read.
    WriteFileBytes(path + "\\planted.txt", "x");
}

void PlantPlainFolder(const std::string& path) { PlantFolderWith(path, nullptr); }

void PlantFolderOpenToEveryone(const std::string& path) {
    PlantFolderWith(path, L"O:BAD:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)(A;OICI;FA;;;WD)");
}

void PlantFile(const std::string& path) { WriteFileBytes(path, "not a folder"); }

// What may already lie at the work folder's name when a run starts.
struct ExistingObjectCase {
    const char* name;
    void (*plant)(const std::string& path);
};

class ExistingWorkObject : public WorkFolder,
                           public ::testing::WithParamInterface<ExistingObjectCase> {};

TEST_P(ExistingWorkObject, IsReplacedByAnAdminOnlyFolder) {
    // Plants at the real work folder path, which the fixture's SetUp has just emptied.
    GetParam().plant(WorkFolderPath());

    ASSERT_TRUE(PrepareWorkFolder(folder, product));

    EXPECT_TRUE(IsPlainFolder(folder));
    ExpectReadsBackAdminOnly(folder);
    EXPECT_FALSE(FileExists(folder + "\\planted.txt"));
    EXPECT_EQ(ReadFileBytes(folder + "\\7zTmp.dll"),
              ResourceBytes(IDR_ARCHIVE_LIBRARY, "EXEDLL"));
    // The shipped flag rather than "planted" shows that the ini read is the one written from the
    // resource.
    EXPECT_EQ(FindSectionValue("OFFSET_FLAG", "flag"), "QX7zOffset");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExistingWorkObject,
    ::testing::Values(ExistingObjectCase{"FolderWithInheritedAccess", &PlantPlainFolder},
                      ExistingObjectCase{"FolderOpenToEveryone", &PlantFolderOpenToEveryone},
                      ExistingObjectCase{"File", &PlantFile}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorkFolder, FolderThatCannotBeRemovedIsNeitherWrittenNorRead) {
    PlantPlainFolder(WorkFolderPath());
    {
        // Read sharing without delete keeps both planted files, and so their folder, from being
        // removed.
        const auto holdOpen = [](const std::string& path) {
            return UniqueHandle(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                            OPEN_EXISTING, 0, nullptr));
        };
        UniqueHandle library = holdOpen(WorkFolderPath() + "\\7zTmp.dll");
        UniqueHandle ini = holdOpen(WorkFolderPath() + "\\info.ini");
        ASSERT_TRUE(library && ini);

        // Unable to clear the name, preparation fails without writing into the folder or reading
        // its planted ini.
        EXPECT_FALSE(PrepareWorkFolder(folder, product));
    }
    // The path is reported even on failure, while the ini manager and the product stay empty.
    EXPECT_EQ(folder, WorkFolderPath());
    EXPECT_EQ(ReadFileBytes(folder + "\\7zTmp.dll"), "planted library");
    EXPECT_EQ(FindSectionValue("OFFSET_FLAG", "flag"), "");
    EXPECT_EQ(product.displayName, "");
}

TEST_F(WorkFolder, LinkAtTheNameIsNeverFollowed) {
    TempFolder target;
    WriteFileBytes(target.File("keep.txt"), "kept");
    FolderLink link(WorkFolderPath(), target.Path());
    if (link.LinkKind() == FolderLink::Kind::None) GTEST_SKIP() << "cannot make a folder link";
    // Wine opens a Unix link's target even when asked for the link and
    // cannot delete the link itself: there the preparation fails, leaving
    // both alone.
    const bool replaceable = link.LinkKind() == FolderLink::Kind::Junction;

    // With a junction the link itself is replaced by a plain folder; with a Unix link both results
    // are false.
    EXPECT_EQ(PrepareWorkFolder(folder, product), replaceable);
    EXPECT_EQ(IsPlainFolder(folder), replaceable);
    // In either case neither file reaches the link's target.
    EXPECT_FALSE(FileExists(target.File("7zTmp.dll")));
    EXPECT_FALSE(FileExists(target.File("info.ini")));

    // Removal must not reach through the link into the target, whose file stays.
    RemoveWorkFolder();
    EXPECT_EQ(ReadFileBytes(target.File("keep.txt")), "kept");
}

// Accepts every folder handle, so the cases test only which objects are put to the check.
bool AcceptAnyFolder(HANDLE) { return true; }

struct TrustedCheckCase {
    const char* name;
    void (*plant)(const std::string& path);
    bool kept;
};

class TrustedCheck : public ::testing::TestWithParam<TrustedCheckCase> {};

// Only a plain folder is ever put to the check; anything else goes.
TEST_P(TrustedCheck, KeepsOnlyAFolderTheCheckAccepts) {
    const TrustedCheckCase& c = GetParam();
    TempFolder temp;
    const std::string path = temp.File("work");
    c.plant(path);

    // A plain folder passes the check and keeps its marker; for the planted file no marker ever
    // existed, and what counts is that a folder now stands at the path.
    ASSERT_TRUE(EnsureAdminOnlyFolder(Wide(path), &AcceptAnyFolder));

    EXPECT_TRUE(IsPlainFolder(path));
    EXPECT_EQ(FileExists(path + "\\planted.txt"), c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrustedCheck,
    ::testing::Values(TrustedCheckCase{"Folder", &PlantPlainFolder, true},
                      TrustedCheckCase{"File", &PlantFile, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdminOnlyFolder, ReadsBackWithTheRule) {
    TempFolder temp;
    const std::string path = temp.File("work");
    // Called without a check, EnsureAdminOnlyFolder creates the missing folder under the rule.
    ASSERT_TRUE(EnsureAdminOnlyFolder(Wide(path)));
    ExpectReadsBackAdminOnly(path);
}

TEST(AdminOnlyRule, NewFoldersGrantAdministratorsAndSystemAlone) {
    const UniqueSecurityDescriptor descriptor = MakeAdminOnlyDescriptor();
    ASSERT_TRUE(descriptor);
    EXPECT_TRUE(IsAdminOnlyDescriptor(descriptor.get()));
    const PACL list = AccessList(descriptor.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->AceCount, 2);
    // One of the two entries must be for Local System.
    EXPECT_TRUE(GrantsAnythingTo(list, WinLocalSystemSid));
}

struct RuleCase {
    const char* name;
    const wchar_t* descriptor;
    bool adminOnly;
};

class AdminOnlyRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(AdminOnlyRule, AcceptsOnlyListsThatKeepOthersFromChangingTheFolder) {
    const RuleCase& c = GetParam();
    const UniqueSecurityDescriptor descriptor = DescriptorFromText(c.descriptor);
    ASSERT_TRUE(descriptor);
    EXPECT_EQ(IsAdminOnlyDescriptor(descriptor.get()), c.adminOnly);
}

// Full access for administrators and system, passed to files and subfolders; wide literals written
// next to it join it into one string.
#define ADMIN_ONLY L"(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)"

// The cases spell out the rule: the owner is administrators or system, the list is protected and
// holds the two entries above, extra entries only allow reading, and there are no deny,
// inherit-only or write-type entries for others; a null list or no list fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdminOnlyRule,
    ::testing::Values(
        RuleCase{"TheRule", L"O:BAD:P" ADMIN_ONLY, true},
        RuleCase{"OwnedBySystem", L"O:SYD:P" ADMIN_ONLY, true},
        RuleCase{"UsersMayRead", L"O:BAD:P" ADMIN_ONLY L"(A;OICI;FR;;;BU)", true},
        RuleCase{"OwnedByAUser", L"O:S-1-5-21-1-2-3-1001D:P" ADMIN_ONLY, false},
        RuleCase{"InheritsFromTheRoot", L"O:BAD:" ADMIN_ONLY, false},
        RuleCase{"EveryoneFullControl", L"O:BAD:P" ADMIN_ONLY L"(A;OICI;FA;;;WD)", false},
        RuleCase{"UsersMayAddFiles", L"O:BAD:P" ADMIN_ONLY L"(A;;0x2;;;BU)", false},
        RuleCase{"UsersMayDelete", L"O:BAD:P" ADMIN_ONLY L"(A;;SD;;;AU)", false},
        RuleCase{"EveryoneMayChangePermissions", L"O:BAD:P" ADMIN_ONLY L"(A;;WD;;;WD)", false},
        RuleCase{"NewFilesWritableByEveryone", L"O:BAD:P" ADMIN_ONLY L"(A;OICIIO;GW;;;WD)", false},
        RuleCase{"CreatorOwnerFullControl", L"O:BAD:P" ADMIN_ONLY L"(A;OICIIO;GA;;;CO)", false},
        RuleCase{"DenyEntry", L"O:BAD:P(D;OICI;FW;;;WD)" ADMIN_ONLY, false},
        RuleCase{"AdministratorsMayOnlyRead", L"O:BAD:P(A;OICI;FR;;;BA)(A;OICI;FA;;;SY)", false},
        RuleCase{"NotPassedToFiles", L"O:BAD:P(A;;FA;;;BA)(A;OICI;FA;;;SY)", false},
        RuleCase{"NullList", L"O:BAD:PNO_ACCESS_CONTROL", false},
        RuleCase{"NoList", L"O:BA", false}),
    [](const auto& info) { return std::string(info.param.name); });

#undef ADMIN_ONLY

struct ResourceCase {
    const char* name;
    int id;
    const char* type;
    bool inMissingFolder;
    bool written;
};

class WriteResource : public ::testing::TestWithParam<ResourceCase> {};

TEST_P(WriteResource, WritesOnlyWholeNonEmptyResources) {
    const ResourceCase& c = GetParam();
    TempFolder temp;
    const std::string target = c.inMissingFolder ? temp.File("absent") : temp.Path();
    // Writing is all or nothing: a missing id, a wrong type, a zero-byte resource or a missing
    // target folder returns false and leaves no out.bin.
    EXPECT_EQ(WriteResourceToFile(target, "out.bin", c.id, c.type), c.written);
    EXPECT_EQ(FileExists(target + "\\out.bin"), c.written);
    if (c.written) {
        EXPECT_EQ(ReadFileBytes(target + "\\out.bin"), ResourceBytes(c.id, c.type));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteResource,
    ::testing::Values(ResourceCase{"Present", IDR_INFO_INI, "INI", false, true},
                      ResourceCase{"MissingId", 999, "INI", false, false},
                      ResourceCase{"WrongType", IDR_INFO_INI, "EXEDLL", false, false},
                      ResourceCase{"Empty", IDR_TEST_EMPTY, "EMPTY", false, false},
                      ResourceCase{"FolderMissing", IDR_INFO_INI, "INI", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
