#include "ForeignForm.h"

#include <atomic>

#include "TestSupport.h"

namespace ts {

ForeignForm::ForeignForm(int left, int top, int width, int height)
{
    static std::atomic<int> counter{0};
    FEventName = "StartixForeignForm-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++);
    FQuit = CreateEventA(nullptr, TRUE, FALSE, FEventName.c_str());
    std::string cmd = "\"" + ExeDir() + "\\ForeignForm.exe\" " + std::to_string(left) + " " + std::to_string(top) +
                      " " + std::to_string(width) + " " + std::to_string(height) + " " + FEventName;
    if (!FQuit || !FProcess.Start(cmd)) return;
    FWindow = WaitForWindow(FProcess.Id(), "ForeignForm");
    if (FWindow) FPanel = FindChildByClass(FWindow, "TPanel");
}

ForeignForm::~ForeignForm() { Close(); }

POINT ForeignForm::Middle(HWND window)
{
    RECT r;
    GetClientRect(window, &r);
    POINT p = {r.right / 2, r.bottom / 2};
    ClientToScreen(window, &p);
    return p;
}

DWORD ForeignForm::Close()
{
    DWORD code = 0xFFFFFFFF;
    if (FQuit && FProcess.Started()) {
        SetEvent(FQuit);
        FProcess.Wait(10000);
        code = FProcess.ExitCode();
    }
    if (FQuit) CloseHandle(FQuit);
    FQuit = nullptr;
    FWindow = FPanel = nullptr;
    return code;
}

}  // namespace ts
