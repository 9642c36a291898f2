#pragma once
// A shown form owned by the application, and what the theme-manager tests
// ask of controls: whose procedure runs and which list holds them.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Forms.h"
#include "ShownForm.h"
#include "ThemeMgr.h"
#include "ThemingTests.h"

// Handles every message the application's window and the forms have queued, so the managers' hooks run.
using ts::Pump;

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

// The shared shown form, owned by the application so that the managers hear of
// it; no test may leave a manager behind. Place takes the parent first here.
class ManagerForm : public ts::ShownForm {
protected:
    ManagerForm() : ts::ShownForm("Menedżer", 40, 40, 360, 240, Application) {}
    void TearDown() override
    {
        ts::ShownForm::TearDown();
        ASSERT_EQ(MainThemeManager(), nullptr) << "a test left a manager behind";
    }
    template <class C>
    C* Place(TWinControl* parent, int left, int top, int width, int height)
    {
        return ts::ShownForm::Place<C>(left, top, width, height, parent);
    }
    // The tests' name for the shown form.
    TForm* const form = ts::ShownForm::form.get();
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

constexpr TThemeOptions Without(TThemeOptions set, TThemeOption o) { return set - o; }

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
