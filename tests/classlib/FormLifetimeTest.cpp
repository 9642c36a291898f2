// Forms whose controls leave them in every way, and forms embedded into forms
// that have no window yet.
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
