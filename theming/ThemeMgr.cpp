// The theme manager: unit state, the choice of the main manager, options and
// theme changes, and the queue of forms and controls the hook subclasses.
#include "ThemeMgr.h"

#include <algorithm>

#include "CheckLst.h"
#include "ComCtrls.h"
#include "Forms.h"
#include "Lifelong.h"
#include "SyncObjs.h"
#include "ThemeMgrDetail.h"
#include "TypInfo.h"

using namespace ThemeMgrDetail;

bool IsWindowsXP = false;
int CheckBoxWidth = 0;
int CheckBoxHeight = 0;

TThemeManager* ThemeMgrDetail::GMainManager = nullptr;

namespace {

// Guards the main-manager reference and the choice of the main manager.
TCriticalSection& ManagerLock()
{
    static Lifelong<TCriticalSection> lock;
    return *lock;
}

template <class F>
void UnderManagerLock(F f)
{
    TLockGuard guard(ManagerLock());
    f();
}


struct TUnitState {
    TUnitState()
    {
        SIZE size = TCheckListBox::CheckSize();
        CheckBoxWidth = size.cx;
        CheckBoxHeight = size.cy;
        OSVERSIONINFOA version{};
        version.dwOSVersionInfoSize = sizeof version;
        GetVersionExA(&version);
        IsWindowsXP = IsWindowsXPVersion(version.dwMajorVersion, version.dwMinorVersion);
    }
};
const TUnitState GUnitState;

const bool GRegistered = [] {
    using M = TThemeManager;
    RegisterClassInfo<M>(
        {"TThemeManager",
         "TComponent",
         [](TComponent* owner) { return new TThemeManager(owner); },
         {Default(Names(SetProp<M>("Options", [](M* m) { return m->Options(); },
                                   [](M* m, TThemeOptions v) { m->SetOptions(v); }),
                        EnumNames<toAlternateTabSheetDraw>({"toAllowNonClientArea", "toAllowControls", "toAllowWebContent", "toSubclassAnimate",
                         "toSubclassButtons", "toSubclassCheckListbox", "toSubclassDBLookup", "toSubclassFrame",
                         "toSubclassGroupBox", "toSubclassListView", "toSubclassPanel", "toSubclassTabSheet",
                         "toSubclassSpeedButtons", "toSubclassSplitter", "toSubclassStatusBar", "toSubclassTrackBar",
                         "toSubclassWinControl", "toResetMouseCapture", "toSetTransparency",
                         "toAlternateTabSheetDraw"})),
                  DefaultThemeOptions),
          EventProp<M>("OnAllowSubclassing", &M::OnAllowSubclassing),
          EventProp<M>("OnControlMessage", &M::OnControlMessage),
          EventProp<M>("OnThemeChange", &M::OnThemeChange),
          EventProp<M>("OnAllowSetTransparency", &M::OnAllowSetTransparency)}});
    return true;
}();

}  // namespace

bool IsWindowsXPVersion(DWORD major, DWORD minor) { return major > 5 || (major == 5 && minor >= 1); }

TThemeManager* MainThemeManager() { return GMainManager; }

// ---- the main role ----

TThemeManager::TThemeManager(TComponent* AOwner) : TComponent(AOwner)
{
    MakeLists();
    if (Designing()) {
        FPassive = true;
        return;
    }
    if (ThemedControls()) {
        Application->HookMainWindow(this, [this](TMessage& m) { return MainWindowHook(m); });
        FHookInstalled = true;
    }
    UnderManagerLock([this] {
        if (!GMainManager) {
            GMainManager = this;
        } else {
            FPassive = true;
            FOptions = GMainManager->FOptions;
        }
    });
}

TThemeManager::~TThemeManager()
{
    TThemeManager::ClearEveryList();
    for (auto& list : FLists) list.reset();
    if (!Designing()) {
        if (FHookInstalled) Application->UnhookMainWindow(this);
        UnderManagerLock([this] {
            if (GMainManager != this) return;
            GMainManager = nullptr;
            // Sent, not posted: the others' hooks choose the next main manager before this one is gone.
            if (Application->HandleAllocated()) SendMessageA(Application->Handle(), CM_MAINMANAGERRELEASED, 0, 0);
        });
    }
}

void TThemeManager::TakeMainRole()
{
    GMainManager = this;
    FPassive = false;
    SubclassForms(nullptr);
}

void TThemeManager::BecomeMainManager()
{
    if (GMainManager == this) return;
    UnderManagerLock([this] {
        if (TThemeManager* old = GMainManager) {
            old->FPassive = true;
            // Emptied whatever the theme state: a control left in a passive
            // manager's list would have its messages dropped by the new main one.
            old->ClearEveryList();
            // Its queue is this one's now: a passive manager's hook would list the
            // forms as its own and later hand them back the forwarding procedure.
            for (TCustomForm* form : old->FPendingForms) {
                form->RemoveFreeNotification(old);
                if (IsPendingForm(form)) continue;
                FPendingForms.push_back(form);
                form->FreeNotification(this);
            }
            old->FPendingForms.clear();
        }
        TakeMainRole();
    });
}

bool TThemeManager::MainWindowHook(TMessage& message)
{
    if (message.Msg == CM_MAINMANAGERRELEASED)
        UnderManagerLock([this] {
            if (!GMainManager) TakeMainRole();
        });
    DrainPending();
    if (message.Msg == WM_THEMECHANGED) {
        ReadAppThemeProperties();
        DoThemeChange();
    }
    return false;
}

// ---- options and theme changes ----

void TThemeManager::SetOptions(TThemeOptions value)
{
    UnderManagerLock([&] {
        if (GMainManager && GMainManager != this) {
            GMainManager->SetOptions(value);
            return;
        }
        if (value == FOptions) return;
        FOptions = value;
        if (!GlobalThemeServices().ThemesAvailable() || FPassive || Designing()) return;
        DWORD flags = 0;
        if (value.Contains(toAllowNonClientArea)) flags |= STAP_ALLOW_NONCLIENT;
        if (value.Contains(toAllowControls)) flags |= STAP_ALLOW_CONTROLS;
        if (value.Contains(toAllowWebContent)) flags |= STAP_ALLOW_WEBCONTENT;
        GlobalThemeServices().SetAppProperties(flags);
        if (!(ComponentState() * TComponentState{csLoading, csReading}).Empty()) return;
        ReadAppThemeProperties();
        BroadcastThemeChange();
        if (Application->HandleAllocated()) SendMessageA(Application->Handle(), WM_THEMECHANGED, 0, 0);
        for (int i = 0, n = Screen->FormCount(); i < n && i < Screen->FormCount(); ++i) {
            TCustomForm* form = Screen->Forms(i);
            // A form without a window has nothing to repaint; asking for one can fail (embedded in a host without).
            if (!form->HandleAllocated()) continue;
            RedrawWindow(form->Handle(), nullptr, nullptr,
                         RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW |
                             RDW_ERASENOW | RDW_FRAME);
        }
    });
}

void TThemeManager::ReadAppThemeProperties()
{
    TThemeServices& services = GlobalThemeServices();
    services.RefreshThemeState();
    if (!services.ThemesAvailable() || Designing()) return;
    DWORD flags = services.GetAppProperties();
    auto put = [this](TThemeOption o, bool on) {
        if (on) FOptions.Include(o);
        else FOptions.Exclude(o);
    };
    put(toAllowNonClientArea, flags & STAP_ALLOW_NONCLIENT);
    put(toAllowControls, flags & STAP_ALLOW_CONTROLS);
    put(toAllowWebContent, flags & STAP_ALLOW_WEBCONTENT);
}

namespace {

void BroadcastToChildren(TWinControl* container)
{
    int n = container->ControlCount();
    for (int i = 0; i < n && i < container->ControlCount(); ++i) {
        auto* child = dynamic_cast<TWinControl*>(container->Controls(i));
        if (!child) continue;
        if (child->HandleAllocated()) child->Perform(WM_THEMECHANGED, 0, 0);
        if (dynamic_cast<TCustomListView*>(child) || dynamic_cast<TCoolBar*>(child)) child->RecreateWnd();
        else BroadcastToChildren(child);
    }
}

}  // namespace

void TThemeManager::BroadcastThemeChange()
{
    for (int i = 0, n = Screen->FormCount(); i < n && i < Screen->FormCount(); ++i) {
        TCustomForm* form = Screen->Forms(i);
        form->Perform(WM_THEMECHANGED, 0, 0);
        BroadcastToChildren(form);
    }
}

bool TThemeManager::NeedsParentBackground() { return true; }

void TThemeManager::Loaded()
{
    if (GMainManager == this && !Designing()) SubclassForms(nullptr);
    TComponent::Loaded();
}

// ---- the pending queue ----

void TThemeManager::DrainPending()
{
    // Each leaves the queue before it is served: one that fails must not fail again at every message.
    while (!FPendingForms.empty()) {
        TCustomForm* form = FPendingForms.front();
        FPendingForms.erase(FPendingForms.begin());
        if (IsGoing(form)) continue;
        FLists[lkForm]->AddControl(form);
        if (GMainManager == this) SubclassChildControls(form);
        if (FOptions.Contains(toResetMouseCapture) || FOptions.Contains(toSetTransparency)) ApplyTransparency(form);
        if (form->HandleAllocated())
            RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_VALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    while (!FPendingControls.empty()) {
        TWinControl* control = FPendingControls.front();
        RemovePendingControl(control);
        // Off every form meanwhile (itself or a parent taken off): no window can be made for it
        // (a child window needs its parent's); it is walked when it is placed again.
        if (IsGoing(control) || !control->GetParentForm()) continue;
        control->HandleNeeded();
        SubclassChildControls(control);
    }
}

void TThemeManager::Notification(TComponent* component, TOperation operation)
{
    if (!Designing() && component) {
        if (operation == TOperation::opInsert) {
            auto* form = dynamic_cast<TCustomForm*>(component);
            if (form && !IsPendingForm(form)) {
                if (GMainManager == this) {
                    FPendingForms.push_back(form);
                    // A queued form that is freed before the hook runs must leave the queue.
                    form->FreeNotification(this);
                    PostMessageA(Application->Handle(), WM_NULL, 0, 0);
                } else if (GMainManager) {
                    GMainManager->Notification(component, operation);
                }
            }
        } else if (IsGoing(component)) {
            ForgetComponent(component);
        } else if (GMainManager == this) {
            if (auto* control = dynamic_cast<TControl*>(component)) {
                if (auto* form = control->AsForm())
                    FPendingForms.erase(std::remove(FPendingForms.begin(), FPendingForms.end(), form),
                                        FPendingForms.end());
                UpdateControlSubclassing(control, false);
            }
        }
    }
    TComponent::Notification(component, operation);
}

void TThemeManager::ForgetComponent(TComponent* component)
{
    // Compared as components: a dying object is no longer of its own class.
    auto same = [component](TComponent* queued) { return queued == component; };
    FPendingForms.erase(std::remove_if(FPendingForms.begin(), FPendingForms.end(), same), FPendingForms.end());
    FPendingControls.erase(std::remove_if(FPendingControls.begin(), FPendingControls.end(), same),
                           FPendingControls.end());
    for (auto& list : FLists)
        if (list) list->Forget(component);
}

void TThemeManager::AddPendingControl(TWinControl* control)
{
    if (!IsPendingControl(control)) FPendingControls.push_back(control);
}

bool TThemeManager::IsPendingControl(const TControl* control) const
{
    return std::find(FPendingControls.begin(), FPendingControls.end(), control) != FPendingControls.end();
}

void TThemeManager::RemovePendingControl(const TControl* control)
{
    auto it = std::find(FPendingControls.begin(), FPendingControls.end(), control);
    if (it != FPendingControls.end()) FPendingControls.erase(it);
}

bool TThemeManager::IsPendingForm(const TCustomForm* form) const
{
    return std::find(FPendingForms.begin(), FPendingForms.end(), form) != FPendingForms.end();
}
