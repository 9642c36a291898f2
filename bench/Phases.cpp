// An instrumented launcher: it runs the launcher's own update steps in their order,
// timing each, and the reading of the list alone; then it times, entry by entry of
// the update list, the calls the single-file update makes to compare two copies, the
// platform calls they are made of, and the candidate version reader (Candidates.h),
// checking that its answers agree. It starts nothing. Placed as the launcher (same name, same version
// resource) on a workstation; prints "phase NAME MS", "call NAME COUNT TOTAL_MS"
// and a "mismatch ..." line for every differing answer (exit code 1).
#include "Candidates.h"
#include "FileVer.h"
#include "Global.h"
#include "Startix.h"
#include "Streams.h"
#include "SysUtils.h"
#include "biblStartix.h"

#include <windows.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

double Now()
{
    LARGE_INTEGER freq, t;
    QueryPerformanceFrequency(&freq);
    QueryPerformanceCounter(&t);
    return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(freq.QuadPart);
}

void Phase(const char* name, const std::function<void()>& step)
{
    double t0 = Now();
    step();
    std::printf("phase %s %.3f\n", name, Now() - t0);
    std::fflush(stdout);
}

struct Totals {
    int count = 0;
    double ms = 0;
};
std::map<std::string, Totals> calls;

template <typename F>
auto Call(const std::string& name, F f) -> decltype(f())
{
    double t0 = Now();
    auto result = f();
    Totals& t = calls[name];
    t.ms += Now() - t0;
    ++t.count;
    return result;
}

int mismatches = 0;
void Check(const std::string& what, const std::string& path, const std::string& launcher, const std::string& candidate)
{
    if (launcher == candidate) return;
    ++mismatches;
    std::printf("mismatch %s %s launcher=[%s] candidate=[%s]\n", what.c_str(), path.c_str(), launcher.c_str(),
                candidate.c_str());
}

void CheckVersionKeys(const std::string& path)
{
    for (const char* key : {"ProductVersion", "FileDescription", "fileversion"})
        Check(key, path, GetVersionValue(path, key), VersionValueByReads(path, key));
}

// The platform calls GetVersionValue is made of, and what a plain open and read cost.
void PlatformCalls(const std::string& path)
{
    DWORD handle = 0;
    DWORD size = Call("GetFileVersionInfoSizeA", [&] { return GetFileVersionInfoSizeA(path.c_str(), &handle); });
    std::vector<char> block(size);
    Call("GetFileVersionInfoA", [&] { return GetFileVersionInfoA(path.c_str(), 0, size, block.data()); });
    HANDLE f = Call("CreateFileA (open for reading)", [&] {
        return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    });
    char buf[4096];
    for (DWORD r = 0; r < 2; ++r)
        Call("ReadFile 4 KiB", [&] {
            OVERLAPPED at = {};
            at.Offset = r * sizeof buf;
            DWORD done = 0;
            return ReadFile(f, buf, sizeof buf, &done, &at);
        });
    Call("CloseHandle (file)", [&] { return CloseHandle(f); });
}

// The comparison of one entry, call by call, as the single-file update makes it.
void CompareEntry(const std::string& name, bool byDate)
{
    const std::string shared = JoinPath(KatalogWspoldzielony, name), local = JoinPath(KatalogLokalny, name);
    for (const std::string& path : {shared, local}) {
        Call("FileExists", [&] { return FileExists(path); });
        if (byDate) {
            TDateTime read = 0;
            Call("DataPliku (one attribute read)", [&] { return DataPliku(path, read); });
            continue;
        }
        std::string version = Call("GetVersionValue", [&] { return GetVersionValue(path, "FileVersion"); });
        std::string candidate =
            Call("candidate VersionValueByReads", [&] { return VersionValueByReads(path, "FileVersion"); });
        Check("FileVersion", path, version, candidate);
        CheckVersionKeys(path);
        PlatformCalls(path);
    }
}

}  // namespace

int main()
{
    Phase("UstalKatalogi", [] { UstalKatalogi(); });
    bool handOver = false;
    Phase("AktualizujSiebie", [&] { handOver = AktualizujSiebie(); });
    if (handOver) {
        std::fprintf(stderr, "BenchPhases: the launcher would hand over; place it with the launcher's version\n");
        return 2;
    }
    Phase("AktualizujProgram", [] { AktualizujProgram(); });
    Phase("AktualizujPomoc", [] { AktualizujPomoc(); });
    Phase("AktualizujZListy", [] { AktualizujZListy(); });
    Phase("AktualizujZListy-read-and-split-only", [] {
        const std::string path = JoinPath(KatalogWspoldzielony, ListaAktualizacji);
        if (!FileExists(path)) return;
        TFileStream file(path, fmOpenRead | fmShareDenyWrite);
        TStringList lines;
        lines.SetText(CzytajCaly(path, file.Size(), [&file](char* b, int32_t n) { return file.Read(b, n); }));
        size_t fields = 0;
        for (int i = 0; i < lines.Count(); ++i) fields += Trim(lines[i]).size();
        if (fields == 0) std::printf("empty list\n");
    });

    // One round trip to the server and back, the unit Wine's file calls are made of.
    HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    for (int i = 0; i < 2000; ++i) Call("server round trip (SetEvent)", [&] { return SetEvent(event); });
    CloseHandle(event);

    for (const std::string& self : {ParamStr(0), JoinPath(KatalogLokalny, "Talveron.exe")}) {
        Check("FileVersion", self, GetVersionValue(self, "FileVersion"), VersionValueByReads(self, "FileVersion"));
        CheckVersionKeys(self);
    }
    const std::string list = JoinPath(KatalogWspoldzielony, "_updatefiles.set");
    if (FileExists(list)) {
        TStringList lines;
        lines.LoadFromFile(list);
        for (int i = 0; i < lines.Count(); ++i) {
            std::string line = Trim(lines[i]);
            if (line.empty() || line.compare(0, 2, "//") == 0) continue;
            size_t semi = line.find(';');
            std::string word = semi == std::string::npos ? std::string() : line.substr(semi + 1);
            CompareEntry(line.substr(0, semi), word.compare(0, 4, "date") == 0);
        }
    }
    for (const auto& c : calls) std::printf("call %s %d %.3f\n", c.first.c_str(), c.second.count, c.second.ms);
    return mismatches == 0 ? 0 : 1;
}
