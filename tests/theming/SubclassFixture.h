#pragma once
// What the subclassing and dispatch tests share: a manager on the shown form,
// a procedure in front of a control's own that records what reaches it, the
// theme state switched for one scope, and one factory per subclass list.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ComCtrls.h"
#include "ManagerFixture.h"

// A message no class of the library handles: only a recording procedure answers it.
constexpr UINT PM_PROBE = WM_USER + 321;
constexpr LRESULT ProbeAnswer = 0x5EED;

struct TProcRecord {
    std::vector<TMessage> Seen;
    int Count(UINT msg) const
    {
        int n = 0;
        for (const TMessage& m : Seen) n += m.Msg == msg;
        return n;
    }
};

// A procedure put in front of a control's own, so that it is what a subclasser
// saves. It records PM_PROBE, the key messages and WM_CHANGEUISTATE; it answers
// PM_PROBE and keeps keys and UI-state changes from the real control (so no
// focus moves and no repaint follows). The messages a test names in alsoRecord
// are recorded too and go on to the control; everything else goes on unrecorded.
struct TOwnProc {
    TWndMethod Proc;
    std::shared_ptr<TProcRecord> Record;
    int Probes() const { return Record->Count(PM_PROBE); }
    int Count(UINT msg) const { return Record->Count(msg); }
};

inline bool Recorded(UINT msg)
{
    return msg == PM_PROBE || msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN || msg == CN_KEYDOWN ||
           msg == WM_CHANGEUISTATE;
}

inline TOwnProc InstallOwnProc(TControl* control, std::vector<UINT> alsoRecord = {})
{
    auto record = std::make_shared<TProcRecord>();
    TWndMethod base = control->WindowProc;
    TWndMethod proc([record, base, alsoRecord](TMessage& m) {
        if (Recorded(m.Msg)) {
            record->Seen.push_back(m);
            if (m.Msg == PM_PROBE) m.Result = ProbeAnswer;
            return;
        }
        if (std::find(alsoRecord.begin(), alsoRecord.end(), m.Msg) != alsoRecord.end()) record->Seen.push_back(m);
        base(m);
    });
    control->WindowProc = proc;
    return TOwnProc{proc, record};
}

// Whether the control's procedure is a list's forwarding one: bound to the
// control itself and none of the procedures it had.
inline bool Forwarding(const TControl* control, const TWndMethod& own)
{
    return control->WindowProc != own && control->WindowProc.Data() == control;
}

inline bool Listed(TWindowProcList& list, const TControl* control)
{
    int index;
    return list.FindControl(control, index);
}

inline bool ThemedNow() { return GlobalThemeServices().ThemedControlsEnabled(); }

// Every option that lets a class be subclassed, toSubclassAnimate included.
constexpr TThemeOptions EveryOption = DefaultThemeOptions + toSubclassAnimate;

// A control of one class, made on a parent and owned by owner.
struct TControlKind {
    const char* Name;
    TThemeManager::TListKind List;  // lkCount: no list
    int Option;                     // -1: none is read
    std::function<TControl*(TComponent* owner, TWinControl* parent)> Make;
};

template <class C>
TControl* MakeOn(TComponent* owner, TWinControl* parent)
{
    auto* c = new C(owner);
    c->SetBounds(4, 4, 60, 22);
    c->SetParent(parent);
    return c;
}

// A sheet needs its page control; the page control goes with the sheet's owner.
inline TControl* MakeTabSheet(TComponent* owner, TWinControl* parent)
{
    auto* sheet = new TTabSheet(owner);
    sheet->SetPageControl(static_cast<TPageControl*>(MakeOn<TPageControl>(owner, parent)));
    return sheet;
}

// One control of each of the fourteen lists, in the order of the lists.
const std::vector<TControlKind>& ListKinds();

const char* ListName(TThemeManager::TListKind kind);

// The shown form with a main manager on it; the manager goes before the form.
class SubclassTest : public ManagerForm {
protected:
    void SetUp() override
    {
        ManagerForm::SetUp();
        ASSERT_TRUE(IsWindowsXP);
        // A themed run that lost the prefix's theme would test the classic branch twice.
        ASSERT_EQ(ThemedNow(), !GClassicRun) << "themed controls in this run";
        manager = NewComponent<TThemeManager>(Application);
        ASSERT_EQ(MainThemeManager(), manager);
    }
    void TearDown() override
    {
        delete manager;
        manager = nullptr;
        ManagerForm::TearDown();
    }
    // Whether the control sits in exactly one list, the given one (or none for lkCount).
    void ExpectOnlyIn(const TControl* control, TThemeManager::TListKind kind)
    {
        for (int k = 0; k < TThemeManager::lkCount; ++k) {
            auto list = static_cast<TThemeManager::TListKind>(k);
            EXPECT_EQ(Listed(manager->List(list), control), list == kind) << ListName(list);
        }
    }
    // Messages sent to the application's window run the managers' hooks, which drain their pending lists.
    void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            Pump();
            SendMessageA(Application->Handle(), WM_NULL, 0, 0);
        }
    }
    TThemeManager* manager = nullptr;
};
