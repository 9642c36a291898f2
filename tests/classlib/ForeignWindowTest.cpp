// Windows that are not this class library's controls: another program's form
// on the same display, and windows of this process of a system class, some
// holding data that looks like a control's. None is taken for a control.
#include <memory>
#include <vector>

#include "Buttons.h"
#include "ForeignForm.h"
#include "ShownForm.h"

namespace {

class ForeignWindows : public ts::ShownForm {
protected:
    ForeignWindows() : ShownForm("Obce okna", 40, 40, 360, 240) {}
    // One program for the suite, on a free part of the screen.
    static void SetUpTestSuite() { other = std::make_unique<ts::ForeignForm>(480, 300, 300, 200); }
    static void TearDownTestSuite()
    {
        EXPECT_EQ(other->Close(), 0u) << "the other program did not end on the signal";
        other.reset();
    }
    void SetUp() override
    {
        ShownForm::SetUp();
        ASSERT_TRUE(other->Window()) << "the other program's form did not come";
        ASSERT_TRUE(other->Panel());
    }
    static std::unique_ptr<ts::ForeignForm> other;
};

std::unique_ptr<ts::ForeignForm> ForeignWindows::other;

// A form that is never shown and records the class library's messages meant for
// a control; its address is what a window of another kind pretends to hold.
struct Decoy {
    Decoy() : Form(NewForm<TForm>(nullptr))
    {
        TWndMethod base = Form->WindowProc;
        Form->WindowProc = TWndMethod([this, base](TMessage& m) {
            if (m.Msg == CN_COMMAND || m.Msg == CN_KEYDOWN) Heard.push_back(m.Msg);
            base(m);
        });
    }
    std::unique_ptr<TForm> Form;
    std::vector<UINT> Heard;
};

}  // namespace

// Over the other program's form and its panel: no control, no drag target,
// and a notification naming its window is not reflected anywhere.
TEST_F(ForeignWindows, AnotherProgramsWindowIsNoControl)
{
    for (HWND target : {other->Window(), other->Panel()}) {
        SCOPED_TRACE(target == other->Window() ? "form" : "panel");
        POINT p = ts::ForeignForm::Middle(target);
        SetCursorPos(p.x, p.y);
        HWND under = WindowFromPoint(p);
        ASSERT_EQ(under, target);
        EXPECT_EQ(TWinControl::FindControl(under), nullptr);
        EXPECT_EQ(FindDragTarget(p, true), nullptr);
        EXPECT_EQ(FindDragTarget(p, false), nullptr);
        EXPECT_EQ(SendMessageA(form->Handle(), WM_COMMAND, MAKEWPARAM(1, BN_CLICKED), reinterpret_cast<LPARAM>(under)),
                  0);
    }
}

// The mouse goes from a flat speed button straight onto the other program's
// form: the button hears it leave, as it would for a window of this program.
TEST_F(ForeignWindows, MouseLeavesForAnotherProgramsWindow)
{
    auto* b = Place<TSpeedButton>(form.get(), 20, 20, 40, 30);
    b->SetFlat(true);
    ASSERT_TRUE(ts::MoveCursorOnto(form->Handle(), b->ClientToScreen(POINT{20, 15})));
    ASSERT_TRUE(b->MouseInControl());
    POINT away = ts::ForeignForm::Middle(other->Window());
    SetCursorPos(away.x, away.y);
    // The leave comes from the system's mouse tracking, on its own time.
    EXPECT_TRUE(ts::PumpUntilLeft(form->Handle(), [b] { return !b->MouseInControl(); }));
    EXPECT_EQ(FindDragTarget(away, true), nullptr);
}

// Windows of this process of the system's "STATIC" class, a child of the form
// and a top-level one, bare or holding the decoy's address in their window data
// or in a property. None is a control; a point over the child belongs to the
// form; notifications and keys naming them reach no control through them; the
// top-level one active is no active form.
TEST_F(ForeignWindows, AWindowOfThisProcessOfAnotherClassIsNoControl)
{
    Decoy decoy;
    auto* planted = decoy.Form.get();
    struct Case {
        const char* Name;
        bool Child, Data, Property;
    } const cases[] = {
        {"child, bare", true, false, false},
        {"child, window data", true, true, false},
        {"child, property", true, false, true},
        {"top-level, bare", false, false, false},
        {"top-level, window data", false, true, false},
        {"top-level, property", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const int id = 4321;
        HWND h = c.Child ? CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 200, 150, 60, 30,
                                           form->Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                           GetModuleHandleA(nullptr), nullptr)
                         : CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE | SS_NOTIFY, 100, 400, 60, 30,
                                           nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(h);
        if (c.Data) SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(planted));
        // The name under which the class library once kept a window's control.
        if (c.Property) SetPropA(h, "ClassLibControl", planted);
        ts::Pump();

        EXPECT_EQ(TWinControl::FindControl(h), nullptr);
        POINT p = ts::ForeignForm::Middle(h);
        ASSERT_EQ(WindowFromPoint(p), h);
        EXPECT_EQ(FindDragTarget(p, true), c.Child ? form.get() : nullptr);
        SendMessageA(form->Handle(), WM_COMMAND, MAKEWPARAM(id, STN_CLICKED), reinterpret_cast<LPARAM>(h));
        MSG key = {h, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
        Application->IsKeyMsg(key);
        EXPECT_TRUE(decoy.Heard.empty()) << decoy.Heard.size() << " messages reached the decoy, the first "
                                         << std::hex << (decoy.Heard.empty() ? 0 : decoy.Heard[0]);
        if (!c.Child) {
            SetActiveWindow(h);
            ASSERT_EQ(GetActiveWindow(), h);
            EXPECT_EQ(Screen->ActiveForm(), nullptr);
            SetActiveWindow(form->Handle());
        }
        RemovePropA(h, "ClassLibControl");
        DestroyWindow(h);
        decoy.Heard.clear();
    }
}

// The library's own windows that are not controls: the application's window
// (its data is the application) and a utility window (its data is a method).
TEST_F(ForeignWindows, TheLibrarysWindowsThatAreNoControls)
{
    EXPECT_EQ(TWinControl::FindControl(Application->Handle()), nullptr);
    HWND utility = AllocateHWnd(TWndMethod([](TMessage&) {}));
    EXPECT_EQ(TWinControl::FindControl(utility), nullptr);
    DeallocateHWnd(utility);
    // And a control's own window still is its control.
    EXPECT_EQ(TWinControl::FindControl(form->Handle()), form.get());
}
