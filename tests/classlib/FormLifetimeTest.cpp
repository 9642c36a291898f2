// Forms whose controls leave them in every way, forms embedded into forms
// that have no window yet, and the window of an embedded form under every frame.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Forms.h"
#include "ShownForm.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"

namespace {

std::unique_ptr<TForm> MadeForm(const std::string& caption, int left)
{
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    f->SetBounds(left, 40, 220, 140);
    f->SetCaption(caption + " " + std::to_string(GetCurrentProcessId()));
    return f;
}

int WindowsCaptioned(HWND parent, const std::string& caption)
{
    struct Search {
        std::string Caption;
        int Found = 0;
    } search{caption};
    EnumChildWindows(
        parent,
        [](HWND w, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            char text[256] = {};
            GetWindowTextA(w, text, sizeof text);
            if (s->Caption == text) ++s->Found;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

}  // namespace

// A form forgets its focused control when the control leaves it, whoever owns
// it: freed with another owner, taken off, or moved to another form. Showing
// the form again or an arrow key then touches nothing that left.
TEST(FormLifetime, FormForgetsAnActiveControlThatLeavesIt)
{
    enum class Leaves { FreedByItsOwner, TakenOff, MovedToAnotherForm, ItsPanelMoved };
    for (Leaves how : {Leaves::FreedByItsOwner, Leaves::TakenOff, Leaves::MovedToAnotherForm, Leaves::ItsPanelMoved}) {
        SCOPED_TRACE(static_cast<int>(how));
        auto a = MadeForm("A", 40);
        auto b = MadeForm("B", 300);
        auto* panel = new TPanel(b.get());
        panel->SetParent(a.get());
        panel->SetBounds(0, 0, 200, 100);
        auto* box = new TCheckBox(b.get());
        box->SetParent(how == Leaves::ItsPanelMoved ? static_cast<TWinControl*>(panel) : a.get());
        box->SetBounds(10, 10, 100, 20);
        auto* other = new TCheckBox(b.get());
        other->SetParent(b.get());
        other->SetBounds(10, 40, 100, 20);
        a->Show();
        b->Show();
        ts::Pump();
        box->SetFocus();
        ASSERT_EQ(a->ActiveControl(), box);

        switch (how) {
        case Leaves::FreedByItsOwner:
            b.reset();
            break;
        case Leaves::TakenOff:
            box->SetParent(nullptr);
            break;
        case Leaves::MovedToAnotherForm:
            box->SetParent(b.get());
            break;
        case Leaves::ItsPanelMoved:
            panel->SetParent(b.get());
            break;
        }
        EXPECT_EQ(a->ActiveControl(), nullptr);
        a->Hide();
        a->Show();
        ts::Pump();
        EXPECT_NO_THROW(a->Perform(CM_DIALOGKEY, VK_DOWN, 0));
        EXPECT_NE(a->ActiveControl(), box);
        b.reset();
    }
}

// A shown form embedded into a form that has no window yet: making the host's
// window makes the form's, and the form's own recreation must not make a second
// one (the first would outlive the form and crash the host when it goes).
TEST(FormLifetime, FormEmbeddedIntoAHostWithoutWindowHasOneWindow)
{
    auto f = MadeForm("Osadzony", 40);
    f->Show();
    ts::Pump();
    auto h = MadeForm("Gospodarz", 300);
    ASSERT_FALSE(h->HandleAllocated());
    f->SetParent(h.get());
    HWND window = f->Handle();
    ASSERT_TRUE(h->HandleAllocated());
    EXPECT_EQ(WindowsCaptioned(h->Handle(), f->Caption()), 1);
    EXPECT_EQ(GetParent(window), h->Handle());
    f.reset();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(WindowsCaptioned(h->Handle(), "Osadzony " + std::to_string(GetCurrentProcessId())), 0);
    h.reset();
    ts::Pump();
}

// A form on a host control is its host's child window whatever its frame: made
// with any border style, and after every later change of border style or icons
// (WS_POPUP instead of WS_CHILD leaves the window inside the host, but GetParent
// then answers null and the platform takes it for a window of its own). A form
// without a host keeps its top-level frame.
TEST(FormLifetime, EmbeddedFormStaysItsHostsChildWindowUnderEveryFrame)
{
    const TFormBorderStyle styles[] = {bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin};
    const int count = sizeof styles / sizeof styles[0];
    auto a = MadeForm("A", 40);
    a->SetBounds(40, 40, 400, 300);
    auto* panel = new TPanel(a.get());
    panel->SetParent(a.get());
    panel->SetBounds(0, 0, 190, 140);
    auto* box = new TGroupBox(a.get());
    box->SetParent(a.get());
    box->SetBounds(200, 0, 190, 140);
    a->Show();
    ts::Pump();
    const auto expectFrame = [](TForm* b, TWinControl* host, const char* when) {
        SCOPED_TRACE(when);
        HWND w = b->Handle();
        const LONG_PTR style = GetWindowLongPtrA(w, GWL_STYLE);
        EXPECT_TRUE(IsWindowVisible(w));
        if (!host) {
            EXPECT_FALSE(style & WS_CHILD);
            return;
        }
        EXPECT_TRUE(style & WS_CHILD);
        EXPECT_FALSE(style & WS_POPUP);
        EXPECT_EQ(GetParent(w), host->Handle());
    };
    for (TWinControl* host : {static_cast<TWinControl*>(a.get()), static_cast<TWinControl*>(panel),
                              static_cast<TWinControl*>(box), static_cast<TWinControl*>(nullptr)}) {
        SCOPED_TRACE(host ? "on a " + host->ClassName() : std::string("top-level"));
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE("made with border style " + std::to_string(styles[i]));
            auto b = MadeForm("B", 300);
            b->SetBounds(10, 20, 150, 100);
            b->SetBorderStyle(styles[i]);
            b->SetParent(host);
            b->Show();
            ts::Pump();
            expectFrame(b.get(), host, "made");
            b->SetBorderStyle(styles[(i + 1) % count]);
            expectFrame(b.get(), host, ("changed to border style " + std::to_string(styles[(i + 1) % count])).c_str());
            b->SetBorderIcons(b->BorderIcons() - biMaximize);
            expectFrame(b.get(), host, "icons changed");
        }
    }
}
