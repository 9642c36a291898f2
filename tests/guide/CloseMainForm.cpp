// Linked into each program of the guide that the test runs. Once the program's
// form has been shown for a moment, it checks what the guide promises of the
// program and closes the form as a user would (WM_CLOSE); the program must then
// end by itself with exit code 0. Built with GUIDE_THEMED, the form and its
// button must be themed by the main theme manager.
#include <cstdio>

#include "Forms.h"
#ifdef GUIDE_THEMED
#include "StdCtrls.h"
#include "ThemeMgr.h"
#include "ThemeSrv.h"
#endif

namespace {

constexpr UINT KTickMs = 100;
// Ticks the shown form is left to paint before it is checked and closed.
constexpr int KShownTicks = 5;
// No form shown in this time: the program is stuck or shows nothing.
constexpr int KGiveUpTicks = 300;

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "guide example: %s\n", what);
    std::fflush(stderr);
    ExitProcess(3);
}

TCustomForm* ShownForm()
{
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* form = Screen->Forms(i);
        if (form->HandleAllocated() && IsWindowVisible(form->Handle())) return form;
    }
    return nullptr;
}

#ifdef GUIDE_THEMED
template <class C>
C* FirstOf(TWinControl* parent)
{
    for (int i = 0; i < parent->ControlCount(); ++i)
        if (auto* c = dynamic_cast<C*>(parent->Controls(i))) return c;
    return nullptr;
}

void CheckThemed(TCustomForm* form)
{
    if (!CommonControlsV6()) Fail("the common controls are not of version 6: the manifest is missing");
    if (!GlobalThemeServices().ThemedControlsEnabled()) Fail("themed controls are off");
    TThemeManager* manager = MainThemeManager();
    if (!manager) Fail("no main theme manager");
    int index;
    if (!manager->List(TThemeManager::lkForm).FindControl(form, index)) Fail("the form is not themed");
    auto* button = FirstOf<TButton>(form);
    if (!button || !manager->List(TThemeManager::lkButtonControl).FindControl(button, index))
        Fail("the form's button is not themed");
}
#endif

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
{
    static int ticks = 0, shown = 0, closed = 0;
    if (closed) {
        if (++closed > KGiveUpTicks) Fail("the program did not end when its form closed");
        return;
    }
    if (++ticks > KGiveUpTicks) Fail("no form was shown");
    TCustomForm* form = ShownForm();
    if (!form || ++shown < KShownTicks) return;
#ifdef GUIDE_THEMED
    CheckThemed(form);
#endif
    closed = 1;
    PostMessageA(form->Handle(), WM_CLOSE, 0, 0);
}

// A thread timer of the main thread: the program's own message loop runs it.
[[maybe_unused]] const UINT_PTR GTimer = SetTimer(nullptr, 0, KTickMs, Tick);

}  // namespace
