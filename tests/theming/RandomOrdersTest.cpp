// Managers, forms and controls made, shown, embedded, moved, recreated and
// freed in random orders, with messages, keys, listeners and events between;
// after every step nothing may point at a freed object and every control must
// run the procedure its listing says. A failure names the seed and the steps.
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Buttons.h"
#include "CheckLst.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "SubclassFixture.h"
#include "SysUtils.h"
#include "ThemeMgrDetail.h"

using TM = TThemeManager;

namespace {

// Hears of every object it was told about as it goes, so the test knows what lives.
class TTracker : public TComponent {
public:
    using TComponent::TComponent;
    std::set<TComponent*> Alive;
    void Track(TComponent* c)
    {
        Alive.insert(c);
        c->FreeNotification(this);
    }

protected:
    void Notification(TComponent* component, TOperation operation) override
    {
        if (operation == TOperation::opRemove) Alive.erase(component);
        TComponent::Notification(component, operation);
    }
};

template <class C>
TControl* Make(TComponent* owner)
{
    return NewComponent<C>(owner);
}

using TMaker = TControl* (*)(TComponent*);
// Every class the managers serve, and some they pass over.
const TMaker Makers[] = {
    Make<TButton>,   Make<TCheckBox>,  Make<TRadioButton>, Make<TBitBtn>,       Make<TSpeedButton>, Make<TSplitter>,
    Make<TGroupBox>, Make<TPanel>,     Make<TListView>,    Make<TTrackBar>,     Make<TAnimate>,     Make<TStatusBar>,
    Make<TCheckListBox>, Make<TEdit>,  Make<TFrame>,       Make<TPageControl>,  Make<TLabel>,       Make<TStaticText>,
    Make<TToolBar>,  Make<TRichEdit>,
};

class RandomOrders {
public:
    RandomOrders(unsigned seed, std::vector<std::string>& log) : FRandom(seed), FLog(log)
    {
        FTracker = new TTracker(nullptr);
        Application->OnException = [this](TObject*, const std::exception& e) { FReported.push_back(e.what()); };
    }
    ~RandomOrders()
    {
        // Managers last: each form and control goes while they still hear of it.
        for (int pass = 0; pass < 2; ++pass) {
            while (true) {
                TComponent* victim = nullptr;
                for (TComponent* c : FTracker->Alive)
                    if ((dynamic_cast<TThemeManager*>(c) != nullptr) == (pass == 1)) victim = c;
                if (!victim) break;
                delete victim;
            }
        }
        delete FTracker;
        Application->OnException = nullptr;
        ts::Pump();
    }

    // One random operation; one that finds nothing to work on does nothing.
    void Step()
    {
        FMayRefuse = false;
        switch (Pick(18)) {
        case 0: MakeManager(); break;
        case 1:
        case 2: MakeForm(); break;
        case 3:
        case 4:
        case 5: MakeControl(); break;
        case 6: ShowOrHide(); break;
        case 7: Embed(); break;
        case 8: Move(); break;
        case 9: Recreate(); break;
        case 10:
        case 11: Free(); break;
        case 12: Key(); break;
        case 13: Listen(); break;
        case 14: Event(); break;
        case 15: Elect(); break;
        case 16: Options(); break;
        default: Messages(); break;
        }
    }

    // Everything the managers keep is alive, listed once, and matches the procedure the control runs.
    void Check()
    {
        ASSERT_TRUE(FReported.empty()) << "reached the application's handler: " << FReported.front();
        std::map<const TControl*, int> listed;
        for (TThemeManager* m : Of<TThemeManager>()) {
            for (int k = 0; k < TM::lkCount; ++k) {
                TWindowProcList& list = m->List(TM::TListKind(k));
                if (m->Passive()) {
                    ASSERT_EQ(list.Count(), 0) << "passive manager's " << ListName(TM::TListKind(k));
                }
                for (int i = 0; i < list.Count(); ++i) {
                    const TControl* c = list.Entry(i)->Control;
                    ASSERT_TRUE(Lives(c)) << "freed control in " << ListName(TM::TListKind(k));
                    ++listed[c];
                }
            }
            // Every queued entry is one of the living: a freed one would be missing from the counts.
            int pendingControls = 0, pendingForms = 0;
            for (TControl* c : Of<TControl>()) pendingControls += m->IsPendingControl(c);
            for (TCustomForm* f : Of<TCustomForm>()) pendingForms += m->IsPendingForm(f);
            ASSERT_EQ(pendingControls, m->PendingControlCount()) << "freed control queued";
            ASSERT_EQ(pendingForms, m->PendingFormCount()) << "freed form queued";
        }
        for (const auto& [control, times] : listed) ASSERT_EQ(times, 1) << control->ClassName() << " listed twice";
        for (TControl* c : Of<TControl>()) {
            bool forwarding = ThemeMgrDetail::IsForwardingProc(c->WindowProc, c);
            ASSERT_EQ(forwarding, listed.count(c) == 1) << c->ClassName() << (forwarding ? " forwards unlisted" : " listed, own procedure");
        }
    }

    // The step asked the class library for a window (show, embed, move, recreate).
    bool MayRefuse() const { return FMayRefuse; }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(FRandom); }
    bool Lives(const TComponent* c) const { return FTracker->Alive.count(const_cast<TComponent*>(c)) != 0; }

    template <class T>
    std::vector<T*> Of() const
    {
        std::vector<T*> r;
        for (TComponent* c : FTracker->Alive)
            if (auto* t = dynamic_cast<T*>(c)) r.push_back(t);
        return r;
    }
    template <class T>
    T* Any()
    {
        std::vector<T*> all = Of<T>();
        return all.empty() ? nullptr : all[static_cast<size_t>(Pick(static_cast<int>(all.size())))];
    }
    std::string Name(TComponent* c) const
    {
        auto it = FNames.find(c);
        return it == FNames.end() ? "?" : it->second;
    }
    std::string Named(TComponent* c, const std::string& kind)
    {
        std::string name = kind + std::to_string(++FMade);
        FNames[c] = name;
        return name;
    }
    void Note(const std::string& line) { FLog.push_back(line); }
    // The application, a form, a control, or nobody.
    TComponent* AnyOwner()
    {
        switch (Pick(4)) {
        case 0: return Application;
        case 1: return Any<TCustomForm>();
        case 2: return Any<TControl>();
        default: return nullptr;
        }
    }
    std::string OwnerName(TComponent* owner) { return owner == Application ? "Application" : owner ? Name(owner) : "nobody"; }
    // A windowed control that takes children and is not control itself or below it.
    TWinControl* AnyParentFor(TControl* control)
    {
        std::vector<TWinControl*> candidates;
        for (TWinControl* w : Of<TWinControl>()) {
            if (!w->ControlStyle.Contains(csAcceptsControls) || w == control) continue;
            if (auto* container = dynamic_cast<TWinControl*>(control); container && container->ContainsControl(w)) continue;
            candidates.push_back(w);
        }
        return candidates.empty() ? nullptr : candidates[static_cast<size_t>(Pick(static_cast<int>(candidates.size())))];
    }

    void MakeManager()
    {
        TComponent* owner = Pick(2) ? static_cast<TComponent*>(Application) : Any<TCustomForm>();
        auto* m = NewComponent<TThemeManager>(owner);
        FTracker->Track(m);
        Note("manager " + Named(m, "M") + " owned by " + OwnerName(owner));
    }
    void MakeForm()
    {
        TComponent* owner = Pick(3) == 0 ? nullptr : Pick(2) ? static_cast<TComponent*>(Application) : Any<TCustomForm>();
        auto* f = NewForm<TForm>(owner);
        f->SetBounds(20 + Pick(400), 20 + Pick(300), 200, 150);
        FTracker->Track(f);
        Note("form " + Named(f, "F") + " owned by " + OwnerName(owner));
    }
    void MakeControl()
    {
        FMayRefuse = true;
        TComponent* owner = AnyOwner();
        TControl* c = Makers[Pick(static_cast<int>(std::size(Makers)))](owner);
        c->SetBounds(Pick(100), Pick(80), 20 + Pick(80), 20 + Pick(40));
        FTracker->Track(c);
        std::string line = "control " + Named(c, c->ClassName()) + " owned by " + OwnerName(owner);
        if (Pick(4) != 0)
            if (TWinControl* parent = AnyParentFor(c)) {
                line += " on " + Name(parent);
                Note(line);
                c->SetParent(parent);
                return;
            }
        Note(line);
    }
    void ShowOrHide()
    {
        FMayRefuse = true;
        TCustomForm* f = Any<TCustomForm>();
        if (!f) return;
        bool show = Pick(3) != 0;
        Note(std::string(show ? "show " : "hide ") + Name(f));
        f->SetVisible(show);
    }
    void Embed()
    {
        FMayRefuse = true;
        TCustomForm* f = Any<TCustomForm>();
        if (!f) return;
        TWinControl* host = Pick(3) == 0 ? nullptr : AnyParentFor(f);
        Note("embed " + Name(f) + " in " + (host ? Name(host) : "nothing"));
        f->SetParent(host);
    }
    void Move()
    {
        FMayRefuse = true;
        TControl* c = Any<TControl>();
        if (!c || c->AsForm()) return;
        TWinControl* parent = Pick(4) == 0 ? nullptr : AnyParentFor(c);
        Note("move " + Name(c) + " to " + (parent ? Name(parent) : "nothing"));
        c->SetParent(parent);
    }
    void Recreate()
    {
        FMayRefuse = true;
        TWinControl* w = Any<TWinControl>();
        if (!w) return;
        Note("recreate " + Name(w));
        w->RecreateWnd();
    }
    void Free()
    {
        std::vector<TComponent*> all(FTracker->Alive.begin(), FTracker->Alive.end());
        if (all.empty()) return;
        TComponent* victim = all[static_cast<size_t>(Pick(static_cast<int>(all.size())))];
        Note("free " + Name(victim));
        delete victim;
    }
    void Key()
    {
        TWinControl* w = Any<TWinControl>();
        if (!w) return;
        const WORD keys[] = {VK_TAB, VK_DOWN, VK_MENU, 'A'};
        WORD key = keys[Pick(4)];
        Note("key " + std::to_string(key) + " to " + Name(w));
        w->Perform(CN_KEYDOWN, key, 0);
    }
    void Listen()
    {
        TThemeManager* m = Any<TThemeManager>();
        if (!m) return;
        int kind = Pick(3);
        Note("listener " + std::to_string(kind) + " on " + Name(m));
        const void* key = &FKeys[static_cast<size_t>(Pick(static_cast<int>(std::size(FKeys))))];
        if (kind == 0) {
            m->RemoveListener(key);
            return;
        }
        m->AddListener(key, [key, kind](TThemeManager* owner, TControl*, TMessage& msg, bool& handled) {
            if (msg.Msg != PM_PROBE) return;
            if (kind == 1) throw Exception("listener fails");
            owner->RemoveListener(key);
            handled = true;
        });
    }
    void Event()
    {
        TThemeManager* m = Any<TThemeManager>();
        if (!m) return;
        bool refuse = Pick(4) == 0;
        Note(std::string("events ") + (refuse ? "refusing" : "cleared") + " on " + Name(m));
        if (!refuse) {
            m->OnAllowSubclassing = nullptr;
            m->OnControlMessage = nullptr;
            return;
        }
        m->OnAllowSubclassing = [](TThemeManager*, TControl* c, bool& allow) { allow = !dynamic_cast<TPanel*>(c); };
        m->OnControlMessage = [](TThemeManager* owner, TControl*, TMessage& msg, bool& handled) {
            if (msg.Msg == PM_PROBE) {
                owner->OnControlMessage = nullptr;
                handled = true;
            }
        };
    }
    void Elect()
    {
        TThemeManager* m = Any<TThemeManager>();
        if (!m) return;
        Note("become main " + Name(m));
        m->BecomeMainManager();
    }
    void Options()
    {
        TThemeManager* m = Any<TThemeManager>();
        if (!m) return;
        auto option = static_cast<TThemeOption>(3 + Pick(14));
        Note("toggle option " + std::to_string(option) + " on " + Name(m));
        m->SetOptions(m->Options().Contains(option) ? m->Options() - option : m->Options() + option);
    }
    void Messages()
    {
        switch (Pick(3)) {
        case 0:
            Note("pump");
            ts::Pump();
            break;
        case 1:
            Note("WM_NULL to the application");
            SendMessageA(Application->Handle(), WM_NULL, 0, 0);
            break;
        default:
            if (TControl* c = Any<TControl>()) {
                Note("probe " + Name(c));
                c->Perform(PM_PROBE, 0, 0);
            }
            break;
        }
    }

    std::mt19937 FRandom;
    std::vector<std::string>& FLog;
    TTracker* FTracker;
    std::map<TComponent*, std::string> FNames;
    std::vector<std::string> FReported;
    int FMade = 0;
    bool FMayRefuse = false;
    int FKeys[4] = {};
};

std::string LastSteps(const std::vector<std::string>& log, size_t n)
{
    std::ostringstream out;
    for (size_t i = log.size() > n ? log.size() - n : 0; i < log.size(); ++i) out << "  " << i << ": " << log[i] << "\n";
    return out.str();
}

}  // namespace

TEST(RandomOrders, ManagersFormsAndControlsInRandomOrdersLeaveNothingBehind)
{
    const unsigned seeds[] = {1, 2, 3, 4, 5, 6};
    const int steps = 500;
    for (unsigned seed : seeds) {
        std::vector<std::string> log;
        {
            RandomOrders run(seed, log);
            for (int step = 0; step < steps; ++step) {
                try {
                    run.Step();
                } catch (const EInvalidOperation& e) {
                    // The library's refusal of a request it cannot carry out (a window
                    // under a parent that has none): allowed for a request made of the
                    // library, as long as nothing is left behind; never from a manager.
                    if (!run.MayRefuse()) {
                        ADD_FAILURE() << "seed " << seed << ", step " << step << " raised " << e.what()
                                      << "; the last steps:\n" << LastSteps(log, 25);
                        return;
                    }
                    log.push_back(std::string("  refused: ") + e.what());
                } catch (const std::exception& e) {
                    ADD_FAILURE() << "seed " << seed << ", step " << step << " raised " << e.what()
                                  << "; the last steps:\n" << LastSteps(log, 25);
                    return;
                }
                run.Check();
                if (::testing::Test::HasFatalFailure()) {
                    ADD_FAILURE() << "seed " << seed << ", step " << step << "; the last steps:\n" << LastSteps(log, 25);
                    return;
                }
            }
        }
        ASSERT_EQ(MainThemeManager(), nullptr) << "seed " << seed;
    }
}

// The shortest sequence that once reached the application's error window: the
// main manager freed with its form while another form of that form, being freed
// too, is still among the screen's forms, with a control that has no window yet;
// the passive manager that takes over must pass them by.
TEST(RandomOrders, MainManagerFreedWithAFormWhoseOwnedFormIsStillListed)
{
    int reported = 0;
    Application->OnException = [&](TObject*, const std::exception&) { ++reported; };
    auto* c = NewForm<TForm>(Application);
    c->SetBounds(40, 40, 200, 150);
    c->Show();
    auto* d = NewForm<TForm>(c);
    d->SetBounds(280, 40, 200, 150);
    auto* edit = NewComponent<TEdit>(nullptr);
    edit->SetParent(d);
    ASSERT_FALSE(edit->HandleAllocated());
    auto* m1 = NewComponent<TThemeManager>(c);
    auto* m2 = NewComponent<TThemeManager>(Application);
    ASSERT_EQ(MainThemeManager(), m1);
    ts::Pump();
    delete c;
    ts::Pump();
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(MainThemeManager(), GClassicRun ? nullptr : m2);
    delete m2;
    Application->OnException = nullptr;
    (void)m1;
}
