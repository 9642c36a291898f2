// Starts programs as whole processes and measures them from inside Windows, so
// that Wine's own loader start-up is not counted and every program is started the same way.
//   BenchRunner time RUNS WARMUP {NAME WAITFILE EXE}...
//     interleaves the programs round by round; prints "run NAME I MS EXITCODE".
//   BenchRunner memory RUNS {NAME WAITFILE EXE}...
//     prints "mem NAME I PEAK_WORKING_SET PEAK_PAGEFILE EXITCODE SAMPLES" (bytes).
// WAITFILE is what the started target writes; each run waits for it (untimed), so
// a run counts only when the target really started, and no target overlaps the next run.
// WAITFILE "post" stands for a notifier's run: the runner keeps a hidden host main
// window (class TFMnu, titled Talveron) and a run counts only when exactly one event
// message reached it; WAITFILE "-" waits for nothing. EXE|ARG gives the program one argument.
#include <windows.h>

#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const UINT WM_ZDARZENIE = WM_USER + 10;
const char* const PostedMark = "post";

struct Program {
    std::string name, waitFile, exe, arg;
    bool Posts() const { return waitFile == PostedMark; }
    bool Awaits() const { return waitFile != "-"; }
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

HWND HostWindow = nullptr;

// Takes every event message off the queue, giving back its atom reference; their number.
int TakeEvents()
{
    int events = 0;
    MSG msg;
    while (PeekMessageA(&msg, HostWindow, 0, 0, PM_REMOVE)) {
        if (msg.message != WM_ZDARZENIE) continue;
        ++events;
        if (msg.wParam) GlobalDeleteAtom(static_cast<ATOM>(msg.wParam));
    }
    return events;
}

void MakeHostWindow()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TFMnu";
    if (!RegisterClassA(&wc)) Fail("cannot register the host window's class");
    HostWindow = CreateWindowExA(0, "TFMnu", "Talveron", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                 wc.hInstance, nullptr);
    if (!HostWindow) Fail("cannot create the host window");
}

void ClearWaitFile(const Program& p)
{
    if (!p.Awaits()) return;
    if (p.Posts()) {
        TakeEvents();
        return;
    }
    DeleteFileA(p.waitFile.c_str());
    if (Exists(p.waitFile)) Fail("cannot remove " + p.waitFile);
}

void AwaitTarget(const Program& p)
{
    if (!p.Awaits()) return;
    // A posted message is queued before the post returns, so it is there once the process has ended.
    if (p.Posts()) {
        const int events = TakeEvents();
        if (events != 1) Fail(p.name + ": " + std::to_string(events) + " event messages reached the host window, not 1");
        return;
    }
    for (int i = 0; i < 2000 && !Exists(p.waitFile); ++i) Sleep(5);
    if (!Exists(p.waitFile)) Fail(p.name + ": the target did not start (" + p.waitFile + " missing)");
    // The target ends right after it writes its record; let it go before the next run.
    Sleep(100);
}

PROCESS_INFORMATION Start(const Program& p)
{
    std::string cmd = "\"" + p.exe + "\"";
    if (!p.arg.empty()) cmd += " \"" + p.arg + "\"";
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
    bool posts = false;
    for (int i = first; i < argc; i += 3) {
        const std::string exe = argv[i + 2];
        const size_t bar = exe.find('|');
        list.push_back({argv[i], argv[i + 1], exe.substr(0, bar), bar == std::string::npos ? "" : exe.substr(bar + 1)});
        posts = posts || list.back().Posts();
    }
    if (posts) MakeHostWindow();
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
    std::fprintf(stderr, "usage: BenchRunner time RUNS WARMUP {NAME WAITFILE|post EXE[|ARG]}...\n"
                         "       BenchRunner memory RUNS {NAME WAITFILE|post EXE[|ARG]}...\n");
    return 2;
}
