#include "Global.h"
#include "SysUtils.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

struct CopyOutcome {
    bool result = false;
    bool windowShown = false;
    std::string windowText;  // the texts of all the error window's children
};

// Runs the copy with the error window answered as a user would: read it, press OK.
// A copy expected to succeed waits only briefly for a window that should not come.
CopyOutcome CopyAnswered(const std::string& source, const std::string& dest, bool checkReadOnly,
                         int timeoutMs = 10000)
{
    CopyOutcome out;
    std::string text;
    ts::WindowAnswerer answerer(
        GetCurrentProcessId(), "Błąd",
        [&text](HWND w) {
            for (HWND c : ts::ChildWindows(w)) text += ts::WindowText(c) + "\n";
            ts::PressButton("OK")(w);
        },
        timeoutMs);
    out.result = CopyFileChecked(source, dest, checkReadOnly);
    answerer.Join();
    out.windowShown = answerer.Found();
    out.windowText = text;
    return out;
}

// The window shows the file line first, then the reason; how the lines are broken
// depends on the window, so only the order of the two is checked.
void ExpectErrorWindow(const CopyOutcome& out, const std::string& fileName, const std::vector<std::string>& reasons)
{
    ASSERT_TRUE(out.windowShown);
    std::string header = "Błąd kopiowania pliku: " + fileName;
    size_t at = out.windowText.find(header);
    ASSERT_NE(at, std::string::npos) << out.windowText;
    std::string rest = out.windowText.substr(at + header.size());
    bool found = std::any_of(reasons.begin(), reasons.end(),
                             [&rest](const std::string& r) { return rest.find(TrimRight(r)) != std::string::npos; });
    EXPECT_TRUE(found) << out.windowText;
}

std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
        std::string n = fd.cFileName;
        if (n != "." && n != "..") names.push_back(n);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    std::sort(names.begin(), names.end());
    return names;
}

FILETIME LastWrite(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

bool IsReadOnly(const std::string& path)
{
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY);
}

// A handle the test keeps open while the copy runs.
using Held = std::shared_ptr<void>;
Held Open(const std::string& path, DWORD access, DWORD share)
{
    HANDLE h = CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    EXPECT_NE(h, INVALID_HANDLE_VALUE) << path;
    return Held(h, [](HANDLE x) {
        if (x != INVALID_HANDLE_VALUE) CloseHandle(x);
    });
}

const std::string SourceBytes(3000, 's');
const std::string DestBytes = "the local copy as it was";

// A shared folder with Talveron.exe and a local folder with an older Talveron.exe.
struct Workstation {
    ts::TempDir dir;
    std::string shared = dir / "shared";
    std::string local = dir / "local";
    Workstation()
    {
        ts::MakeDirs(shared);
        ts::MakeDirs(local);
        ts::WriteFileBytes(shared + "\\Talveron.exe", SourceBytes);
        ts::WriteFileBytes(local + "\\Talveron.exe", DestBytes);
    }
    // "{W}" in a case's path stands for the workstation folder.
    std::string Abs(std::string p) const
    {
        ReplaceAll("{W}", dir.Path(), p);
        return p;
    }
};

struct FailureCase {
    const char* what;
    const char* source;
    const char* dest;
    const char* shownName;
    std::function<std::vector<std::string>()> reasons;
    std::function<Held(const Workstation&)> arrange;
};

std::function<std::vector<std::string>()> Reason(const char* r)
{
    return [r] { return std::vector<std::string>{r}; };
}

std::function<std::vector<std::string>()> SystemReason(std::vector<int32_t> codes)
{
    return [codes] {
        std::vector<std::string> texts;
        for (int32_t c : codes) texts.push_back(SysErrorText(c));
        return texts;
    };
}

TEST(CopyFileChecked, EachFailureShowsItsReasonAndLeavesTheDestinationAsItWas)
{
    const FailureCase cases[] = {
        {"missing source", "{W}\\shared\\brak.exe", "{W}\\local\\Talveron.exe", "brak.exe", Reason("Brak pliku źródłowego."), {}},
        {"source is a directory", "{W}\\shared\\katalog.exe", "{W}\\local\\Talveron.exe", "katalog.exe",
         Reason("Brak pliku źródłowego."),
         [](const Workstation& w) {
             ts::MakeDirs(w.shared + "\\katalog.exe");
             return Held();
         }},
        // Only '\' and ':' end a directory in the name shown.
        {"source written with '/'", "/nosuch/dir/Talveron.exe", "{W}\\local\\Talveron.exe", "/nosuch/dir/Talveron.exe",
         Reason("Brak pliku źródłowego."), {}},
        {"source on an empty drive A:", "A:\\Talveron.exe", "{W}\\local\\Talveron.exe", "Talveron.exe",
         Reason("Brak dyskietki źródłowej w stacji."), {}},
        {"destination on an empty drive b:", "{W}\\shared\\Talveron.exe", "b:\\Talveron.exe", "Talveron.exe",
         Reason("Brak dyskietki w stacji."), {}},
        // A relative path beginning with a or b names no drive.
        {"relative source beginning with a", "apps\\Talveron.exe", "{W}\\local\\Talveron.exe", "Talveron.exe",
         Reason("Brak pliku źródłowego."), {}},
        {"relative destination beginning with b", "{W}\\shared\\Talveron.exe", "backup\\x.dll", "Talveron.exe",
         SystemReason({ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND}), {}},
        // Wine reports a missing folder as a missing file, Windows as a missing path.
        {"destination folder missing", "{W}\\shared\\Talveron.exe", "{W}\\nosuch\\Talveron.exe", "Talveron.exe",
         SystemReason({ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND}), {}},
        // Windows fails a replacement of an open file with a sharing violation, Wine with access denied.
        {"destination held open without sharing", "{W}\\shared\\Talveron.exe", "{W}\\local\\Talveron.exe", "Talveron.exe",
         SystemReason({ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION}),
         [](const Workstation& w) { return Open(w.local + "\\Talveron.exe", GENERIC_READ, 0); }},
        {"destination is a directory", "{W}\\shared\\Talveron.exe", "{W}\\local\\Dir.exe", "Talveron.exe",
         SystemReason({ERROR_ACCESS_DENIED}),
         [](const Workstation& w) {
             ts::MakeDirs(w.local + "\\Dir.exe");
             return Held();
         }},
        // A read-only copy under the temporary name must still be cleaned away.
        {"read-only source onto a directory", "{W}\\shared\\Talveron.exe", "{W}\\local\\Dir.exe", "Talveron.exe",
         SystemReason({ERROR_ACCESS_DENIED}),
         [](const Workstation& w) {
             ts::MakeDirs(w.local + "\\Dir.exe");
             SetFileAttributesA((w.shared + "\\Talveron.exe").c_str(), FILE_ATTRIBUTE_READONLY);
             return Held();
         }},
        // Someone writing the source: its size cannot be taken (-1), so under Wine, which
        // copies it all the same, the copy's size differs; Windows refuses the copy itself.
        {"source held open for writing", "{W}\\shared\\Talveron.exe", "{W}\\local\\Talveron.exe", "Talveron.exe",
         [] {
             return std::vector<std::string>{"Rozmiar po skopiowaniu pliku jest różny od rozmiaru pliku źródłowego.",
                                             SysErrorText(ERROR_SHARING_VIOLATION)};
         },
         [](const Workstation& w) {
             return Open(w.shared + "\\Talveron.exe", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Workstation w;
        std::string source = w.Abs(c.source), dest = w.Abs(c.dest);
        Held held = c.arrange ? c.arrange(w) : Held();
        std::vector<std::string> localBefore = Entries(w.local), sharedBefore = Entries(w.shared);
        FILETIME timeBefore = LastWrite(w.local + "\\Talveron.exe");

        CopyOutcome out = CopyAnswered(source, dest, true);
        held.reset();

        EXPECT_FALSE(out.result);
        ExpectErrorWindow(out, c.shownName, c.reasons());
        EXPECT_EQ(ts::ReadFileBytes(w.local + "\\Talveron.exe"), DestBytes);
        FILETIME timeAfter = LastWrite(w.local + "\\Talveron.exe");
        EXPECT_EQ(CompareFileTime(&timeBefore, &timeAfter), 0);
        // No copy under a temporary name is left behind, nor anything else.
        EXPECT_EQ(Entries(w.local), localBefore);
        EXPECT_EQ(Entries(w.shared), sharedBefore);
        EXPECT_EQ(Entries(w.dir.Path()), (std::vector<std::string>{"local", "shared"}));
    }
}

struct SuccessCase {
    const char* what;
    bool sourceReadOnly;
    bool destExists;
    bool destReadOnly;
};

TEST(CopyFileChecked, ReplacesTheDestinationWholeWithTheSourcesTimeAndAttributes)
{
    const SuccessCase cases[] = {
        {"new file", false, false, false},
        {"over an existing file", false, true, false},
        {"over a read-only file, made writable first", false, true, true},
        {"read-only source", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Workstation w;
        std::string source = w.shared + "\\Talveron.exe", dest = w.local + "\\Talveron.exe";
        ts::SetFileTimeLocal(source, 2021, 3, 4, 5, 6, 8);
        if (!c.destExists) DeleteFileA(dest.c_str());
        if (c.destReadOnly) SetFileAttributesA(dest.c_str(), FILE_ATTRIBUTE_READONLY);
        if (c.sourceReadOnly) SetFileAttributesA(source.c_str(), FILE_ATTRIBUTE_READONLY);

        CopyOutcome out = CopyAnswered(source, dest, true, 1500);

        EXPECT_TRUE(out.result);
        EXPECT_FALSE(out.windowShown) << out.windowText;
        EXPECT_EQ(ts::ReadFileBytes(dest), SourceBytes);
        // The update by date compares these times, so the copy must carry them.
        FILETIME s = LastWrite(source), d = LastWrite(dest);
        EXPECT_EQ(CompareFileTime(&s, &d), 0);
        EXPECT_EQ(IsReadOnly(dest), c.sourceReadOnly);
        EXPECT_EQ(Entries(w.local), std::vector<std::string>{"Talveron.exe"});
    }
}

TEST(CopyFileChecked, ReadOnlyAttributeClearedBeforeAFailedCopyStaysCleared)
{
    Workstation w;
    std::string dest = w.local + "\\Talveron.exe";
    SetFileAttributesA(dest.c_str(), FILE_ATTRIBUTE_READONLY);
    Held writer = Open(w.shared + "\\Talveron.exe", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    CopyOutcome out = CopyAnswered(w.shared + "\\Talveron.exe", dest, true);
    EXPECT_FALSE(out.result);
    EXPECT_TRUE(out.windowShown);
    EXPECT_FALSE(IsReadOnly(dest));
    EXPECT_EQ(ts::ReadFileBytes(dest), DestBytes);
}

TEST(FileSizeOf, GivesTheSizeOrMinusOneWhenTheFileCannotBeOpenedForReading)
{
    ts::TempDir dir;
    ts::WriteFileBytes(dir / "a.bin", std::string(1500, 'a'));
    ts::WriteFileBytes(dir / "empty.bin", "");
    ts::WriteFileBytes(dir / "busy.bin", "busy");
    ts::MakeDirs(dir / "sub");
    Held writer = Open(dir / "busy.bin", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    EXPECT_EQ(FileSizeOf(dir / "a.bin"), 1500);
    EXPECT_EQ(FileSizeOf(dir / "empty.bin"), 0);
    EXPECT_EQ(FileSizeOf(dir / "missing.bin"), -1);
    EXPECT_EQ(FileSizeOf(dir / "sub"), -1);
    EXPECT_EQ(FileSizeOf(dir / "busy.bin"), -1);
}

TEST(SetReadOnly, SetsAndClearsOnlyTheReadOnlyBit)
{
    ts::TempDir dir;
    std::string f = dir / "a.txt";
    ts::WriteFileBytes(f, "a");
    SetFileAttributesA(f.c_str(), FILE_ATTRIBUTE_HIDDEN);
    DWORD before = GetFileAttributesA(f.c_str());
    ASSERT_TRUE(before & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(SetReadOnly(f, true));
    EXPECT_EQ(GetFileAttributesA(f.c_str()), before | FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(SetReadOnly(f, true));
    EXPECT_EQ(GetFileAttributesA(f.c_str()), before | FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(SetReadOnly(f, false));
    EXPECT_EQ(GetFileAttributesA(f.c_str()), before);
    EXPECT_TRUE(SetReadOnly(f, false));
    EXPECT_EQ(GetFileAttributesA(f.c_str()), before);
    EXPECT_FALSE(SetReadOnly(dir / "missing.txt", false));
    EXPECT_FALSE(SetReadOnly(dir.Path(), true));
}

TEST(IsFloppyPath, OnlyTheDrivesAAndB)
{
    const std::pair<const char*, bool> cases[] = {
        {"A:\\x.dll", true}, {"a:", true},   {"b:x.dll", true},         {"B:\\", true},
        {"B", false},        {"a", false},   {"backup\\x.dll", false}, {"apps\\x.dll", false},
        {"C:\\a", false},    {"", false},    {"\\\\a\\b", false},     {"xa", false},
        {"ab:\\x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsFloppyPath(c.first), c.second) << c.first;
}

TEST(DriveReady, RejectsNonLettersAndRestoresTheErrorMode)
{
    for (char c : {'1', '@', '\0'}) {
        try {
            DriveReady(c);
            ADD_FAILURE() << "no exception for " << static_cast<int>(c);
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "Błędny identyfikator napędu.");
        }
    }
    UINT before = SetErrorMode(SEM_NOOPENFILEERRORBOX);
    EXPECT_TRUE(DriveReady('c'));
    EXPECT_TRUE(DriveReady('C'));
    // The test prefix has no drive A: or Q:.
    EXPECT_FALSE(DriveReady('a'));
    EXPECT_FALSE(DriveReady('Q'));
    EXPECT_EQ(GetErrorMode(), static_cast<UINT>(SEM_NOOPENFILEERRORBOX));
    SetErrorMode(before);
}

TEST(DiskFree, PositiveOnAReadyVolumeMinusOneWhenItCannotBeAsked)
{
    EXPECT_GT(DiskFreeKB("C:\\"), 0);
    EXPECT_GT(DiskFreeKB("c:\\windows\\system32"), 0);
    EXPECT_GT(DiskFreeKB("@"), 0);
    EXPECT_EQ(DiskFreeKB("\\\\nosuchserver\\share\\dir"), -1);
    EXPECT_EQ(DiskFreeKB("//nosuchserver/share/dir"), -1);
    EXPECT_EQ(DiskFreeKB("Q:\\x"), -1);
    EXPECT_GT(DiskFreeBytes('C'), 0);
    EXPECT_GT(DiskFreeBytes('@'), 0);
    EXPECT_EQ(DiskFreeBytes('Q'), -1);
}

}  // namespace
