// The application's hint: shown in the system's tooltip window when the mouse
// rests on a control with ShowHint and a hint, graphic or windowed; put away on a
// click, a key and when the mouse leaves; a hint written while shown is shown.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Buttons.h"
#include "Forms.h"
#include "ShownForm.h"
#include "StdCtrls.h"
#include "TestSupport.h"

namespace {

// Long enough for a hint that is due to show (the pause is half a second).
constexpr int KNoHintWait = 1500;

class Hints : public ts::MouseForm {
protected:
    Hints() : MouseForm("Podpowiedzi", 80, 80, 360, 200) {}
    static bool HintShows() { return ts::PumpUntil([] { return ts::ShownTooltip() != nullptr; }); }
    static bool HintGone() { return ts::PumpUntil([] { return ts::ShownTooltip() == nullptr; }, 2000); }
    static bool NoHintFor(int ms) { return !ts::PumpUntil([] { return ts::ShownTooltip() != nullptr; }, ms); }
    TControl* Make(bool graphic, const std::string& hint)
    {
        TControl* c = graphic ? static_cast<TControl*>(Place<TSpeedButton>(form.get(), 20, 20, 90, 30))
                              : static_cast<TControl*>(Place<TButton>(form.get(), 20, 20, 90, 30));
        c->SetHint(hint);
        c->SetShowHint(true);
        return c;
    }
};

TEST_F(Hints, TheMouseRestingOnAControlShowsItsHintWhenShowHintIsTrueAndTheHintNotEmpty)
{
    enum How { Own, FromParent };
    const struct {
        const char* what;
        bool graphic;
        std::string hint;
        How how;
        bool show;  // ShowHint itself, or the form's with ParentShowHint
        bool shown;
    } rows[] = {
        {"a speed button", true, "Zapisz zmiany", Own, true, true},
        {"a push button", false, "Zamknij okno", Own, true, true},
        {"a speed button, the form's ShowHint", true, "Zapisz", FromParent, true, true},
        {"a push button, the form's ShowHint off", false, "Zamknij", FromParent, false, false},
        {"ShowHint off", true, "Zapisz", Own, false, false},
        {"an empty hint", false, "", Own, true, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        TControl* c = Make(r.graphic, r.hint);
        if (r.how == Own) {
            c->SetShowHint(r.show);
        } else {
            c->SetParentShowHint(true);
            form->SetShowHint(r.show);
        }
        ts::MoveCursorOnto(c);
        if (!r.shown) {
            EXPECT_TRUE(NoHintFor(KNoHintWait));
        } else if (HWND tip = HintShows() ? ts::ShownTooltip() : nullptr; !tip) {
            ADD_FAILURE() << "no hint shown";
        } else {
            EXPECT_EQ(ts::ClassOf(tip), "tooltips_class32");
            EXPECT_EQ(ts::TooltipText(tip), r.hint);
            // Not under the mouse, which would take it off the control.
            RECT at;
            GetWindowRect(tip, &at);
            POINT cursor;
            GetCursorPos(&cursor);
            EXPECT_FALSE(PtInRect(&at, cursor));
        }
        delete c;
        EXPECT_TRUE(HintGone());
        form->SetShowHint(false);
        Away();
    }
}

TEST_F(Hints, AClickAKeyOrTheMouseLeavingPutsTheHintAway)
{
    const struct {
        const char* what;
        bool graphic;
        std::function<void(TControl*)> act;
    } rows[] = {
        {"a click on a speed button", true,
         [](TControl* c) { ts::ClickAt(c->ClientToScreen(POINT{c->Width() / 2, c->Height() / 2})); }},
        {"a right click on a push button", false,
         [](TControl* c) {
             HWND w = static_cast<TWinControl*>(c)->Handle();
             SendMessageA(w, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
             SendMessageA(w, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
         }},
        {"a key in the form", true,
         [this](TControl*) { SendMessageA(form->Handle(), WM_KEYDOWN, VK_SHIFT, 1); }},
        {"the mouse onto the form", true, [this](TControl*) { Away(); }},
        {"the mouse onto the form from a push button", false, [this](TControl*) { Away(); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        TControl* c = Make(r.graphic, "Podpowiedź");
        ts::MoveCursorOnto(c);
        ASSERT_TRUE(HintShows());
        r.act(c);
        EXPECT_TRUE(HintGone());
        EXPECT_TRUE(NoHintFor(KNoHintWait));
        delete c;
        Away();
    }
}

TEST_F(Hints, TheMouseLeavingTheApplicationsWindowsPutsTheHintAway)
{
    TControl* c = Make(true, "Podpowiedź");
    ts::MoveCursorOnto(c);
    ASSERT_TRUE(HintShows());
    // A point of the desktop beside the form.
    SetCursorPos(form->Left() + form->Width() + 40, form->Top() + 40);
    EXPECT_TRUE(ts::PumpUntilLeft(form->Handle(), [] { return ts::ShownTooltip() == nullptr; }));
}

TEST_F(Hints, AfterAKeyTheHintShowsAgainOnceTheMouseComesBack)
{
    TControl* c = Make(false, "Podpowiedź");
    ts::MoveCursorOnto(c);
    ASSERT_TRUE(HintShows());
    // Not the space bar, with which the button would take the mouse.
    SendMessageA(static_cast<TWinControl*>(c)->Handle(), WM_KEYDOWN, VK_SHIFT, 1);
    ASSERT_TRUE(HintGone());
    Away();
    ts::MoveCursorOnto(c);
    EXPECT_TRUE(HintShows());
}

TEST_F(Hints, AHintWrittenWhileShownIsShownAtOnce)
{
    const struct {
        const char* what;
        std::function<void(TControl*)> write;
        std::string shown;  // empty: the hint goes
    } rows[] = {
        {"a longer hint", [](TControl* c) { c->SetHint("Zapisz wszystkie zmiany w dokumencie"); },
         "Zapisz wszystkie zmiany w dokumencie"},
        {"an empty hint", [](TControl* c) { c->SetHint(""); }, ""},
        {"ShowHint off", [](TControl* c) { c->SetShowHint(false); }, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        TControl* c = Make(true, "Zapisz");
        ts::MoveCursorOnto(c);
        ASSERT_TRUE(HintShows());
        HWND tip = ts::ShownTooltip();
        RECT before;
        GetWindowRect(tip, &before);
        r.write(c);
        ts::Pump();
        if (r.shown.empty()) {
            EXPECT_TRUE(HintGone());
        } else {
            ASSERT_EQ(ts::ShownTooltip(), tip);
            EXPECT_EQ(ts::TooltipText(tip), r.shown);
            RECT after;
            GetWindowRect(tip, &after);
            EXPECT_GT(after.right - after.left, before.right - before.left);
        }
        delete c;
        EXPECT_TRUE(HintGone());
        Away();
    }
}

TEST_F(Hints, AHintWrittenWhileTheMouseRestsShowsAfterThePause)
{
    TControl* c = Make(true, "");
    ts::MoveCursorOnto(c);
    ASSERT_TRUE(NoHintFor(KNoHintWait));
    c->SetHint("Teraz z podpowiedzią");
    ASSERT_TRUE(HintShows());
    EXPECT_EQ(ts::TooltipText(ts::ShownTooltip()), "Teraz z podpowiedzią");
}

}  // namespace
