#include "Global.h"

#include "Handles.h"
#include "SysUtils.h"
#include "komunikaty.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>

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
    std::string text = SysErrorMessage(static_cast<uint32_t>(code));
    if (!text.empty()) return text;
    const DWORD err = GetLastError();
    return "Error in GetErrorString(" + IntToStr(code) + ") : " + IntToStr(static_cast<int32_t>(err));
}

std::string LastErrorText()
{
    DWORD code = GetLastError();
    return SysErrorText(static_cast<int32_t>(code));
}

namespace {

int32_t Capped(int64_t value) { return value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value); }

// Free space under the root (none: the current drive) in bytes, or in kilobytes
// counted from whole groups of 1024 clusters; -1 when the call fails.
int64_t FreeSpace(const char* root, bool kilobytes)
{
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
    if (!GetDiskFreeSpaceA(root, &sectorsPerCluster, &bytesPerSector, &freeClusters, &totalClusters)) return -1;
    int64_t clusters = kilobytes ? freeClusters / 1024 : freeClusters;
    return static_cast<int64_t>(sectorsPerCluster) * bytesPerSector * clusters;
}

// Drive 1 is A:; -1 when its size cannot be read.
int64_t DiskSize(int drive)
{
    char root[] = "?:\\";
    root[0] = static_cast<char>('A' + drive - 1);
    ULARGE_INTEGER total;
    if (!GetDiskFreeSpaceExA(root, nullptr, &total, nullptr)) return -1;
    return static_cast<int64_t>(total.QuadPart);
}

// A copy of the source under a fresh name in the destination's folder, removed
// unless it was put in place: a failed copy never touches the destination.
class TempCopy {
public:
    TempCopy() = default;
    ~TempCopy()
    {
        if (FPath.empty()) return;
        SetFileAttributesA(FPath.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(FPath.c_str());
    }
    TempCopy(const TempCopy&) = delete;
    TempCopy& operator=(const TempCopy&) = delete;

    // CopyFileA carries the last-write time and attributes over, as the date
    // comparison of the update needs.
    bool Make(const std::string& source, const std::string& dest)
    {
        std::string folder = dest.substr(0, dest.find_last_of("\\/:") + 1);
        for (DWORD attempt = 0; attempt < 1000; ++attempt) {
            char name[32];
            std::snprintf(name, sizeof name, "~%08lX%03lX.tmp", static_cast<unsigned long>(GetCurrentProcessId()),
                          static_cast<unsigned long>(attempt));
            std::string path = folder + name;
            if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) continue;
            if (CopyFileA(source.c_str(), path.c_str(), TRUE)) {
                FPath = path;
                return true;
            }
            FError = GetLastError();
            if (FError == ERROR_FILE_EXISTS || FError == ERROR_ALREADY_EXISTS) continue;
            // Whatever a failed copy left under the new name goes too.
            FPath = path;
            return false;
        }
        return false;
    }

    bool PutInPlace(const std::string& dest)
    {
        if (!MoveFileExA(FPath.c_str(), dest.c_str(), MOVEFILE_REPLACE_EXISTING)) {
            FError = GetLastError();
            return false;
        }
        FPath.clear();
        return true;
    }

    const std::string& Path() const { return FPath; }
    DWORD Error() const { return FError; }

private:
    std::string FPath;
    DWORD FError = ERROR_FILE_EXISTS;  // what remains when every fresh name is taken
};

// The checks in their order; the first that fails sets the reason and ends them.
bool CopyAndVerify(const std::string& source, const std::string& dest, bool checkReadOnly, std::string& reason)
{
    if (IsFloppyPath(source) && !DriveReady(source[0])) {
        reason = "Brak dyskietki źródłowej w stacji.";
        return false;
    }
    if (!FileExists(source)) {
        reason = "Brak pliku źródłowego.";
        return false;
    }
    int32_t size = FileSizeOf(source);
    if (IsFloppyPath(dest)) {
        if (!DriveReady(dest[0])) {
            reason = "Brak dyskietki w stacji.";
            return false;
        }
        if (DiskFreeBytes(dest[0]) < static_cast<int64_t>(size) + 100) {
            reason = "Brak miejsca na dyskietce.";
            return false;
        }
    } else {
        int32_t freeKB = DiskFreeKB(dest);
        if (freeKB > 0 && freeKB < size / 1024) {
            reason = "Brak miejsca na dysku docelowym.";
            return false;
        }
    }
    if (checkReadOnly && FileExists(dest) && !SetReadOnly(dest, false)) {
        reason = "Plik posiada atrybut 'tylko do odczytu' i nie można go usunąć.";
        return false;
    }
    TempCopy copy;
    if (!copy.Make(source, dest)) {
        reason = SysErrorText(static_cast<int32_t>(copy.Error()));
        return false;
    }
    if (!FileExists(copy.Path())) {
        reason = "Nie odnaleziono pliku po skopiowaniu.";
        return false;
    }
    if (FileSizeOf(copy.Path()) != size) {
        reason = "Rozmiar po skopiowaniu pliku jest różny od rozmiaru pliku źródłowego.";
        return false;
    }
    // Failing to replace the destination is a failure of the copy itself.
    if (!copy.PutInPlace(dest)) {
        reason = SysErrorText(static_cast<int32_t>(copy.Error()));
        return false;
    }
    return true;
}

void ShowCopyError(const std::string& source, const std::string& reason)
{
    PokazBlad("Błąd kopiowania pliku: " + ExtractFileName(source) + "\r\r" + reason);
}

}  // namespace

bool CopyFileChecked(const std::string& source, const std::string& dest, bool checkReadOnly)
{
    std::string reason = "Nieznany błąd.";
    // Every way out but a verified copy shows the reason, an exception's too.
    ScopeExit report([&] { ShowCopyError(source, reason); });
    if (!CopyAndVerify(source, dest, checkReadOnly, reason)) return false;
    report.Dismiss();
    return true;
}

int32_t FileSizeOf(const std::string& path)
{
    OwnedHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return -1;
    return static_cast<int32_t>(GetFileSize(file.Get(), nullptr));
}

bool DriveReady(char letter)
{
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') throw EConvertError("Błędny identyfikator napędu.");
    // No "insert a disk" dialog for an empty drive.
    ScopeExit restoreMode([old = SetErrorMode(SEM_FAILCRITICALERRORS)] { SetErrorMode(old); });
    return DiskSize(letter - 'A' + 1) != -1;
}

int32_t DiskFreeKB(const std::string& path)
{
    if (path.empty()) return -1;
    std::string root;
    if (path[0] == '/') root = "//" + NthField(path, 3, '/') + "/" + NthField(path, 4, '/') + "/";
    else if (path[0] == '\\') root = "\\\\" + NthField(path, 3, '\\') + "\\" + NthField(path, 4, '\\') + "\\";
    else if (path[0] != '@') root = path.substr(0, 1) + ":\\";
    return Capped(FreeSpace(root.empty() ? nullptr : root.c_str(), true));
}

int32_t DiskFreeBytes(char letter)
{
    std::string root = letter == '@' ? std::string() : std::string(1, letter) + ":\\";
    return Capped(FreeSpace(root.empty() ? nullptr : root.c_str(), false));
}

bool IsFloppyPath(const std::string& path)
{
    // Only the drive prefix names a drive: "apps\x" and "backup\x" are relative paths.
    char c = NthChar(path, 1);
    return (c == 'a' || c == 'A' || c == 'b' || c == 'B') && NthChar(path, 2) == ':';
}

bool SetReadOnly(const std::string& path, bool on)
{
    if (!FileExists(path)) return false;
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if (((attributes & FILE_ATTRIBUTE_READONLY) != 0) == on) return true;
    attributes = on ? (attributes | FILE_ATTRIBUTE_READONLY) : (attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    return SetFileAttributesA(path.c_str(), attributes) != 0;
}

TInterfaceProperties::TInterfaceProperties()
    : Color1(RGBColor(170, 213, 170)), Color2(clBtnFace), Color3(clWhite), Color4(clWhite), Font1(std::make_unique<TFont>()),
      Font2(std::make_unique<TFont>()), Flag1(true), Flag2(false)
{
    Font1->SetName("MS Sans Serif");
    Font1->SetSize(8);
    Font1->SetColor(clNavy);
    Font2->SetName("MS Sans Serif");
    Font2->SetSize(10);
    Font2->SetColor(clBlack);
}

TInterfaceProperties* InterfaceProperties = nullptr;

namespace {
// The unit's start and end.
struct GlobalUnit {
    std::unique_ptr<TInterfaceProperties> properties = std::make_unique<TInterfaceProperties>();
    GlobalUnit() { InterfaceProperties = properties.get(); }
    ~GlobalUnit() { InterfaceProperties = nullptr; }
} globalUnit;
}  // namespace
