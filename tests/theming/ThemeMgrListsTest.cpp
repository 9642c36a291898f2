// The subclass list: its address order behind a one-entry cache, and the
// procedures it saves and gives back.
#include <algorithm>
#include <memory>

#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "SubclassFixture.h"

using TM = TThemeManager;

namespace {

// Windowless edits (no parent), ordered by address, each behind a recording procedure.
struct Edits {
    explicit Edits(int n)
    {
        for (int i = 0; i < n; ++i) {
            auto* e = new TEdit(nullptr);
            edits.push_back(e);
        }
        std::sort(edits.begin(), edits.end(), [](TEdit* a, TEdit* b) { return std::less<TEdit*>()(a, b); });
        for (TEdit* e : edits) own.push_back(InstallOwnProc(e));
    }
    ~Edits()
    {
        for (TEdit* e : edits) delete e;
    }
    Edits(const Edits&) = delete;
    Edits& operator=(const Edits&) = delete;
    std::vector<TEdit*> edits;
    std::vector<TOwnProc> own;
};

int IndexOf(TWindowProcList& list, const TControl* c)
{
    int index = -2;
    return list.FindControl(c, index) ? index : -1;
}

}  // namespace

// A sort after an append moves the cached control; a lookup after it must find
// that control's own entry, and its messages its own procedure.
TEST_F(SubclassTest, ListLookupAfterSortFindsMovedEntry)
{
    Edits e(5);  // e0 < e1 < e2 < e3 < e4 by address
    TWindowProcList& list = manager->List(TM::lkWinControl);
    TEdit *b = e.edits[1], *a = e.edits[2], *unlisted = e.edits[3];
    ASSERT_GE(list.AddControl(e.edits[4]), 0);
    ASSERT_GE(list.AddControl(a), 0);
    ASSERT_GE(list.AddControl(e.edits[0]), 0);

    ASSERT_EQ(IndexOf(list, a), 1);  // sorted: e0 a e4; a cached
    ASSERT_GE(list.AddControl(b), 0);
    int insertion = -2;
    EXPECT_FALSE(list.FindControl(unlisted, insertion));  // sorts: e0 b a e4
    EXPECT_EQ(insertion, 3);
    int index = -2;
    ASSERT_TRUE(list.FindControl(a, index));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(list.Entry(index)->Control, a);

    EXPECT_EQ(a->Perform(PM_PROBE, 1, 0), ProbeAnswer);
    EXPECT_EQ(e.own[2].Probes(), 1);
    EXPECT_EQ(e.own[1].Probes(), 0);
    list.Clear();
}

// Removing an entry at, below or above the cached one leaves every lookup right.
TEST_F(SubclassTest, ListLookupAfterRemoval)
{
    struct Row {
        const char* Name;
        int Removed;  // index in address order; the cached control is index 2
    };
    const Row rows[] = {{"below the cached entry", 0}, {"the cached entry", 2}, {"above it", 4}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        Edits e(5);
        TWindowProcList& list = manager->List(TM::lkWinControl);
        for (TEdit* c : e.edits) ASSERT_GE(list.AddControl(c), 0);
        ASSERT_EQ(IndexOf(list, e.edits[2]), 2);
        list.RemoveControl(e.edits[row.Removed]);
        EXPECT_EQ(e.edits[row.Removed]->WindowProc, e.own[row.Removed].Proc);
        int expected = 0;
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(IndexOf(list, e.edits[i]), i == row.Removed ? -1 : expected);
            if (i != row.Removed) {
                EXPECT_EQ(list.Entry(expected++)->Control, e.edits[i]);
            }
            e.edits[i]->Perform(PM_PROBE, 0, 0);
            EXPECT_EQ(e.own[i].Probes(), 1);
        }
        list.Clear();
    }
}

// A control of another class, a listed one and nil are not added, and nothing changes.
TEST_F(SubclassTest, ListRefusesForeignAndListedControls)
{
    auto* button = Place<TButton>(form, 4, 4, 60, 22);
    TOwnProc own = InstallOwnProc(button);
    EXPECT_EQ(manager->List(TM::lkPanel).AddControl(button), -1);
    EXPECT_EQ(manager->List(TM::lkPanel).Count(), 0);
    EXPECT_EQ(button->WindowProc, own.Proc);
    EXPECT_EQ(manager->List(TM::lkPanel).AddControl(nullptr), -1);

    TWindowProcList& list = manager->List(TM::lkButtonControl);
    ASSERT_EQ(list.AddControl(button), 0);
    TWndMethod forwarding = button->WindowProc;
    EXPECT_EQ(list.AddControl(button), -1);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(button->WindowProc, forwarding);
    // Saved once: one message reaches the own procedure once, through the window too.
    EXPECT_EQ(SendMessageA(button->Handle(), PM_PROBE, 0, 0), ProbeAnswer);
    EXPECT_EQ(own.Probes(), 1);
    list.RemoveControl(button);
    EXPECT_EQ(button->WindowProc, own.Proc);
}

// Only a listed control has a saved procedure: another's message goes nowhere.
TEST_F(SubclassTest, ListDropsMessageOfUnlistedControl)
{
    auto* listed = Place<TButton>(form, 4, 4, 60, 22);
    auto* unlisted = Place<TButton>(form, 4, 30, 60, 22);
    TOwnProc own = InstallOwnProc(unlisted);
    TWindowProcList& list = manager->List(TM::lkButtonControl);
    ASSERT_GE(list.AddControl(listed), 0);
    TMessage m{PM_PROBE, 3, 4, 77};
    list.CallSavedProc(unlisted, m);
    EXPECT_EQ(m.Result, 77);
    EXPECT_EQ(own.Probes(), 0);
}

// Every way a control is given back leaves its own procedure as the one that
// runs: a message reaches it once and the manager no more.
TEST_F(SubclassTest, GivenBackProcedureRunsAfterEveryRelease)
{
    struct Way {
        const char* Name;
        std::function<void(TM*& manager, TControl* c, TM::TListKind kind)> Release;
        bool OnlyListViewsWhileThemesOff;  // ReleaseAllControls keeps the others then
    };
    const Way ways[] = {
        {"RemoveControl", [](TM*& m, TControl* c, TM::TListKind k) { m->List(k).RemoveControl(c); }, false},
        {"UpdateControlSubclassing", [](TM*& m, TControl* c, TM::TListKind) { m->UpdateControlSubclassing(c, false); },
         false},
        {"Clear", [](TM*& m, TControl*, TM::TListKind k) { m->List(k).Clear(); }, false},
        {"ReleaseAllControls", [](TM*& m, TControl*, TM::TListKind) { m->ReleaseAllControls(); }, true},
        {"the manager freed",
         [](TM*& m, TControl*, TM::TListKind) {
             delete m;
             m = nullptr;
         },
         false},
    };
    for (const Way& way : ways) {
        for (const TControlKind& kind : ListKinds()) {
            SCOPED_TRACE(std::string(way.Name) + ", " + kind.Name);
            if (!manager) manager = NewComponent<TThemeManager>(Application);
            TControl* c = kind.Make(form, form);
            TOwnProc own = InstallOwnProc(c);
            ASSERT_GE(manager->List(kind.List).AddControl(c), 0);
            int asked = 0;
            manager->OnControlMessage = [&](TThemeManager*, TControl*, TMessage& m, bool&) { asked += m.Msg == PM_PROBE; };
            ASSERT_EQ(c->Perform(PM_PROBE, 0, 0), ProbeAnswer);
            ASSERT_EQ(asked, 1);

            way.Release(manager, c, kind.List);
            bool given = !way.OnlyListViewsWhileThemesOff || kind.List == TM::lkListView || ThemedNow();
            EXPECT_EQ(c->WindowProc == own.Proc, given);
            EXPECT_EQ(c->Perform(PM_PROBE, 0, 0), ProbeAnswer);
            EXPECT_EQ(own.Probes(), 2);
            EXPECT_EQ(asked, given ? 1 : 2);
            if (manager) manager->OnControlMessage = nullptr;
            delete c;
        }
    }
}

// Clear gives each of three controls its own procedure back, not another's.
TEST_F(SubclassTest, ListClearRestoresEachOwnProcedure)
{
    TControl* const controls[] = {Place<TPanel>(form, 4, 4, 60, 40), Place<TPanel>(form, 70, 4, 60, 40),
                                  Place<TPanel>(form, 140, 4, 60, 40)};
    std::vector<TOwnProc> own;
    TWindowProcList& list = manager->List(TM::lkPanel);
    for (TControl* c : controls) {
        own.push_back(InstallOwnProc(c));
        ASSERT_GE(list.AddControl(c), 0);
    }
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(controls[i]->WindowProc, own[i].Proc);
        controls[i]->Perform(PM_PROBE, 0, 0);
        for (size_t j = 0; j < 3; ++j) EXPECT_EQ(own[j].Probes(), j <= i ? 1 : 0);
    }
}
