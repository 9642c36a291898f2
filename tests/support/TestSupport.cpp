#include "TestSupport.h"

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "ChildProcess.h"

namespace ts {

TempDir::TempDir()
{
    static std::atomic<int> counter{0};
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    FPath = std::string(base) + "stx_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(counter++) + "_" +
            std::to_string(GetTickCount());
    MakeDirs(FPath);
}

TempDir::~TempDir() { RemoveTree(FPath); }

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void RemoveTree(const std::string& path)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((path + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::string n = fd.cFileName;
            if (n == "." || n == "..") continue;
            std::string p = path + "\\" + n;
            SetFileAttributesA(p.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(p);
            else DeleteFileA(p.c_str());
        } while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    RemoveDirectoryA(path.c_str());
}

void MakeDirs(const std::string& path)
{
    for (size_t i = 3; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '\\') CreateDirectoryA(path.substr(0, i).c_str(), nullptr);
}

void SetFileTimeLocal(const std::string& path, int y, int mo, int d, int h, int mi, int s)
{
    SYSTEMTIME st = {};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(mo);
    st.wDay = static_cast<WORD>(d);
    st.wHour = static_cast<WORD>(h);
    st.wMinute = static_cast<WORD>(mi);
    st.wSecond = static_cast<WORD>(s);
    FILETIME local, utc;
    SystemTimeToFileTime(&st, &local);
    LocalFileTimeToFileTime(&local, &utc);
    HANDLE f = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    SetFileTime(f, nullptr, nullptr, &utc);
    CloseHandle(f);
}

std::string ExeDir()
{
    char buf[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, buf, MAX_PATH);
    std::string p(buf, n);
    return p.substr(0, p.find_last_of('\\'));
}

std::string WindowText(HWND h)
{
    DWORD_PTR len = 0;
    if (!SendMessageTimeoutA(h, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &len)) return std::string();
    std::string s(len + 1, '\0');
    DWORD_PTR got = 0;
    SendMessageTimeoutA(h, WM_GETTEXT, len + 1, reinterpret_cast<LPARAM>(&s[0]), SMTO_ABORTIFHUNG, 5000, &got);
    s.resize(got);
    return s;
}

std::string Text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

DRAWITEMSTRUCT DrawRequest(UINT type, HWND item, HDC dc, const RECT& r, int itemID, UINT itemState)
{
    DRAWITEMSTRUCT d{};
    d.CtlType = type;
    d.itemID = static_cast<UINT>(itemID);
    d.itemAction = ODA_DRAWENTIRE;
    d.itemState = itemState;
    d.hwndItem = item;
    d.hDC = dc;
    d.rcItem = r;
    return d;
}

std::string ClassOf(HWND h)
{
    char buf[256];
    int n = GetClassNameA(h, buf, sizeof buf);
    return std::string(buf, n > 0 ? n : 0);
}

static BOOL CALLBACK FindShownTooltip(HWND h, LPARAM lp)
{
    if (_stricmp(ClassOf(h).c_str(), TOOLTIPS_CLASSA) != 0 || !IsWindowVisible(h)) return TRUE;
    *reinterpret_cast<HWND*>(lp) = h;
    return FALSE;
}

HWND ShownTooltip()
{
    HWND shown = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindShownTooltip, reinterpret_cast<LPARAM>(&shown));
    return shown;
}

std::string TooltipText(HWND tooltip)
{
    char text[512] = "";
    TTTOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    if (!SendMessageA(tooltip, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&tool))) return std::string();
    tool.lpszText = text;
    SendMessageA(tooltip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
    return text;
}

static BOOL CALLBACK CollectChild(HWND h, LPARAM lp)
{
    reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
    return TRUE;
}

std::vector<HWND> ChildWindows(HWND parent)
{
    std::vector<HWND> all;
    EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&all));
    return all;
}

static std::string WithoutAmpersands(std::string s)
{
    s.erase(std::remove(s.begin(), s.end(), '&'), s.end());
    return s;
}

HWND FindChildByText(HWND parent, const std::string& text)
{
    std::string want = WithoutAmpersands(text);
    for (HWND h : ChildWindows(parent))
        if (WithoutAmpersands(WindowText(h)) == want) return h;
    return nullptr;
}

HWND FindChildByClass(HWND parent, const std::string& cls)
{
    for (HWND h : ChildWindows(parent))
        if (_stricmp(ClassOf(h).c_str(), cls.c_str()) == 0) return h;
    return nullptr;
}

namespace {
struct Search {
    DWORD pid;
    std::string prefix;
    HWND found;
};

BOOL CALLBACK FindTop(HWND h, LPARAM lp)
{
    auto* s = reinterpret_cast<Search*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid != s->pid || !IsWindowVisible(h)) return TRUE;
    char buf[512];
    int n = GetWindowTextA(h, buf, sizeof buf);
    if (std::string(buf, n > 0 ? n : 0).compare(0, s->prefix.size(), s->prefix) == 0) {
        s->found = h;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

HWND WaitForWindow(DWORD pid, const std::string& captionPrefix, int timeoutMs)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    do {
        Search s{pid, captionPrefix, nullptr};
        EnumWindows(FindTop, reinterpret_cast<LPARAM>(&s));
        if (s.found) return s.found;
        Sleep(20);
    } while (std::chrono::steady_clock::now() < until);
    return nullptr;
}

void Click(HWND button) { PostMessageA(button, BM_CLICK, 0, 0); }

WindowAnswerer::WindowAnswerer(DWORD pid, std::string captionPrefix, std::function<void(HWND)> action, int timeoutMs)
    : FPid(pid), FPrefix(std::move(captionPrefix)), FAction(std::move(action)), FTimeout(timeoutMs)
{
    FThread = CreateThread(nullptr, 0, Run, this, 0, nullptr);
}

DWORD WINAPI WindowAnswerer::Run(LPVOID self)
{
    auto* a = static_cast<WindowAnswerer*>(self);
    HWND w = WaitForWindow(a->FPid, a->FPrefix, a->FTimeout);
    a->FFound = w != nullptr;
    if (w) a->FAction(w);
    return 0;
}

WindowAnswerer::~WindowAnswerer() { Join(); }

void WindowAnswerer::Join()
{
    if (!FThread) return;
    WaitForSingleObject(FThread, INFINITE);
    CloseHandle(FThread);
    FThread = nullptr;
}

std::function<void(HWND)> PressButton(const std::string& buttonText)
{
    return [buttonText](HWND w) {
        HWND b = nullptr;
        for (int i = 0; i < 250 && !b; ++i) {
            b = FindChildByText(w, buttonText);
            if (!b) Sleep(20);
        }
        if (b) Click(b);
    };
}

ProcessResult RunProcess(const std::string& commandLine, const std::string& workDir,
                         const std::function<void(DWORD)>& whileRunning, int timeoutMs)
{
    ProcessResult r;
    ChildProcess child;
    if (!child.Start(commandLine, workDir)) return r;
    if (whileRunning) whileRunning(child.Id());
    r.timedOut = !child.Wait(timeoutMs);
    r.exitCode = child.ExitCode();
    return r;
}

Watchdog::Watchdog(std::string step, int timeoutMs)
    : FStep(std::move(step)), FTimeout(timeoutMs), FDone(CreateEventA(nullptr, TRUE, FALSE, nullptr))
{
    FThread = CreateThread(nullptr, 0, Run, this, 0, nullptr);
}

DWORD WINAPI Watchdog::Run(LPVOID self)
{
    auto* w = static_cast<Watchdog*>(self);
    if (WaitForSingleObject(w->FDone, static_cast<DWORD>(w->FTimeout)) == WAIT_OBJECT_0) return 0;
    std::fprintf(stderr, "\nHANG: %s did not return within %d ms; the test program ends here\n", w->FStep.c_str(),
                 w->FTimeout);
    std::fflush(stderr);
    // Not ExitProcess: the hung thread may hold the locks that ending a process cleanly takes.
    TerminateProcess(GetCurrentProcess(), 3);
    return 0;
}

Watchdog::~Watchdog()
{
    SetEvent(FDone);
    WaitForSingleObject(FThread, INFINITE);
    CloseHandle(FThread);
    CloseHandle(FDone);
}

}  // namespace ts
