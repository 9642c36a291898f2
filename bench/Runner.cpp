// Starts programs as whole processes and measures them from inside Windows, so
// that Wine's own loader start-up is not counted and every program is started the same way.
//   BenchRunner time RUNS WARMUP {NAME WAITFILE EXE}...
//     interleaves the programs round by round; prints "run NAME I MS EXITCODE".
//   BenchRunner memory RUNS {NAME WAITFILE EXE}...
//     prints "mem NAME I PEAK_WORKING_SET PEAK_PAGEFILE EXITCODE SAMPLES" (bytes).
// WAITFILE is what the started target writes; each run waits for it (untimed), so
// a run counts only when the target really started, and no target overlaps the next run.
#include <windows.h>

#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Program {
    std::string name, waitFile, exe;
};

class Handle {
public:
    explicit Handle(HANDLE h) : FHandle(h) {}
    ~Handle()
    {
        if (FHandle) CloseHandle(FHandle);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE Get() const { return FHandle; }

private:
    HANDLE FHandle;
};

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "BenchRunner: %s (error %lu)\n", what.c_str(), static_cast<unsigned long>(GetLastError()));
    std::exit(2);
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void ClearWaitFile(const Program& p)
{
    DeleteFileA(p.waitFile.c_str());
    if (Exists(p.waitFile)) Fail("cannot remove " + p.waitFile);
}

void AwaitTarget(const Program& p)
{
    for (int i = 0; i < 2000 && !Exists(p.waitFile); ++i) Sleep(5);
    if (!Exists(p.waitFile)) Fail(p.name + ": the target did not start (" + p.waitFile + " missing)");
    // The target ends right after it writes its record; let it go before the next run.
    Sleep(100);
}

PROCESS_INFORMATION Start(const Program& p)
{
    std::string cmd = "\"" + p.exe + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(p.exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        Fail("cannot start " + p.exe);
    CloseHandle(pi.hThread);
    return pi;
}

DWORD ExitCode(HANDLE process)
{
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    return code;
}

double TimeOne(const Program& p, DWORD& exitCode)
{
    ClearWaitFile(p);
    LARGE_INTEGER freq, t0, t1;
    QueryPerformanceFrequency(&freq);
    QueryPerformanceCounter(&t0);
    Handle process(Start(p).hProcess);
    WaitForSingleObject(process.Get(), INFINITE);
    QueryPerformanceCounter(&t1);
    exitCode = ExitCode(process.Get());
    AwaitTarget(p);
    return 1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) / static_cast<double>(freq.QuadPart);
}

// Peaks only grow while a process lives; Wine answers for a running process only,
// so the counters are sampled until it ends (and once more, as Windows also answers then).
void MemoryOne(const Program& p, int index)
{
    ClearWaitFile(p);
    Handle process(Start(p).hProcess);
    SIZE_T peakWs = 0, peakPf = 0;
    int samples = 0;
    for (bool ended = false; !ended;) {
        ended = WaitForSingleObject(process.Get(), 1) == WAIT_OBJECT_0;
        PROCESS_MEMORY_COUNTERS pmc = {};
        pmc.cb = sizeof pmc;
        if (GetProcessMemoryInfo(process.Get(), &pmc, sizeof pmc)) {
            if (pmc.PeakWorkingSetSize > peakWs) peakWs = pmc.PeakWorkingSetSize;
            if (pmc.PeakPagefileUsage > peakPf) peakPf = pmc.PeakPagefileUsage;
            ++samples;
        }
    }
    DWORD code = ExitCode(process.Get());
    AwaitTarget(p);
    if (samples == 0) Fail(p.name + ": no memory counters could be read");
    std::printf("mem %s %d %llu %llu %lu %d\n", p.name.c_str(), index, static_cast<unsigned long long>(peakWs),
                static_cast<unsigned long long>(peakPf), static_cast<unsigned long>(code), samples);
    std::fflush(stdout);
}

std::vector<Program> Programs(int argc, char** argv, int first)
{
    if ((argc - first) % 3 != 0 || argc == first) Fail("programs come as NAME WAITFILE EXE");
    std::vector<Program> list;
    for (int i = first; i < argc; i += 3) list.push_back({argv[i], argv[i + 1], argv[i + 2]});
    return list;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "time" && argc > 4) {
        int runs = std::atoi(argv[2]), warmup = std::atoi(argv[3]);
        std::vector<Program> list = Programs(argc, argv, 4);
        DWORD code = 0;
        for (int w = 0; w < warmup; ++w)
            for (const Program& p : list) TimeOne(p, code);
        for (int i = 1; i <= runs; ++i)
            for (const Program& p : list) {
                double ms = TimeOne(p, code);
                std::printf("run %s %d %.3f %lu\n", p.name.c_str(), i, ms, static_cast<unsigned long>(code));
                std::fflush(stdout);
            }
        return 0;
    }
    if (mode == "memory" && argc > 3) {
        int runs = std::atoi(argv[2]);
        std::vector<Program> list = Programs(argc, argv, 3);
        for (int i = 1; i <= runs; ++i)
            for (const Program& p : list) MemoryOne(p, i);
        return 0;
    }
    std::fprintf(stderr, "usage: BenchRunner time RUNS WARMUP {NAME WAITFILE EXE}...\n"
                         "       BenchRunner memory RUNS {NAME WAITFILE EXE}...\n");
    return 2;
}
