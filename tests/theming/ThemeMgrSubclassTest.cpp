// Which controls the main manager subclasses, into which list, and which it
// refuses; the transparency pass over what it walks.
#include <memory>

#include "Buttons.h"
#include "ComCtrls.h"
#include "CheckLst.h"
#include "ExtCtrls.h"
#include "Handles.h"
#include "QVSysBtn.h"
#include "StdCtrls.h"
#include "SubclassFixture.h"
#include "zqComboBox.h"

using TM = TThemeManager;

namespace {

// Answers CM_DENYSUBCLASSING with Answer.
template <class Base>
class TDenying : public Base {
public:
    using Base::Base;
    LRESULT Answer = 0;

protected:
    void WndProc(TMessage& m) override
    {
        if (m.Msg == CM_DENYSUBCLASSING) {
            m.Result = Answer;
            return;
        }
        Base::WndProc(m);
    }
};

// Whether the main manager subclasses a control of this kind in this run's theme state.
bool SubclassedHere(TM::TListKind kind) { return kind == TM::lkListView || ThemedNow(); }

}  // namespace

// The list comes from the first class the control belongs to; whether it is
// taken comes from the class's option and the theme state. Derived classes
// go with their base; graphic controls other than the two have no list.
TEST_F(SubclassTest, ListOfEveryClassByOptionAndThemeState)
{
    std::vector<TControlKind> rows = ListKinds();
    rows.insert(rows.end(), {
        {"TCheckBox", TM::lkButtonControl, toSubclassButtons, MakeOn<TCheckBox>},
        {"TRadioButton", TM::lkButtonControl, toSubclassButtons, MakeOn<TRadioButton>},
        {"TBitBtn", TM::lkButtonControl, toSubclassButtons, MakeOn<TBitBtn>},
        {"TQVSysFrameButton", TM::lkSpeedButton, toSubclassSpeedButtons, MakeOn<TQVSysFrameButton>},
        {"TListBox", TM::lkWinControl, toSubclassWinControl, MakeOn<TListBox>},
        {"TStaticText", TM::lkWinControl, toSubclassWinControl, MakeOn<TStaticText>},
        {"TLabel", TM::lkCount, -1, MakeOn<TLabel>},
        {"TBevel", TM::lkCount, -1, MakeOn<TBevel>},
        {"TShape", TM::lkCount, -1, MakeOn<TShape>},
        {"TImage", TM::lkCount, -1, MakeOn<TImage>},
    });
    for (bool switchedOff : {false, true}) {
        for (bool optionOn : {true, false}) {
            for (const TControlKind& row : rows) {
                SCOPED_TRACE(std::string(row.Name) + (optionOn ? ", option on" : ", option off") +
                             (switchedOff ? ", themed controls switched off" : ""));
                TThemeOptions options = EveryOption;
                if (!optionOn && row.Option >= 0) options -= TThemeOption(row.Option);
                manager->SetOptions(options);
                std::unique_ptr<ThemedControlsOff> off;
                if (switchedOff) off = std::make_unique<ThemedControlsOff>();
                bool themed = ThemedNow();
                ASSERT_EQ(themed, !GClassicRun && !switchedOff);

                TControl* c = row.Make(form, form);
                TWndMethod own = c->WindowProc;
                manager->UpdateControlSubclassing(c, true);

                bool expected = row.List != TM::lkCount &&
                                (themed ? row.Option < 0 || optionOn : row.List == TM::lkListView && optionOn);
                TWindowProcList* classList = row.List == TM::lkCount ? nullptr : &manager->List(row.List);
                EXPECT_EQ(manager->ListOfClass(c), classList);
                ExpectOnlyIn(c, expected ? row.List : TM::lkCount);
                EXPECT_EQ(Forwarding(c, own), expected);
                delete c;
                ExpectOnlyIn(c, TM::lkCount);
            }
        }
    }
}

// Before Windows 5.1 the walk subclasses nothing, not even list views; the form itself still enters its list.
TEST_F(SubclassTest, BeforeXPOnlyFormsAreSubclassed)
{
    std::vector<std::pair<TControl*, TWndMethod>> controls;
    for (const TControlKind& row : ListKinds()) {
        TControl* c = row.Make(form, form);
        controls.emplace_back(c, c->WindowProc);
    }
    ScopeExit restore([old = IsWindowsXP] { IsWindowsXP = old; });
    IsWindowsXP = false;
    manager->SubclassForms(form);
    EXPECT_TRUE(Listed(manager->List(TM::lkForm), form));
    for (auto& [c, own] : controls) {
        SCOPED_TRACE(c->ClassName());
        manager->UpdateControlSubclassing(c, true);
        ExpectOnlyIn(c, TM::lkCount);
        EXPECT_EQ(c->WindowProc, own);
    }
}

// A refusal keeps a control out, and gives one that was listed its own procedure
// back; its container's refusal does not keep its children out of the walk.
TEST_F(SubclassTest, RefusedByEventOrAnswer)
{
    struct Reason {
        const char* Name;
        LRESULT Answer;   // to CM_DENYSUBCLASSING
        bool ByEvent;     // OnAllowSubclassing says no
    };
    const Reason reasons[] = {
        {"OnAllowSubclassing", 0, true},
        {"CM_DENYSUBCLASSING 1", 1, false},
        {"CM_DENYSUBCLASSING -1", -1, false},
        {"CM_DENYSUBCLASSING 0x100", 0x100, false},
    };
    for (const Reason& reason : reasons) {
        SCOPED_TRACE(reason.Name);
        auto* button = new TDenying<TButton>(form);
        auto* listView = new TDenying<TListView>(form);
        auto* panel = new TDenying<TPanel>(form);
        auto* inner = new TButton(form);
        auto* innerList = new TListView(form);
        TControl* const refusable[] = {button, listView, panel};
        std::vector<TOwnProc> own;
        // Before they are placed: from the second round on the form is subclassed and takes them at once.
        for (TControl* c : refusable) own.push_back(InstallOwnProc(c));
        button->SetParent(form);
        listView->SetParent(form);
        panel->SetParent(form);
        inner->SetParent(panel);
        innerList->SetParent(panel);

        // Allowed first: listed as the run allows.
        manager->SubclassForms(form);
        EXPECT_EQ(Listed(manager->List(TM::lkButtonControl), button), SubclassedHere(TM::lkButtonControl));
        EXPECT_TRUE(Listed(manager->List(TM::lkListView), listView));
        EXPECT_EQ(Listed(manager->List(TM::lkPanel), panel), SubclassedHere(TM::lkPanel));

        // Then refused: each is given back, and the walk still reaches the panel's children.
        bool refuse = true;
        manager->OnAllowSubclassing = [&](TThemeManager* sender, TControl* c, bool& allow) {
            EXPECT_EQ(sender, manager);
            if (refuse && reason.ByEvent && (c == button || c == listView || c == panel)) allow = false;
        };
        button->Answer = listView->Answer = panel->Answer = reason.Answer;
        manager->SubclassForms(form);
        for (size_t i = 0; i < own.size(); ++i) {
            SCOPED_TRACE(refusable[i]->ClassName());
            ExpectOnlyIn(refusable[i], TM::lkCount);
            EXPECT_EQ(refusable[i]->WindowProc, own[i].Proc);
            EXPECT_EQ(refusable[i]->Perform(PM_PROBE, 0, 0), ProbeAnswer);
            EXPECT_EQ(own[i].Probes(), 1);
        }
        EXPECT_EQ(Listed(manager->List(TM::lkButtonControl), inner), SubclassedHere(TM::lkButtonControl));
        EXPECT_TRUE(Listed(manager->List(TM::lkListView), innerList));

        refuse = false;
        manager->OnAllowSubclassing = nullptr;
        delete panel;
        delete listView;
        delete button;
    }
}

// The frame-control button of a combo box is refused even with speed buttons
// allowed; its relatives are not.
TEST_F(SubclassTest, ComboBoxButtonRefusedAmongSpeedButtons)
{
    ASSERT_TRUE(manager->Options().Contains(toSubclassSpeedButtons));
    auto* combo = new TSpecCBBtn(form);
    combo->SetParent(form);
    auto* frameButton = Place<TQVSysFrameButton>(form, 40, 4, 20, 20);
    auto* speed = Place<TSpeedButton>(form, 70, 4, 20, 20);
    TWndMethod own = combo->WindowProc;

    manager->SubclassForms(form);
    ExpectOnlyIn(combo, TM::lkCount);
    EXPECT_EQ(combo->WindowProc, own);
    EXPECT_EQ(Listed(manager->List(TM::lkSpeedButton), frameButton), ThemedNow());
    EXPECT_EQ(Listed(manager->List(TM::lkSpeedButton), speed), ThemedNow());

    // Listed by other means, it leaves the list when judged (with themed controls
    // off no list is chosen for it, so nothing changes).
    ASSERT_GE(manager->List(TM::lkSpeedButton).AddControl(combo), 0);
    manager->UpdateControlSubclassing(combo, true);
    EXPECT_EQ(Listed(manager->List(TM::lkSpeedButton), combo), !ThemedNow());
    EXPECT_EQ(combo->WindowProc == own, ThemedNow());
}

// Forms enter their list without a question: no event, no answer, no theme state.
TEST_F(SubclassTest, FormTakenWhateverIsAsked)
{
    auto* other = NewComponent<TDenying<TForm>>(form);
    other->Answer = 1;
    manager->OnAllowSubclassing = [](TThemeManager*, TControl*, bool& allow) { allow = false; };
    ThemedControlsOff off;
    manager->SubclassForms(form);
    manager->SubclassForms(other);
    EXPECT_TRUE(Listed(manager->List(TM::lkForm), form));
    EXPECT_TRUE(Listed(manager->List(TM::lkForm), other));
    manager->OnAllowSubclassing = nullptr;
    delete other;
}

// Bit 0x40000 of Tag keeps the walk from a control and all below it; the same
// control placed into a subclassed form at run time is judged like any other.
TEST_F(SubclassTest, TagBitSkipsWalkButNotInsertion)
{
    struct Row {
        intptr_t Tag;
        bool Skipped;
    };
    const Row rows[] = {
        {0x40000, true}, {0x40000 | 0x80000 | 0x10000 | 1, true}, {-1, true},
        {0x20000, false}, {0x80000, false},   {0x3FFFF, false},
    };
    // The walk runs over a form of its own, so that placing the controls subclasses nothing yet.
    auto* plain = new TForm(form);
    auto* host = Place<TPanel>(form, 200, 4, 140, 200);
    manager->SubclassForms(form);
    for (const Row& row : rows) {
        SCOPED_TRACE("Tag " + std::to_string(row.Tag));
        auto* panel = Place<TPanel>(plain, 4, 4, 180, 100);
        panel->Tag = row.Tag;
        auto* button = Place<TButton>(panel, 4, 4, 60, 22);
        auto* innerList = Place<TListView>(panel, 4, 30, 60, 40);
        auto* leaf = Place<TListView>(plain, 4, 110, 60, 40);
        leaf->Tag = row.Tag;
        manager->SubclassChildControls(plain);
        EXPECT_EQ(Listed(manager->List(TM::lkPanel), panel), !row.Skipped && SubclassedHere(TM::lkPanel));
        EXPECT_EQ(Listed(manager->List(TM::lkButtonControl), button),
                  !row.Skipped && SubclassedHere(TM::lkButtonControl));
        EXPECT_EQ(Listed(manager->List(TM::lkListView), innerList), !row.Skipped);
        EXPECT_EQ(Listed(manager->List(TM::lkListView), leaf), !row.Skipped);
        delete panel;
        delete leaf;

        // Insertion at run time, two levels down.
        auto* placed = new TListView(form);
        placed->Tag = row.Tag;
        auto* placedButton = new TButton(form);
        placedButton->Tag = row.Tag;
        placed->SetParent(host);
        placedButton->SetParent(host);
        EXPECT_TRUE(Listed(manager->List(TM::lkListView), placed));
        EXPECT_EQ(Listed(manager->List(TM::lkButtonControl), placedButton), SubclassedHere(TM::lkButtonControl));
        delete placed;
        delete placedButton;
    }
    delete plain;
}

// A control placed anywhere inside a subclassed form is judged at once, and
// released when taken out; a container comes and goes with its children.
TEST_F(SubclassTest, InsertedAtAnyDepthSubclassedAndRemovedReleased)
{
    auto* outer = Place<TPanel>(form, 4, 4, 340, 220);
    auto* group = Place<TGroupBox>(outer, 4, 4, 320, 200);
    auto* inner = Place<TPanel>(group, 8, 16, 300, 170);
    manager->SubclassForms(form);
    TWinControl* const parents[] = {form, outer, group, inner};
    const TControlKind leaves[] = {
        {"TListView", TM::lkListView, 0, MakeOn<TListView>},
        {"TEdit", TM::lkWinControl, 0, MakeOn<TEdit>},
        {"TSpeedButton", TM::lkSpeedButton, 0, MakeOn<TSpeedButton>},
        {"TButton", TM::lkButtonControl, 0, MakeOn<TButton>},
    };
    for (int depth = 0; depth < 4; ++depth) {
        for (const TControlKind& leaf : leaves) {
            SCOPED_TRACE(std::string(leaf.Name) + " at depth " + std::to_string(depth + 1));
            TControl* c = leaf.Make(form, nullptr);
            TOwnProc own = InstallOwnProc(c);
            c->SetParent(parents[depth]);
            bool expected = SubclassedHere(leaf.List);
            ExpectOnlyIn(c, expected ? leaf.List : TM::lkCount);
            EXPECT_EQ(Forwarding(c, own.Proc), expected);

            // Moved within the form: out of one parent, into another.
            c->SetParent(parents[(depth + 1) % 4]);
            ExpectOnlyIn(c, expected ? leaf.List : TM::lkCount);

            c->SetParent(nullptr);
            ExpectOnlyIn(c, TM::lkCount);
            EXPECT_EQ(c->WindowProc, own.Proc);
            EXPECT_EQ(c->Perform(PM_PROBE, 0, 0), ProbeAnswer);
            EXPECT_EQ(own.Probes(), 1);
            delete c;
        }
    }

    // A panel that arrives with a button and a list view on it.
    auto* box = new TPanel(form);
    box->SetBounds(4, 4, 200, 100);
    auto* button = new TButton(form);
    button->SetParent(box);
    auto* listView = new TListView(form);
    listView->SetParent(box);
    box->SetParent(inner);
    EXPECT_EQ(Listed(manager->List(TM::lkPanel), box), SubclassedHere(TM::lkPanel));
    EXPECT_EQ(Listed(manager->List(TM::lkButtonControl), button), SubclassedHere(TM::lkButtonControl));
    if (ThemedNow()) {
        EXPECT_TRUE(Listed(manager->List(TM::lkListView), listView));
    }
    box->SetParent(nullptr);
    for (TControl* c : std::initializer_list<TControl*>{box, button, listView}) {
        SCOPED_TRACE(c->ClassName());
        ExpectOnlyIn(c, TM::lkCount);
    }
    delete box;
}

// The form's list change is judged before the event and the listeners are
// asked: one that handles the message keeps it from the form, not the control
// from its list.
TEST_F(SubclassTest, InsertedAndRemovedWhateverTheEventOrAListenerAnswers)
{
    auto* panel = Place<TPanel>(form, 4, 4, 300, 200);
    TOwnProc formOwn = InstallOwnProc(form, {CM_CONTROLLISTCHANGE});
    manager->SubclassForms(form);
    for (bool byListener : {false, true}) {
        SCOPED_TRACE(byListener ? "a listener handles it" : "OnControlMessage handles it");
        int asked = 0;
        TControlMessageEvent handle = [&](TThemeManager*, TControl* c, TMessage& m, bool& handled) {
            // On its way up a subclassed panel's handler asks too: only the form's is handled.
            if (m.Msg != CM_CONTROLLISTCHANGE || c != form) return;
            ++asked;
            handled = true;
        };
        if (byListener) manager->AddListener(&handle, handle);
        else manager->OnControlMessage = handle;
        for (TWinControl* parent : {static_cast<TWinControl*>(form), static_cast<TWinControl*>(panel)}) {
            SCOPED_TRACE(parent == form ? "on the form" : "on a panel");
            auto* listView = new TListView(form);
            auto* button = new TButton(form);
            const int before = asked;
            listView->SetParent(parent);
            button->SetParent(parent);
            EXPECT_EQ(asked - before, 2);
            ExpectOnlyIn(listView, TM::lkListView);
            ExpectOnlyIn(button, SubclassedHere(TM::lkButtonControl) ? TM::lkButtonControl : TM::lkCount);
            listView->SetParent(nullptr);
            button->SetParent(nullptr);
            EXPECT_EQ(asked - before, 4);
            ExpectOnlyIn(listView, TM::lkCount);
            ExpectOnlyIn(button, TM::lkCount);
            delete listView;
            delete button;
        }
        EXPECT_EQ(formOwn.Count(CM_CONTROLLISTCHANGE), 0) << "handled: the form's own procedure never saw it";
        manager->OnControlMessage = nullptr;
        manager->RemoveListener(&handle);
    }
}

namespace {

// ---- the transparency pass ----

// A box of what the pass treats differently, built afresh for each case.
struct TransparencyScene {
    explicit TransparencyScene(TForm* form)
    {
        box = new TPanel(form);
        box->SetParent(form);
        box->SetBounds(0, 0, 340, 200);
        label = Add<TLabel>(box, 10, 10);
        inner = Add<TPanel>(box, 10, 40, 150, 60);
        innerLabel = Add<TLabel>(inner, 5, 5);
        innerEdit = Add<TEdit>(inner, 5, 30);
        bar = Add<TToolBar>(box, 170, 10, 160, 30);
        plain = Add<TToolButton>(bar);
        drop = Add<TToolButton>(bar);
        drop->SetStyle(tbsDropDown);
        barLabel = Add<TLabel>(bar);
        barEdit = Add<TEdit>(bar);
        edit = Add<TEdit>(box, 10, 120);
    }
    ~TransparencyScene() { delete box; }
    template <class C>
    C* Add(TWinControl* parent, int left = 0, int top = 0, int width = 60, int height = 20)
    {
        auto* c = new C(box->Owner());
        c->SetParent(parent);
        c->SetBounds(left, top, width, height);
        return c;
    }
    TPanel* box;
    TLabel *label, *innerLabel, *barLabel;
    TPanel* inner;
    TEdit *innerEdit, *edit, *barEdit;
    TToolBar* bar;
    TToolButton *plain, *drop;
};

bool Captures(TControl* c) { return c->ControlStyle.Contains(csCaptureMouse); }

TEST_F(ThemeManagerTest, TransparencyPass)
{
    enum Event { none, allowAll, refuseLabels };
    struct Row {
        const char* Name;
        bool Transparency, ResetCapture;
        Event Ask;
        bool LabelsClear, BarClear, PlainCaptures;
    };
    const Row rows[] = {
        {"both options", true, true, none, true, true, false},
        {"mouse capture only", false, true, none, false, false, false},
        {"transparency only", true, false, none, true, true, true},
        {"event allows without the option", false, true, allowAll, true, true, false},
        {"event refuses labels", true, true, refuseLabels, false, true, false},
    };
    Manager manager = NewManager();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        TThemeOptions options = Without(Without(DefaultThemeOptions, toSetTransparency), toResetMouseCapture);
        if (row.Transparency) options += toSetTransparency;
        if (row.ResetCapture) options += toResetMouseCapture;
        manager->SetOptions(options);
        manager->OnAllowSetTransparency = nullptr;
        if (row.Ask == allowAll) manager->OnAllowSetTransparency = [](TThemeManager*, TControl*, bool& a) { a = true; };
        if (row.Ask == refuseLabels)
            manager->OnAllowSetTransparency = [](TThemeManager*, TControl* c, bool& a) {
                if (dynamic_cast<TCustomLabel*>(c)) a = false;
            };
        TransparencyScene s(form);
        ThemeRecorder rec;
        manager->ApplyTransparency(s.box);

        EXPECT_EQ(s.label->Transparent(), row.LabelsClear);
        EXPECT_EQ(s.innerLabel->Transparent(), row.LabelsClear) << "windowed containers are descended into";
        EXPECT_EQ(s.bar->Transparent(), row.BarClear);
        EXPECT_EQ(Captures(s.plain), row.PlainCaptures);
        EXPECT_TRUE(Captures(s.drop)) << "a drop-down button keeps its capture";
        EXPECT_FALSE(s.barLabel->Transparent()) << "the tool bar is not descended into";

        std::set<HWND> textured;
        for (const TThemeCall& c : rec.Of(TThemeCall::opEnableDialogTexture)) {
            EXPECT_EQ(c.Flags, UINT(ETDT_ENABLETAB));
            textured.insert(c.Window);
        }
        std::set<HWND> expected;
        if (!GClassicRun) expected = {s.inner->Handle(), s.innerEdit->Handle(), s.bar->Handle(), s.edit->Handle()};
        EXPECT_EQ(textured, expected);
    }
}

TEST_F(ThemeManagerTest, SubclassingRunsNoTransparencyPassWithoutEitherOption)
{
    auto* label = Place<TLabel>(form, 10, 10, 80, 16);
    Manager manager = NewManager();
    manager->SetOptions(Without(Without(DefaultThemeOptions, toSetTransparency), toResetMouseCapture));
    manager->OnAllowSetTransparency = [](TThemeManager*, TControl*, bool& a) { a = true; };
    manager->SubclassForms(nullptr);
    EXPECT_FALSE(label->Transparent());
    manager->SetOptions(DefaultThemeOptions);
    manager->SubclassForms(form);
    EXPECT_TRUE(label->Transparent());
}

}  // namespace

// A passive manager asked to subclass hands the control to the main one; no
// list saves a forwarding procedure as a control's own (that procedure would
// call itself for ever at the next message).
TEST_F(SubclassTest, PassiveManagerHandsSubclassingToTheMainOne)
{
    std::unique_ptr<TThemeManager> passive(NewComponent<TThemeManager>(Application));
    ASSERT_TRUE(passive->Passive());
    auto* button = Place<TButton>(form, 10, 10, 80, 24);
    TOwnProc own = InstallOwnProc(button);

    passive->UpdateControlSubclassing(button, true);
    for (int k = 0; k < TM::lkCount; ++k) EXPECT_EQ(passive->List(TM::TListKind(k)).Count(), 0) << ListName(TM::TListKind(k));
    ExpectOnlyIn(button, SubclassedHere(TM::lkButtonControl) ? TM::lkButtonControl : TM::lkCount);

    manager->UpdateControlSubclassing(button, true);
    if (Listed(manager->List(TM::lkButtonControl), button)) {
        EXPECT_EQ(passive->List(TM::lkButtonControl).AddControl(button), -1) << "forwarding procedure saved";
        EXPECT_EQ(manager->List(TM::lkButtonControl).Count(), 1);
    }
    EXPECT_EQ(button->Perform(PM_PROBE, 0, 0), ProbeAnswer);
    EXPECT_EQ(own.Probes(), 1);
    passive.reset();
}

// Releasing a panel gives its windowed controls back, but a speed button on it
// is graphic: it stays listed until it is freed.
TEST_F(SubclassTest, SpeedButtonStaysListedAfterItsPanelIsReleased)
{
    auto* panel = Place<TPanel>(form, 4, 4, 200, 100);
    auto* button = Place<TButton>(panel, 4, 4, 80, 24);
    auto* speed = Place<TSpeedButton>(panel, 4, 40, 80, 24);
    manager->SubclassForms(form);
    if (!ThemedNow()) GTEST_SKIP() << "panels and speed buttons are subclassed only while themed controls are on";
    ASSERT_TRUE(Listed(manager->List(TM::lkSpeedButton), speed));
    manager->UpdateControlSubclassing(panel, false);
    ExpectOnlyIn(panel, TM::lkCount);
    ExpectOnlyIn(button, TM::lkCount);
    EXPECT_TRUE(Listed(manager->List(TM::lkSpeedButton), speed));
    delete speed;
    ExpectOnlyIn(speed, TM::lkCount);
}

// A class its unit registers as unthemed is refused wherever it is judged, and
// the walk passes over everything inside it.
class TOwnPanel : public TPanel {
public:
    using TPanel::TPanel;
};

TEST_F(SubclassTest, UnthemedClassRefusedAndItsInsideNotWalked)
{
    RegisterUnthemedClass(IsControlOf<TOwnPanel>);
    auto* own = Place<TOwnPanel>(form, 4, 4, 200, 100);
    auto* inside = Place<TButton>(own, 4, 4, 80, 24);
    auto* plain = Place<TPanel>(form, 4, 110, 200, 100);
    EXPECT_TRUE(IsUnthemedControl(own));
    EXPECT_FALSE(IsUnthemedControl(plain));
    manager->SubclassForms(form);
    ExpectOnlyIn(own, TM::lkCount);
    ExpectOnlyIn(inside, TM::lkCount);
    ExpectOnlyIn(plain, SubclassedHere(TM::lkPanel) ? TM::lkPanel : TM::lkCount);

    // Judged on its own (placed at run time), it is still refused.
    manager->UpdateControlSubclassing(own, true);
    ExpectOnlyIn(own, TM::lkCount);
    own->SetParent(plain);
    ExpectOnlyIn(own, TM::lkCount);
}
