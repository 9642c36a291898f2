#include "ThemeMgr.h"

#include <algorithm>

#include "CheckLst.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Grids.h"
#include "Handles.h"
#include "StdCtrls.h"
#include "ThemeSrv.h"
#include "TypInfo.h"
#include "zqComboBox.h"

bool IsWindowsXP = false;
int CheckBoxWidth = 0;
int CheckBoxHeight = 0;

namespace {

TThemeManager* GMainManager = nullptr;
// A plain pointer: a manager freed after this unit's end (one owned by the
// application object) finds it null and leaves the main-manager reference alone.
TCriticalSection* GManagerLock = nullptr;

constexpr WORD OBM_CHECKBOXES_ID = 32759;

bool ThemedControls() { return GlobalThemeServices().ThemedControlsEnabled(); }

// Every region under the lock; nothing happens when the lock is gone.
template <class F>
void UnderManagerLock(F f)
{
    if (!GManagerLock) return;
    TLockGuard guard(*GManagerLock);
    f();
}

#define THEME_FORWARD(handler)                                        \
    void Forward##handler(TControl* control, TMessage& message)       \
    {                                                                 \
        if (TThemeManager* main = GMainManager) main->handler(control, message); \
    }
THEME_FORWARD(ListViewWindowProc)
THEME_FORWARD(TabSheetWindowProc)
THEME_FORWARD(GroupBoxWindowProc)
THEME_FORWARD(ButtonWindowProc)
THEME_FORWARD(SpeedButtonWindowProc)
THEME_FORWARD(SplitterWindowProc)
THEME_FORWARD(TrackBarWindowProc)
THEME_FORWARD(AnimateWindowProc)
THEME_FORWARD(StatusBarWindowProc)
THEME_FORWARD(CheckListBoxWindowProc)
THEME_FORWARD(FormWindowProc)
THEME_FORWARD(FrameWindowProc)
THEME_FORWARD(PanelWindowProc)
THEME_FORWARD(WinControlWindowProc)
#undef THEME_FORWARD

struct TListSpec {
    TSubclassProc Forward;
    TControlClass Class;
    int Option;  // -1: always (forms)
};

// Indexed by TThemeManager::TListKind.
const TListSpec ListSpecs[TThemeManager::lkCount] = {
    {ForwardListViewWindowProc, IsControlOf<TCustomListView>, toSubclassListView},
    {ForwardTabSheetWindowProc, IsControlOf<TTabSheet>, toSubclassTabSheet},
    {ForwardGroupBoxWindowProc, IsControlOf<TCustomGroupBox>, toSubclassGroupBox},
    {ForwardButtonWindowProc, IsControlOf<TButtonControl>, toSubclassButtons},
    {ForwardSpeedButtonWindowProc, IsControlOf<TSpeedButton>, toSubclassSpeedButtons},
    {ForwardSplitterWindowProc, IsControlOf<TSplitter>, toSubclassSplitter},
    {ForwardTrackBarWindowProc, IsControlOf<TTrackBar>, toSubclassTrackBar},
    {ForwardAnimateWindowProc, IsControlOf<TAnimate>, toSubclassAnimate},
    {ForwardStatusBarWindowProc, IsControlOf<TCustomStatusBar>, toSubclassStatusBar},
    {ForwardCheckListBoxWindowProc, IsControlOf<TCheckListBox>, toSubclassCheckListbox},
    {ForwardFormWindowProc, IsControlOf<TCustomForm>, -1},
    {ForwardFrameWindowProc, IsControlOf<TCustomFrame>, toSubclassFrame},
    {ForwardPanelWindowProc, IsControlOf<TCustomPanel>, toSubclassPanel},
    {ForwardWinControlWindowProc, IsControlOf<TWinControl>, toSubclassWinControl},
};

// The order in which a control's class is told: the first class it belongs to names its list.
const TThemeManager::TListKind ClassTestOrder[] = {
    TThemeManager::lkButtonControl, TThemeManager::lkSpeedButton, TThemeManager::lkGroupBox,
    TThemeManager::lkTabSheet,      TThemeManager::lkPanel,       TThemeManager::lkFrame,
    TThemeManager::lkListView,      TThemeManager::lkTrackBar,    TThemeManager::lkCheckListBox,
    TThemeManager::lkStatusBar,     TThemeManager::lkSplitter,    TThemeManager::lkAnimate,
    TThemeManager::lkForm,          TThemeManager::lkWinControl,
};

// The list a control belongs to by its class, lkCount for none.
TThemeManager::TListKind KindOf(const TControl* control)
{
    for (TThemeManager::TListKind k : ClassTestOrder)
        if (ListSpecs[k].Class(control)) return k;
    return TThemeManager::lkCount;
}

// The order in which the destructor empties the lists.
const TThemeManager::TListKind DestroyOrder[] = {
    TThemeManager::lkWinControl,    TThemeManager::lkPanel,       TThemeManager::lkFrame,
    TThemeManager::lkForm,          TThemeManager::lkCheckListBox, TThemeManager::lkStatusBar,
    TThemeManager::lkAnimate,       TThemeManager::lkTrackBar,    TThemeManager::lkSpeedButton,
    TThemeManager::lkSplitter,      TThemeManager::lkButtonControl, TThemeManager::lkListView,
    TThemeManager::lkTabSheet,      TThemeManager::lkGroupBox,
};

// ReleaseAllControls empties these while themed controls are enabled (the list views always, first).
const TThemeManager::TListKind ReleaseOrder[] = {
    TThemeManager::lkCheckListBox, TThemeManager::lkStatusBar, TThemeManager::lkAnimate,
    TThemeManager::lkTrackBar,     TThemeManager::lkSpeedButton, TThemeManager::lkSplitter,
    TThemeManager::lkButtonControl, TThemeManager::lkTabSheet, TThemeManager::lkWinControl,
    TThemeManager::lkGroupBox,     TThemeManager::lkForm,      TThemeManager::lkPanel,
    TThemeManager::lkFrame,
};

const void* Address(const TComponent* component) { return component; }

void InvalidateStaticTexts(TControl* control)
{
    if (auto* text = dynamic_cast<TCustomStaticText*>(control)) text->Invalidate();
    if (auto* container = dynamic_cast<TWinControl*>(control)) {
        for (int i = 0; i < container->ControlCount(); ++i)
            if (auto* child = dynamic_cast<TWinControl*>(container->Controls(i))) InvalidateStaticTexts(child);
    }
}

struct TUnitState {
    TUnitState()
    {
        GManagerLock = new TCriticalSection;
        BITMAP info{};
        if (HBITMAP bitmap = LoadBitmapA(nullptr, MAKEINTRESOURCEA(OBM_CHECKBOXES_ID))) {
            GetObjectA(bitmap, sizeof info, &info);
            DeleteObject(bitmap);
        }
        SIZE size = CheckBoxSizeOf(info.bmWidth, info.bmHeight);
        CheckBoxWidth = size.cx;
        CheckBoxHeight = size.cy;
        OSVERSIONINFOA version{};
        version.dwOSVersionInfoSize = sizeof version;
        GetVersionExA(&version);
        IsWindowsXP = IsWindowsXPVersion(version.dwMajorVersion, version.dwMinorVersion);
    }
    ~TUnitState()
    {
        delete GManagerLock;
        GManagerLock = nullptr;
    }
};
const TUnitState GUnitState;

const bool GRegistered = [] {
    using M = TThemeManager;
    RegisterClassInfo<M>(
        {"TThemeManager",
         "TComponent",
         [](TComponent* owner) { return new TThemeManager(owner); },
         {Default(Names(IntProp<M>("Options", TPropInfo::pkSet, [](M* m) { return m->Options(); },
                                   [](M* m, int64_t v) { m->SetOptions(static_cast<TThemeOptions>(v)); }),
                        {"toAllowNonClientArea", "toAllowControls", "toAllowWebContent", "toSubclassAnimate",
                         "toSubclassButtons", "toSubclassCheckListbox", "toSubclassDBLookup", "toSubclassFrame",
                         "toSubclassGroupBox", "toSubclassListView", "toSubclassPanel", "toSubclassTabSheet",
                         "toSubclassSpeedButtons", "toSubclassSplitter", "toSubclassStatusBar", "toSubclassTrackBar",
                         "toSubclassWinControl", "toResetMouseCapture", "toSetTransparency",
                         "toAlternateTabSheetDraw"}),
                  DefaultThemeOptions),
          EventProp<M>("OnThemeChange", &M::OnThemeChange)}});
    return true;
}();

}  // namespace

bool IsWindowsXPVersion(DWORD major, DWORD minor) { return major > 5 || (major == 5 && minor >= 1); }

SIZE CheckBoxSizeOf(int bitmapWidth, int bitmapHeight) { return SIZE{bitmapWidth / 4, bitmapHeight / 3}; }

TThemeManager* MainThemeManager() { return GMainManager; }

// ---- TWindowProcList ----

int CompareSubclassEntries(void* a, void* b)
{
    auto x = reinterpret_cast<uintptr_t>(Address(static_cast<TSubclassEntry*>(a)->Control));
    auto y = reinterpret_cast<uintptr_t>(Address(static_cast<TSubclassEntry*>(b)->Control));
    return x < y ? -1 : x > y ? 1 : 0;
}

TWindowProcList::TWindowProcList(TThemeManager* owner, TSubclassProc replacement, TControlClass targetClass)
    : FManager(owner), FReplacementProc(replacement), FTargetClass(targetClass)
{
}

TWindowProcList::~TWindowProcList() { Clear(); }

void TWindowProcList::ClearCache()
{
    FLastFound = nullptr;
    FLastFoundIndex = -1;
}

bool TWindowProcList::FindAddress(const void* address, int& index)
{
    if (FLastFound && Address(FLastFound) == address) {
        index = FLastFoundIndex;
        return true;
    }
    if (FSortPending && Count() > 1) {
        Sort(CompareSubclassEntries);
        FSortPending = false;
        ClearCache();
    }
    auto key = reinterpret_cast<uintptr_t>(address);
    int low = 0, high = Count() - 1;
    while (low <= high) {
        int mid = (low + high) / 2;
        auto at = reinterpret_cast<uintptr_t>(Address(Entry(mid)->Control));
        if (at == key) {
            index = mid;
            FLastFound = Entry(mid)->Control;
            FLastFoundIndex = mid;
            return true;
        }
        if (at < key) low = mid + 1;
        else high = mid - 1;
    }
    index = low;
    return false;
}

bool TWindowProcList::FindControl(const TControl* control, int& index) { return FindAddress(Address(control), index); }

int TWindowProcList::AddControl(TControl* control)
{
    int index;
    if (!control || !FTargetClass(control) || FindControl(control, index)) return -1;
    auto* entry = new TSubclassEntry{control, control->WindowProc};
    control->WindowProc = TWndMethod(FReplacementProc, control);
    int added = Add(entry);
    FSortPending = true;
    // Every listed control tells the manager when it goes, so no entry outlives its control.
    control->FreeNotification(FManager);
    return added;
}

void TWindowProcList::FreeEntry(TSubclassEntry* entry)
{
    // An entry whose saved procedure is running is freed when that call returns.
    if (entry->Calls > 0) entry->Dropped = true;
    else delete entry;
}

void TWindowProcList::RemoveControl(TControl* control)
{
    int index;
    if (FindControl(control, index)) {
        TSubclassEntry* entry = Entry(index);
        Delete(index);
        control->WindowProc = entry->SavedWindowProc;
        FreeEntry(entry);
        if (auto* container = dynamic_cast<TWinControl*>(control)) FManager->ReleaseChildControls(container);
    }
    if (index <= FLastFoundIndex) ClearCache();
    if (TThemeManager* main = MainThemeManager()) main->RemovePendingControl(control);
}

void TWindowProcList::Forget(TComponent* component)
{
    int index;
    if (!FindAddress(Address(component), index)) return;
    // Still whole (its class intact): give it back like any release. Otherwise
    // (a component on the stack, heard of from its base destructor) drop the entry.
    if (auto* control = dynamic_cast<TControl*>(component)) {
        RemoveControl(control);
        return;
    }
    TSubclassEntry* entry = Entry(index);
    Delete(index);
    FreeEntry(entry);
    ClearCache();
}

void TWindowProcList::CallSavedProc(TControl* control, TMessage& message)
{
    int index;
    if (!FindControl(control, index)) return;
    TSubclassEntry* entry = Entry(index);
    if (message.Msg == CM_RECREATEWND)
        if (TThemeManager* main = MainThemeManager())
            if (auto* windowed = dynamic_cast<TWinControl*>(control)) main->AddPendingControl(windowed);
    ++entry->Calls;
    {
        ScopeExit done([entry] {
            if (--entry->Calls == 0 && entry->Dropped) delete entry;
        });
        entry->SavedWindowProc(message);
    }
    if (message.Msg == WM_DESTROY) {
        TThemeManager* main = MainThemeManager();
        bool recreating = !(control->ComponentState() & csDestroying) && main && main->IsPendingControl(control);
        if (!recreating) RemoveControl(control);
    }
}

void TWindowProcList::Clear()
{
    while (Count() > 0) RemoveControl(Entry(0)->Control);
    TList::Clear();
}

// ---- TThemeManager ----

TThemeManager::TThemeManager(TComponent* AOwner) : TComponent(AOwner)
{
    for (int k = 0; k < lkCount; ++k) FLists[k] = new TWindowProcList(this, ListSpecs[k].Forward, ListSpecs[k].Class);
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
    for (TListKind k : DestroyOrder) FLists[k]->Clear();
    for (auto*& list : FLists) {
        delete list;
        list = nullptr;
    }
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

void TThemeManager::DrainPending()
{
    while (!FPendingForms.empty()) {
        TCustomForm* form = FPendingForms.front();
        FPendingForms.erase(FPendingForms.begin());
        FLists[lkForm]->AddControl(form);
        if (GMainManager == this) SubclassChildControls(form);
        if (HasOption(FOptions, toResetMouseCapture) || HasOption(FOptions, toSetTransparency)) ApplyTransparency(form);
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_VALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    while (!FPendingControls.empty()) {
        TWinControl* control = FPendingControls.front();
        // Off every form meanwhile (itself or a parent taken off): no window can be made for it
        // (a child window needs its parent's); it is walked when it is placed again.
        if (control->GetParentForm()) {
            control->HandleNeeded();
            SubclassChildControls(control);
        }
        RemovePendingControl(control);
    }
}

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
        if (HasOption(value, toAllowNonClientArea)) flags |= STAP_ALLOW_NONCLIENT;
        if (HasOption(value, toAllowControls)) flags |= STAP_ALLOW_CONTROLS;
        if (HasOption(value, toAllowWebContent)) flags |= STAP_ALLOW_WEBCONTENT;
        GlobalThemeServices().SetAppProperties(flags);
        if (ComponentState() & (csLoading | csReading)) return;
        ReadAppThemeProperties();
        BroadcastThemeChange();
        if (Application->HandleAllocated()) SendMessageA(Application->Handle(), WM_THEMECHANGED, 0, 0);
        for (int i = 0, n = Screen->FormCount(); i < n && i < Screen->FormCount(); ++i) {
            TCustomForm* form = Screen->Forms(i);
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
        if (on) FOptions |= ThemeOption(o);
        else FOptions &= ~ThemeOption(o);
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

void TThemeManager::ApplyTransparency(TWinControl* control)
{
    bool resetCapture = HasOption(FOptions, toResetMouseCapture);
    std::function<void(TWinControl*)> pass = [&](TWinControl* container) {
        int n = container->ControlCount();
        for (int i = 0; i < n && i < container->ControlCount(); ++i) {
            TControl* child = container->Controls(i);
            auto* windowed = dynamic_cast<TWinControl*>(child);
            if (windowed && ThemedControls()) GlobalThemeServices().EnableDialogTexture(windowed->Handle(), ETDT_ENABLETAB);
            if (auto* toolBar = dynamic_cast<TToolBar*>(child)) {
                if (DoAllowSetTransparency(toolBar)) toolBar->SetTransparent(true);
                if (resetCapture)
                    for (int b = 0; b < toolBar->ButtonCount(); ++b) {
                        TToolButton* button = toolBar->Buttons(b);
                        if (button->Style() != tbsDropDown) button->ControlStyle &= ~csCaptureMouse;
                    }
            } else if (auto* label = dynamic_cast<TCustomLabel*>(child)) {
                if (DoAllowSetTransparency(label)) label->SetTransparent(true);
            } else if (windowed && windowed->ControlCount() > 0) {
                pass(windowed);
            }
        }
    };
    if (control) {
        pass(control);
        return;
    }
    for (int i = 0, n = Screen->FormCount(); i < n && i < Screen->FormCount(); ++i) pass(Screen->Forms(i));
}

bool TThemeManager::DoAllowSubclassing(TControl* control)
{
    bool allow = true;
    if (OnAllowSubclassing) OnAllowSubclassing(this, control, allow);
    return allow;
}

bool TThemeManager::DoAllowSetTransparency(TControl* control)
{
    bool allow = HasOption(FOptions, toSetTransparency);
    if (OnAllowSetTransparency) OnAllowSetTransparency(this, control, allow);
    return allow;
}

bool TThemeManager::DoControlMessage(TControl* control, TMessage& message)
{
    bool handled = false;
    if (OnControlMessage) OnControlMessage(this, control, message, handled);
    for (size_t i = 0; !handled && i < FListeners.size();) {
        // Shared, not copied: a listener may remove itself while it runs, and a copy per message costs.
        std::shared_ptr<const TListener> listener = FListeners[i];
        try {
            listener->Event(this, control, message, handled);
        } catch (...) {
            // A listener that fails is dropped; the one now at its place is asked next.
            RemoveListener(listener->Key);
        }
        // One that took itself off leaves the next at its place too.
        if (i < FListeners.size() && FListeners[i] == listener) ++i;
    }
    return handled;
}

void TThemeManager::DoThemeChange()
{
    if (OnThemeChange) OnThemeChange(this);
}

void TThemeManager::AddListener(const void* key, TControlMessageEvent listener)
{
    FListeners.push_back(std::make_shared<const TListener>(TListener{key, std::move(listener)}));
}

bool TThemeManager::FindListener(const void* key, int& index) const
{
    for (size_t i = 0; i < FListeners.size(); ++i)
        if (FListeners[i]->Key == key) {
            index = static_cast<int>(i);
            return true;
        }
    return false;
}

void TThemeManager::RemoveListener(const void* key)
{
    int index;
    if (FindListener(key, index)) FListeners.erase(FListeners.begin() + index);
}

void TThemeManager::ClearEveryList()
{
    for (TListKind k : DestroyOrder) FLists[k]->Clear();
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

bool TThemeManager::NeedsBorderPaint(TControl* control)
{
    return dynamic_cast<TScrollingWinControl*>(control) || dynamic_cast<TCustomGrid*>(control) ||
           dynamic_cast<TCustomRichEdit*>(control);
}

bool TThemeManager::NeedsParentBackground() { return true; }

void TThemeManager::Loaded()
{
    if (GMainManager == this && !Designing()) SubclassForms(nullptr);
    TComponent::Loaded();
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
        } else if (component->ComponentState() & csDestroying) {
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
    const void* address = Address(component);
    FPendingForms.erase(std::remove_if(FPendingForms.begin(), FPendingForms.end(),
                                       [address](TCustomForm* f) { return Address(f) == address; }),
                        FPendingForms.end());
    FPendingControls.erase(std::remove_if(FPendingControls.begin(), FPendingControls.end(),
                                          [address](TWinControl* c) { return Address(c) == address; }),
                           FPendingControls.end());
    for (TWindowProcList* list : FLists)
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

TWindowProcList* TThemeManager::ListOfClass(const TControl* control) const
{
    TListKind kind = KindOf(control);
    return kind == lkCount ? nullptr : FLists[kind];
}

void TThemeManager::UpdateControlSubclassing(TControl* control, bool subclass)
{
    if (!IsWindowsXP || !control) return;
    TListKind kind = KindOf(control);
    TWindowProcList* list = nullptr;
    if (kind != lkCount) {
        if (!subclass) {
            list = FLists[kind];
        } else if (ThemedControls()) {
            if (ListSpecs[kind].Option < 0 || HasOption(FOptions, TThemeOption(ListSpecs[kind].Option)))
                list = FLists[kind];
            if (kind == lkForm)
                FPendingForms.erase(std::remove(FPendingForms.begin(), FPendingForms.end(), control->AsForm()),
                                    FPendingForms.end());
        } else if (kind == lkListView && HasOption(FOptions, toSubclassListView)) {
            list = FLists[kind];
        }
    }
    if (subclass && list == FLists[lkListView] && list) {
        int index;
        auto* listView = static_cast<TWinControl*>(control);
        // Built again once the forwarding procedure is in place.
        if (!list->FindControl(control, index) && listView->HandleAllocated())
            PostMessageA(listView->Handle(), CM_RECREATEWND, 0, 0);
    }
    if (!list) return;
    if (!subclass) {
        list->RemoveControl(control);
        return;
    }
    if (!DoAllowSubclassing(control) || control->Perform(CM_DENYSUBCLASSING, 0, 0) != 0 ||
        dynamic_cast<TSpecCBBtn*>(control)) {
        list->RemoveControl(control);
        return;
    }
    list->AddControl(control);
    control->FreeNotification(this);
    auto* container = dynamic_cast<TWinControl*>(control);
    if (container && container->ControlCount() > 0) SubclassChildControls(container);
}

void TThemeManager::SubclassChildControls(TWinControl* container)
{
    if (FPassive || Designing()) return;
    int n = container->ControlCount();
    for (int i = 0; i < n && i < container->ControlCount(); ++i) {
        TControl* child = container->Controls(i);
        if (child->Tag & 0x40000) continue;
        UpdateControlSubclassing(child, true);
        auto* windowed = dynamic_cast<TWinControl*>(child);
        if (windowed && windowed->ControlCount() > 0) SubclassChildControls(windowed);
    }
}

void TThemeManager::SubclassForms(TCustomForm* form)
{
    if (FPassive || Designing()) return;
    auto one = [this](TCustomForm* f) {
        FLists[lkForm]->AddControl(f);
        SubclassChildControls(f);
    };
    if (form) {
        one(form);
    } else {
        ReleaseAllControls();
        for (int i = 0, n = Screen->FormCount(); i < n && i < Screen->FormCount(); ++i) one(Screen->Forms(i));
    }
    if (HasOption(FOptions, toResetMouseCapture) || HasOption(FOptions, toSetTransparency)) ApplyTransparency(form);
}

void TThemeManager::ReleaseChildControls(TWinControl* container)
{
    int n = container->ControlCount();
    for (int i = 0; i < n && i < container->ControlCount(); ++i) {
        auto* child = dynamic_cast<TWinControl*>(container->Controls(i));
        if (!child) continue;
        ReleaseChildControls(child);
        UpdateControlSubclassing(child, false);
    }
}

void TThemeManager::ReleaseAllControls()
{
    FLists[lkListView]->Clear();
    if (!ThemedControls()) return;
    for (TListKind k : ReleaseOrder) FLists[k]->Clear();
}

// ---- shared routines ----

void TThemeManager::PaintParentBackground(TControl* control, HDC dc)
{
    TWinControl* parent = control->Parent();
    if (!parent) return;
    POINT origin{};
    GetWindowOrgEx(dc, &origin);
    SetWindowOrgEx(dc, origin.x + control->Left(), origin.y + control->Top(), nullptr);
    ScopeExit restore([&] { SetWindowOrgEx(dc, origin.x, origin.y, nullptr); });
    // WParam equal to LParam: the class library's sign of an erase for its own double-buffered painting.
    parent->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(dc));
}

void TThemeManager::UpdateKeyboardCues(TControl* control, WORD key)
{
    TCustomForm* form = control->GetParentForm();
    if (!form) return;
    if (key == VK_TAB || (key >= VK_LEFT && key <= VK_DOWN)) {
        form->Perform(WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    } else if (key == VK_MENU) {
        form->Perform(WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEACCEL), 0);
        InvalidateStaticTexts(form);
    }
}

// ---- handlers ----
// Each asks the events and listeners first; while themed controls are off it
// passes everything on. Their own drawing comes with the handlers of each class.

namespace {

bool IsKeyDown(UINT msg) { return msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN || msg == CN_KEYDOWN; }

}  // namespace

#define THEME_PASS_ON(handler, kind)                                          \
    void TThemeManager::handler(TControl* control, TMessage& message)         \
    {                                                                         \
        if (DoControlMessage(control, message)) return;                       \
        FLists[kind]->CallSavedProc(control, message);                        \
    }
THEME_PASS_ON(AnimateWindowProc, lkAnimate)
THEME_PASS_ON(CheckListBoxWindowProc, lkCheckListBox)
THEME_PASS_ON(FrameWindowProc, lkFrame)
THEME_PASS_ON(ListViewWindowProc, lkListView)
THEME_PASS_ON(PanelWindowProc, lkPanel)
THEME_PASS_ON(SpeedButtonWindowProc, lkSpeedButton)
THEME_PASS_ON(SplitterWindowProc, lkSplitter)
THEME_PASS_ON(StatusBarWindowProc, lkStatusBar)
THEME_PASS_ON(TabSheetWindowProc, lkTabSheet)
THEME_PASS_ON(TrackBarWindowProc, lkTrackBar)
#undef THEME_PASS_ON

#define THEME_WITH_CUES(handler, kind)                                                          \
    void TThemeManager::handler(TControl* control, TMessage& message)                           \
    {                                                                                           \
        if (DoControlMessage(control, message)) return;                                         \
        if (IsKeyDown(message.Msg) && ThemedControls())                                         \
            UpdateKeyboardCues(control, static_cast<WORD>(message.WParam & 0xFFFF));            \
        FLists[kind]->CallSavedProc(control, message);                                          \
    }
THEME_WITH_CUES(ButtonWindowProc, lkButtonControl)
THEME_WITH_CUES(GroupBoxWindowProc, lkGroupBox)
THEME_WITH_CUES(WinControlWindowProc, lkWinControl)
#undef THEME_WITH_CUES

void TThemeManager::FormWindowProc(TControl* control, TMessage& message)
{
    // A control placed into or taken from anywhere inside the form is judged at once.
    if (message.Msg == CM_CONTROLLISTCHANGE)
        if (TThemeManager* main = MainThemeManager())
            main->UpdateControlSubclassing(reinterpret_cast<TControl*>(message.WParam), message.LParam != 0);
    if (DoControlMessage(control, message)) return;
    FLists[lkForm]->CallSavedProc(control, message);
}
