// What a subclasser of controls relies on: components announced and removed
// while whole, WM_DESTROY through WindowProc, comparable window methods, control
// list changes, default colour answers, double-buffered painting and the rest.
#include "ExtCtrls.h"
#include "Forms.h"
#include "ShownForm.h"
#include "StdCtrls.h"
#include "SyncObjs.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UINT CM_PROBE = WM_APP + 31;

// A button that answers CM_PROBE only while it is still itself.
class ProbeButton : public TButton {
public:
    using TButton::TButton;
    std::string ClassName() const override { return "ProbeButton"; }

protected:
    void WndProc(TMessage& m) override
    {
        if (m.Msg == CM_PROBE) {
            m.Result = 42;
            return;
        }
        TButton::WndProc(m);
    }
};

// Writes down what it hears: the component's class as the watcher sees it and,
// for a control, whether it still answers through its WindowProc.
class Watcher : public TComponent {
public:
    using TComponent::TComponent;
    std::vector<std::string> Heard;

protected:
    void Notification(TComponent* c, TOperation op) override
    {
        if (c != this) {
            std::string what = op == TOperation::opInsert ? "+" : "-";
            if (dynamic_cast<TCustomForm*>(c)) what += "form";
            else if (dynamic_cast<TButton*>(c)) what += "button";
            else what += "component";
            if (auto* probe = dynamic_cast<ProbeButton*>(c)) what += probe->Perform(CM_PROBE, 0, 0) == 42 ? " answers" : " silent";
            if (auto* form = dynamic_cast<TCustomForm*>(c)) what += form->WindowProc ? " with WindowProc" : "";
            Heard.push_back(what);
        }
        TComponent::Notification(c, op);
    }
};

TEST(ObjectModel, AnOwnerHearsOfANewFormAsAFormAndTheDesignStateIsInherited)
{
    TComponent owner(nullptr);
    owner.SetComponentState(csDesigning);
    auto* watcher = NewComponent<Watcher>(&owner);
    EXPECT_TRUE(watcher->ComponentState().Contains(csDesigning));
    auto* form = NewForm<TForm>(&owner);
    auto* button = NewComponent<TButton>(&owner);
    EXPECT_EQ(watcher->Heard, (std::vector<std::string>{"+form with WindowProc", "+button"}));
    EXPECT_TRUE(form->ComponentState().Contains(csDesigning));
    EXPECT_TRUE(button->ComponentState().Contains(csDesigning));
    // A component inserted into an owner later is announced at once, and only once.
    watcher->Heard.clear();
    auto* free = new TComponent(nullptr);
    owner.InsertComponent(free);
    free->AfterConstruction();
    EXPECT_EQ(watcher->Heard, (std::vector<std::string>{"+component"}));
}

struct Death {
    const char* path;
    std::function<void(std::vector<std::string>&)> run;
};

TEST(ObjectModel, RemovalAndFreeNotificationsComeWhileTheComponentIsWholeOnEveryPath)
{
    const Death paths[] = {
        {"freed directly",
         [](std::vector<std::string>& heard) {
             TForm form(nullptr);
             Watcher watcher(nullptr);
             auto* button = new ProbeButton(&form);
             button->SetParent(&form);
             watcher.FreeNotification(button);
             delete button;
             heard = watcher.Heard;
         }},
        {"freed by its owner",
         [](std::vector<std::string>& heard) {
             Watcher watcher(nullptr);
             auto* form = NewForm<TForm>(nullptr);
             auto* button = new ProbeButton(form);
             button->SetParent(form);
             watcher.FreeNotification(button);
             watcher.FreeNotification(form);
             delete form;
             heard = watcher.Heard;
         }},
        {"a form released",
         [](std::vector<std::string>& heard) {
             Watcher watcher(nullptr);
             auto* form = NewForm<TForm>(nullptr);
             auto* button = new ProbeButton(form);
             button->SetParent(form);
             watcher.FreeNotification(form);
             watcher.FreeNotification(button);
             form->Release();
             for (int i = 0; i < 100 && watcher.Heard.size() < 2; ++i) Application->ProcessMessages();
             heard = watcher.Heard;
         }},
        {"the application's end",
         [](std::vector<std::string>& heard) {
             Watcher watcher(nullptr);
             {
                 TApplication app;
                 auto* form = NewForm<TForm>(&app);
                 auto* button = new ProbeButton(form);
                 button->SetParent(form);
                 watcher.FreeNotification(form);
                 watcher.FreeNotification(button);
             }
             heard = watcher.Heard;
         }},
    };
    for (const Death& d : paths) {
        SCOPED_TRACE(d.path);
        std::vector<std::string> heard;
        d.run(heard);
        ASSERT_FALSE(heard.empty());
        for (const std::string& h : heard)
            EXPECT_TRUE(h == "-button answers" || h == "-form with WindowProc") << h;
    }
}

TEST(ObjectModel, WmDestroyReachesWindowProcWhileTheControlIsWhole)
{
    TForm form(nullptr);
    struct Seen {
        bool destroy = false, dying = false, button = false;
    };
    auto watch = [](TControl* control, Seen& seen) {
        TWndMethod saved = control->WindowProc;
        control->WindowProc = [control, saved, &seen](TMessage& m) {
            if (m.Msg == WM_DESTROY) {
                seen.destroy = true;
                seen.dying = control->ComponentState().Contains(csDestroying);
                seen.button = dynamic_cast<TButton*>(control) != nullptr;
            }
            saved(m);
        };
    };
    // Freed: WM_DESTROY comes with csDestroying set, so a subclasser lets go for good.
    Seen freed;
    auto* a = new TButton(&form);
    a->SetParent(&form);
    a->HandleNeeded();
    watch(a, freed);
    delete a;
    EXPECT_TRUE(freed.destroy);
    EXPECT_TRUE(freed.dying);
    EXPECT_TRUE(freed.button);
    // Taken off its parent: the window goes, the control lives on.
    Seen removed;
    auto* b = new TButton(&form);
    b->SetParent(&form);
    b->HandleNeeded();
    watch(b, removed);
    b->SetParent(nullptr);
    EXPECT_TRUE(removed.destroy);
    EXPECT_FALSE(removed.dying);
    EXPECT_FALSE(b->HandleAllocated());
    delete b;
}

TEST(ObjectModel, TheApplicationFreesItsComponentsWhileItsWindowAndHooksStillWork)
{
    struct Hooker : TComponent {
        TApplication* App;
        bool* HookHeard;
        bool* WindowAlive;
        Hooker(TApplication* app, bool* hookHeard, bool* windowAlive)
            : TComponent(app), App(app), HookHeard(hookHeard), WindowAlive(windowAlive)
        {
            App->HookMainWindow(this, [this](TMessage& m) {
                if (m.Msg == CM_PROBE) *HookHeard = true;
                return false;
            });
        }
        ~Hooker() override
        {
            *WindowAlive = App->HandleAllocated() && IsWindow(App->Handle());
            if (*WindowAlive) SendMessageA(App->Handle(), CM_PROBE, 0, 0);
            App->UnhookMainWindow(this);
        }
    };
    bool hookHeard = false, windowAlive = false;
    {
        TApplication app;
        EXPECT_FALSE(app.HandleAllocated());
        new Hooker(&app, &hookHeard, &windowAlive);
        EXPECT_FALSE(app.HandleAllocated());  // asking does not make the window
        app.Handle();
        EXPECT_TRUE(app.HandleAllocated());
    }
    EXPECT_TRUE(windowAlive);
    EXPECT_TRUE(hookHeard);
}

void Forward(TControl* control, TMessage& m)
{
    if (m.Msg == CM_PROBE) m.Result = reinterpret_cast<LRESULT>(control);
}

// A handler that clears or replaces its own event while it runs keeps what it
// captured until it returns. After its event changes the handler touches only
// the static witness: its own captures are what the test watches.
TEST(ObjectModel, AHandlerThatClearsOrReplacesItsOwnEventRunsToTheEnd)
{
    static struct {
        bool Running, DiedWhileRunning, RanToTheEnd;
    } witness;
    for (bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replaced" : "cleared");
        witness = {};
        TButton button(nullptr);
        int replacementCalls = 0;
        std::shared_ptr<void> held(nullptr, [](void*) { witness.DiedWhileRunning |= witness.Running; });
        button.OnClick = [held, replace, &button, &replacementCalls](TObject*) {
            witness.Running = true;
            if (replace) button.OnClick = [&replacementCalls](TObject*) { ++replacementCalls; };
            else button.OnClick = nullptr;
            witness.Running = false;
            witness.RanToTheEnd = true;
        };
        held.reset();
        button.Click();
        EXPECT_FALSE(witness.DiedWhileRunning) << "the handler's captures went while it ran";
        EXPECT_TRUE(witness.RanToTheEnd);
        EXPECT_EQ(static_cast<bool>(button.OnClick), replace);
        button.Click();
        EXPECT_EQ(replacementCalls, replace ? 1 : 0) << "the next click runs what the handler left";
    }
}

TEST(ObjectModel, WindowMethodsCompareByCodeAndObject)
{
    TForm form(nullptr);
    auto* a = new TButton(&form);
    auto* b = new TButton(&form);
    TWndMethod saved = a->WindowProc;
    EXPECT_TRUE(saved == a->WindowProc);
    EXPECT_FALSE(a->WindowProc == b->WindowProc);  // the same method of another object
    EXPECT_TRUE(a->WindowProc.SameCode(b->WindowProc));

    a->WindowProc = TWndMethod(&Forward, static_cast<TControl*>(a));
    EXPECT_TRUE(a->WindowProc == TWndMethod(&Forward, static_cast<TControl*>(a)));   // still ours
    EXPECT_FALSE(a->WindowProc == TWndMethod(&Forward, static_cast<TControl*>(b)));  // bound elsewhere
    EXPECT_FALSE(a->WindowProc == saved);
    EXPECT_EQ(a->Perform(CM_PROBE, 0, 0), reinterpret_cast<LRESULT>(a));

    // Someone else's lambda is not ours; its copies are the same method.
    TWndMethod lambda = [](TMessage& m) { m.Result = 7; };
    TWndMethod copy = lambda;
    EXPECT_TRUE(copy == lambda);
    EXPECT_FALSE(lambda == TWndMethod([](TMessage& m) { m.Result = 7; }));
    a->WindowProc = lambda;
    EXPECT_FALSE(a->WindowProc == TWndMethod(&Forward, static_cast<TControl*>(a)));

    a->WindowProc = saved;
    EXPECT_TRUE(a->WindowProc == saved);
    EXPECT_EQ(a->Perform(WM_GETTEXTLENGTH, 0, 0), 0);
}

TEST(ObjectModel, ControlListChangesReachTheFormWithTheNewParentAndNeverADyingParent)
{
    struct Change {
        TControl* control;
        bool inserted;
        TWinControl* parentThen;
    };
    std::vector<Change> seen;
    auto* form = NewForm<TForm>(nullptr);
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    TWndMethod saved = form->WindowProc;
    form->WindowProc = [&, saved](TMessage& m) {
        if (m.Msg == CM_CONTROLLISTCHANGE) {
            auto* c = reinterpret_cast<TControl*>(m.WParam);
            seen.push_back({c, m.LParam != 0, c->Parent()});
        }
        saved(m);
    };
    auto* button = new TButton(form);
    button->SetParent(panel);
    button->SetParent(nullptr);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].control, button);
    EXPECT_TRUE(seen[0].inserted);
    EXPECT_EQ(seen[0].parentThen, panel);  // after the list changed
    EXPECT_FALSE(seen[1].inserted);
    EXPECT_EQ(seen[1].parentThen, panel);  // before the list changed
    // A control freed on its own leaves while whole; a form being freed hears nothing.
    button->SetParent(panel);
    seen.clear();
    delete button;
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].inserted);
    seen.clear();
    delete form;
    EXPECT_TRUE(seen.empty());
}

TEST(ObjectModel, UnhandledReflectedColourRequestsGetTheControlsColours)
{
    TForm form(nullptr);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    auto* button = new TButton(&form);
    button->SetParent(panel);
    button->SetColor(clRed);
    button->Font().SetColor(clBlue);
    for (UINT msg : {WM_CTLCOLORBTN, WM_CTLCOLORSTATIC, WM_CTLCOLOREDIT}) {
        SCOPED_TRACE(msg);
        WindowDC dc(panel->Handle());
        LRESULT brush = SendMessageA(panel->Handle(), msg, reinterpret_cast<WPARAM>(static_cast<HDC>(dc)),
                                     reinterpret_cast<LPARAM>(button->Handle()));
        EXPECT_EQ(brush, reinterpret_cast<LRESULT>(button->Brush().Handle()));
        EXPECT_EQ(GetTextColor(dc), ColorToRGB(clBlue));
        EXPECT_EQ(GetBkColor(dc), ColorToRGB(clRed));
    }
}

struct Shown : ts::ShownForm {
    Shown() : ShownForm("Model obiektowy", 50, 50, 300, 200) {}
};

TEST_F(Shown, DoubleBufferedPaintingErasesThroughPerformWithTheBufferInBothParameters)
{
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(10, 10, 100, 60);
    panel->SetBevelOuter(bvNone);
    panel->SetColor(clRed);
    panel->DoubleBuffered = true;
    std::vector<std::pair<WPARAM, LPARAM>> erases;
    std::vector<WPARAM> paints;
    TWndMethod saved = panel->WindowProc;
    panel->WindowProc = [&, saved](TMessage& m) {
        if (m.Msg == WM_ERASEBKGND) erases.emplace_back(m.WParam, m.LParam);
        if (m.Msg == WM_PAINT) paints.push_back(m.WParam);
        saved(m);
    };
    RedrawWindow(panel->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    bool buffered = false;
    for (auto& e : erases) buffered |= e.first != 0 && e.first == static_cast<WPARAM>(e.second);
    EXPECT_TRUE(buffered);
    // The window's own paint request, then the buffer's.
    ASSERT_GE(paints.size(), 2u);
    EXPECT_EQ(paints[0], 0u);
    EXPECT_NE(paints[1], 0u);
    // Read from the panel's own surface: a window of another test or program over
    // the same screen point must not decide the result.
    WindowDC surface(panel->Handle());
    EXPECT_EQ(GetPixel(surface, 50, 30), ColorToRGB(clRed));
    panel->WindowProc = saved;
}

TEST_F(Shown, FindDragTargetGivesTheGraphicOrWindowedControlUnderAPoint)
{
    auto* label = new TLabel(form.get());
    label->SetParent(form.get());
    label->SetAutoSize(false);
    label->SetBounds(10, 10, 80, 20);
    auto* button = new TButton(form.get());
    button->SetParent(form.get());
    button->SetBounds(120, 10, 80, 25);
    form->Update();
    EXPECT_EQ(FindDragTarget(label->ClientToScreen(POINT{5, 5}), false), label);
    EXPECT_EQ(FindDragTarget(button->ClientToScreen(POINT{5, 5}), false), button);
    EXPECT_EQ(FindDragTarget(form->ClientToScreen(POINT{150, 150}), false), form.get());
    label->SetEnabled(false);
    EXPECT_EQ(FindDragTarget(label->ClientToScreen(POINT{5, 5}), false), form.get());
    EXPECT_EQ(FindDragTarget(label->ClientToScreen(POINT{5, 5}), true), label);
}

TEST_F(Shown, AFormWithAParentIsAChildWindowOfIt)
{
    auto* host = new TPanel(form.get());
    host->SetParent(form.get());
    host->SetBounds(0, 0, 200, 150);
    auto* inner = new TForm(form.get());
    inner->HandleNeeded();  // first a top-level window...
    EXPECT_FALSE(GetWindowLongPtrA(inner->Handle(), GWL_STYLE) & WS_CHILD);
    inner->SetParent(host);  // ...then a child of the panel
    EXPECT_TRUE(GetWindowLongPtrA(inner->Handle(), GWL_STYLE) & WS_CHILD);
    EXPECT_EQ(GetParent(inner->Handle()), host->Handle());
    inner->Show();
    EXPECT_TRUE(IsWindowVisible(inner->Handle()));
    EXPECT_EQ(inner->GetParentForm(), form.get());
}

TEST(ObjectModel, BorderWidthIsANonClientBorder)
{
    TForm form(nullptr);
    auto* box = new TWinControl(&form);
    box->SetParent(&form);
    box->SetBounds(0, 0, 120, 80);
    auto* child = new TButton(&form);
    child->SetParent(box);
    child->SetAlign(alClient);
    box->SetBorderWidth(6);
    RECT client = box->ClientRect();
    EXPECT_EQ(client.right, 108);
    EXPECT_EQ(client.bottom, 68);
    EXPECT_EQ(box->Width(), 120);
    EXPECT_EQ(child->BoundsRect().left, 0);  // the client area starts inside the border
    EXPECT_EQ(child->Width(), 108);
    RECT window;
    GetWindowRect(box->Handle(), &window);
    POINT origin = {0, 0};
    ClientToScreen(box->Handle(), &origin);
    EXPECT_EQ(origin.x - window.left, 6);
    // Without a window the client area is the same.
    TWinControl loose(nullptr);
    loose.SetBounds(0, 0, 50, 40);
    loose.SetBorderWidth(4);
    EXPECT_EQ(loose.ClientRect().right, 42);
    EXPECT_EQ(loose.ClientRect().bottom, 32);
}

TEST(ObjectModel, RightToLeftModesDecideTheDrawTextFlags)
{
    struct Row {
        TBiDiMode mode;
        UINT in, out;
    };
    const Row rows[] = {
        {bdLeftToRight, DT_LEFT, DT_LEFT},
        {bdLeftToRight, DT_RIGHT | DT_SINGLELINE, DT_RIGHT | DT_SINGLELINE},
        {bdRightToLeft, DT_LEFT, DT_RIGHT | DT_RTLREADING},
        {bdRightToLeft, DT_RIGHT, DT_LEFT | DT_RTLREADING},
        {bdRightToLeft, DT_CENTER | DT_VCENTER, DT_CENTER | DT_VCENTER | DT_RTLREADING},
        {bdRightToLeftNoAlign, DT_LEFT, DT_LEFT | DT_RTLREADING},
        {bdRightToLeftReadingOnly, DT_RIGHT, DT_RIGHT | DT_RTLREADING},
    };
    TLabel label(nullptr);
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.mode << " " << r.in);
        label.SetBiDiMode(r.mode);
        EXPECT_EQ(label.DrawTextBiDiModeFlags(r.in), r.out);
        EXPECT_EQ(label.UseRightToLeftAlignment(), r.mode == bdRightToLeft);
    }
    // A control takes its parent's mode until it gets one of its own.
    TForm form(nullptr);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBiDiMode(bdRightToLeft);
    auto* child = new TLabel(&form);
    child->SetParent(panel);
    EXPECT_EQ(child->BiDiMode(), bdRightToLeft);
    panel->SetBiDiMode(bdLeftToRight);
    EXPECT_EQ(child->BiDiMode(), bdLeftToRight);
    child->SetBiDiMode(bdRightToLeftReadingOnly);
    panel->SetBiDiMode(bdRightToLeft);
    EXPECT_EQ(child->BiDiMode(), bdRightToLeftReadingOnly);
    EXPECT_TRUE(GetWindowLongPtrA(panel->Handle(), GWL_EXSTYLE) & WS_EX_RTLREADING);
}

TEST(Canvas, TextRectDrawsAndMeasuresWithTheFlags)
{
    TBitmap b;
    b.SetSize(200, 30);
    TCanvas& c = b.Canvas();
    c.Font().SetColor(clBlack);
    RECT calc = {0, 0, 200, 0};
    c.TextRect(calc, "Zażółć", DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(calc.right, c.TextWidth("Zażółć"));
    EXPECT_EQ(calc.bottom, c.TextHeight("Zażółć"));
    RECT r = {0, 0, 200, 30};
    c.Brush().SetStyle(TBrushStyle::bsClear);
    c.TextRect(r, "WWW", DT_RIGHT | DT_SINGLELINE);
    int leftInk = 0, rightInk = 0;
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 30; ++y)
            if (b.Pixel(x, y) != RGB(255, 255, 255)) (x < 100 ? leftInk : rightInk)++;
    EXPECT_EQ(leftInk, 0);
    EXPECT_GT(rightInk, 0);
}

TEST(Canvas, AMaskOfAColourDrawsAGlyphTransparentlyStretched)
{
    const COLORREF back = RGB(236, 233, 216);
    TBitmap glyph;
    glyph.SetSize(8, 8);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) glyph.SetPixel(x, y, x >= 2 && x < 6 && y >= 2 && y < 6 ? RGB(255, 0, 0) : back);
    TBitmap mask;
    mask.Assign(glyph);
    mask.Mask(static_cast<TColor>(back));
    EXPECT_EQ(mask.Pixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(mask.Pixel(3, 3), RGB(0, 0, 0));

    TBitmap target;
    target.SetSize(16, 16);
    target.Canvas().Brush().SetColor(clLime);
    target.Canvas().FillRect(RECT{0, 0, 16, 16});
    TransparentStretchBlt(target.Canvas().Handle(), 0, 0, 16, 16, glyph.Canvas().Handle(), 0, 0, 8, 8,
                          mask.Canvas().Handle(), 0, 0);
    int red = 0, green = 0;
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y) {
            red += target.Pixel(x, y) == RGB(255, 0, 0);
            green += target.Pixel(x, y) == RGB(0, 255, 0);
        }
    EXPECT_EQ(red, 64);  // the 4 x 4 square, doubled
    EXPECT_EQ(green, 256 - 64);
}

TEST(CriticalSection, IsReEntrantForItsHolderAndClosedToOthers)
{
    TCriticalSection lock;
    lock.Acquire();
    lock.Acquire();
    auto tryOther = [&]() {
        struct Arg {
            TCriticalSection* lock;
            bool got;
        } arg{&lock, false};
        HANDLE t = CreateThread(
            nullptr, 0,
            [](LPVOID p) -> DWORD {
                auto* a = static_cast<Arg*>(p);
                a->got = a->lock->TryEnter();
                if (a->got) a->lock->Release();
                return 0;
            },
            &arg, 0, nullptr);
        WaitForSingleObject(t, 5000);
        CloseHandle(t);
        return arg.got;
    };
    EXPECT_FALSE(tryOther());
    lock.Release();
    EXPECT_FALSE(tryOther());  // still held once
    lock.Release();
    EXPECT_TRUE(tryOther());
}

}  // namespace
