#include "ShownForm.h"

#include <chrono>

namespace ts {

void Pump()
{
    MSG msg;
    for (int i = 0; i < 1000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done() && std::chrono::steady_clock::now() < until) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        Pump();
    }
    return done();
}

bool MoveCursorOnto(HWND window, POINT screen)
{
    SetCursorPos(screen.x, screen.y);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    do {
        MSG msg;
        if (PeekMessageA(&msg, window, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) {
            DispatchMessageA(&msg);
            return true;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_MOUSEMOVE);
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

bool MoveCursorOnto(TControl* control)
{
    POINT p = control->ClientToScreen(POINT{control->Width() / 2, control->Height() / 2});
    return MoveCursorOnto(WindowFromPoint(p), p);
}

bool PumpUntilLeft(HWND window, const std::function<bool()>& left)
{
    if (PumpUntil(left, 1000)) return true;
    PostMessageA(window, WM_MOUSELEAVE, 0, 0);
    return PumpUntil(left);
}

void ClickAt(POINT screen)
{
    SetCursorPos(screen.x, screen.y);
    INPUT press[2] = {};
    press[0].type = press[1].type = INPUT_MOUSE;
    press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, press, sizeof press[0]);
}

ShownForm::ShownForm(const std::string& caption, int left, int top, int width, int height, TComponent* owner)
    : form(NewForm<TForm>(owner))
{
    form->SetBounds(left, top, width, height);
    form->SetCaption(caption + " " + std::to_string(GetCurrentProcessId()));
}

void ShownForm::SetUp()
{
    form->Show();
    form->Update();
    Pump();
}

void ShownForm::TearDown()
{
    form.reset();
    Pump();
}

void MouseForm::SetUp()
{
    ShownForm::SetUp();
    Away();
}

void MouseForm::TearDown()
{
    ShownForm::TearDown();
    SetCursorPos(1000, 700);
}

void MouseForm::Away()
{
    MoveCursorOnto(form->Handle(), form->ClientToScreen(POINT{form->ClientWidth() - 10, form->ClientHeight() - 10}));
    Pump();
}

}  // namespace ts
