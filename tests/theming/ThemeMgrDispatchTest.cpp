// What the main manager's handlers do with a subclassed control's messages:
// the event and the listeners first, the saved procedure next, keyboard cues
// on the way; the listeners' own rules; what the handlers share (the parent's
// background behind a control, the keyboard cues) and the manager's questions
// to derived managers.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ExtCtrls.h"
#include "Handles.h"
#include "StdCtrls.h"
#include "SubclassFixture.h"
#include "ThemeMgrDetail.h"

using TM = TThemeManager;

namespace {

// Each theme state of the run: as it is, and (in the themed run) with themed controls switched off.
template <class F>
void ForEachThemeState(F body)
{
    for (bool switchedOff : {false, true}) {
        SCOPED_TRACE(switchedOff ? "themed controls switched off" : "theme state of the run");
        std::unique_ptr<ThemedControlsOff> off;
        if (switchedOff) off = std::make_unique<ThemedControlsOff>();
        ASSERT_EQ(ThemedNow(), !GClassicRun && !switchedOff);
        body();
    }
}

}  // namespace

// For every handler: a message the event or a listener handles never reaches
// the saved procedure and answers what they left; any other message reaches
// it once, unchanged, and its answer comes back.
TEST_F(SubclassTest, DispatchHandledMessageStopsBeforeSavedProcedure)
{
    for (const TControlKind& kind : ListKinds()) {
        SCOPED_TRACE(kind.Name);
        TControl* c = kind.Make(form, form);
        TOwnProc own = InstallOwnProc(c);
        ASSERT_GE(manager->List(kind.List).AddControl(c), 0);
        auto* windowed = dynamic_cast<TWinControl*>(c);
        ForEachThemeState([&] {
            for (bool byListener : {false, true}) {
                SCOPED_TRACE(byListener ? "handled by a listener" : "handled by OnControlMessage");
                bool handle = true;
                int asked = 0;
                TControlMessageEvent decide = [&](TThemeManager* sender, TControl* control, TMessage& m, bool& handled) {
                    if (m.Msg != PM_PROBE) return;
                    ++asked;
                    EXPECT_EQ(sender, manager);
                    EXPECT_EQ(control, c);
                    EXPECT_EQ(m.WParam, 5u);
                    EXPECT_EQ(m.LParam, 6);
                    if (!handle) return;
                    m.Result = 0x1234;
                    handled = true;
                };
                if (byListener) manager->AddListener(&decide, decide);
                else manager->OnControlMessage = decide;

                EXPECT_EQ(c->Perform(PM_PROBE, 5, 6), 0x1234);
                if (windowed) {
                    EXPECT_EQ(SendMessageA(windowed->Handle(), PM_PROBE, 5, 6), 0x1234);
                }
                EXPECT_EQ(own.Probes(), 0);

                handle = false;
                EXPECT_EQ(c->Perform(PM_PROBE, 5, 6), ProbeAnswer);
                ASSERT_EQ(own.Probes(), 1);
                EXPECT_EQ(own.Record->Seen.back().WParam, 5u);
                EXPECT_EQ(own.Record->Seen.back().LParam, 6);
                EXPECT_EQ(asked, windowed ? 3 : 2);

                manager->OnControlMessage = nullptr;
                manager->RemoveListener(&decide);
                own.Record->Seen.clear();
            }
        });
        delete c;
    }
}

// Listeners are asked in order until one handles the message; one that raises
// is dropped and the one then at its place is asked about the same message.
TEST_F(SubclassTest, DispatchListenersAskedInOrderRaisingOnesDropped)
{
    struct Row {
        const char* Lineup;     // T raises Exception, X raises an int, H handles, P passes
        bool EventHandles;      // OnControlMessage handles first
        const char* Asked;      // in order
        const char* Remaining;  // in order
        bool ReachesOwn;
    };
    const Row rows[] = {
        {"THP", false, "TH", "HP", false},  {"TTH", false, "TTH", "H", false}, {"PXP", false, "PXP", "PP", true},
        {"T", false, "T", "", true},        {"PHT", false, "PH", "PHT", false}, {"PT", true, "", "PT", false},
    };
    auto* button = Place<TButton>(form, 4, 4, 60, 22);
    TOwnProc own = InstallOwnProc(button);
    ASSERT_GE(manager->List(TM::lkButtonControl).AddControl(button), 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.Lineup) + (row.EventHandles ? " after a handling event" : ""));
        std::string lineup = row.Lineup, asked;
        // One key per place in the lineup.
        std::vector<char> keys(lineup.size());
        for (size_t i = 0; i < lineup.size(); ++i) {
            char kind = lineup[i];
            manager->AddListener(&keys[i], [&asked, kind](TThemeManager*, TControl*, TMessage& m, bool& handled) {
                if (m.Msg != PM_PROBE) return;
                EXPECT_EQ(m.WParam, 7u);
                asked += kind;
                if (kind == 'T') throw Exception("listener failed");
                if (kind == 'X') throw 42;
                if (kind == 'H') handled = true;
            });
        }
        if (row.EventHandles)
            manager->OnControlMessage = [](TThemeManager*, TControl*, TMessage& m, bool& handled) {
                handled = m.Msg == PM_PROBE;
            };
        int probes = own.Probes();
        EXPECT_EQ(button->Perform(PM_PROBE, 7, 0), row.ReachesOwn ? ProbeAnswer : 0);
        EXPECT_EQ(asked, row.Asked);
        EXPECT_EQ(own.Probes() - probes, row.ReachesOwn ? 1 : 0);
        std::string remaining;
        for (size_t i = 0; i < keys.size(); ++i) {
            int index;
            if (manager->FindListener(&keys[i], index)) remaining += lineup[i];
        }
        EXPECT_EQ(remaining, row.Remaining);
        EXPECT_EQ(manager->ListenerCount(), static_cast<int>(remaining.size()));
        manager->OnControlMessage = nullptr;
        for (char& key : keys) manager->RemoveListener(&key);
        ASSERT_EQ(manager->ListenerCount(), 0);
    }
}

// An exception of OnControlMessage goes to the caller; nothing else is asked.
TEST_F(SubclassTest, DispatchEventExceptionReachesCaller)
{
    auto* edit = Place<TEdit>(form, 4, 4, 60, 22);
    TOwnProc own = InstallOwnProc(edit);
    ASSERT_GE(manager->List(TM::lkWinControl).AddControl(edit), 0);
    int listened = 0;
    manager->AddListener(&listened, [&](TThemeManager*, TControl*, TMessage&, bool&) { ++listened; });
    manager->OnControlMessage = [](TThemeManager*, TControl*, TMessage& m, bool&) {
        if (m.Msg == PM_PROBE) throw Exception("event failed");
    };
    EXPECT_THROW(edit->Perform(PM_PROBE, 0, 0), Exception);
    EXPECT_EQ(listened, 0);
    EXPECT_EQ(own.Probes(), 0);
    manager->OnControlMessage = nullptr;
    manager->RemoveListener(&listened);
}

// Tab and the arrows in a subclassed button, group box or other windowed
// control show the form's focus rectangles, Alt its accelerators and repaints
// its static texts; only while themed controls are on, only through those
// three handlers. The key goes on to the control either way.
TEST_F(SubclassTest, DispatchKeyboardCuesReachForm)
{
    struct Key {
        const char* Name;
        UINT Msg;
        WPARAM Key;
        WPARAM Cue;  // 0: none
    };
    const Key keys[] = {
        {"Tab", WM_KEYDOWN, VK_TAB, 0x10002},
        {"Left", WM_KEYDOWN, VK_LEFT, 0x10002},
        {"Down", WM_KEYDOWN, VK_DOWN, 0x10002},
        {"Tab as CN_KEYDOWN", CN_KEYDOWN, VK_TAB, 0x10002},
        {"Tab with bits above the low word", WM_KEYDOWN, 0x30000 | VK_TAB, 0x10002},
        {"Alt as WM_SYSKEYDOWN", WM_SYSKEYDOWN, VK_MENU, 0x20002},
        {"Alt as WM_KEYDOWN", WM_KEYDOWN, VK_MENU, 0x20002},
        {"Home, below the arrows", WM_KEYDOWN, VK_HOME, 0},
        {"Select, above the arrows", WM_KEYDOWN, VK_SELECT, 0},
        {"A letter", WM_KEYDOWN, 'A', 0},
        {"Shift", WM_KEYDOWN, VK_SHIFT, 0},
    };
    auto* panel = Place<TPanel>(form, 4, 4, 340, 120);
    struct Control {
        const char* Name;
        TM::TListKind List;
        bool CueHandler;
        std::function<TControl*()> Make;
    };
    const Control controls[] = {
        {"TButton", TM::lkButtonControl, true, [&] { return MakeOn<TButton>(form, form); }},
        {"TGroupBox", TM::lkGroupBox, true, [&] { return MakeOn<TGroupBox>(form, form); }},
        {"TEdit", TM::lkWinControl, true, [&] { return MakeOn<TEdit>(form, form); }},
        {"TEdit on a panel", TM::lkWinControl, true, [&] { return MakeOn<TEdit>(form, panel); }},
        {"TPanel", TM::lkPanel, false, [&] { return MakeOn<TPanel>(form, form); }},
        {"TListView", TM::lkListView, false, [&] { return MakeOn<TListView>(form, form); }},
    };
    auto* text = Place<TStaticText>(form, 4, 200, 100, 20);
    text->SetCaption("&Tekst");
    auto* nestedText = Place<TStaticText>(panel, 200, 80, 100, 20);
    nestedText->SetCaption("&Zagnieżdżony");
    TOwnProc formProc = InstallOwnProc(form);

    for (const Control& control : controls) {
        SCOPED_TRACE(control.Name);
        TControl* c = control.Make();
        TOwnProc own = InstallOwnProc(c);
        ASSERT_GE(manager->List(control.List).AddControl(c), 0);
        ForEachThemeState([&] {
            for (const Key& key : keys) {
                SCOPED_TRACE(key.Name);
                UpdateWindow(form->Handle());
                ValidateRect(text->Handle(), nullptr);
                ValidateRect(nestedText->Handle(), nullptr);
                formProc.Record->Seen.clear();
                own.Record->Seen.clear();

                c->Perform(key.Msg, key.Key, 0);

                bool cue = key.Cue != 0 && control.CueHandler && ThemedNow();
                ASSERT_EQ(formProc.Record->Count(WM_CHANGEUISTATE), cue ? 1 : 0);
                if (cue) {
                    EXPECT_EQ(formProc.Record->Seen.back().WParam, key.Cue);
                    EXPECT_EQ(formProc.Record->Seen.back().LParam, 0);
                }
                bool repaint = cue && key.Cue == 0x20002;
                EXPECT_EQ(GetUpdateRect(text->Handle(), nullptr, FALSE) != 0, repaint);
                EXPECT_EQ(GetUpdateRect(nestedText->Handle(), nullptr, FALSE) != 0, repaint);
                ASSERT_EQ(own.Record->Count(key.Msg), 1);
                EXPECT_EQ(own.Record->Seen.back().WParam, key.Key);
            }
        });
        delete c;
    }
}

// A control that lies on no form changes nothing: neither its top parent nor any form hears of the keys.
TEST_F(SubclassTest, DispatchKeyboardCuesWithoutForm)
{
    auto* loose = new TPanel(form);
    TOwnProc top = InstallOwnProc(loose);
    auto* button = new TButton(form);
    button->SetParent(loose);
    auto* alone = new TEdit(form);
    TOwnProc formProc = InstallOwnProc(form);
    TControl* const controls[] = {button, alone};
    for (TControl* c : controls) {
        SCOPED_TRACE(c->ClassName());
        TOwnProc own = InstallOwnProc(c);
        ASSERT_GE(manager->ListOfClass(c)->AddControl(c), 0);
        for (WPARAM key : {WPARAM(VK_TAB), WPARAM(VK_LEFT), WPARAM(VK_MENU)}) {
            EXPECT_NO_THROW(c->Perform(WM_KEYDOWN, key, 0));
            EXPECT_NO_THROW(c->Perform(WM_SYSKEYDOWN, key, 0));
        }
        EXPECT_EQ(own.Record->Count(WM_KEYDOWN), 3);
        EXPECT_EQ(own.Record->Count(WM_SYSKEYDOWN), 3);
    }
    EXPECT_EQ(top.Record->Count(WM_CHANGEUISTATE), 0);
    EXPECT_EQ(formProc.Record->Count(WM_CHANGEUISTATE), 0);
    delete loose;
    delete alone;
}

namespace {

TEST_F(ThemeManagerTest, ListenersAreFoundAndRemovedByKey)
{
    Manager manager = NewManager();
    int a = 0, b = 0, c = 0;
    auto nothing = [](TThemeManager*, TControl*, TMessage&, bool&) {};
    manager->AddListener(&a, nothing);
    manager->AddListener(&b, nothing);
    int index = -1;
    ASSERT_TRUE(manager->FindListener(&b, index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(manager->FindListener(&c, index));
    manager->RemoveListener(&c);
    EXPECT_EQ(manager->ListenerCount(), 2);
    manager->RemoveListener(&a);
    ASSERT_TRUE(manager->FindListener(&b, index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(manager->FindListener(&a, index));

    // One key added twice: the first record is found, and removing takes one record.
    manager->AddListener(&c, nothing);
    manager->AddListener(&c, nothing);
    ASSERT_TRUE(manager->FindListener(&c, index));
    EXPECT_EQ(index, 1);
    manager->RemoveListener(&c);
    EXPECT_TRUE(manager->FindListener(&c, index));
    EXPECT_EQ(manager->ListenerCount(), 2);
}

TEST_F(ThemeManagerTest, ControlMessageAsksTheEventThenListenersUntilOneHandles)
{
    Manager manager = NewManager();
    auto* button = Place<TButton>(form, 10, 10, 80, 24);
    std::vector<std::string> asked;
    bool eventHandles = false;
    manager->OnControlMessage = [&](TThemeManager* m, TControl* c, TMessage& msg, bool& handled) {
        EXPECT_EQ(m, manager.get());
        EXPECT_EQ(c, button);
        asked.push_back("event " + std::to_string(msg.Msg));
        handled = eventHandles;
    };
    int raiser = 0, next = 0, last = 0;
    manager->AddListener(&raiser, [&](TThemeManager*, TControl*, TMessage& msg, bool&) {
        asked.push_back("raiser " + std::to_string(msg.Msg));
        throw std::runtime_error("listener failed");
    });
    manager->AddListener(&next, [&](TThemeManager*, TControl*, TMessage& msg, bool& handled) {
        asked.push_back("next " + std::to_string(msg.Msg));
        msg.Result = 42;
        handled = true;
    });
    manager->AddListener(&last, [&](TThemeManager*, TControl*, TMessage&, bool&) { asked.push_back("last"); });

    TMessage first{WM_USER + 1, 0, 0, 0};
    EXPECT_TRUE(manager->DoControlMessage(button, first));
    EXPECT_EQ(first.Result, 42);
    EXPECT_EQ(asked, (std::vector<std::string>{"event 1025", "raiser 1025", "next 1025"}));
    int index;
    EXPECT_FALSE(manager->FindListener(&raiser, index)) << "a listener that raised is removed";

    asked.clear();
    eventHandles = true;
    TMessage second{WM_USER + 2, 0, 0, 0};
    EXPECT_TRUE(manager->DoControlMessage(button, second));
    EXPECT_EQ(asked, (std::vector<std::string>{"event 1026"})) << "handled by the event: no listener asked";

    asked.clear();
    eventHandles = false;
    manager->RemoveListener(&next);
    TMessage third{WM_USER + 3, 0, 0, 0};
    EXPECT_FALSE(manager->DoControlMessage(button, third));
    EXPECT_EQ(asked, (std::vector<std::string>{"event 1027", "last"}));

    // The event's own failure is the caller's: no listener is asked or dropped.
    asked.clear();
    manager->OnControlMessage = [](TThemeManager*, TControl*, TMessage&, bool&) { throw std::runtime_error("event"); };
    TMessage fourth{WM_USER + 4, 0, 0, 0};
    EXPECT_THROW(manager->DoControlMessage(button, fourth), std::runtime_error);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(manager->FindListener(&last, index));
}


enum class FirstDoes { RemovesItself, RemovesSecond, Raises, AddsFourth };

struct DispatchCase {
    const char* Name;
    FirstDoes Action;
    bool SecondAsked;
    bool ThirdAsked;
    bool FirstStays;
};

// Whether a handler's captured state lived through the handler's own call.
struct CallWitness {
    bool Running = false;
    bool DiedWhileRunning = false;
};
struct Captured {
    CallWitness* Witness;
    ~Captured()
    {
        if (Witness->Running) Witness->DiedWhileRunning = true;
    }
};

// A handler that clears or replaces its own event while it runs keeps what it
// captured until it returns, for each of the four events.
TEST_F(ManagerForm, EventHandlerThatReplacesItsOwnEventRunsToTheEnd)
{
    std::unique_ptr<TThemeManager> manager(NewComponent<TThemeManager>(Application));
    auto* button = Place<TButton>(form, 10, 10, 80, 24);
    struct Case {
        const char* Name;
        std::function<void(CallWitness&, bool replace)> Set;
        std::function<void()> Fire;
    };
    TThemeManager* m = manager.get();
    auto body = [m](CallWitness& w, bool replace, auto& event, auto empty) {
        auto keep = std::make_shared<Captured>(Captured{&w});
        return [m, keep, replace, &event, empty](auto&&...) {
            keep->Witness->Running = true;
            if (replace) event = empty;
            else event = nullptr;
            keep->Witness->Running = false;
        };
    };
    const Case cases[] = {
        {"OnAllowSubclassing",
         [&](CallWitness& w, bool r) {
             m->OnAllowSubclassing = body(w, r, m->OnAllowSubclassing, [](TThemeManager*, TControl*, bool&) {});
         },
         [&] { m->DoAllowSubclassing(button); }},
        {"OnAllowSetTransparency",
         [&](CallWitness& w, bool r) {
             m->OnAllowSetTransparency =
                 body(w, r, m->OnAllowSetTransparency, [](TThemeManager*, TControl*, bool&) {});
         },
         [&] { m->DoAllowSetTransparency(button); }},
        {"OnControlMessage",
         [&](CallWitness& w, bool r) {
             m->OnControlMessage =
                 body(w, r, m->OnControlMessage, [](TThemeManager*, TControl*, TMessage&, bool&) {});
         },
         [&] {
             TMessage msg{WM_USER + 5, 0, 0, 0};
             m->DoControlMessage(button, msg);
         }},
        {"OnThemeChange",
         [&](CallWitness& w, bool r) { m->OnThemeChange = body(w, r, m->OnThemeChange, [](TObject*) {}); },
         [&] { m->DoThemeChange(); }},
    };
    for (const Case& c : cases) {
        for (bool replace : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (replace ? " replaced" : " cleared"));
            CallWitness witness;
            c.Set(witness, replace);
            c.Fire();
            EXPECT_FALSE(witness.DiedWhileRunning);
        }
    }
}

}  // namespace

// Three listeners A, B, C; A changes the listeners while a form's message is
// dispatched; the listeners that remain after A must each be asked once.
TEST_F(ManagerForm, ListenersChangedDuringDispatch)
{
    const DispatchCase cases[] = {
        {"A removes itself", FirstDoes::RemovesItself, true, true, false},
        {"A removes B", FirstDoes::RemovesSecond, false, true, true},
        {"A raises", FirstDoes::Raises, true, true, false},
        {"A adds D", FirstDoes::AddsFourth, true, true, true},
    };
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* manager = NewComponent<TThemeManager>(Application);
        manager->SubclassForms(form);
        int a = 0, b = 0, cc = 0, d = 0;
        int keyA, keyB, keyC, keyD;
        manager->AddListener(&keyA, [&](TThemeManager* m, TControl*, TMessage&, bool&) {
            ++a;
            switch (c.Action) {
            case FirstDoes::RemovesItself: m->RemoveListener(&keyA); break;
            case FirstDoes::RemovesSecond: m->RemoveListener(&keyB); break;
            case FirstDoes::Raises: throw std::runtime_error("listener fails");
            case FirstDoes::AddsFourth:
                if (a == 1) m->AddListener(&keyD, [&](TThemeManager*, TControl*, TMessage&, bool&) { ++d; });
                break;
            }
        });
        manager->AddListener(&keyB, [&](TThemeManager*, TControl*, TMessage&, bool&) { ++b; });
        manager->AddListener(&keyC, [&](TThemeManager*, TControl*, TMessage&, bool&) { ++cc; });
        form->Perform(WM_NULL, 0, 0);
        EXPECT_EQ(a, 1);
        EXPECT_EQ(b, c.SecondAsked ? 1 : 0);
        EXPECT_EQ(cc, c.ThirdAsked ? 1 : 0);
        int index;
        EXPECT_EQ(manager->FindListener(&keyA, index), c.FirstStays);
        form->Perform(WM_NULL, 0, 0);
        EXPECT_EQ(a, c.FirstStays ? 2 : 1);
        // The vector grew under the running listener; the one added is asked once it is there.
        if (c.Action == FirstDoes::AddsFourth) {
            EXPECT_GE(d, 1);
        }
        delete manager;
    }
}

// ---- what the handlers share: the parent's background, the keyboard cues ----

namespace {

constexpr COLORREF Ground = RGB(255, 255, 255);
constexpr COLORREF Stripe = RGB(200, 0, 0);
constexpr COLORREF Band = RGB(0, 0, 200);

// Erases itself white with a red stripe at x 50..53 and a blue band at y 30..32
// of its own coordinates, so where they land tells the offset used.
class StripedParent : public TWinControl {
public:
    using TWinControl::TWinControl;
    std::vector<TMessage> Erases;

protected:
    void WndProc(TMessage& m) override
    {
        if (m.Msg != WM_ERASEBKGND) return TWinControl::WndProc(m);
        Erases.push_back(m);
        HDC dc = reinterpret_cast<HDC>(m.WParam);
        Paint(dc, {0, 0, 400, 300}, Ground);
        Paint(dc, {50, 0, 54, 300}, Stripe);
        Paint(dc, {0, 30, 400, 33}, Band);
        m.Result = 1;
    }

private:
    static void Paint(HDC dc, RECT r, COLORREF colour)
    {
        GdiObject brush(CreateSolidBrush(colour));
        FillRect(dc, &r, static_cast<HBRUSH>(brush.Get()));
    }
};

TEST_F(ManagerForm, PaintParentBackgroundPutsTheParentsPixelsUnderTheControl)
{
    auto* parent = Place<StripedParent>(form, 0, 0, 300, 200);
    auto* control = new TLabel(form);
    control->SetParent(parent);
    control->SetBounds(40, 20, 30, 20);  // the stripe at x 10, the band at y 10 of the control
    Manager manager(NewComponent<TThemeManager>(Application));
    const POINT origins[] = {{0, 0}, {5, 7}, {-3, 2}};
    for (POINT origin : origins) {
        SCOPED_TRACE(std::to_string(origin.x) + "," + std::to_string(origin.y));
        TBitmap bmp;
        Fill(bmp, 30, 20, RGB(0, 128, 128));
        HDC dc = bmp.Canvas().Handle();
        SetWindowOrgEx(dc, origin.x, origin.y, nullptr);
        parent->Erases.clear();

        manager->PaintParentBackground(control, dc);

        POINT after{};
        GetWindowOrgEx(dc, &after);
        EXPECT_EQ(after.x, origin.x);
        EXPECT_EQ(after.y, origin.y);
        SetWindowOrgEx(dc, 0, 0, nullptr);
        ASSERT_EQ(parent->Erases.size(), 1u);
        EXPECT_EQ(parent->Erases[0].WParam, static_cast<WPARAM>(parent->Erases[0].LParam));
        // Device x = parent x - (control's left + the origin it had).
        const int stripe = 10 - origin.x, band = 10 - origin.y;
        const int clearX = stripe > 3 ? 0 : 29, clearY = band > 3 ? 0 : 19;
        EXPECT_EQ(bmp.Pixel(stripe, clearY), Stripe);
        EXPECT_EQ(bmp.Pixel(stripe + 3, clearY), Stripe);
        EXPECT_EQ(bmp.Pixel(stripe - 1, clearY), Ground);
        EXPECT_EQ(bmp.Pixel(stripe + 4, clearY), Ground);
        EXPECT_EQ(bmp.Pixel(clearX, band), Band);
        EXPECT_EQ(bmp.Pixel(clearX, band - 1), Ground);
        EXPECT_EQ(PixelsOf(bmp, RGB(0, 128, 128)), 0) << "the whole area is the parent's";
    }
}

TEST_F(ManagerForm, PaintParentBackgroundOfADoubleBufferedPanelIsItsColour)
{
    auto* panel = Place<TPanel>(form, 0, 0, 200, 100);
    panel->SetColor(RGBColor(0, 160, 0));
    panel->DoubleBuffered = true;
    auto* control = new TLabel(form);
    control->SetParent(panel);
    control->SetBounds(150, 60, 30, 20);
    Manager manager(NewComponent<TThemeManager>(Application));
    TBitmap bmp;
    Fill(bmp, 30, 20, RGB(0, 128, 128));
    manager->PaintParentBackground(control, bmp.Canvas().Handle());
    EXPECT_EQ(PixelsOf(bmp, RGB(0, 160, 0)), 30 * 20);
}

TEST_F(ManagerForm, PaintParentBackgroundOfAControlWithoutParentPaintsNothing)
{
    auto* loose = new TLabel(form);
    Manager manager(NewComponent<TThemeManager>(Application));
    TBitmap bmp;
    Fill(bmp, 10, 10, RGB(0, 128, 128));
    manager->PaintParentBackground(loose, bmp.Canvas().Handle());
    EXPECT_EQ(PixelsOf(bmp, RGB(0, 128, 128)), 100);
}

// ---- keyboard cues ----

class KeyboardCues : public ManagerForm {
protected:
    void SetUp() override
    {
        ManagerForm::SetUp();
        auto* panel = Place<TPanel>(form, 10, 10, 300, 150);
        button = new TButton(form);
        button->SetParent(panel);
        button->SetBounds(10, 10, 80, 24);
        text = new TStaticText(form);
        text->SetParent(panel);  // found below the top level
        text->SetBounds(10, 50, 100, 20);
        text->SetCaption("&Tekst");
        TWndMethod next = form->WindowProc;
        form->WindowProc = [this, next](TMessage& m) {
            if (m.Msg == WM_CHANGEUISTATE) uiState.push_back(m.WParam);
            next(m);
        };
        manager.reset(NewComponent<TThemeManager>(Application));
    }
    void TearDown() override
    {
        manager.reset();
        ManagerForm::TearDown();
    }
    // Whether the static text has something to repaint, after it was all painted.
    bool TextInvalid()
    {
        RECT r;
        return GetUpdateRect(text->Handle(), &r, FALSE) != 0;
    }
    void PaintAll()
    {
        text->Update();
        form->Update();
    }
    TButton* button = nullptr;
    TStaticText* text = nullptr;
    std::vector<WPARAM> uiState;
    Manager manager;
};

// Tab and the arrows show the focus rectangles of the control's form, Alt its
// accelerators and repaints its static texts; other keys, and any key of a
// control that lies on no form, change nothing.
TEST_F(KeyboardCues, KeysShowFocusOrAcceleratorsOnTheControlsFormOnly)
{
    auto* loosePanel = new TPanel(form);
    auto* loose = new TButton(form);
    loose->SetParent(loosePanel);
    struct Row {
        const char* Control;
        TControl* Of;
        WORD Key;
        WPARAM Expected;  // 0: no message
    };
    const Row rows[] = {
        {"button", button, VK_TAB, 0x10002},
        {"button", button, VK_LEFT, 0x10002},
        {"button", button, VK_UP, 0x10002},
        {"button", button, VK_RIGHT, 0x10002},
        {"button", button, VK_DOWN, 0x10002},
        {"button", button, VK_MENU, 0x20002},
        {"button", button, VK_HOME, 0},
        {"button", button, VK_SELECT, 0},
        {"button", button, VK_RETURN, 0},
        {"button", button, VK_SHIFT, 0},
        {"button", button, 'A', 0},
        {"button", button, VK_F10, 0},
        {"button on a panel on no form", loose, VK_TAB, 0},
        {"button on a panel on no form", loose, VK_MENU, 0},
        {"panel on no form", loosePanel, VK_TAB, 0},
        {"panel on no form", loosePanel, VK_MENU, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.Control) + ", key " + std::to_string(row.Key));
        PaintAll();
        ASSERT_FALSE(TextInvalid());
        uiState.clear();

        manager->UpdateKeyboardCues(row.Of, row.Key);

        if (row.Expected) {
            ASSERT_EQ(uiState.size(), 1u);
            EXPECT_EQ(uiState[0], row.Expected);
        } else {
            EXPECT_TRUE(uiState.empty());
        }
        EXPECT_EQ(TextInvalid(), row.Expected == 0x20002) << "Alt repaints the static texts";
    }
    delete loosePanel;
}

// ---- the manager's questions to derived managers ----

TEST_F(ManagerForm, AllowQuestionsStartFromTheirDefaultsAndAskTheEvents)
{
    // Option changes write the application's theme properties: put them back.
    const DWORD saved = GlobalThemeServices().GetAppProperties();
    ScopeExit restore([saved] {
        GlobalThemeServices().SetAppProperties(saved);
        GlobalThemeServices().RefreshThemeState();
    });
    Manager manager(NewComponent<TThemeManager>(Application));
    auto* label = Place<TLabel>(form, 10, 10, 50, 16);
    EXPECT_TRUE(manager->DoAllowSubclassing(label));

    std::vector<bool> offered;
    manager->OnAllowSubclassing = [&](TThemeManager* m, TControl* c, bool& allow) {
        EXPECT_EQ(m, manager.get());
        EXPECT_EQ(c, label);
        offered.push_back(allow);
        allow = false;
    };
    EXPECT_FALSE(manager->DoAllowSubclassing(label));
    EXPECT_EQ(offered, std::vector<bool>{true});

    enum Event { none, grant, refuse };
    struct Row {
        bool Option;
        Event Ask;
        bool Expected;
    };
    const Row rows[] = {
        {true, none, true},  {false, none, false}, {false, grant, true},
        {true, refuse, false}, {true, grant, true}, {false, refuse, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.Option) + " " + std::to_string(row.Ask));
        TThemeOptions options = manager->Options() - toSetTransparency;
        manager->SetOptions(row.Option ? options + toSetTransparency : options);
        offered.clear();
        manager->OnAllowSetTransparency = nullptr;
        if (row.Ask != none)
            manager->OnAllowSetTransparency = [&](TThemeManager*, TControl* c, bool& allow) {
                EXPECT_EQ(c, label);
                offered.push_back(allow);
                allow = row.Ask == grant;
            };
        EXPECT_EQ(manager->DoAllowSetTransparency(label), row.Expected);
        if (row.Ask != none) {
            EXPECT_EQ(offered, std::vector<bool>{row.Option}) << "the event sees the option";
        }
    }
}

}  // namespace

// ---- the handlers' two painting rules ----

// A WM_PAINT that brings a DC is painted into it and leaves the window's update
// region alone; one without begins and ends the window's own painting.
TEST_F(ManagerForm, PaintDCTakesTheGivenDCOrBeginsPainting)
{
    auto* panel = Place<TPanel>(form, 10, 10, 120, 60);
    HWND window = panel->Handle();
    Pump();
    TBitmap bmp;
    Fill(bmp, 30, 20, RGB(0, 128, 128));
    HDC given = bmp.Canvas().Handle();
    RECT pending{};

    InvalidateRect(window, nullptr, FALSE);
    {
        PaintDC paint(window, ThemeMgrDetail::GivenDC(TMessage{WM_PAINT, reinterpret_cast<WPARAM>(given), 0, 0}));
        EXPECT_EQ(paint.DC(), given);
        EXPECT_EQ(paint.PaintRect().right, 30);
        EXPECT_EQ(paint.PaintRect().bottom, 20);
    }
    EXPECT_TRUE(GetUpdateRect(window, &pending, FALSE)) << "a given DC must not validate the window";

    {
        PaintDC paint(window, ThemeMgrDetail::GivenDC(TMessage{WM_PAINT, 0, 0, 0}));
        EXPECT_NE(paint.DC(), nullptr);
        EXPECT_NE(paint.DC(), given);
    }
    EXPECT_FALSE(GetUpdateRect(window, &pending, FALSE)) << "BeginPaint and EndPaint validate it";
}

// The parent's background: the parent's own erase (WParam equal to LParam) when
// the control or its parent is double-buffered, the kit's call otherwise.
TEST_F(ManagerForm, BackgroundUnderAControlFollowsDoubleBuffering)
{
    auto* parent = Place<StripedParent>(form, 0, 0, 300, 200);
    auto* control = new TPanel(form);
    control->SetParent(parent);
    control->SetBounds(40, 20, 30, 20);
    Manager manager(NewComponent<TThemeManager>(Application));
    struct Case {
        const char* Name;
        bool ParentBuffered, ControlBuffered, ThroughParent;
    } const cases[] = {
        {"neither", false, false, false},
        {"parent double-buffered", true, false, true},
        {"control double-buffered", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        parent->DoubleBuffered = c.ParentBuffered;
        control->DoubleBuffered = c.ControlBuffered;
        parent->Erases.clear();
        ThemeRecorder rec;
        TBitmap bmp;
        Fill(bmp, 30, 20, RGB(0, 128, 128));
        ThemeMgrDetail::PaintBackgroundUnder(*manager, control, bmp.Canvas().Handle(), control->Handle());
        int ownErases = 0;
        for (const TMessage& m : parent->Erases) ownErases += m.WParam == static_cast<WPARAM>(m.LParam);
        auto kit = rec.Of(TThemeCall::opDrawParentBackground);
        EXPECT_EQ(ownErases, c.ThroughParent ? 1 : 0);
        ASSERT_EQ(kit.size(), c.ThroughParent ? 0u : 1u);
        if (!c.ThroughParent) {
            EXPECT_EQ(kit[0].Window, control->Handle());
        }
    }
}
