#include "FileVer.h"

#include "SysUtils.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

std::string FourNumbers(DWORD ms, DWORD ls)
{
    char text[32];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", static_cast<unsigned>(HIWORD(ms)),
                  static_cast<unsigned>(LOWORD(ms)), static_cast<unsigned>(HIWORD(ls)),
                  static_cast<unsigned>(LOWORD(ls)));
    return text;
}

std::string FixedPartValue(const void* block, bool product)
{
    void* data = nullptr;
    UINT len = 0;
    if (!VerQueryValueA(block, "\\", &data, &len) || len == 0 || !data) return std::string();
    VS_FIXEDFILEINFO info;
    std::memcpy(&info, data, sizeof info);
    return product ? FourNumbers(info.dwProductVersionMS, info.dwProductVersionLS)
                   : FourNumbers(info.dwFileVersionMS, info.dwFileVersionLS);
}

// Only a block with exactly one translation is read under it.
std::string LanguageAndCodePage(const void* block)
{
    void* data = nullptr;
    UINT len = 0;
    if (!VerQueryValueA(block, "\\VarFileInfo\\Translation", &data, &len) || len != 4 || !data)
        return "040904E4";
    WORD pair[2];
    std::memcpy(pair, data, sizeof pair);
    char text[16];
    std::snprintf(text, sizeof text, "%04X%04X", static_cast<unsigned>(pair[0]), static_cast<unsigned>(pair[1]));
    return text;
}

std::string StringTableValue(const void* block, const std::string& key)
{
    std::string path = "\\StringFileInfo\\" + LanguageAndCodePage(block) + "\\" + key;
    void* data = nullptr;
    UINT len = 0;
    if (!VerQueryValueA(block, path.c_str(), &data, &len) || !data || len < 1 || len > 1024) return std::string();
    // The value ends at its first zero, but never beyond the length the query gave.
    const char* text = static_cast<const char*>(data);
    return std::string(text, static_cast<size_t>(std::find(text, text + len, '\0') - text));
}

}  // namespace

std::string ReadVersionValue(const void* block, const std::string& key)
{
    try {
        if (key == "FileVersion") return FixedPartValue(block, false);
        if (key == "ProductVersion") return FixedPartValue(block, true);
        return StringTableValue(block, key);
    } catch (...) {
        return std::string();
    }
}

std::string GetVersionValue(const std::string& fileName, const std::string& key)
{
    if (!FileExists(fileName)) return std::string();
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(fileName.c_str(), &handle);
    if (size == 0) return std::string();
    std::vector<char> block(size, '\0');
    if (!GetFileVersionInfoA(fileName.c_str(), 0, size, block.data())) return std::string();
    return ReadVersionValue(block.data(), key);
}
