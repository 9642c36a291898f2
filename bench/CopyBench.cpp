// Times the launcher's copy path, CopyFileChecked, against a bare CopyFileA of the
// same file onto the same existing destination, as when a workstation file is replaced.
//   BenchCopy DIR RUNS WARMUP [MEBIBYTES [bare|checked]]
// prints "copy bare|checked I MS"; the two are interleaved and take turns going first.
// Naming one of them times only that one, for a profiler watching the process.
//   BenchCopy DIR RUNS WARMUP MEBIBYTES steps
// times, run by run, the steps a checked copy is made of when it copies under a new
// name and renames the copy over the destination, beside a bare copy over it:
// prints "step NAME I MS".
#include "Global.h"
#include "SysUtils.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "BenchCopy: %s (error %lu)\n", what.c_str(), static_cast<unsigned long>(GetLastError()));
    std::exit(2);
}

int64_t SizeOf(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
    return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Incompressible contents, so no layer below can make the copy cheaper than it is.
void MakeSource(const std::string& path, int64_t size)
{
    if (SizeOf(path) == size) return;
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) Fail("cannot create " + path);
    std::vector<uint64_t> block(1 << 17);
    uint64_t x = 0x9E3779B97F4A7C15ull;
    for (int64_t written = 0; written < size;) {
        for (uint64_t& v : block) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            v = x;
        }
        DWORD chunk = static_cast<DWORD>(std::min<int64_t>(size - written, block.size() * sizeof(uint64_t)));
        DWORD done = 0;
        if (!WriteFile(f, block.data(), chunk, &done, nullptr) || done != chunk) Fail("cannot write " + path);
        written += done;
    }
    CloseHandle(f);
}

double Now()
{
    LARGE_INTEGER freq, t;
    QueryPerformanceFrequency(&freq);
    QueryPerformanceCounter(&t);
    return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(freq.QuadPart);
}

double Bare(const std::string& src, const std::string& dst)
{
    double t0 = Now();
    BOOL ok = CopyFileA(src.c_str(), dst.c_str(), FALSE);
    double ms = Now() - t0;
    if (!ok) Fail("CopyFileA failed");
    return ms;
}

double Checked(const std::string& src, const std::string& dst)
{
    double t0 = Now();
    bool ok = CopyFileChecked(src, dst, true);
    double ms = Now() - t0;
    if (!ok) Fail("CopyFileChecked failed");
    return ms;
}

void Step(const char* name, int run, double ms)
{
    if (run >= 1) std::printf("step %s %d %.3f\n", name, run, ms);
}

void Steps(const std::string& dir, const std::string& src, const std::string& dst, int runs, int warmup, int64_t size)
{
    const std::string fresh = dir + "\\fresh.tmp";
    for (int i = -warmup + 1; i <= runs; ++i) {
        double t0 = Now();
        bool ok = FileExists(src) && FileSizeOf(src) >= 0;
        DiskFreeKB(dst);  // only its cost matters here
        ok = ok && FileExists(dst) && SetReadOnly(dst, false);
        Step("checks-before", i, Now() - t0);
        t0 = Now();
        ok = ok && CopyFileA(src.c_str(), fresh.c_str(), TRUE);
        Step("copy-to-new-name", i, Now() - t0);
        t0 = Now();
        ok = ok && FileExists(fresh) && FileSizeOf(fresh) == static_cast<int32_t>(size);
        Step("checks-after", i, Now() - t0);
        t0 = Now();
        ok = ok && MoveFileExA(fresh.c_str(), dst.c_str(), MOVEFILE_REPLACE_EXISTING);
        Step("rename-over-destination", i, Now() - t0);
        if (!ok) Fail("a step of the checked copy failed");
        Step("bare-copy-over-destination", i, Bare(src, dst));
        Step("CopyFileChecked", i, Checked(src, dst));
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: BenchCopy DIR RUNS WARMUP [MEBIBYTES]\n");
        return 2;
    }
    std::string dir = argv[1];
    int runs = std::atoi(argv[2]), warmup = std::atoi(argv[3]);
    int64_t size = (argc > 4 ? std::atoll(argv[4]) : 100) * 1024 * 1024;
    const std::string only = argc > 5 ? argv[5] : "";
    if (!only.empty() && only != "bare" && only != "checked" && only != "steps") {
        std::fprintf(stderr, "BenchCopy: the last argument is bare, checked or steps\n");
        return 2;
    }
    CreateDirectoryA((dir + "\\SHARED").c_str(), nullptr);
    const std::string src = dir + "\\SHARED\\big.dat", dst = dir + "\\big.dat";
    MakeSource(src, size);
    // The destination exists before every timed copy, as the local copy does.
    Bare(src, dst);
    if (only == "steps") {
        Steps(dir, src, dst, runs, warmup, size);
        return 0;
    }
    for (int i = -warmup + 1; i <= runs; ++i) {
        if (!only.empty()) {
            double ms = only == "bare" ? Bare(src, dst) : Checked(src, dst);
            if (SizeOf(dst) != size) Fail("destination has the wrong size");
            if (i >= 1) std::printf("copy %s %d %.3f\n", only.c_str(), i, ms);
            continue;
        }
        bool bareFirst = i % 2 == 0;
        double first = bareFirst ? Bare(src, dst) : Checked(src, dst);
        if (SizeOf(dst) != size) Fail("destination has the wrong size");
        double second = bareFirst ? Checked(src, dst) : Bare(src, dst);
        if (SizeOf(dst) != size) Fail("destination has the wrong size");
        if (i < 1) continue;
        std::printf("copy bare %d %.3f\n", i, bareFirst ? first : second);
        std::printf("copy checked %d %.3f\n", i, bareFirst ? second : first);
        std::fflush(stdout);
    }
    return 0;
}
