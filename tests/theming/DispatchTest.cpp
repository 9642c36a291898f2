// What the main manager's handlers do with a subclassed control's messages:
// the event and the listeners first, the saved procedure next, keyboard cues
// on the way.
#include <memory>
#include <stdexcept>

#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "SubclassFixture.h"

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
