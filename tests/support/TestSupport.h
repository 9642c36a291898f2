#pragma once
// What every test program shares: temporary folders, files, and finding and
// answering windows (of this process or of another one) the way a user would.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace ts {

// A fresh folder under the temporary directory, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return FPath; }
    std::string operator/(const std::string& name) const { return FPath + "\\" + name; }

private:
    std::string FPath;
};

void WriteFileBytes(const std::string& path, const std::string& bytes);
std::string ReadFileBytes(const std::string& path);  // empty when missing
bool Exists(const std::string& path);
void RemoveTree(const std::string& path);
void MakeDirs(const std::string& path);
// Sets a file's last-write time (local time).
void SetFileTimeLocal(const std::string& path, int y, int mo, int d, int h, int mi, int s);
// The folder of the running test program.
std::string ExeDir();

std::string WindowText(HWND h);
std::string ClassOf(HWND h);
std::vector<HWND> ChildWindows(HWND parent);  // every descendant, in Z order per level
// The first descendant whose text, with every '&' dropped, equals text (also with '&' dropped).
HWND FindChildByText(HWND parent, const std::string& text);
HWND FindChildByClass(HWND parent, const std::string& cls);
// A visible top-level window of the process whose caption begins with the prefix;
// 0 when none appears within the time.
HWND WaitForWindow(DWORD pid, const std::string& captionPrefix, int timeoutMs = 10000);
// Presses a button as a click would, from any thread or process.
void Click(HWND button);
// A rectangle as "left,top,right,bottom", to compare and to print.
std::string Text(const RECT& r);
// The tooltip (comctl32's tooltips class) of this thread that is shown now, or none.
HWND ShownTooltip();
// The text of a tooltip's first tool: what a tooltip of one tool shows.
std::string TooltipText(HWND tooltip);
// An owner-draw request for a whole item, as a parent hands it to the control.
DRAWITEMSTRUCT DrawRequest(UINT type, HWND item, HDC dc, const RECT& r, int itemID = 0, UINT itemState = 0);

// Waits on a thread of its own for a window of the process and runs the action on it;
// the destructor waits for the thread. Found() tells whether the window came.
class WindowAnswerer {
public:
    WindowAnswerer(DWORD pid, std::string captionPrefix, std::function<void(HWND)> action, int timeoutMs = 10000);
    ~WindowAnswerer();
    WindowAnswerer(const WindowAnswerer&) = delete;
    WindowAnswerer& operator=(const WindowAnswerer&) = delete;
    void Join();
    bool Found() const { return FFound; }

private:
    static DWORD WINAPI Run(LPVOID self);
    DWORD FPid;
    std::string FPrefix;
    std::function<void(HWND)> FAction;
    int FTimeout;
    HANDLE FThread = nullptr;
    volatile bool FFound = false;
};

// Presses the button of that caption in the first window of this process with the caption prefix.
std::function<void(HWND)> PressButton(const std::string& buttonText);

struct ProcessResult {
    DWORD exitCode = 0xFFFFFFFF;
    bool timedOut = false;
};
// Starts a program (command line as given) in a working folder; `whileRunning`
// is called with the process id once it runs, then the call waits for its end.
ProcessResult RunProcess(const std::string& commandLine, const std::string& workDir,
                         const std::function<void(DWORD pid)>& whileRunning = nullptr, int timeoutMs = 30000);

// Watches one step of the calling thread: when the scope has not ended within
// the time, it names the step on stderr and ends the whole test program with
// exit code 3, so that a hang fails the run instead of holding it.
class Watchdog {
public:
    explicit Watchdog(std::string step, int timeoutMs = 10000);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    static DWORD WINAPI Run(LPVOID self);
    std::string FStep;
    int FTimeout;
    HANDLE FDone;
    HANDLE FThread;
};

}  // namespace ts
