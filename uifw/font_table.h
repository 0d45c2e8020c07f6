#pragma once

#include "uifw/dpi_scale.h"
#include "uifw/gdi_handles.h"

#include <map>
#include <string>

namespace uifw {

struct FontStyle {
    std::wstring face;
    int size = 12;  // character height in 96-DPI pixels
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// A window's fonts by id, created on first use at the window's DPI. A face
// that is not installed is replaced by an installed font that has Chinese
// characters.
class CFontTable {
public:
    CFontTable();
    CFontTable(const CFontTable&) = delete;
    CFontTable& operator=(const CFontTable&) = delete;

    // A later font with the same id replaces the earlier one.
    void Add(int id, const FontStyle& style);
    // Fonts are made again at the new DPI: handles given out before go.
    void SetDpi(int dpi);
    // The font with the id; the default font for -1 or an unknown id.
    HFONT Get(int id);
    const FontStyle* Find(int id) const;

private:
    struct Entry {
        FontStyle style;
        UniqueGdiObject<HFONT> font;
    };

    HFONT Realise(Entry& entry);
    // The installed face that stands for the wanted one.
    std::wstring InstalledFace(const std::wstring& wanted);

    std::map<int, Entry> fonts_;
    Entry default_;
    DpiScale scale_;
    std::map<std::wstring, std::wstring> installedFaces_;
};

}  // namespace uifw
