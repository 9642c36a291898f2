#pragma once
// A shown form owned by the application, and what the theme-manager tests
// ask of controls: whose procedure runs and which list holds them.
#include <memory>
#include <string>
#include <vector>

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

// ---- what the manager-level tests share ----

using Manager = std::unique_ptr<TThemeManager>;

inline Manager NewManager(TComponent* owner = Application) { return Manager(NewComponent<TThemeManager>(owner)); }

inline bool Listed(TThemeManager& m, TThemeManager::TListKind kind, TControl* c)
{
    int index;
    return m.List(kind).FindControl(c, index);
}

inline bool EveryListEmpty(TThemeManager& m)
{
    for (int k = 0; k < TThemeManager::lkCount; ++k)
        if (m.List(TThemeManager::TListKind(k)).Count() != 0) return false;
    return true;
}

// Records the messages of one number that reach a control, then passes them on.
// The record outlives the spy's caller: the control's procedure holds it.
inline std::shared_ptr<std::vector<TMessage>> Spy(TControl* c, UINT msg)
{
    auto seen = std::make_shared<std::vector<TMessage>>();
    TWndMethod next = c->WindowProc;
    c->WindowProc = [seen, next, msg](TMessage& m) {
        if (m.Msg == msg) seen->push_back(m);
        next(m);
    };
    return seen;
}

constexpr TThemeOptions Without(TThemeOptions set, TThemeOption o) { return set & ~ThemeOption(o); }

class ThemeManagerTest : public ManagerForm {
protected:
    void SetUp() override
    {
        ManagerForm::SetUp();
        FSavedProperties = GlobalThemeServices().GetAppProperties();
        ASSERT_EQ(GlobalThemeServices().ThemedControlsEnabled(), !GClassicRun) << "the prefix lost its theme";
    }
    void TearDown() override
    {
        GlobalThemeServices().SetAppProperties(FSavedProperties);
        GlobalThemeServices().RefreshThemeState();
        ManagerForm::TearDown();
    }
    bool Themed() const { return GlobalThemeServices().ThemedControlsEnabled(); }

private:
    DWORD FSavedProperties = 0;
};
