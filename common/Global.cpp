#include "Global.h"

#include "SysUtils.h"

#include <windows.h>

std::string JoinPath(const std::string& dir, const std::string& name)
{
    if (dir.empty()) return name;
    char delimiter = dir[0] == '/' ? '/' : '\\';
    if (dir.back() != delimiter) return dir + delimiter + name;
    return dir + name;
}

int32_t ReplaceAll(const std::string& pattern, const std::string& replacement, std::string& text)
{
    if (pattern == replacement || pattern.empty() || text.find(pattern) == std::string::npos) return 0;
    int32_t count = 0;
    std::string result;
    size_t from = 0, at;
    while ((at = text.find(pattern, from)) != std::string::npos) {
        result.append(text, from, at - from);
        result += replacement;
        from = at + pattern.size();
        ++count;
    }
    result.append(text, from, std::string::npos);
    text = result;
    return count;
}

bool TextEquals(const std::string& a, const std::string& b)
{
    return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()), b.data(),
                          static_cast<int>(b.size())) == CSTR_EQUAL;
}

int32_t PosNoCase(const std::string& sub, const std::string& text)
{
    if (sub.empty()) return 0;
    size_t at = AnsiUpperCase(text).find(AnsiUpperCase(sub));
    return at == std::string::npos ? 0 : static_cast<int32_t>(at + 1);
}

char NthChar(const std::string& text, int32_t index)
{
    // Below 1 there is no character either.
    if (index < 1 || static_cast<size_t>(index) > text.size()) return '\0';
    return text[static_cast<size_t>(index - 1)];
}

std::string NthField(const std::string& text, int32_t n, char delimiter)
{
    if (n == 0) n = 1;
    int32_t passed = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (passed == n - 1) {
            size_t end = text.find(delimiter, i);
            return text.substr(i, end == std::string::npos ? std::string::npos : end - i);
        }
        if (text[i] == delimiter) ++passed;
    }
    return std::string();
}

void ForceDirChecked(const std::string& dir)
{
    if (dir.empty()) return;
    char c = dir[0];
    if (!(c == '/' || c == '\\' || (c >= 'C' && c <= 'Z') || (c >= 'c' && c <= 'z'))) return;
    if (DirectoryExists(dir)) return;
    CreateDirTree(dir);
    if (!DirectoryExists(dir)) throw Exception("Nie można utworzyć katalogu: " + dir);
}

bool CreateDirTree(const std::string& dir)
{
    if (dir.empty()) throw Exception("Błąd tworzenia katalogu.");
    std::string d = dir;
    if (d.back() == '\\') d.pop_back();
    if (d.size() < 3 || DirectoryExists(d) || ParentDirPart(d) == d) return true;
    if (!CreateDirTree(ParentDirPart(d))) return false;
    return CreateDirectoryA(d.c_str(), nullptr) != 0;
}

std::string ParentDirPart(const std::string& path)
{
    const char* set = "\\:";
    if (!path.empty() && path[0] == '/') set = "/";
    else if (!path.empty() && path[0] == '\\') set = "\\";
    size_t at = path.find_last_of(set);
    return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

std::string GetTempDir()
{
    char buf[MAX_PATH];
    DWORD n = GetTempPathA(MAX_PATH, buf);
    if (n == 0 || n > MAX_PATH) {
        std::string fallback = "c:\\TEMP";
        ForceDirChecked(fallback);
        return fallback;
    }
    return std::string(buf, n);
}

std::string GetEnvVar(const std::string& name)
{
    char buf[261];
    DWORD n = GetEnvironmentVariableA(name.c_str(), buf, sizeof buf);
    // A longer value does not fit: the call then gives the size it needs.
    if (n == 0 || n >= sizeof buf) return std::string();
    return std::string(buf, n);
}

std::string SysErrorText(int32_t code)
{
    char* buf = nullptr;
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr,
                             static_cast<DWORD>(code), 0, reinterpret_cast<char*>(&buf), 0, nullptr);
    if (n == 0) {
        DWORD err = GetLastError();
        if (buf) LocalFree(buf);
        return "Error in GetErrorString(" + IntToStr(code) + ") : " + IntToStr(static_cast<int32_t>(err));
    }
    std::string text(buf, n);
    LocalFree(buf);
    return text;
}

std::string LastErrorText()
{
    DWORD code = GetLastError();
    return SysErrorText(static_cast<int32_t>(code));
}
