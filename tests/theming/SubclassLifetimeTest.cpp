// Subclassed controls whose windows are made again, lost or freed, in every order.
#include <map>
#include <set>

#include "Buttons.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "SubclassFixture.h"

using TM = TThemeManager;

namespace {

// Takes the CM_RECREATEWND that subclassing posted to the window and handles it.
bool HandlePostedRecreate(HWND window)
{
    MSG msg;
    if (!PeekMessageA(&msg, window, CM_RECREATEWND, CM_RECREATEWND, PM_REMOVE)) return false;
    DispatchMessageA(&msg);
    return true;
}

// A control owned by the form it sits on, as a form's controls are.
template <class C>
C* OnForm(TWinControl* parent, int left, int top, int width, int height)
{
    auto* c = new C(parent->GetParentForm());
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    return c;
}

}  // namespace

// A recreated container keeps its subclassing through the change of window;
// its children, whose windows went with the old one, are walked again by the hook.
TEST_F(SubclassTest, RecreatedContainerKeepsSubclassingAndChildrenWalkedAgain)
{
    struct Row {
        const char* Name;
        std::function<TWinControl*(TM* manager, TWinControl* parent)> Subclass;
        std::function<void(TWinControl* c, HWND old)> Recreate;
    };
    const Row rows[] = {
        {"list view: recreated by the message its subclassing posts",
         [](TM* m, TWinControl* parent) {
             auto* c = static_cast<TWinControl*>(MakeOn<TListView>(parent, parent));
             c->HandleNeeded();
             m->UpdateControlSubclassing(c, true);
             return c;
         },
         [](TWinControl*, HWND old) { ASSERT_TRUE(HandlePostedRecreate(old)); }},
        {"panel: recreated by RecreateWnd",
         [](TM* m, TWinControl* parent) {
             auto* c = static_cast<TWinControl*>(MakeOn<TPanel>(parent, parent));
             c->HandleNeeded();
             m->List(TM::lkPanel).AddControl(c);
             return c;
         },
         [](TWinControl* c, HWND) { c->RecreateWnd(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        auto* holder = Place<TPanel>(form, 4, 4, 300, 200);
        TWinControl* container = row.Subclass(manager, holder);
        container->SetBounds(4, 4, 280, 180);
        TM::TListKind kind = manager->ListOfClass(container) == &manager->List(TM::lkPanel) ? TM::lkPanel
                                                                                            : TM::lkListView;
        auto* edit = new TEdit(form);
        TOwnProc ownEdit = InstallOwnProc(edit);
        edit->SetParent(container);
        auto* inner = static_cast<TWinControl*>(MakeOn<TListView>(form, container));
        inner->SetTop(40);
        manager->SubclassChildControls(container);
        ASSERT_TRUE(Listed(manager->List(kind), container));
        ASSERT_TRUE(Listed(manager->List(TM::lkListView), inner));
        HWND old = container->Handle(), oldEdit = edit->Handle();

        bool destroyed = false, pendingAtDestroy = false;
        manager->OnControlMessage = [&](TThemeManager* m, TControl* c, TMessage& msg, bool&) {
            if (c != container || msg.Msg != WM_DESTROY) return;
            destroyed = true;
            pendingAtDestroy = m->IsPendingControl(container);
        };
        row.Recreate(container, old);
        manager->OnControlMessage = nullptr;
        EXPECT_TRUE(destroyed);
        EXPECT_TRUE(pendingAtDestroy);
        EXPECT_TRUE(manager->IsPendingControl(container));
        EXPECT_FALSE(IsWindow(old));
        EXPECT_TRUE(container->HandleAllocated());
        EXPECT_NE(container->Handle(), old);
        ExpectOnlyIn(container, kind);
        int served = 0;
        manager->OnControlMessage = [&](TThemeManager*, TControl* c, TMessage& msg, bool&) {
            served += c == container && msg.Msg == PM_PROBE;
        };
        SendMessageA(container->Handle(), PM_PROBE, 0, 0);
        manager->OnControlMessage = nullptr;
        EXPECT_EQ(served, 1);

        // The hook (none on a manager made while themed controls were off):
        // the new window is there, and the children are taken again.
        bool hook = manager->HookInstalled();
        EXPECT_EQ(hook, !GClassicRun);
        SendMessageA(Application->Handle(), WM_NULL, 0, 0);
        EXPECT_EQ(manager->IsPendingControl(container), !hook);
        EXPECT_EQ(Listed(manager->List(TM::lkListView), inner), hook);
        EXPECT_EQ(Listed(manager->List(TM::lkWinControl), edit), hook && ThemedNow());
        EXPECT_NE(edit->Handle(), oldEdit);
        EXPECT_EQ(SendMessageA(edit->Handle(), PM_PROBE, 0, 0), ProbeAnswer);
        EXPECT_EQ(ownEdit.Probes(), 1);

        // The inner list view is made again in its turn and settles subclassed.
        Settle();
        EXPECT_EQ(manager->PendingControlCount(), hook ? 0 : 1);
        EXPECT_EQ(Listed(manager->List(TM::lkListView), inner), hook);
        ExpectOnlyIn(container, kind);
        delete holder;
        EXPECT_EQ(manager->PendingControlCount(), 0);
    }
}

// Only a list view that enters its list with a window is made again: judging
// a listed one again, one without a window or one its option keeps out posts nothing.
TEST_F(SubclassTest, ListViewRecreateAskedOnlyOnEntryWithWindow)
{
    MSG msg;
    auto* shown = Place<TListView>(form, 4, 4, 200, 150);
    manager->UpdateControlSubclassing(shown, true);
    EXPECT_TRUE(PeekMessageA(&msg, shown->Handle(), CM_RECREATEWND, CM_RECREATEWND, PM_REMOVE));
    manager->UpdateControlSubclassing(shown, true);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, CM_RECREATEWND, CM_RECREATEWND, PM_NOREMOVE));

    auto* windowless = new TListView(form);
    manager->UpdateControlSubclassing(windowless, true);
    EXPECT_TRUE(Listed(manager->List(TM::lkListView), windowless));
    EXPECT_FALSE(windowless->HandleAllocated());
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, CM_RECREATEWND, CM_RECREATEWND, PM_NOREMOVE));

    manager->SetOptions(manager->Options() - toSubclassListView);
    auto* optedOut = Place<TListView>(form, 210, 4, 100, 100);
    manager->UpdateControlSubclassing(optedOut, true);
    EXPECT_FALSE(Listed(manager->List(TM::lkListView), optedOut));
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, CM_RECREATEWND, CM_RECREATEWND, PM_NOREMOVE));
    delete windowless;
}

// A control made pending by a recreation that loses its way to a form before
// the hook runs (taken off its parent, or its parent taken off the form) has
// no window to make: the hook drops it without an error (a manager made while
// themed controls were off has no hook and keeps it).
TEST_F(SubclassTest, PendingControlOffTheFormDroppedByHook)
{
    struct Row {
        const char* Name;
        bool ParentTakenOff;  // else the control itself
    };
    for (const Row& row : {Row{"taken off its parent", false}, Row{"its parent taken off the form", true}}) {
        SCOPED_TRACE(row.Name);
        // The form is not subclassed: taking controls off it only destroys their windows.
        auto* panel = Place<TPanel>(form, 4, 4, 300, 200);
        auto* listView = Place<TListView>(panel, 4, 4, 200, 150);
        TOwnProc own = InstallOwnProc(listView);
        manager->UpdateControlSubclassing(listView, true);
        ASSERT_TRUE(HandlePostedRecreate(listView->Handle()));
        ASSERT_TRUE(manager->IsPendingControl(listView));
        TWinControl* takenOff = row.ParentTakenOff ? static_cast<TWinControl*>(panel) : listView;
        TWinControl* parent = takenOff->Parent();
        takenOff->SetParent(nullptr);

        std::string error;
        Application->OnException = [&](TObject*, const std::exception& e) { error = e.what(); };
        SendMessageA(Application->Handle(), WM_NULL, 0, 0);
        Application->OnException = nullptr;
        EXPECT_EQ(error, "");
        EXPECT_EQ(manager->PendingControlCount(), manager->HookInstalled() ? 0 : 1);
        EXPECT_FALSE(listView->HandleAllocated());

        // Placed again it is served as before.
        takenOff->SetParent(parent);
        EXPECT_TRUE(Listed(manager->List(TM::lkListView), listView));
        EXPECT_EQ(SendMessageA(listView->Handle(), PM_PROBE, 0, 0), ProbeAnswer);
        EXPECT_EQ(own.Probes(), 1);
        delete panel;
    }
}

// A window that goes while its control lives on (taken off its parent) takes the subclassing with it.
TEST_F(SubclassTest, WindowGoneWithoutFreeingReleases)
{
    for (const TControlKind& kind : ListKinds()) {
        if (kind.List == TM::lkSpeedButton || kind.List == TM::lkSplitter || kind.List == TM::lkForm) continue;
        SCOPED_TRACE(kind.Name);
        auto* c = static_cast<TWinControl*>(kind.Make(form, form));
        TOwnProc own = InstallOwnProc(c);
        ASSERT_GE(manager->List(kind.List).AddControl(c), 0);
        ASSERT_TRUE(c->HandleAllocated());
        c->SetParent(nullptr);
        EXPECT_FALSE(c->HandleAllocated());
        ExpectOnlyIn(c, TM::lkCount);
        EXPECT_EQ(c->WindowProc, own.Proc);
        EXPECT_FALSE(manager->IsPendingControl(c));
        c->SetParent(form);
        EXPECT_EQ(SendMessageA(c->Handle(), PM_PROBE, 0, 0), ProbeAnswer);
        EXPECT_EQ(own.Probes(), 1);
        delete c;
    }
}

namespace {

// Everything reachable from the roots by ownership or parenthood.
void Collect(TComponent* c, std::set<const void*>& live)
{
    if (!live.insert(c).second) return;
    for (int i = 0; i < c->ComponentCount(); ++i) Collect(c->Components(i), live);
    if (auto* w = dynamic_cast<TWinControl*>(c))
        for (int i = 0; i < w->ControlCount(); ++i) Collect(w->Controls(i), live);
}

}  // namespace

// Windowed controls, graphic controls, forms and the manager freed in several
// orders: no list keeps a freed control, nothing stays pending, and whatever
// outlives the manager has its own procedure again.
TEST_F(SubclassTest, FreedInAnyOrderLeavesNothingBehind)
{
    struct Order {
        const char* Name;
        bool SettledFirst;  // the hook has subclassed the announced form
        std::vector<const char*> Steps;
    };
    const Order orders[] = {
        {"controls one by one, then the forms, then the manager",
         true,
         {"speed", "splitter", "button", "edit", "listView", "panel", "holder", "dButton", "dListView", "dSpeed",
          "announced", "direct", "relayed", "relayOwner", "manager"}},
        {"the forms, then the manager", true, {"announced", "direct", "holder", "relayOwner", "manager"}},
        {"the manager, then the forms", true, {"manager", "announced", "direct", "holder", "relayOwner"}},
        {"a control's owner, its form, the manager", true,
         {"holder", "announced", "relayOwner", "manager", "direct"}},
        {"graphic controls, the manager, the rest", true,
         {"speed", "splitter", "dSpeed", "manager", "panel", "announced", "direct", "holder", "relayOwner"}},
        {"a container, the direct form, the manager", true,
         {"panel", "direct", "manager", "announced", "holder", "relayOwner"}},
        {"the queued forms before the hook ran", false,
         {"relayed", "announced", "manager", "direct", "holder", "relayOwner"}},
        {"a queued form's owner before the hook ran", false,
         {"relayOwner", "direct", "announced", "holder", "manager"}},
    };
    for (const Order& order : orders) {
        SCOPED_TRACE(order.Name);
        if (!manager) manager = NewComponent<TThemeManager>(Application);
        // Announced to the manager by its owner: queued, subclassed by the hook.
        auto* announced = NewComponent<TForm>(Application);
        announced->SetBounds(400, 40, 300, 240);
        // Subclassed directly, owned by no one.
        auto* direct = NewComponent<TForm>(nullptr);
        direct->SetBounds(400, 300, 300, 200);
        // Owns a button that sits on the announced form.
        auto* holder = new TComponent(nullptr);
        // Announced through a passive manager of another owner, which is gone since:
        // the main manager alone keeps the form queued.
        auto* relayOwner = new TComponent(nullptr);
        auto* relay = NewComponent<TThemeManager>(relayOwner);
        ASSERT_TRUE(relay->Passive());
        auto* relayed = NewComponent<TForm>(relayOwner);
        delete relay;
        relayed->SetBounds(40, 300, 200, 100);
        OnForm<TButton>(relayed, 4, 4, 60, 22);
        std::map<std::string, TComponent*> things = {
            {"announced", announced}, {"direct", direct}, {"holder", holder}, {"relayed", relayed},
            {"relayOwner", relayOwner}};
        auto* panel = OnForm<TPanel>(announced, 4, 4, 200, 120);
        things["panel"] = panel;
        things["button"] = OnForm<TButton>(panel, 4, 4, 60, 22);
        things["edit"] = OnForm<TEdit>(panel, 4, 30, 60, 22);
        things["speed"] = OnForm<TSpeedButton>(panel, 4, 60, 22, 22);
        auto* splitter = OnForm<TSplitter>(announced, 0, 0, 3, 100);
        splitter->SetAlign(alLeft);
        things["splitter"] = splitter;
        auto* listView = OnForm<TListView>(announced, 210, 4, 80, 80);
        things["listView"] = listView;
        auto* held = new TButton(holder);
        held->SetParent(announced);
        held->SetBounds(4, 150, 60, 22);
        things["dButton"] = OnForm<TButton>(direct, 4, 4, 60, 22);
        things["dListView"] = OnForm<TListView>(direct, 4, 30, 80, 80);
        things["dSpeed"] = OnForm<TSpeedButton>(direct, 90, 4, 22, 22);
        announced->Show();
        direct->Show();
        relayed->Show();

        std::map<const TControl*, TWndMethod> own;
        std::set<const void*> live;
        auto collect = [&] {
            live.clear();
            Collect(form, live);
            for (const char* root : {"announced", "direct", "holder", "relayOwner"})
                if (things.count(root)) Collect(things[root], live);
        };
        collect();
        for (const void* p : live)
            if (auto* c = dynamic_cast<const TControl*>(static_cast<const TComponent*>(p))) own[c] = c->WindowProc;

        manager->SubclassForms(direct);
        if (order.SettledFirst) Settle();
        // Without a hook (made while themed controls were off) the form stays queued.
        ASSERT_EQ(Listed(manager->List(TM::lkForm), announced), order.SettledFirst && manager->HookInstalled());
        ASSERT_EQ(Listed(manager->List(TM::lkListView), listView), order.SettledFirst && manager->HookInstalled());
        ASSERT_TRUE(Listed(manager->List(TM::lkForm), direct));
        ASSERT_EQ(manager->IsPendingForm(relayed), !(order.SettledFirst && manager->HookInstalled()));
        // Every queued form and control is one that lives; the hook, when there is one, empties the queues.
        auto expectPendingLive = [&](bool settled) {
            int forms = 0, controls = 0;
            for (const void* p : live) {
                auto* c = dynamic_cast<const TControl*>(static_cast<const TComponent*>(p));
                if (!c) continue;
                controls += manager->IsPendingControl(c);
                if (TCustomForm* f = c->AsForm()) forms += manager->IsPendingForm(f);
            }
            EXPECT_EQ(manager->PendingFormCount(), forms);
            EXPECT_EQ(manager->PendingControlCount(), controls);
            if (settled && manager->HookInstalled()) {
                EXPECT_EQ(forms, 0);
                EXPECT_EQ(controls, 0);
            }
        };

        for (const char* step : order.Steps) {
            SCOPED_TRACE(std::string("after freeing ") + step);
            if (std::string(step) == "manager") {
                delete manager;
                manager = nullptr;
                collect();
                for (const void* p : live) {
                    auto* c = dynamic_cast<const TControl*>(static_cast<const TComponent*>(p));
                    if (c && own.count(c)) {
                        EXPECT_EQ(c->WindowProc, own[c]) << c->ClassName();
                    }
                }
                continue;
            }
            collect();
            if (live.count(things[step])) delete things[step];
            things.erase(step);
            collect();
            if (!manager) continue;
            // Before any message: the queues must not keep a freed form or control for the hook.
            expectPendingLive(false);
            Settle();
            for (int k = 0; k < TM::lkCount; ++k) {
                TWindowProcList& list = manager->List(static_cast<TM::TListKind>(k));
                for (int i = 0; i < list.Count(); ++i)
                    EXPECT_TRUE(live.count(list.Entry(i)->Control)) << ListName(static_cast<TM::TListKind>(k));
            }
            expectPendingLive(true);
        }
        if (manager) {
            for (int k = 0; k < TM::lkCount; ++k)
                EXPECT_EQ(manager->List(static_cast<TM::TListKind>(k)).Count(), 0)
                    << ListName(static_cast<TM::TListKind>(k));
            EXPECT_EQ(manager->PendingFormCount(), 0);
            EXPECT_EQ(manager->PendingControlCount(), 0);
        }
        Settle();
    }
}

// A click handler that frees its own form: the button's entry goes while its
// saved procedure is still running, and is freed only when that call returns.
TEST_F(SubclassTest, ClickHandlerFreeingItsOwnFormLeavesNoEntry)
{
    auto* other = NewComponent<TForm>(Application);
    other->SetBounds(420, 40, 200, 120);
    other->Show();
    auto* button = new TButton(other);
    button->SetParent(other);
    button->SetBounds(10, 10, 80, 24);
    Pump();
    manager->SubclassForms(other);
    ASSERT_EQ(Listed(manager->List(TM::lkButtonControl), button), ThemedNow());
    bool clicked = false;
    button->OnClick = [&](TObject*) {
        clicked = true;
        delete other;
    };
    SendMessageA(button->Handle(), BM_CLICK, 0, 0);
    Pump();
    ASSERT_TRUE(clicked);
    for (int k = 0; k < TM::lkCount; ++k) {
        TWindowProcList& list = manager->List(TM::TListKind(k));
        for (int i = 0; i < list.Count(); ++i) {
            EXPECT_NE(static_cast<const void*>(list.Entry(i)->Control), static_cast<const void*>(button));
            EXPECT_NE(static_cast<const void*>(list.Entry(i)->Control), static_cast<const void*>(other));
        }
    }
    // The manager still serves the shown form's controls.
    auto* next = Place<TButton>(form, 10, 10, 80, 24);
    TOwnProc own = InstallOwnProc(next);
    manager->UpdateControlSubclassing(next, true);
    EXPECT_EQ(next->Perform(PM_PROBE, 0, 0), ProbeAnswer);
    EXPECT_EQ(own.Probes(), 1);
}
