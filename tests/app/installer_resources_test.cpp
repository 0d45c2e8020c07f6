// The built installer's version resource and icon, read back the way
// Explorer reads them, against the values of the info.ini it carries.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The empty wide literal placed before QX_STUB_PATH turns the concatenation into a wide string
// literal, as the W functions below need, so the macro must expand to a narrow string literal.
constexpr wchar_t kStubPath[] = L"" QX_STUB_PATH;

// The installer's own info.ini as it is embedded: code page 936, CRLF.
std::wstring ShippedValue(const char* key) {
    char value[512] = {};
    // A missing key or file reads back as the empty default, which TextsAreChinesePrcInUnicode
    // asserts against; a value longer than 511 bytes is cut to fit the buffer.
    GetPrivateProfileStringA("QUXLAN_INFO", key, "", value, sizeof value, QX_SHIPPED_INFO_INI);
    wchar_t wide[512] = {};
    // The -1 length converts the terminating null as well, so the wide buffer ends terminated
    // whatever the value's length.
    MultiByteToWideChar(936, 0, value, -1, wide, 512);
    return wide;
}

// Splits a dotted version into WORDs and pads or cuts to four parts: "1.2.3" gives {1, 2, 3, 0},
// an empty text gives {0, 0, 0, 0}, std::stoul throws on a non-numeric part, and a part above
// 65535 keeps only its low 16 bits after the cast.
std::vector<WORD> VersionNumbers(const std::wstring& text) {
    std::vector<WORD> numbers;
    std::wistringstream parts(text);
    std::wstring part;
    while (std::getline(parts, part, L'.')) numbers.push_back(static_cast<WORD>(std::stoul(part)));
    numbers.resize(4, 0);
    return numbers;
}

// SetUp copies the stub's whole version block once per test, and Query and Text look into that
// copy, so a pointer they return is valid only while block_ is alive and unchanged.
class VersionResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        DWORD handle = 0;
        // A size of zero means the file has no version resource; handle is only an out parameter.
        const DWORD size = GetFileVersionInfoSizeW(kStubPath, &handle);
        ASSERT_NE(size, 0u) << "no version resource";
        block_.resize(size);
        ASSERT_TRUE(GetFileVersionInfoW(kStubPath, 0, size, block_.data()));
    }

    // The value at `path`, or nullptr with its length 0.
    const void* Query(const std::wstring& path, UINT& length) {
        void* value = nullptr;
        length = 0;
        if (!VerQueryValueW(block_.data(), path.c_str(), &value, &length)) return nullptr;
        return value;
    }

    std::wstring Text(const std::wstring& name) {
        UINT length = 0;
        // 080404b0 is the language 0x0804 followed by the code page 0x04b0 (1200) in hex, the same
        // pair the Translation check expects, so only that one string table is read.
        const void* value = Query(L"\\StringFileInfo\\080404b0\\" + name, length);
        // A missing string becomes the text "(missing)", so the expectation prints a readable
        // mismatch instead of building a string from a null pointer.
        return value ? std::wstring(static_cast<const wchar_t*>(value)) : L"(missing)";
    }

private:
    std::vector<BYTE> block_;
};

TEST_F(VersionResourceTest, NumbersComeFromDisplayVersion) {
    UINT length = 0;
    // The root path "\\" yields the VS_FIXEDFILEINFO structure itself.
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(Query(L"\\", length));
    ASSERT_NE(fixed, nullptr);
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    const std::vector<WORD> expected = VersionNumbers(ShippedValue("DisplayVersion"));
    // Each 32-bit field holds two parts, high word first: dwFileVersionMS 0x00010002 and
    // dwFileVersionLS 0x00030000 give {1, 2, 3, 0}, which equals VersionNumbers("1.2.3").
    const std::vector<WORD> file = {HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                                    HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS)};
    const std::vector<WORD> product = {
        HIWORD(fixed->dwProductVersionMS), LOWORD(fixed->dwProductVersionMS),
        HIWORD(fixed->dwProductVersionLS), LOWORD(fixed->dwProductVersionLS)};
    EXPECT_EQ(file, expected);
    EXPECT_EQ(product, expected);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
    // Only the flags that the mask declares valid count, and any of them set fails the test.
    EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u) << "a debug or pre-release flag";
}

TEST_F(VersionResourceTest, TextsAreChinesePrcInUnicode) {
    UINT length = 0;
    const auto* translation =
        static_cast<const WORD*>(Query(L"\\VarFileInfo\\Translation", length));
    ASSERT_NE(translation, nullptr);
    // Exactly one language and code page pair, two WORDs, must be listed.
    ASSERT_EQ(length, 2 * sizeof(WORD));
    EXPECT_EQ(translation[0], 0x0804);
    EXPECT_EQ(translation[1], 1200);

    const std::wstring displayName = ShippedValue("DisplayName");
    const std::wstring publisher = ShippedValue("Publisher");
    const std::wstring version = ShippedValue("DisplayVersion");
    ASSERT_FALSE(displayName.empty() || publisher.empty() || version.empty())
        << "the shipped info.ini did not read back";
    const struct {
        const wchar_t* name;
        std::wstring expected;
    } texts[] = {
        {L"ProductName", displayName},
        {L"FileDescription", displayName + L" 安装程序"},
        {L"CompanyName", publisher},
        {L"LegalCopyright", L"版权所有 (C) " + publisher},
        {L"FileVersion", version},
        {L"ProductVersion", version},
        {L"OriginalFilename", L"Setup.exe"},
        {L"InternalName", L"Setup"},
    };
    // The name is streamed with each failure to tell which string differs.
    for (const auto& text : texts) EXPECT_EQ(Text(text.name), text.expected) << text.name;
}

#pragma pack(push, 2)
// Mirrors one entry of an RT_GROUP_ICON directory; the 2-byte packing makes it 14 bytes with
// nothing after id, which the size check in FirstGroupIconHoldsFourSizes relies on.
struct GroupIconEntry {
    BYTE width;  // 0 for 256
    BYTE height;
    BYTE colourCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytesInResource;
    WORD id;
};
// The 6-byte directory header; type 1 marks icons, and count entries follow it directly.
struct GroupIconHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
#pragma pack(pop)

// EnumResourceNamesW callback that stores each name as an integer, so integer ids such as 1
// compare directly; returning TRUE keeps the enumeration going.
BOOL CALLBACK CollectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names) {
    reinterpret_cast<std::vector<ULONG_PTR>*>(names)->push_back(reinterpret_cast<ULONG_PTR>(name));
    return TRUE;
}

class InstallerIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Loaded as a data file and image resource, so the stub's resources can be read without
        // running its code.
        module_ = LoadLibraryExW(kStubPath, nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module_, nullptr);
    }
    void TearDown() override {
        if (module_ != nullptr) FreeLibrary(module_);
    }

    std::vector<BYTE> Resource(LPCWSTR type, LPCWSTR name) {
        const HRSRC found = FindResourceW(module_, name, type);
        if (found == nullptr) return {};
        // The bytes are copied out, so the vector stays valid after FreeLibrary; a missing
        // resource gives an empty vector.
        const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module_, found)));
        return bytes ? std::vector<BYTE>(bytes, bytes + SizeofResource(module_, found))
                     : std::vector<BYTE>();
    }

    HMODULE module_ = nullptr;
};

TEST_F(InstallerIconTest, FirstGroupIconHoldsFourSizes) {
    // Explorer shows the first group icon in resource order.
    std::vector<ULONG_PTR> groups;
    EnumResourceNamesW(module_, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, CollectName,
                       reinterpret_cast<LONG_PTR>(&groups));
    ASSERT_FALSE(groups.empty()) << "no group icon";
    // The first name enumerated must be the integer id 1, the group read below.
    ASSERT_EQ(groups.front(), 1u);

    const std::vector<BYTE> group = Resource(MAKEINTRESOURCEW(14), MAKEINTRESOURCEW(1));
    ASSERT_GE(group.size(), sizeof(GroupIconHeader));
    const auto* header = reinterpret_cast<const GroupIconHeader*>(group.data());
    ASSERT_EQ(header->type, 1);
    // With 14-byte entries four icons make 6 + 4 × 14 = 62 bytes; any extra or missing byte fails.
    ASSERT_EQ(group.size(), sizeof(GroupIconHeader) + header->count * sizeof(GroupIconEntry));
    const auto* entries = reinterpret_cast<const GroupIconEntry*>(header + 1);

    std::set<int> sizes;
    for (WORD i = 0; i < header->count; ++i) {
        const GroupIconEntry& entry = entries[i];
        // A width byte of 0 stands for 256, so 0 maps to 256 while 16, 32 and 48 stay as they are.
        const int size = entry.width == 0 ? 256 : entry.width;
        SCOPED_TRACE(size);
        sizes.insert(size);
        EXPECT_EQ(entry.width, entry.height);
        EXPECT_EQ(entry.bitCount, 32) << "without an alpha channel the corners would be square";
        std::vector<BYTE> image = Resource(MAKEINTRESOURCEW(3), MAKEINTRESOURCEW(entry.id));
        // The RT_ICON resource must be exactly as long as its directory entry says.
        ASSERT_EQ(image.size(), entry.bytesInResource);
        // The picture decodes to an icon of its size.
        const HICON icon = CreateIconFromResourceEx(image.data(), static_cast<DWORD>(image.size()),
                                                    TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR);
        ASSERT_NE(icon, nullptr);
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP colour = {};
        // GetIconInfo creates copies of both bitmaps, which are deleted here together with the
        // icon once the width has been read.
        GetObjectW(info.hbmColor, sizeof colour, &colour);
        EXPECT_EQ(colour.bmWidth, size);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
        // Windows picks this picture when it asks for this size.
        EXPECT_EQ(LookupIconIdFromDirectoryEx(const_cast<BYTE*>(group.data()), TRUE, size, size,
                                              LR_DEFAULTCOLOR),
                  entry.id);
    }
    // A duplicate size collapses in the set, so this compares which sizes exist, not how many
    // entries there are.
    EXPECT_EQ(sizes, (std::set<int>{16, 32, 48, 256}));
}

}  // namespace
