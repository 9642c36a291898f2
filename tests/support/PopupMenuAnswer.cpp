#include "PopupMenuAnswer.h"

#include <windows.h>

#include "Handles.h"

namespace ts {

namespace {

struct Pending {
    MenuAnswer answer;
    int choose;
};
// A menu loop is modal for its thread: one answer pending at a time.
Pending* GPending = nullptr;

HWND ShownMenuWindow()
{
    HWND menuWindow = nullptr;
    for (HWND h = FindWindowA("#32768", nullptr); h; h = FindWindowExA(nullptr, h, "#32768", nullptr)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(h, &pid);
        if (pid == GetCurrentProcessId() && IsWindowVisible(h)) menuWindow = h;
    }
    return menuWindow;
}

void CALLBACK AnswerMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND menuWindow = ShownMenuWindow();
    if (!menuWindow || !GPending) return;
    KillTimer(nullptr, timer);
    MenuAnswer& answer = GPending->answer;
    auto menu = reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[128] = {};
        GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        answer.texts.push_back(text);
        answer.grayed.push_back((GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED) != 0);
    }
    answer.seen = true;
    if (GPending->choose < 0) {
        PostMessageA(menuWindow, WM_KEYDOWN, VK_ESCAPE, 0);
        return;
    }
    for (int i = 0; i <= GPending->choose; ++i) PostMessageA(menuWindow, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageA(menuWindow, WM_KEYDOWN, VK_RETURN, 0);
}

}  // namespace

MenuAnswer AnswerPopupMenu(int choose, const std::function<void()>& show)
{
    Pending pending{MenuAnswer(), choose};
    GPending = &pending;
    UINT_PTR timer = SetTimer(nullptr, 0, 50, AnswerMenu);
    ScopeExit disarm([timer] {
        KillTimer(nullptr, timer);
        GPending = nullptr;
    });
    show();
    return pending.answer;
}

}  // namespace ts
