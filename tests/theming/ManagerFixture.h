#pragma once
// A shown form owned by the application, a parent in one colour, and what the
// theme-manager tests ask of controls: whose procedure runs and which list
// holds them.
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

// A parent in one colour: it erases like any control of the library (nothing
// for the system's erase while double-buffered) and records how it was asked
// for its background, every erase and print. With Litter set its erase also
// leaves text alignment and colours of its own in the DC.
constexpr COLORREF ParentColour = RGB(0, 160, 80);
class ColourParent : public TWinControl {
public:
    explicit ColourParent(TComponent* owner, COLORREF colour = ParentColour) : TWinControl(owner), Colour(colour)
    {
        SetColor(static_cast<TColor>(colour));
    }
    const COLORREF Colour;
    std::vector<TMessage> Requests;
    bool Litter = false;
    int Erases() const
    {
        int n = 0;
        for (const TMessage& m : Requests) n += m.Msg == WM_ERASEBKGND;
        return n;
    }
    // Erases of the class library's double-buffered painting: WParam equal to LParam.
    int OwnErases() const
    {
        int n = 0;
        for (const TMessage& m : Requests) n += m.Msg == WM_ERASEBKGND && m.WParam == static_cast<WPARAM>(m.LParam);
        return n;
    }
    // Requests of the platform's parent-background call: an erase without the
    // library's sign, or a print.
    int PlatformRequests() const { return static_cast<int>(Requests.size()) - OwnErases(); }

protected:
    void WndProc(TMessage& m) override
    {
        if (m.Msg == WM_ERASEBKGND || m.Msg == WM_PRINTCLIENT) Requests.push_back(m);
        TWinControl::WndProc(m);
        if (m.Msg != WM_ERASEBKGND || !Litter) return;
        HDC dc = reinterpret_cast<HDC>(m.WParam);
        SetTextAlign(dc, TA_BOTTOM | TA_RIGHT);
        SetTextColor(dc, RGB(1, 2, 3));
        SetBkMode(dc, OPAQUE);
    }
};

// The shared shown form, owned by the application so that the managers hear of
// it; no test may leave a manager behind.
class ManagerForm : public ts::ShownForm {
protected:
    ManagerForm() : ts::ShownForm("Menedżer", 40, 40, 360, 240, Application) {}
    void TearDown() override
    {
        ts::ShownForm::TearDown();
        ASSERT_EQ(MainThemeManager(), nullptr) << "a test left a manager behind";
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
