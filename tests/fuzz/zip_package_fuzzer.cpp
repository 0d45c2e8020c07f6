// The input is a skin package; the entries the pages read are inflated from it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "uifw/zip_package.h"

namespace {

// Layouts as the framework names them and pictures as the layouts do: a few
// bytes, a few kilobytes and one that inflates in several steps. The other
// pictures take the same path and would only slow every run down.
const char* const kSkinEntries[] = {
    "UIFont.xml",
    "UI_HomePage.xml",
    "UI_CustomInstall.xml",
    "UI_Installing.xml",
    "UI_InstallSuccess.xml",
    "image\\progress_bg.bmp",
    "image\\mini.bmp",
    "image\\close.bmp",
    "image\\input.bmp",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    uifw::CZipPackage package;
    if (!package.Attach(data, size)) return 0;
    std::vector<unsigned char> contents;
    for (const char* name : kSkinEntries) package.ReadEntry(name, contents);
    return 0;
}
