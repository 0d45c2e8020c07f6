/*
 * Loads the fixture copy of the archive library directly and checks it against what 7z archives
 * need. Every method and filter archive must extract through the singleton extractor, and the
 * library must report exactly one format and create only the 7z handler. SetUp resolves
 * CreateObject once per test, and Creates asks it for an archive object by class id.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "extract/archive_extractor.h"
#include "extract/archive_password.h"
#include "extract/library.h"
#include "extract/sevenzip_abi.h"
#include "platform/ansi_text.h"
#include "tests/extract/extract_test_support.h"
#include "tests/support/test_support.h"

// The archive library that the installer carries (make_fixtures.sh copies
// it), checked for what 7z archives need and for nothing more.
namespace {

using GetNumberOfFormatsFunction = HRESULT(WINAPI*)(UINT32* count);

// 7-Zip's format handlers have the class ids
// {23170F69-40C1-278A-1000-000110FF0000}, FF the format's number.
GUID FormatClassId(unsigned char format) {
    // Overwrites the FF byte of the class id; for example, format 0x07 gives
    // {23170F69-40C1-278A-1000-000110070000}.
    GUID id = kClsid7zFormat;
    id.Data4[5] = format;
    return id;
}
constexpr unsigned char k7zFormat = 0x07;

class ArchiveLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        extractor.SetLibraryPath(FixturePath("library/7zTmp.dll"));
        // GetLibraryPath gives the widened form of the fixture path, which Load takes.
        ASSERT_TRUE(library.Load(extractor.GetLibraryPath()));
        createObject = FunctionFromProc<CreateObjectFunction>(library.Export(kCreateObjectExport));
        ASSERT_NE(createObject, nullptr);
    }

    // Whether the library makes an archive object of this format.
    bool Creates(unsigned char format) {
        const GUID classId = FormatClassId(format);
        IUnknown* archive = nullptr;
        // Any result other than S_OK counts as refused. An object that was made holds a reference,
        // which is released at once.
        if (createObject(&classId, &kIidInArchive, reinterpret_cast<void**>(&archive)) != S_OK) {
            return false;
        }
        archive->Release();
        return true;
    }

    ArchiveExtractor& extractor = ArchiveExtractor::Instance();
    CLibrary library;
    CreateObjectFunction createObject = nullptr;
};

TEST_F(ArchiveLibrary, DecodesEveryMethodAndFilterOfEncrypted7zArchives) {
    const std::string content = ReadFileBytes(FixturePath("methods/content.bin"));
    ASSERT_FALSE(content.empty());
    const char* const methods[] = {
        "lzma", "lzma2", "ppmd",  "bzip2", "deflate", "deflate64", "copy",
        "bcj",  "bcj2",  "arm",   "armt",  "arm64",   "ppc",       "sparc",
        "ia64", "riscv", "delta", "swap2", "swap4",
    };
    // Progress is off because this fixture registers no callback of its own on the shared
    // extractor.
    extractor.SetProgressEnabled(false);
    for (const char* method : methods) {
        SCOPED_TRACE(method);
        TempFolder output;
        int result = 1;
        const std::string console = ConsoleOutputOf([&] {
            const std::string archive = FixturePath(std::string("methods/") + method + ".7z");
            result = extractor.Extract(WidenAnsi(archive), output.Path(), 0, kArchivePassword);
        });
        EXPECT_EQ(result, EXTRACT_OK) << console;
        // Every archive holds the same content.bin, so each method must yield identical bytes.
        EXPECT_TRUE(ReadFileBytes(output.File("content.bin")) == content);
    }
}

TEST_F(ArchiveLibrary, HandlesThe7zFormatOnly) {
    const auto getNumberOfFormats =
        FunctionFromProc<GetNumberOfFormatsFunction>(library.Export("GetNumberOfFormats"));
    ASSERT_NE(getNumberOfFormats, nullptr);
    UINT32 formats = 0;
    EXPECT_EQ(getNumberOfFormats(&formats), S_OK);
    EXPECT_EQ(formats, 1u);

    EXPECT_TRUE(Creates(k7zFormat));
    // Every other format number is refused, zip's (1) among them.
    for (unsigned format = 0x01; format <= 0xFF; ++format) {
        if (format == k7zFormat) continue;
        EXPECT_FALSE(Creates(static_cast<unsigned char>(format))) << "format " << format;
    }
}

}  // namespace
