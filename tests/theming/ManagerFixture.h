#pragma once
// A shown form owned by the application, and what the theme-manager tests
// ask of controls: whose procedure runs and which list holds them.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Forms.h"
#include "ThemeMgr.h"
#include "ThemingTests.h"

// Handles every message the application's window and the forms have queued, so the managers' hooks run.
inline void Pump()
{
    MSG msg;
    for (int i = 0; i < 1000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Whether the control's WindowProc is a forwarding procedure of a theme-manager list.
inline bool Subclassed(TControl* c, const TWndMethod& own) { return c->WindowProc != own; }

// Themed controls off for one scope, the way a user's choice of the classic
// style does it: the application's properties without controls.
class ThemedControlsOff {
public:
    ThemedControlsOff() : FOld(GlobalThemeServices().GetAppProperties())
    {
        GlobalThemeServices().SetAppProperties(FOld & ~STAP_ALLOW_CONTROLS);
        GlobalThemeServices().RefreshThemeState();
    }
    ~ThemedControlsOff()
    {
        GlobalThemeServices().SetAppProperties(FOld);
        GlobalThemeServices().RefreshThemeState();
    }
    ThemedControlsOff(const ThemedControlsOff&) = delete;
    ThemedControlsOff& operator=(const ThemedControlsOff&) = delete;

private:
    DWORD FOld;
};

class ManagerForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = NewComponent<TForm>(Application);
        form->SetBounds(40, 40, 360, 240);
        form->SetCaption("Menedżer " + std::to_string(GetCurrentProcessId()));
        form->Show();
        Pump();
    }
    void TearDown() override
    {
        delete form;
        Pump();
        ASSERT_EQ(MainThemeManager(), nullptr) << "a test left a manager behind";
    }
    template <class C>
    C* Place(TWinControl* parent, int left, int top, int width, int height)
    {
        auto* c = new C(form);
        c->SetParent(parent);
        c->SetBounds(left, top, width, height);
        return c;
    }
    TForm* form = nullptr;
};
