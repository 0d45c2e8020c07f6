#include "uifw/font_table.h"

#include <cwchar>

namespace uifw {

namespace {

const wchar_t kDefaultFace[] = L"Microsoft YaHei";
constexpr int kDefaultSize = 12;

// Tried in turn when a face is missing: the same family under its Chinese
// name, then common Chinese faces of Windows and of Linux font packages.
const wchar_t* const kChineseFaces[] = {
    L"\x5FAE\x8F6F\x96C5\x9ED1",  // 微软雅黑
    L"WenQuanYi Micro Hei", L"SimSun", L"NSimSun", L"SimHei", L"Noto Sans CJK SC",
    L"Droid Sans Fallback",
};

int CALLBACK NoteFound(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found) {
    auto* face = reinterpret_cast<std::wstring*>(found);
    *face = font->lfFaceName;
    return 0;  // the first one is enough
}

// An installed face by that name (any character set) or, with an empty name,
// the first face that has the Chinese character set; empty when none.
std::wstring FindInstalledFace(HDC dc, const wchar_t* name, BYTE charset) {
    LOGFONTW query = {};
    query.lfCharSet = charset;
    wcsncpy(query.lfFaceName, name, LF_FACESIZE - 1);
    std::wstring found;
    EnumFontFamiliesExW(dc, &query, NoteFound, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

std::wstring ResolveFace(const std::wstring& wanted) {
    HDC screen = GetDC(nullptr);
    std::wstring face = FindInstalledFace(screen, wanted.c_str(), DEFAULT_CHARSET);
    for (const wchar_t* candidate : kChineseFaces) {
        if (!face.empty()) break;
        face = FindInstalledFace(screen, candidate, DEFAULT_CHARSET);
    }
    if (face.empty()) face = FindInstalledFace(screen, L"", GB2312_CHARSET);
    ReleaseDC(nullptr, screen);
    return face.empty() ? wanted : face;
}

}  // namespace

CFontTable::CFontTable() {
    default_.style.face = kDefaultFace;
    default_.style.size = kDefaultSize;
}

void CFontTable::Add(int id, const FontStyle& style) {
    Entry& entry = fonts_[id];
    entry.style = style;
    entry.font.Reset();
}

void CFontTable::SetDpi(int dpi) {
    const DpiScale scale(dpi);
    if (scale.Dpi() == scale_.Dpi()) return;
    scale_ = scale;
    for (auto& font : fonts_) font.second.font.Reset();
    default_.font.Reset();
}

HFONT CFontTable::Get(int id) {
    const auto found = fonts_.find(id);
    return Realise(found != fonts_.end() ? found->second : default_);
}

const FontStyle* CFontTable::Find(int id) const {
    const auto found = fonts_.find(id);
    return found != fonts_.end() ? &found->second.style : nullptr;
}

std::wstring CFontTable::InstalledFace(const std::wstring& wanted) {
    const auto known = installedFaces_.find(wanted);
    if (known != installedFaces_.end()) return known->second;
    const std::wstring face = ResolveFace(wanted);
    installedFaces_[wanted] = face;
    return face;
}

HFONT CFontTable::Realise(Entry& entry) {
    if (entry.font) return entry.font.Get();
    LOGFONTW font = {};
    font.lfHeight = -scale_.Scale(entry.style.size);
    font.lfWeight = entry.style.bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = entry.style.italic ? TRUE : FALSE;
    font.lfUnderline = entry.style.underline ? TRUE : FALSE;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = ANTIALIASED_QUALITY;
    const std::wstring face = InstalledFace(entry.style.face);
    wcsncpy(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    entry.font.Reset(CreateFontIndirectW(&font));
    return entry.font.Get();
}

}  // namespace uifw
