#include "SysUtils.h"

#include "Handles.h"

#include <windows.h>

#include <cstdlib>
#include <vector>

void Abort() { throw EAbort(); }

bool FileExists(const std::string& path)
{
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& path)
{
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

static size_t LastDelimiter(const std::string& path, const char* set)
{
    return path.find_last_of(set);
}

std::string ExtractFileName(const std::string& path)
{
    size_t p = LastDelimiter(path, "\\:");
    return p == std::string::npos ? path : path.substr(p + 1);
}

std::string ExtractFilePath(const std::string& path)
{
    size_t p = LastDelimiter(path, "\\:");
    return p == std::string::npos ? std::string() : path.substr(0, p + 1);
}

std::string ExtractFileExt(const std::string& path)
{
    size_t p = LastDelimiter(path, ".\\:");
    return (p != std::string::npos && path[p] == '.') ? path.substr(p) : std::string();
}

std::string ChangeFileExt(const std::string& path, const std::string& ext)
{
    size_t p = LastDelimiter(path, ".\\:");
    if (p == std::string::npos || path[p] != '.')
        return path + ext;
    return path.substr(0, p) + ext;
}

static bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string TrimLeft(const std::string& s)
{
    size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) ++i;
    return s.substr(i);
}

std::string TrimRight(const std::string& s)
{
    size_t n = s.size();
    while (n > 0 && IsBlank(s[n - 1])) --n;
    return s.substr(0, n);
}

std::string Trim(const std::string& s) { return TrimRight(TrimLeft(s)); }

std::string UpperCaseAZ(const std::string& s)
{
    std::string r = s;
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

std::string AnsiUpperCase(const std::string& s)
{
    std::string r = s;
    if (!r.empty()) CharUpperBuffA(&r[0], static_cast<DWORD>(r.size()));
    return r;
}

std::string IntToStr(int64_t value) { return std::to_string(value); }

static int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool TryStrToInt(const std::string& s, int32_t& value)
{
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    if (i == s.size()) return false;
    size_t hexStart = std::string::npos;
    if (s[i] == '$' || s[i] == 'x' || s[i] == 'X')
        hexStart = i + 1;
    else if (s[i] == '0' && i + 1 < s.size() && (s[i + 1] == 'x' || s[i + 1] == 'X'))
        hexStart = i + 2;
    if (hexStart != std::string::npos) {
        if (hexStart >= s.size()) return false;
        uint64_t v = 0;
        for (size_t k = hexStart; k < s.size(); ++k) {
            int d = HexDigit(s[k]);
            if (d < 0) return false;
            v = v * 16 + static_cast<uint64_t>(d);
            if (v > 0xFFFFFFFFull) return false;
        }
        value = static_cast<int32_t>(static_cast<uint32_t>(v));
        return true;
    }
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') {
        negative = s[i] == '-';
        ++i;
    }
    if (i == s.size()) return false;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
        if (v > 2147483648LL) return false;
    }
    if (negative) v = -v;
    if (v > INT32_MAX || v < INT32_MIN) return false;
    value = static_cast<int32_t>(v);
    return true;
}

int32_t StrToIntDef(const std::string& s, int32_t def)
{
    int32_t v;
    return TryStrToInt(s, v) ? v : def;
}

// Civil dates and day numbers (days since 1970-01-01), proleptic Gregorian.
static long long DaysFromCivil(long long y, long long m, long long d)
{
    y -= m <= 2;
    long long era = (y >= 0 ? y : y - 399) / 400;
    long long yoe = y - era * 400;
    long long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

static void CivilFromDays(long long z, long long& y, long long& m, long long& d)
{
    z += 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = yoe + era * 400 + (m <= 2);
}

static const long long DayZero = DaysFromCivil(1899, 12, 30);

static TDateTime SystemTimeToDateTime(const SYSTEMTIME& st)
{
    double day = static_cast<double>(DaysFromCivil(st.wYear, st.wMonth, st.wDay) - DayZero);
    double time = (st.wHour * 3600.0 + st.wMinute * 60.0 + st.wSecond + st.wMilliseconds / 1000.0) / 86400.0;
    return day + time;
}

static SYSTEMTIME DateTimeToSystemTime(TDateTime value)
{
    long long whole = static_cast<long long>(value);
    double frac = value - static_cast<double>(whole);
    if (frac < 0) frac = -frac;
    long long y, m, d;
    CivilFromDays(whole + DayZero, y, m, d);
    SYSTEMTIME st = {};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(d);
    st.wDayOfWeek = static_cast<WORD>((((whole + DayZero + 4) % 7) + 7) % 7);
    long long ms = static_cast<long long>(frac * 86400000.0 + 0.5);
    st.wHour = static_cast<WORD>(ms / 3600000);
    st.wMinute = static_cast<WORD>(ms / 60000 % 60);
    st.wSecond = static_cast<WORD>(ms / 1000 % 60);
    st.wMilliseconds = static_cast<WORD>(ms % 1000);
    return st;
}

TDateTime Now()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    return SystemTimeToDateTime(st);
}

int32_t FileAge(const std::string& path)
{
    // One attribute query: far cheaper than a directory search, and no wildcards.
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return -1;
    FILETIME local;
    WORD date, time;
    if (!FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) || !FileTimeToDosDateTime(&local, &date, &time))
        return -1;
    return static_cast<int32_t>((static_cast<uint32_t>(date) << 16) | time);
}

TDateTime FileDateToDateTime(int32_t fileDate)
{
    uint32_t v = static_cast<uint32_t>(fileDate);
    SYSTEMTIME st = {};
    st.wYear = static_cast<WORD>(((v >> 25) & 0x7F) + 1980);
    st.wMonth = static_cast<WORD>((v >> 21) & 0x0F);
    st.wDay = static_cast<WORD>((v >> 16) & 0x1F);
    st.wHour = static_cast<WORD>((v >> 11) & 0x1F);
    st.wMinute = static_cast<WORD>((v >> 5) & 0x3F);
    st.wSecond = static_cast<WORD>((v & 0x1F) * 2);
    return SystemTimeToDateTime(st);
}

std::string DateToStr(TDateTime value)
{
    SYSTEMTIME st = DateTimeToSystemTime(value);
    char buf[128];
    int n = GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, buf, sizeof buf);
    return n > 0 ? std::string(buf) : std::string();
}

std::string DateTimeToStr(TDateTime value)
{
    std::string s = DateToStr(value);
    SYSTEMTIME st = DateTimeToSystemTime(value);
    if (st.wHour || st.wMinute || st.wSecond) {
        char buf[128];
        if (GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &st, nullptr, buf, sizeof buf) > 0)
            s += std::string(" ") + buf;
    }
    return s;
}

std::string SysErrorMessage(uint32_t code)
{
    char* buf = nullptr;
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, code, 0, reinterpret_cast<char*>(&buf), 0, nullptr);
    OwnedLocalMemory owned(buf);
    return n ? std::string(buf, n) : std::string();
}

int ParamCount() { return __argc > 0 ? __argc - 1 : 0; }

std::string ParamStr(int index)
{
    if (index == 0) {
        // A path that fills the buffer may have been cut: grow it and ask again.
        std::vector<char> buf(MAX_PATH + 1);
        for (;;) {
            DWORD n = GetModuleFileNameA(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
            if (n < buf.size() - 1 || buf.size() > 0x10000) return std::string(buf.data(), n);
            buf.resize(buf.size() * 2);
        }
    }
    if (index < 0 || index >= __argc || !__argv) return std::string();
    return __argv[index];
}

void ShowException(const std::exception& e)
{
    const auto* ex = dynamic_cast<const Exception*>(&e);
    std::string text = std::string("Wyjątek ") + (ex ? ex->ClassName() : "std::exception") + ".\r\n\r\n" + e.what();
    std::string title = ChangeFileExt(ExtractFileName(ParamStr(0)), "");
    MessageBoxA(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

int RunProgram(void (*body)())
{
    try {
        body();
        return 0;
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        ShowException(Exception(UnknownExceptionText));
    }
    return 1;
}
