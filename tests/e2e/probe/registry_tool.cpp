/*
 * Reads, deletes and writes values under HKEY_LOCAL_MACHINE in the 32- or 64-bit registry view
 * chosen by a number. PrintRegistryValues enumerates a key and prints one line per value through
 * DescribeValue. DeleteRegistryKey removes a whole tree, and SetRegistryText creates the key path
 * as needed and stores one REG_SZ value.
 */
#include "tests/e2e/probe/registry_tool.h"

#include <windows.h>

#include <vector>

#include "platform/unique_reg_key.h"
#include "tests/e2e/probe/text_output.h"

namespace {

// Only 64 picks the 64-bit view; any other number, 0 included, picks the 32-bit one.
REGSAM ViewFlag(int view) { return view == 64 ? KEY_WOW64_64KEY : KEY_WOW64_32KEY; }

// "name<TAB>type<TAB>data": texts as they are, numbers in decimal.
std::wstring DescribeValue(const wchar_t* name, DWORD type, const std::vector<BYTE>& data,
                           DWORD size) {
    std::wstring line = std::wstring(name) + L"\t";
    // A REG_DWORD of any size but 4 bytes falls through to the last line, as "type4<TAB>8 bytes".
    if (type == REG_DWORD && size == sizeof(DWORD)) {
        DWORD number = 0;
        CopyMemory(&number, data.data(), sizeof number);
        return line + L"REG_DWORD\t" + std::to_wstring(number);
    }
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
        // size is in bytes, so dividing by sizeof(wchar_t) drops an odd trailing byte; stored
        // terminators are trimmed next.
        std::wstring text(reinterpret_cast<const wchar_t*>(data.data()), size / sizeof(wchar_t));
        while (!text.empty() && text.back() == L'\0') text.pop_back();
        return line + (type == REG_SZ ? L"REG_SZ\t" : L"REG_EXPAND_SZ\t") + text;
    }
    if (type == REG_MULTI_SZ) {
        // The strings joined by "|", which no path holds.
        std::wstring text(reinterpret_cast<const wchar_t*>(data.data()), size / sizeof(wchar_t));
        while (!text.empty() && text.back() == L'\0') text.pop_back();
        // For example "a\0b\0\0" trims to "a\0b" and prints as "a|b".
        for (wchar_t& c : text) {
            if (c == L'\0') c = L'|';
        }
        return line + L"REG_MULTI_SZ\t" + text;
    }
    return line + L"type" + std::to_wstring(type) + L"\t" + std::to_wstring(size) + L" bytes";
}

}  // namespace

bool PrintRegistryValues(int view, const std::wstring& keyPath) {
    UniqueRegKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ | ViewFlag(view),
                      key.Receive()) != ERROR_SUCCESS) {
        return false;
    }
    // Each pass starts with a 4096-byte buffer; ERROR_NO_MORE_ITEMS ends the loop with true, and
    // any other failure ends it with false.
    for (DWORD index = 0;; ++index) {
        wchar_t name[256] = {};
        DWORD nameLength = 256;
        DWORD type = 0;
        std::vector<BYTE> data(4096);
        DWORD size = static_cast<DWORD>(data.size());
        LONG status =
            RegEnumValueW(key.Get(), index, name, &nameLength, nullptr, &type, data.data(), &size);
        if (status == ERROR_MORE_DATA) {
            // Long lists, such as the files to remove at restart.
            data.resize(size);
            // On ERROR_MORE_DATA, size holds the bytes needed and nameLength was overwritten by
            // the first call, so both are set up again before the retry.
            nameLength = 256;
            status = RegEnumValueW(key.Get(), index, name, &nameLength, nullptr, &type, data.data(),
                                   &size);
        }
        if (status == ERROR_NO_MORE_ITEMS) return true;
        if (status != ERROR_SUCCESS) return false;
        PrintLine(DescribeValue(name, type, data, size));
    }
}

bool DeleteRegistryKey(int view, const std::wstring& keyPath) {
    {
        UniqueRegKey key;
        LONG status = RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0,
                                    KEY_ALL_ACCESS | ViewFlag(view), key.Receive());
        // A key that is already gone counts as deleted.
        if (status == ERROR_FILE_NOT_FOUND) return true;
        // RegDeleteTreeW with no subkey name empties the key of its subkeys and values but leaves
        // the key itself.
        if (status != ERROR_SUCCESS || RegDeleteTreeW(key.Get(), nullptr) != ERROR_SUCCESS) {
            return false;
        }
    }
    // The handle closed at the end of the block above, and the now empty key is deleted in the
    // same view.
    return RegDeleteKeyExW(HKEY_LOCAL_MACHINE, keyPath.c_str(), ViewFlag(view), 0) == ERROR_SUCCESS;
}

bool SetRegistryText(int view, const std::wstring& keyPath, const std::wstring& name,
                     const std::wstring& text) {
    UniqueRegKey key;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_WRITE | ViewFlag(view), nullptr, key.Receive(),
                        nullptr) != ERROR_SUCCESS) {
        return false;
    }
    // The byte count includes the terminating null: "abc" is (3 + 1) * 2 = 8 bytes.
    return RegSetValueExW(key.Get(), name.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}
