// The theme manager as a whole: who is the main manager, what an option change
// does, the hook on the application's window, the manager's questions and the
// unit's pure functions. Every test holds in the themed and in the classic run.
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "Buttons.h"
#include "CheckLst.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "FormStream.h"
#include "Grids.h"
#include "Handles.h"
#include "SysUtils.h"
#include "ManagerFixture.h"
#include "StdCtrls.h"

namespace {

// The option code the guide shows compiles; the integer arithmetic of flags does not.
template <class M>
concept RemovesOption = requires(M* m) { m->SetOptions(m->Options() - toAllowControls); };
template <class M>
concept ClearsWithComplement = requires(M* m) { m->SetOptions(m->Options() & ~toAllowControls); };
template <class M>
concept AddsWithOr = requires(M* m) { m->SetOptions(m->Options() | toSubclassAnimate); };
template <class M>
concept TakesInteger = requires(M* m) { m->SetOptions(0x7FFF7); };
template <class M>
concept GivesInteger = requires(M* m, uint32_t& bits) { bits = m->Options(); };
template <class M>
concept AddsAnchor = requires(M* m) { m->Options() + akLeft; };
static_assert(RemovesOption<TThemeManager>);
static_assert(!ClearsWithComplement<TThemeManager> && !AddsWithOr<TThemeManager>);
static_assert(!TakesInteger<TThemeManager> && !GivesInteger<TThemeManager> && !AddsAnchor<TThemeManager>);

// ---- election ----

TEST_F(ThemeManagerTest, FirstManagerIsMainSecondIsPassiveAndHandsOptionsOn)
{
    Manager first = NewManager();
    const TThemeOptions own = Without(DefaultThemeOptions, toSubclassPanel);
    first->SetOptions(own);
    Manager second = NewManager();

    EXPECT_EQ(MainThemeManager(), first.get());
    EXPECT_FALSE(first->Passive());
    EXPECT_TRUE(second->Passive());
    EXPECT_EQ(second->Options(), own) << "a passive manager starts with the main one's options";
    EXPECT_EQ(first->HookInstalled(), !GClassicRun);
    EXPECT_EQ(second->HookInstalled(), !GClassicRun);

    const TThemeOptions wanted = Without(own, toSubclassButtons) + toSubclassAnimate;
    second->SetOptions(wanted);
    EXPECT_EQ(first->Options(), wanted);
    EXPECT_EQ(second->Options(), own) << "the passive manager's own options stay";
}

TEST_F(ThemeManagerTest, FreeingTheMainManagerHandsTheRoleToAHookedOneBeforeItReturns)
{
    auto* button = Place<TButton>(form, 10, 10, 80, 24);
    const TWndMethod ownProc = button->WindowProc;
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    Manager first = NewManager();
    first->SubclassForms(nullptr);
    Manager second = NewManager();
    Manager third = NewManager();
    ASSERT_TRUE(second->Passive());

    first.reset();  // no message is pumped from here on

    EXPECT_TRUE(third->Passive()) << "one manager takes the role, the first to hear";
    EXPECT_TRUE(EveryListEmpty(*third));

    if (GClassicRun) {
        // Without themed controls no manager has a hook to hear of the release.
        EXPECT_EQ(MainThemeManager(), nullptr);
        EXPECT_TRUE(second->Passive());
        EXPECT_TRUE(EveryListEmpty(*second));
        EXPECT_EQ(button->WindowProc, ownProc);
    } else {
        EXPECT_EQ(MainThemeManager(), second.get());
        EXPECT_FALSE(second->Passive());
        EXPECT_TRUE(Listed(*second, TThemeManager::lkForm, form)) << "all forms subclassed at once";
        EXPECT_TRUE(Listed(*second, TThemeManager::lkButtonControl, button));
        EXPECT_NE(button->WindowProc, ownProc);
    }
    SendMessageA(button->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 1) << "the button's messages still reach it";
}

TEST_F(ThemeManagerTest, MainManagerOwnedByAFormHandsTheRoleOnWhenTheFormGoes)
{
    auto* button = Place<TButton>(form, 10, 10, 80, 24);
    const TWndMethod ownProc = button->WindowProc;
    auto* host = NewComponent<TForm>(nullptr);
    auto* hostButton = new TButton(host);
    hostButton->SetParent(host);
    auto* owned = NewComponent<TThemeManager>(host);
    auto* hostEdit = new TEdit(host);  // made after the manager: freed before it
    hostEdit->SetParent(host);
    owned->SubclassForms(nullptr);
    Manager second = NewManager();

    delete host;
    EXPECT_EQ(MainThemeManager(), GClassicRun ? nullptr : second.get());
    EXPECT_EQ(Listed(*second, TThemeManager::lkButtonControl, button), !GClassicRun);
    second.reset();
    EXPECT_EQ(button->WindowProc, ownProc);
}

TEST_F(ThemeManagerTest, ManagerMadeWhileThemedControlsAreOffHasNoHookAndQueuesForever)
{
    ThemedControlsOff off;
    Manager manager = NewManager();
    ASSERT_EQ(MainThemeManager(), manager.get());
    EXPECT_FALSE(manager->HookInstalled());

    auto* later = NewComponent<TForm>(Application);
    EXPECT_TRUE(manager->IsPendingForm(later));
    Pump();
    EXPECT_TRUE(manager->IsPendingForm(later)) << "no hook drains the queue";
    EXPECT_FALSE(Listed(*manager, TThemeManager::lkForm, later));
    delete later;
    EXPECT_EQ(manager->PendingFormCount(), 0) << "a freed form leaves the queue";
}

TEST_F(ThemeManagerTest, ManagerWithoutHookNeverTakesOverAfterTheMainOneGoes)
{
    Manager first = NewManager();
    Manager second;
    {
        ThemedControlsOff off;
        second = NewManager();
    }
    EXPECT_FALSE(second->HookInstalled());
    // Themes back on: only the missing hook keeps the second one out.

    first.reset();
    Pump();
    EXPECT_EQ(MainThemeManager(), nullptr);
    EXPECT_TRUE(second->Passive());
    EXPECT_TRUE(EveryListEmpty(*second));
}

TEST_F(ThemeManagerTest, ManagerInDesignModeTakesNoPartAndSubclassesNothing)
{
    auto* button = Place<TButton>(form, 10, 10, 80, 24);
    const TWndMethod ownProc = button->WindowProc;
    std::unique_ptr<TComponent> designer(new TComponent(nullptr));
    designer->SetComponentState(csDesigning);
    Manager designed = NewManager(designer.get());
    EXPECT_TRUE(designed->Passive());
    EXPECT_FALSE(designed->HookInstalled());
    EXPECT_EQ(MainThemeManager(), nullptr) << "no election in design mode";

    ThemeRecorder rec;
    const TThemeOptions wanted = Without(DefaultThemeOptions, toSubclassButtons);
    designed->SetOptions(wanted);
    EXPECT_EQ(designed->Options(), wanted);
    EXPECT_TRUE(rec.Of(TThemeCall::opSetAppProperties).empty());
    designed->SubclassForms(nullptr);
    EXPECT_TRUE(EveryListEmpty(*designed));
    EXPECT_EQ(button->WindowProc, ownProc);

    // A manager made afterwards is still the first main one.
    Manager running = NewManager();
    EXPECT_EQ(MainThemeManager(), running.get());
    EXPECT_FALSE(running->Passive());
}

TEST_F(ThemeManagerTest, BecomeMainManagerEmptiesTheOldOnesListsWhateverTheThemeState)
{
    for (bool themedOff : {false, true}) {
        SCOPED_TRACE(themedOff ? "themed controls switched off" : "themed controls as the run has them");
        auto* panel = Place<TPanel>(form, 10, 10, 200, 100);
        auto* button = new TButton(form);
        button->SetParent(panel);
        button->SetBounds(10, 10, 80, 24);
        const TWndMethod ownProc = button->WindowProc;
        int clicks = 0;
        button->OnClick = [&](TObject*) { ++clicks; };

        Manager old = NewManager();
        old->SubclassForms(nullptr);
        EXPECT_EQ(Listed(*old, TThemeManager::lkButtonControl, button), !GClassicRun);
        std::optional<ThemedControlsOff> off;
        if (themedOff) off.emplace();
        Manager next = NewManager();
        next->BecomeMainManager();

        EXPECT_EQ(MainThemeManager(), next.get());
        EXPECT_TRUE(old->Passive());
        EXPECT_FALSE(next->Passive());
        EXPECT_TRUE(EveryListEmpty(*old));
        EXPECT_TRUE(Listed(*next, TThemeManager::lkForm, form));
        EXPECT_EQ(Listed(*next, TThemeManager::lkButtonControl, button), Themed());
        EXPECT_EQ(button->WindowProc != ownProc, Themed());
        SendMessageA(button->Handle(), BM_CLICK, 0, 0);
        EXPECT_EQ(clicks, 1) << "a button left behind by the old manager would lose its messages";

        next.reset();
        old.reset();
        EXPECT_EQ(button->WindowProc, ownProc);
        delete panel;
        off.reset();
        Pump();
    }
}

TEST_F(ThemeManagerTest, FormQueuedByAManagerThatLeavesTheMainRoleStillWorksAfterItTakesTheRoleBack)
{
    Manager old = NewManager();
    std::unique_ptr<TForm> queued(NewComponent<TForm>(Application));
    ASSERT_TRUE(old->IsPendingForm(queued.get()));
    Manager next = NewManager();
    next->BecomeMainManager();
    Pump();
    next.reset();  // the old manager, hooked, takes the role back
    Pump();
    EXPECT_EQ(MainThemeManager(), GClassicRun ? nullptr : old.get());
    int index;
    if (old->List(TThemeManager::lkForm).FindControl(queued.get(), index) &&
        old->List(TThemeManager::lkForm).Entry(index)->SavedWindowProc == queued->WindowProc) {
        ADD_FAILURE() << "the form's saved procedure is the forwarding one: its messages would loop for ever";
        old.reset();
        return;
    }
    queued->SetCaption("nadal działa");
    EXPECT_EQ(queued->Caption(), "nadal działa");
    EXPECT_EQ(SendMessageA(queued->Handle(), WM_GETTEXTLENGTH, 0, 0), LRESULT(queued->Caption().size()));
}

// ---- options ----

TEST_F(ThemeManagerTest, SettingTheCurrentOptionsBroadcastsNothingAChangeBroadcasts)
{
    auto* edit = Place<TEdit>(form, 10, 10, 100, 22);
    edit->HandleNeeded();
    Manager main = NewManager();
    Manager passive = NewManager();
    int themeChanges = 0;
    main->OnThemeChange = [&](TObject*) { ++themeChanges; };
    auto formSeen = Spy(form, WM_THEMECHANGED);
    auto editSeen = Spy(edit, WM_THEMECHANGED);
    {
        ThemeRecorder rec;
        main->SetOptions(main->Options());
        passive->SetOptions(main->Options());
        EXPECT_TRUE(rec.Of(TThemeCall::opSetAppProperties).empty());
    }
    EXPECT_TRUE(formSeen->empty());
    EXPECT_TRUE(editSeen->empty());
    EXPECT_EQ(themeChanges, 0);

    ThemeRecorder rec;
    main->SetOptions(Without(main->Options(), toSubclassTrackBar));
    EXPECT_EQ(rec.Of(TThemeCall::opSetAppProperties).size(), 1u);
    EXPECT_EQ(formSeen->size(), 1u);
    EXPECT_EQ(editSeen->size(), 1u);
    // The application's window hears it too, and only hooked managers pass it on.
    EXPECT_EQ(themeChanges, GClassicRun ? 0 : 1);
}

TEST_F(ThemeManagerTest, AnOptionChangeSetsTheApplicationsThemeProperties)
{
    const TThemeOptions rest = DefaultThemeOptions - TThemeOptions{toAllowNonClientArea, toAllowControls, toAllowWebContent};
    struct Row {
        TThemeOptions Allow;
        DWORD Flags;
    };
    const Row rows[] = {
        {toAllowNonClientArea, STAP_ALLOW_NONCLIENT},
        {toAllowControls, STAP_ALLOW_CONTROLS},
        {toAllowWebContent, STAP_ALLOW_WEBCONTENT},
        {{toAllowControls, toAllowWebContent}, STAP_ALLOW_CONTROLS | STAP_ALLOW_WEBCONTENT},
        {{}, 0},
        {{toAllowNonClientArea, toAllowControls, toAllowWebContent},
         STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS | STAP_ALLOW_WEBCONTENT},
    };
    Manager manager = NewManager();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Flags);
        ThemeRecorder rec;
        manager->SetOptions(rest + row.Allow);
        auto calls = rec.Of(TThemeCall::opSetAppProperties);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].Flags, row.Flags);
        EXPECT_EQ(GlobalThemeServices().GetAppProperties(), row.Flags);
        EXPECT_EQ(manager->Options(), rest + row.Allow) << "read back from the application's properties";
        EXPECT_EQ(Themed(), !GClassicRun && (row.Flags & STAP_ALLOW_CONTROLS) != 0);
    }
}

TEST_F(ThemeManagerTest, AnOptionChangeRecreatesListViewsAndCoolBarsOnly)
{
    auto* panel = Place<TPanel>(form, 0, 0, 340, 200);
    auto* list = new TListView(form);
    list->SetParent(panel);  // found below the top level
    list->SetBounds(10, 10, 120, 80);
    auto* cool = Place<TCoolBar>(form, 150, 10, 150, 30);
    auto* edit = Place<TEdit>(form, 150, 60, 100, 22);
    Manager manager = NewManager();
    manager->SubclassForms(nullptr);
    Pump();  // the list view's own recreation after it was subclassed
    HWND listBefore = list->Handle(), coolBefore = cool->Handle(), editBefore = edit->Handle();

    manager->SetOptions(Without(manager->Options(), toSubclassGroupBox));
    EXPECT_NE(list->Handle(), listBefore);
    EXPECT_NE(cool->Handle(), coolBefore);
    EXPECT_EQ(edit->Handle(), editBefore);
    EXPECT_TRUE(Listed(*manager, TThemeManager::lkListView, list)) << "kept through the recreation";
}

TEST_F(ThemeManagerTest, AnOptionChangeSubclassesNothingNewAndReleasesNothing)
{
    Manager manager = NewManager();
    manager->SetOptions(Without(DefaultThemeOptions, toSubclassPanel));
    manager->SubclassForms(nullptr);
    auto* before = Place<TPanel>(form, 10, 10, 100, 50);
    EXPECT_FALSE(Listed(*manager, TThemeManager::lkPanel, before));

    manager->SetOptions(DefaultThemeOptions);
    EXPECT_FALSE(Listed(*manager, TThemeManager::lkPanel, before)) << "turning the option on subclasses nothing";
    auto* placedOn = Place<TPanel>(form, 10, 70, 100, 50);
    EXPECT_EQ(Listed(*manager, TThemeManager::lkPanel, placedOn), !GClassicRun);

    manager->SetOptions(Without(DefaultThemeOptions, toSubclassPanel));
    EXPECT_EQ(Listed(*manager, TThemeManager::lkPanel, placedOn), !GClassicRun) << "turning it off releases nothing";
    auto* placedOff = Place<TPanel>(form, 10, 130, 100, 50);
    EXPECT_FALSE(Listed(*manager, TThemeManager::lkPanel, placedOff));
}

TEST_F(ThemeManagerTest, OptionsReadWhileLoadingAreStoredAndAppliedByLoaded)
{
    auto* button = Place<TButton>(form, 10, 10, 80, 24);
    auto* panel = Place<TPanel>(form, 10, 50, 100, 50);
    auto* label = Place<TLabel>(form, 10, 120, 80, 16);
    auto broadcast = Spy(form, WM_THEMECHANGED);
    std::unique_ptr<TForm> host(NewComponent<TForm>(nullptr));
    ThemeRecorder rec;
    ReadComponentText("object Host: TForm\n"
                      "  object Manager: TThemeManager\n"
                      "    Options = [toAllowNonClientArea, toAllowControls, toSubclassButtons, toSetTransparency]\n"
                      "  end\n"
                      "end\n",
                      host.get());
    auto* manager = dynamic_cast<TThemeManager*>(host->FindComponent("Manager"));
    ASSERT_NE(manager, nullptr);
    const TThemeOptions read = {toAllowNonClientArea, toAllowControls, toSubclassButtons, toSetTransparency};
    EXPECT_EQ(manager->Options(), read);
    EXPECT_EQ(manager->Options().Bits(), 0x40013u) << "bit n is the option of ordinal n";
    auto calls = rec.Of(TThemeCall::opSetAppProperties);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Flags, DWORD(STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS));
    EXPECT_TRUE(broadcast->empty()) << "nothing is broadcast while loading";

    // Loaded subclassed every form with the options read.
    EXPECT_EQ(MainThemeManager(), manager);
    EXPECT_TRUE(Listed(*manager, TThemeManager::lkForm, form));
    EXPECT_EQ(Listed(*manager, TThemeManager::lkButtonControl, button), !GClassicRun);
    EXPECT_FALSE(Listed(*manager, TThemeManager::lkPanel, panel));
    EXPECT_TRUE(label->Transparent());

    const std::string written = WriteComponentText(host.get());
    EXPECT_NE(written.find("Options = [toAllowNonClientArea, toAllowControls, toSubclassButtons, toSetTransparency]"),
              std::string::npos)
        << written;
    manager->SetOptions(DefaultThemeOptions);
    EXPECT_EQ(WriteComponentText(host.get()).find("Options"), std::string::npos) << "the default is left out";
    ASSERT_NE(FindProp("TThemeManager", "Options"), nullptr);
    EXPECT_EQ(FindProp("TThemeManager", "Options")->DefaultInt, 0x7FFF7) << "the stored default";
    host.reset();
}

// A form whose description names a handler for each of the manager's events.
class TfMenedzer : public TForm {
public:
    using TForm::TForm;
    std::string ClassName() const override { return "TfMenedzer"; }
    std::vector<std::string> Heard;
    void AllowSubclassing(TThemeManager*, TControl*, bool& allow)
    {
        Heard.push_back("subclassing");
        allow = true;
    }
    void ControlMessage(TThemeManager*, TControl*, TMessage&, bool&) { Heard.push_back("message"); }
    void ThemeChange(TObject*) { Heard.push_back("theme"); }
    void AllowTransparency(TThemeManager*, TControl*, bool&) { Heard.push_back("transparency"); }
};

const bool GMenedzerMethods = [] {
    RegisterFormMethod("TfMenedzer", "AllowSubclassing", &TfMenedzer::AllowSubclassing);
    RegisterFormMethod("TfMenedzer", "ControlMessage", &TfMenedzer::ControlMessage);
    RegisterFormMethod("TfMenedzer", "ThemeChange", &TfMenedzer::ThemeChange);
    RegisterFormMethod("TfMenedzer", "AllowTransparency", &TfMenedzer::AllowTransparency);
    return true;
}();

// Every published property of a manager is read from a description, bound to
// the form's handlers, and written back.
TEST_F(ThemeManagerTest, ADescriptionSetsTheOptionsAndAllFourEvents)
{
    ASSERT_TRUE(GMenedzerMethods);
    std::unique_ptr<TfMenedzer> host(NewComponent<TfMenedzer>(nullptr));
    const std::string text = "object Host: TfMenedzer\n"
                             "  object Manager: TThemeManager\n"
                             "    Options = [toAllowControls, toSubclassButtons]\n"
                             "    OnAllowSubclassing = AllowSubclassing\n"
                             "    OnControlMessage = ControlMessage\n"
                             "    OnThemeChange = ThemeChange\n"
                             "    OnAllowSetTransparency = AllowTransparency\n"
                             "  end\n"
                             "end\n";
    ReadComponentText(text, host.get());
    auto* manager = dynamic_cast<TThemeManager*>(host->FindComponent("Manager"));
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->Options(), TThemeOptions({toAllowControls, toSubclassButtons}));
    auto* button = Place<TButton>(form, 10, 10, 80, 24);
    host->Heard.clear();
    TMessage probe{WM_USER + 9, 0, 0, 0};
    EXPECT_TRUE(manager->DoAllowSubclassing(button));
    manager->DoControlMessage(button, probe);
    manager->DoThemeChange();
    manager->DoAllowSetTransparency(button);
    EXPECT_EQ(host->Heard, (std::vector<std::string>{"subclassing", "message", "theme", "transparency"}));

    const std::string written = WriteComponentText(host.get());
    for (const char* line : {"OnAllowSubclassing = AllowSubclassing", "OnControlMessage = ControlMessage",
                             "OnThemeChange = ThemeChange", "OnAllowSetTransparency = AllowTransparency"})
        EXPECT_NE(written.find(line), std::string::npos) << line << " in\n" << written;
    host.reset();
}

// ---- the hook ----

TEST_F(ThemeManagerTest, FormOfTheManagersOwnerIsSubclassedAfterTheNextMessage)
{
    Manager manager = NewManager();
    std::unique_ptr<TForm> later(NewComponent<TForm>(Application));
    EXPECT_TRUE(manager->IsPendingForm(later.get()));
    later->SetBounds(60, 60, 300, 200);
    auto* button = new TButton(later.get());
    button->SetParent(later.get());
    button->SetBounds(10, 10, 80, 24);
    auto* label = new TLabel(later.get());
    label->SetParent(later.get());
    label->SetBounds(10, 50, 80, 16);
    auto paints = Spy(later.get(), WM_PAINT);
    later->Show();
    later->Update();
    paints->clear();
    ThemeRecorder rec;
    EXPECT_FALSE(Listed(*manager, TThemeManager::lkForm, later.get()));

    // One message to the application's window, and no other: the repaint must come from the hook.
    SendMessageA(Application->Handle(), WM_NULL, 0, 0);
    if (GClassicRun) {
        EXPECT_TRUE(manager->IsPendingForm(later.get())) << "no hook in the classic look";
        EXPECT_FALSE(Listed(*manager, TThemeManager::lkForm, later.get()));
        EXPECT_FALSE(label->Transparent());
    } else {
        EXPECT_FALSE(manager->IsPendingForm(later.get()));
        EXPECT_TRUE(Listed(*manager, TThemeManager::lkForm, later.get()));
        EXPECT_TRUE(Listed(*manager, TThemeManager::lkButtonControl, button));
        EXPECT_TRUE(label->Transparent());
        auto textures = rec.Of(TThemeCall::opEnableDialogTexture);
        ASSERT_EQ(textures.size(), 1u);
        EXPECT_EQ(textures[0].Window, button->Handle());
        EXPECT_FALSE(paints->empty()) << "repainted";
        RECT dirty;
        EXPECT_FALSE(GetUpdateRect(later->Handle(), &dirty, FALSE)) << "nothing left to paint";
    }
    Pump();
}

TEST_F(ThemeManagerTest, FormAnnouncedThroughAPassiveManagerAndFreedBeforeTheHookLeavesTheQueue)
{
    Manager main = NewManager();
    std::unique_ptr<TComponent> holder(new TComponent(nullptr));
    Manager passive = NewManager(holder.get());
    ASSERT_TRUE(passive->Passive());
    auto* announced = NewComponent<TForm>(holder.get());
    EXPECT_TRUE(main->IsPendingForm(announced));
    EXPECT_EQ(passive->PendingFormCount(), 0);
    delete announced;
    EXPECT_EQ(main->PendingFormCount(), 0);
    Pump();  // the hook would use the freed form
    passive.reset();
}

TEST_F(ThemeManagerTest, HookDropsAPendingControlWithoutParentAndWalksOneWithParent)
{
    Manager manager = NewManager();
    auto* placed = Place<TPanel>(form, 10, 10, 200, 100);
    auto* inner = new TButton(form);
    inner->SetParent(placed);
    inner->SetBounds(10, 10, 80, 24);
    auto* loose = new TPanel(form);
    auto* looseChild = new TButton(form);
    looseChild->SetParent(loose);
    manager->AddPendingControl(placed);
    manager->AddPendingControl(loose);

    PostMessageA(Application->Handle(), WM_NULL, 0, 0);
    Pump();
    if (GClassicRun) {
        EXPECT_EQ(manager->PendingControlCount(), 2) << "no hook in the classic look";
        manager->RemovePendingControl(placed);
        manager->RemovePendingControl(loose);
    } else {
        EXPECT_EQ(manager->PendingControlCount(), 0);
        EXPECT_TRUE(Listed(*manager, TThemeManager::lkButtonControl, inner)) << "children walked again";
        EXPECT_FALSE(loose->HandleAllocated()) << "no window made for a control on no parent";
        EXPECT_FALSE(Listed(*manager, TThemeManager::lkButtonControl, looseChild));
    }
    delete loose;
}

TEST_F(ThemeManagerTest, ThemeChangeOfTheApplicationReachesEveryHookedManager)
{
    Manager first = NewManager();
    Manager second = NewManager();
    int firstChanges = 0, secondChanges = 0;
    first->OnThemeChange = [&](TObject* sender) {
        EXPECT_EQ(sender, first.get());
        ++firstChanges;
    };
    second->OnThemeChange = [&](TObject*) { ++secondChanges; };
    GlobalThemeServices().SetAppProperties(STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS);

    SendMessageA(Application->Handle(), WM_THEMECHANGED, 0, 0);
    EXPECT_EQ(firstChanges, GClassicRun ? 0 : 1);
    EXPECT_EQ(secondChanges, GClassicRun ? 0 : 1);
    // Hooked managers read the application's properties again.
    EXPECT_EQ(first->Options().Contains(toAllowWebContent), GClassicRun);
    EXPECT_EQ(second->Options().Contains(toAllowWebContent), GClassicRun);
    EXPECT_TRUE(first->Options().Contains(toAllowControls));
}

// A queued control whose walk fails is reported once: it left the queue
// before the hook served it, so the next message does not fail again.
TEST_F(ThemeManagerTest, HookReportsAFailingPendingControlOnceAndDropsIt)
{
    Manager manager = NewManager();
    auto* panel = Place<TPanel>(form, 10, 10, 200, 100);
    auto* refused = Place<TButton>(panel, 10, 10, 80, 24);
    manager->OnAllowSubclassing = [refused](TThemeManager*, TControl* c, bool&) {
        if (c == refused) throw Exception("no answer for this button");
    };
    int reported = 0;
    Application->OnException = [&](TObject*, const std::exception&) { ++reported; };
    ScopeExit restore([] { Application->OnException = nullptr; });
    manager->AddPendingControl(panel);
    for (int i = 0; i < 3; ++i) SendMessageA(Application->Handle(), WM_NULL, 0, 0);
    if (GClassicRun) {
        EXPECT_EQ(reported, 0) << "no hook in the classic look";
        EXPECT_TRUE(manager->IsPendingControl(panel));
        manager->RemovePendingControl(panel);
    } else {
        EXPECT_EQ(reported, 1);
        EXPECT_FALSE(manager->IsPendingControl(panel));
    }
    manager->OnAllowSubclassing = nullptr;
}

// A form the manager's owner makes is queued, and a WM_NULL posted to the
// application's window makes the hook run soon even when nothing else comes.
TEST_F(ThemeManagerTest, AQueuedFormPostsAMessageToTheApplicationsWindow)
{
    Manager manager = NewManager();
    MSG stale;
    while (PeekMessageA(&stale, Application->Handle(), WM_NULL, WM_NULL, PM_REMOVE)) {
    }
    std::unique_ptr<TForm> made(NewComponent<TForm>(Application));
    EXPECT_TRUE(manager->IsPendingForm(made.get()));
    MSG posted;
    EXPECT_TRUE(PeekMessageA(&posted, Application->Handle(), WM_NULL, WM_NULL, PM_NOREMOVE));
    made.reset();
    EXPECT_EQ(manager->PendingFormCount(), 0);
}

// An option change repaints every form whole before it returns: the frame, the
// erase and the paint of the controls, without waiting for the message loop.
TEST_F(ThemeManagerTest, AnOptionChangeRepaintsFramesBackgroundsAndControlsAtOnce)
{
    Manager manager = NewManager();
    auto* panel = Place<TPanel>(form, 10, 10, 120, 60);
    panel->HandleNeeded();
    Pump();
    auto frames = Spy(form, WM_NCPAINT);
    auto erases = Spy(panel, WM_ERASEBKGND);
    auto paints = Spy(panel, WM_PAINT);
    manager->SetOptions(Without(manager->Options(), toSubclassPanel));
    EXPECT_FALSE(frames->empty()) << "RDW_FRAME";
    EXPECT_FALSE(erases->empty()) << "RDW_ERASE | RDW_ERASENOW";
    EXPECT_FALSE(paints->empty()) << "RDW_ALLCHILDREN | RDW_UPDATENOW";
}

// What the screen shows of a window's client area, without asking it to repaint.
void ShownNow(HWND window, TBitmap& bmp)
{
    GdiFlush();
    RECT r;
    GetClientRect(window, &r);
    POINT corner{0, 0};
    ClientToScreen(window, &corner);
    bmp.SetSize(r.right, r.bottom);
    WindowDC screen;
    BitBlt(bmp.Canvas().Handle(), 0, 0, r.right, r.bottom, screen, corner.x, corner.y, SRCCOPY);
}

void RepaintedNow(HWND window, TBitmap& bmp)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    ShownNow(window, bmp);
}

// The last manager freed: every control it gave back, windowed or graphic,
// nested or not, paints in its own look at the next paint the system asks for.
TEST_F(ThemeManagerTest, ControlsGivenBackByTheLastManagerRepaintInTheirOwnLook)
{
    SetCursorPos(0, 0);
    Manager manager = NewManager();
    Place<TButton>(form, 10, 10, 90, 26)->SetCaption("Przycisk");
    auto* box = Place<TGroupBox>(form, 110, 10, 200, 90);
    box->SetCaption("Grupa");
    Place<TCheckBox>(box, 10, 24, 120, 20)->SetCaption("Pole");
    Place<TPanel>(box, 10, 50, 120, 30)->SetCaption("Panel");
    Place<TEdit>(form, 10, 110, 120, 22);
    Place<TSpeedButton>(form, 10, 140, 70, 26)->SetCaption("Szybki");
    manager->SubclassForms(nullptr);
    TBitmap themed, released, own;
    RepaintedNow(form->Handle(), themed);

    manager.reset();
    Pump();
    ShownNow(form->Handle(), released);
    RepaintedNow(form->Handle(), own);
    if (Themed()) {
        ASSERT_GT(DifferentPixels(themed, own), 0) << "the managed form looked as it does without";
    }
    EXPECT_EQ(DifferentPixels(released, own), 0);
}

// A derived manager's own lists take part through the two hooks: a component
// that goes is forgotten by it too, and leaving the main role empties them.
class TManagerWithOwnList : public TThemeManager {
public:
    using TThemeManager::TThemeManager;
    std::vector<TComponent*> Forgotten;
    int Cleared = 0;

protected:
    void ForgetComponent(TComponent* component) override
    {
        Forgotten.push_back(component);
        TThemeManager::ForgetComponent(component);
    }
    void ClearEveryList() override
    {
        ++Cleared;
        TThemeManager::ClearEveryList();
    }
};

TEST_F(ThemeManagerTest, DerivedManagersHearOfGoingComponentsAndOfLeavingTheMainRole)
{
    std::unique_ptr<TManagerWithOwnList> derived(NewComponent<TManagerWithOwnList>(Application));
    auto* button = Place<TButton>(form, 10, 10, 80, 24);
    button->FreeNotification(derived.get());
    TComponent* address = button;
    delete button;
    ASSERT_EQ(derived->Forgotten.size(), 1u);
    EXPECT_EQ(derived->Forgotten[0], address);

    Manager other = NewManager();
    other->BecomeMainManager();
    EXPECT_EQ(derived->Cleared, 1);
    EXPECT_TRUE(derived->Passive());
    derived.reset();
}

// ---- the manager's questions ----

TEST_F(ManagerForm, NeedsBorderPaintForScrollingControlsGridsAndRichEdits)
{
    Manager manager(NewComponent<TThemeManager>(Application));
    struct Row {
        const char* Name;
        TControl* Control;
        bool Expected;
    };
    const Row rows[] = {
        {"TScrollBox", new TScrollBox(form), true},
        {"TFrame", new TFrame(form), true},
        {"TDrawGrid", new TDrawGrid(form), true},
        {"TRichEdit", new TRichEdit(form), true},
        {"TButton", new TButton(form), false},
        {"TPanel", new TPanel(form), false},
        {"TEdit", new TEdit(form), false},
        {"TLabel", new TLabel(form), false},
    };
    for (const Row& row : rows) EXPECT_EQ(manager->NeedsBorderPaint(row.Control), row.Expected) << row.Name;
    EXPECT_TRUE(manager->NeedsParentBackground());
}

// ---- the unit's pure functions ----

TEST(ThemeManagerUnit, WindowsXPFromTheVersion)
{
    struct Row {
        DWORD Major, Minor;
        bool Expected;
    };
    const Row rows[] = {
        {4, 0, false}, {4, 90, false}, {5, 0, false}, {5, 1, true},
        {5, 2, true},  {6, 0, true},   {6, 1, true},  {10, 0, true},
    };
    for (const Row& row : rows)
        EXPECT_EQ(IsWindowsXPVersion(row.Major, row.Minor), row.Expected) << row.Major << "." << row.Minor;

    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    ASSERT_TRUE(GetVersionExA(&version));
    EXPECT_EQ(IsWindowsXP, IsWindowsXPVersion(version.dwMajorVersion, version.dwMinorVersion));
}

TEST(ThemeManagerUnit, CheckBoxSizeIsOneImageOfTheBitmap)
{
    struct Row {
        int Width, Height, ImageWidth, ImageHeight;
    };
    const Row rows[] = {{52, 39, 13, 13}, {56, 39, 14, 13}, {0, 0, 0, 0}, {55, 41, 13, 13}, {3, 2, 0, 0}};
    for (const Row& row : rows) {
        SIZE size = CheckBoxSizeOf(row.Width, row.Height);
        EXPECT_EQ(size.cx, row.ImageWidth) << row.Width << "x" << row.Height;
        EXPECT_EQ(size.cy, row.ImageHeight) << row.Width << "x" << row.Height;
    }

    HBITMAP system = LoadBitmapA(nullptr, MAKEINTRESOURCEA(32759));  // OBM_CHECKBOXES
    ASSERT_NE(system, nullptr);
    BITMAP info{};
    GetObjectA(system, sizeof info, &info);
    DeleteObject(system);
    EXPECT_EQ(CheckBoxWidth, info.bmWidth / 4);
    EXPECT_EQ(CheckBoxHeight, info.bmHeight / 3);
    EXPECT_GT(CheckBoxWidth, 0);
}

}  // namespace
