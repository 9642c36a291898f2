#pragma once
// A form of another program of the class library on the same display
// (ForeignForm.exe, beside the test program), for tests of what this process
// makes of windows that are not its own.
#include <windows.h>

#include <string>

#include "ChildProcess.h"

namespace ts {

class ForeignForm {
public:
    // Starts the program and waits until its form, at those screen bounds, is shown.
    ForeignForm(int left, int top, int width, int height);
    ~ForeignForm();
    ForeignForm(const ForeignForm&) = delete;
    ForeignForm& operator=(const ForeignForm&) = delete;

    DWORD ProcessId() const { return FProcess.Id(); }
    // The form's window and the panel over its left third; 0 when the form did not come.
    HWND Window() const { return FWindow; }
    HWND Panel() const { return FPanel; }
    // A screen point in the middle of a window's client area.
    static POINT Middle(HWND window);
    // Lets the program end; its exit code: 0 when it ended on the signal.
    DWORD Close();

private:
    std::string FEventName;
    HANDLE FQuit = nullptr;
    ChildProcess FProcess;
    HWND FWindow = nullptr;
    HWND FPanel = nullptr;
};

}  // namespace ts
