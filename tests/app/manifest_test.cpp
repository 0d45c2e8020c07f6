// The application manifest as it is built into setup-stub.exe, or into the
// program QX_SETUP_STUB names (the uninstaller): read back as text, and as
// Windows itself reads it into an activation context.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// RT_MANIFEST, for the wide resource functions.
const LPCWSTR kManifestType = MAKEINTRESOURCEW(24);

// Namespace URIs that NamespaceOf results are compared with: asm.v1 for the root, asm.v3 for
// requestedExecutionLevel and windowsSettings, compatibility.v1 for supportedOS, and the two
// WindowsSettings schemas for dpiAware and dpiAwareness.
const char kAsmV1[] = "urn:schemas-microsoft-com:asm.v1";
const char kAsmV3[] = "urn:schemas-microsoft-com:asm.v3";
const char kCompatibility[] = "urn:schemas-microsoft-com:compatibility.v1";
const char kSettings2005[] = "http://schemas.microsoft.com/SMI/2005/WindowsSettings";
const char kSettings2016[] = "http://schemas.microsoft.com/SMI/2016/WindowsSettings";

// The built stub, with the backslashes the loader wants.
std::wstring StubPath() {
    // Assigned to a std::wstring, so QX_SETUP_STUB must be a wide string; for example
    // C:/b/setup-stub.exe becomes C:\b\setup-stub.exe.
    std::wstring path = QX_SETUP_STUB;
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

// Vista, 7, 8, 8.1, 10 and 11.
const std::set<std::string> kSupportedOs = {
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"};

// EnumResourceNamesW callback storing each name as an integer, so integer ids compare directly;
// TRUE continues the enumeration.
BOOL CALLBACK CollectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names) {
    reinterpret_cast<std::vector<ULONG_PTR>*>(names)->push_back(reinterpret_cast<ULONG_PTR>(name));
    return TRUE;
}

// Collects each language under which manifest id 1 exists; TRUE continues the enumeration.
BOOL CALLBACK CollectLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR languages) {
    reinterpret_cast<std::vector<WORD>*>(languages)->push_back(language);
    return TRUE;
}

// The stub loaded as data: its resources, nothing of it run.
class StubResources {
public:
    // A failed load leaves module_ null, which ManifestTextTest::SetUp asserts while GetLastError
    // still tells why.
    StubResources()
        : module_(LoadLibraryExW(StubPath().c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
    ~StubResources() {
        if (module_ != nullptr) FreeLibrary(module_);
    }
    // Copying is deleted so that FreeLibrary runs only once for the module.
    StubResources(const StubResources&) = delete;
    StubResources& operator=(const StubResources&) = delete;

    HMODULE Module() const { return module_; }

    // Every manifest id; ids are small integers.
    std::vector<ULONG_PTR> ManifestIds() const {
        std::vector<ULONG_PTR> names;
        // Only RT_MANIFEST names are listed; IsTheOnlyManifestOfTheStub expects exactly {1}.
        EnumResourceNamesW(module_, kManifestType, CollectName, reinterpret_cast<LONG_PTR>(&names));
        return names;
    }

    std::vector<WORD> ManifestLanguages() const {
        std::vector<WORD> languages;
        // Counts languages of id 1 only; the test wants exactly one, so ManifestText, which names
        // no language, has a single resource to find.
        EnumResourceLanguagesW(module_, kManifestType, MAKEINTRESOURCEW(1), CollectLanguage,
                               reinterpret_cast<LONG_PTR>(&languages));
        return languages;
    }

    std::string ManifestText() const {
        const HRSRC found = FindResourceW(module_, MAKEINTRESOURCEW(1), kManifestType);
        // Each step is guarded, so a missing or unloadable manifest yields an empty string; the
        // text is taken at the resource's exact size because it need not end in a null byte.
        const HGLOBAL loaded = found != nullptr ? LoadResource(module_, found) : nullptr;
        const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
        if (data == nullptr) return std::string();
        return std::string(static_cast<const char*>(data), SizeofResource(module_, found));
    }

private:
    HMODULE module_;
};

// The element's namespace: its own xmlns, else its nearest ancestor's.
std::string NamespaceOf(const tinyxml2::XMLElement* element) {
    // Climbs from the element towards the document; the first xmlns attribute found wins, and
    // reaching the document node, which is no element, ends with an empty string; prefixed
    // namespace declarations are not looked at.
    for (const tinyxml2::XMLNode* at = element; at != nullptr; at = at->Parent()) {
        const tinyxml2::XMLElement* e = at->ToElement();
        if (e == nullptr) break;
        if (const char* xmlns = e->Attribute("xmlns")) return xmlns;
    }
    return std::string();
}

// The child elements named `name` along the path, each in its namespace.
std::vector<const tinyxml2::XMLElement*> Elements(const tinyxml2::XMLElement* from,
                                                  const std::vector<const char*>& path) {
    // Works level by level: each name expands every element of the current level into all its
    // children of that name, so several dependency elements are all searched; once a level is
    // empty it stays empty, and names match exactly, prefix included.
    std::vector<const tinyxml2::XMLElement*> level = {from};
    for (const char* name : path) {
        std::vector<const tinyxml2::XMLElement*> next;
        for (const tinyxml2::XMLElement* element : level) {
            for (const tinyxml2::XMLElement* child = element->FirstChildElement(name);
                 child != nullptr; child = child->NextSiblingElement(name)) {
                next.push_back(child);
            }
        }
        level = next;
    }
    return level;
}

// Depth-first search through all descendants, not only direct children, by exact name.
bool HasElement(const tinyxml2::XMLElement* from, const char* name) {
    for (const tinyxml2::XMLElement* child = from->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        if (std::strcmp(child->Name(), name) == 0 || HasElement(child, name)) return true;
    }
    return false;
}

std::string Attribute(const tinyxml2::XMLElement* element, const char* name) {
    const char* value = element->Attribute(name);
    // A missing attribute reads as an empty string, which the empty() checks below treat as
    // absent.
    return value != nullptr ? value : "";
}

// Each char goes through unsigned char before std::tolower, since a negative value is undefined
// for it; this lets supportedOS ids written in upper case still match kSupportedOs.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

class ManifestTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(stub.Module(), nullptr) << "cannot load " << GetLastError();
        text = stub.ManifestText();
        ASSERT_FALSE(text.empty());
        // Parse gets the length, so it reads exactly the resource's bytes.
        ASSERT_EQ(document.Parse(text.c_str(), text.size()), tinyxml2::XML_SUCCESS)
            << document.ErrorStr();
        root = document.RootElement();
        ASSERT_NE(root, nullptr);
    }

    StubResources stub;
    std::string text;
    tinyxml2::XMLDocument document;
    // Points into document, so it is valid only as long as the fixture's document.
    const tinyxml2::XMLElement* root = nullptr;
};

TEST_F(ManifestTextTest, IsTheOnlyManifestOfTheStub) {
    EXPECT_EQ(stub.ManifestIds(), std::vector<ULONG_PTR>({1}));
    EXPECT_EQ(stub.ManifestLanguages().size(), 1u);
}

TEST_F(ManifestTextTest, NamesAnX86AssemblyThatNeedsCommonControlsSix) {
    EXPECT_STREQ(root->Name(), "assembly");
    // The root's own xmlns must be asm.v1, not one inherited.
    EXPECT_EQ(NamespaceOf(root), kAsmV1);
    EXPECT_EQ(Attribute(root, "manifestVersion"), "1.0");
    const auto identity = Elements(root, {"assemblyIdentity"});
    ASSERT_EQ(identity.size(), 1u);
    EXPECT_EQ(Attribute(identity[0], "processorArchitecture"), "x86");
    EXPECT_EQ(Attribute(identity[0], "type"), "win32");
    EXPECT_FALSE(Attribute(identity[0], "name").empty());
    EXPECT_FALSE(Attribute(identity[0], "version").empty());

    const auto dependencies =
        Elements(root, {"dependency", "dependentAssembly", "assemblyIdentity"});
    // A single assemblyIdentity is expected across all dependency elements.
    ASSERT_EQ(dependencies.size(), 1u);
    const tinyxml2::XMLElement* controls = dependencies[0];
    EXPECT_EQ(Attribute(controls, "name"), "Microsoft.Windows.Common-Controls");
    EXPECT_EQ(Attribute(controls, "version"), "6.0.0.0");
    // Together the name, version, public key token and type name the side-by-side Common Controls
    // version 6 assembly.
    EXPECT_EQ(Attribute(controls, "publicKeyToken"), "6595b64144ccf1df");
    EXPECT_EQ(Attribute(controls, "type"), "win32");
}

TEST_F(ManifestTextTest, RequiresAdministrator) {
    const auto levels = Elements(
        root, {"trustInfo", "security", "requestedPrivileges", "requestedExecutionLevel"});
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(NamespaceOf(levels[0]), kAsmV3);
    EXPECT_EQ(Attribute(levels[0], "level"), "requireAdministrator");
    EXPECT_EQ(Attribute(levels[0], "uiAccess"), "false");
}

TEST_F(ManifestTextTest, SupportsVistaToEleven) {
    const auto systems = Elements(root, {"compatibility", "application", "supportedOS"});
    std::set<std::string> ids;
    for (const tinyxml2::XMLElement* system : systems) {
        EXPECT_EQ(NamespaceOf(system), kCompatibility);
        // Lower-cased so that an id written in upper case still matches.
        ids.insert(Lower(Attribute(system, "Id")));
    }
    EXPECT_EQ(ids, kSupportedOs);
    // The set comparison alone would pass with a repeated id; the count rules that out.
    EXPECT_EQ(systems.size(), kSupportedOs.size());
}

TEST_F(ManifestTextTest, IsPerMonitorDpiAwareAndKeepsTheSystemCodePage) {
    const auto settings = Elements(root, {"application", "windowsSettings"});
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(NamespaceOf(settings[0]), kAsmV3);
    // Only the first element of each name is examined.
    const tinyxml2::XMLElement* aware = settings[0]->FirstChildElement("dpiAware");
    const tinyxml2::XMLElement* awareness = settings[0]->FirstChildElement("dpiAwareness");
    ASSERT_NE(aware, nullptr);
    ASSERT_NE(awareness, nullptr);
    EXPECT_EQ(NamespaceOf(aware), kSettings2005);
    EXPECT_STREQ(aware->GetText(), "true/pm");
    EXPECT_EQ(NamespaceOf(awareness), kSettings2016);
    EXPECT_STREQ(awareness->GetText(), "PerMonitorV2, PerMonitor");
    // The texts are code page 936 as the system has it; a UTF-8 code page
    // would garble them.
    EXPECT_FALSE(HasElement(root, "activeCodePage"));
}

// What Windows makes of it: the stub's manifest as an activation context.
class ActivationContext {
public:
    // Windows builds the context from resource id 1 of the stub file; on failure CreateActCtxW
    // returns INVALID_HANDLE_VALUE, the value context_ keeps and the test asserts.
    ActivationContext() {
        const std::wstring stub = StubPath();
        ACTCTXW request = {};
        request.cbSize = sizeof request;
        request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        request.lpSource = stub.c_str();
        request.lpResourceName = MAKEINTRESOURCEW(1);
        context_ = CreateActCtxW(&request);
    }
    ~ActivationContext() {
        // Only a context that was created is released.
        if (context_ != INVALID_HANDLE_VALUE) ReleaseActCtx(context_);
    }
    ActivationContext(const ActivationContext&) = delete;
    ActivationContext& operator=(const ActivationContext&) = delete;

    HANDLE Get() const { return context_; }

    // The narrow namespace is widened char by char, exact for ASCII text like these URIs; a value
    // longer than 127 characters or a failed query returns "(none)", which then shows in the
    // mismatch.
    std::wstring Setting(const char* ns, const wchar_t* name) const {
        wchar_t value[128] = {};
        SIZE_T written = 0;
        const std::wstring wideNs(ns, ns + std::strlen(ns));
        if (!QueryActCtxSettingsW(0, context_, wideNs.c_str(), name, value, 128, &written))
            return L"(none)";
        return value;
    }

private:
    HANDLE context_ = INVALID_HANDLE_VALUE;
};

TEST(ManifestContextTest, WindowsReadsTheLevelAndTheDpiSettings) {
    ActivationContext context;
    ASSERT_NE(context.Get(), INVALID_HANDLE_VALUE) << "error " << GetLastError();

    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level = {};
    // The run level comes from Windows' own parse of requestedExecutionLevel, independently of the
    // tinyxml2 reading above.
    ASSERT_TRUE(QueryActCtxW(0, context.Get(), nullptr, RunlevelInformationInActivationContext,
                             &level, sizeof level, nullptr));
    EXPECT_EQ(level.RunLevel, ACTCTX_RUN_LEVEL_REQUIRE_ADMIN);
    EXPECT_FALSE(level.UiAccess);

    // These values match the text tests, so a setting placed under the wrong namespace reads back
    // as "(none)" here even when the text looks right.
    EXPECT_EQ(context.Setting(kSettings2005, L"dpiAware"), L"true/pm");
    EXPECT_EQ(context.Setting(kSettings2016, L"dpiAwareness"), L"PerMonitorV2, PerMonitor");
}

}  // namespace
