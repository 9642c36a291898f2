// Which control goes into which list, and the walks over forms that put them there.
#include <algorithm>
#include <functional>
#include <vector>

#include "CheckLst.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Grids.h"
#include "Lifelong.h"
#include "StdCtrls.h"
#include "ThemeMgr.h"
#include "ThemeMgrDetail.h"
#include "zqComboBox.h"

using namespace ThemeMgrDetail;

namespace {

using M = TThemeManager;

struct TListSpec {
    TSubclassProc Forward;
    TControlClass Class;
    int Option;  // -1: always (forms)
};

// Indexed by TThemeManager::TListKind.
const TListSpec ListSpecs[M::lkCount] = {
    {Forward<&M::ListViewWindowProc>, IsControlOf<TCustomListView>, toSubclassListView},
    {Forward<&M::TabSheetWindowProc>, IsControlOf<TTabSheet>, toSubclassTabSheet},
    {Forward<&M::GroupBoxWindowProc>, IsControlOf<TCustomGroupBox>, toSubclassGroupBox},
    {Forward<&M::ButtonWindowProc>, IsControlOf<TButtonControl>, toSubclassButtons},
    {Forward<&M::SpeedButtonWindowProc>, IsControlOf<TSpeedButton>, toSubclassSpeedButtons},
    {Forward<&M::SplitterWindowProc>, IsControlOf<TSplitter>, toSubclassSplitter},
    {Forward<&M::TrackBarWindowProc>, IsControlOf<TTrackBar>, toSubclassTrackBar},
    {Forward<&M::AnimateWindowProc>, IsControlOf<TAnimate>, toSubclassAnimate},
    {Forward<&M::StatusBarWindowProc>, IsControlOf<TCustomStatusBar>, toSubclassStatusBar},
    {Forward<&M::CheckListBoxWindowProc>, IsControlOf<TCheckListBox>, toSubclassCheckListbox},
    {Forward<&M::FormWindowProc>, IsControlOf<TCustomForm>, -1},
    {Forward<&M::FrameWindowProc>, IsControlOf<TCustomFrame>, toSubclassFrame},
    {Forward<&M::PanelWindowProc>, IsControlOf<TCustomPanel>, toSubclassPanel},
    {Forward<&M::WinControlWindowProc>, IsControlOf<TWinControl>, toSubclassWinControl},
};

// These three are the orders the subclassing rules give, each for its own
// occasion; they differ on purpose.
// The first class a control belongs to names its list.
const M::TListKind ClassTestOrder[] = {
    M::lkButtonControl, M::lkSpeedButton, M::lkGroupBox, M::lkTabSheet, M::lkPanel,
    M::lkFrame,         M::lkListView,    M::lkTrackBar, M::lkCheckListBox, M::lkStatusBar,
    M::lkSplitter,      M::lkAnimate,     M::lkForm,     M::lkWinControl,
};

std::vector<TControlClass>& UnthemedClasses()
{
    static Lifelong<std::vector<TControlClass>> classes;
    return *classes;
}

std::vector<TSubclassProc>& ForwardingProcs()
{
    static Lifelong<std::vector<TSubclassProc>> procs;
    return *procs;
}

}  // namespace

namespace ThemeMgrDetail {

// The destructor's order.
const M::TListKind DestroyOrder[M::lkCount] = {
    M::lkWinControl, M::lkPanel,       M::lkFrame,    M::lkForm,     M::lkCheckListBox,
    M::lkStatusBar,  M::lkAnimate,     M::lkTrackBar, M::lkSpeedButton, M::lkSplitter,
    M::lkButtonControl, M::lkListView, M::lkTabSheet, M::lkGroupBox,
};

// ReleaseAllControls' order while themed controls are enabled (the list views go always, first).
const M::TListKind ReleaseOrder[M::lkCount - 1] = {
    M::lkCheckListBox, M::lkStatusBar,  M::lkAnimate,  M::lkTrackBar, M::lkSpeedButton,
    M::lkSplitter,     M::lkButtonControl, M::lkTabSheet, M::lkWinControl, M::lkGroupBox,
    M::lkForm,         M::lkPanel,      M::lkFrame,
};

M::TListKind KindOf(const TControl* control)
{
    for (M::TListKind k : ClassTestOrder)
        if (ListSpecs[k].Class(control)) return k;
    return M::lkCount;
}

void RecordForwardingProc(TSubclassProc proc)
{
    std::vector<TSubclassProc>& procs = ForwardingProcs();
    if (std::find(procs.begin(), procs.end(), proc) == procs.end()) procs.push_back(proc);
}

bool IsForwardingProc(const TWndMethod& proc, const TControl* control)
{
    if (proc.Data() != control) return false;
    auto* self = const_cast<TControl*>(control);
    for (TSubclassProc p : ForwardingProcs())
        if (proc == TWndMethod(p, self)) return true;
    return false;
}

}  // namespace ThemeMgrDetail

void RegisterUnthemedClass(TControlClass controlClass)
{
    std::vector<TControlClass>& classes = UnthemedClasses();
    if (std::find(classes.begin(), classes.end(), controlClass) == classes.end()) classes.push_back(controlClass);
}

bool IsUnthemedControl(const TControl* control)
{
    for (TControlClass c : UnthemedClasses())
        if (c(control)) return true;
    return false;
}

void TThemeManager::MakeLists()
{
    for (int k = 0; k < lkCount; ++k)
        FLists[k] = std::make_unique<TWindowProcList>(this, ListSpecs[k].Forward, ListSpecs[k].Class);
}

TWindowProcList* TThemeManager::ListOfClass(const TControl* control) const
{
    TListKind kind = KindOf(control);
    return kind == lkCount ? nullptr : FLists[kind].get();
}

bool TThemeManager::NeedsBorderPaint(TControl* control)
{
    return dynamic_cast<TScrollingWinControl*>(control) || dynamic_cast<TCustomGrid*>(control) ||
           dynamic_cast<TCustomRichEdit*>(control);
}

void TThemeManager::UpdateControlSubclassing(TControl* control, bool subclass)
{
    if (!IsWindowsXP || !control) return;
    // Only the main manager subclasses: a passive one's lists would drop the
    // control's messages, which go to the main manager's handlers.
    if (subclass && (FPassive || Designing())) {
        if (GMainManager && GMainManager != this && !Designing()) GMainManager->UpdateControlSubclassing(control, true);
        return;
    }
    TListKind kind = KindOf(control);
    TWindowProcList* list = nullptr;
    if (kind != lkCount) {
        if (!subclass) {
            list = FLists[kind].get();
        } else if (ThemedControls()) {
            if (ListSpecs[kind].Option < 0 || FOptions.Contains(TThemeOption(ListSpecs[kind].Option)))
                list = FLists[kind].get();
            if (kind == lkForm)
                FPendingForms.erase(std::remove(FPendingForms.begin(), FPendingForms.end(), control->AsForm()),
                                    FPendingForms.end());
        } else if (kind == lkListView && FOptions.Contains(toSubclassListView)) {
            list = FLists[kind].get();
        }
    }
    if (subclass && list && kind == lkListView) {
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
        IsUnthemedControl(control) || dynamic_cast<TSpecCBBtn*>(control)) {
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
    if (FPassive || Designing() || IsGoing(container)) return;
    int n = container->ControlCount();
    for (int i = 0; i < n && i < container->ControlCount(); ++i) {
        TControl* child = container->Controls(i);
        if ((child->Tag & ThemeWalkSkipTag) || IsUnthemedControl(child) || IsGoing(child)) continue;
        UpdateControlSubclassing(child, true);
        auto* windowed = dynamic_cast<TWinControl*>(child);
        if (windowed && windowed->ControlCount() > 0) SubclassChildControls(windowed);
    }
}

void TThemeManager::SubclassForms(TCustomForm* form)
{
    if (FPassive || Designing()) return;
    auto one = [this](TCustomForm* f) {
        if (IsGoing(f)) return;
        FLists[lkForm]->AddControl(f);
        SubclassChildControls(f);
    };
    if (form) {
        one(form);
    } else {
        ReleaseAllControls();
        for (int i = 0, n = Screen->FormCount(); i < n && i < Screen->FormCount(); ++i) one(Screen->Forms(i));
    }
    if (FOptions.Contains(toResetMouseCapture) || FOptions.Contains(toSetTransparency)) ApplyTransparency(form);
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

void TThemeManager::ClearEveryList()
{
    for (TListKind k : DestroyOrder) FLists[k]->Clear();
}

namespace {

// Asking for the window is safe: it exists, or every parent up to a form is
// whole, so a window can be made under it.
bool WindowCanBeMade(TWinControl* control)
{
    if (control->HandleAllocated()) return true;
    for (TWinControl* c = control; c; c = c->Parent()) {
        if (IsGoing(c)) return false;
        if (!c->Parent()) return c->AsForm() != nullptr;
    }
    return false;
}

}  // namespace

void TThemeManager::ApplyTransparency(TWinControl* control)
{
    bool resetCapture = FOptions.Contains(toResetMouseCapture);
    std::function<void(TWinControl*)> pass = [&](TWinControl* container) {
        if (IsGoing(container)) return;
        int n = container->ControlCount();
        for (int i = 0; i < n && i < container->ControlCount(); ++i) {
            TControl* child = container->Controls(i);
            if (IsGoing(child)) continue;
            auto* windowed = dynamic_cast<TWinControl*>(child);
            if (windowed && ThemedControls() && WindowCanBeMade(windowed))
                GlobalThemeServices().EnableDialogTexture(windowed->Handle(), ETDT_ENABLETAB);
            if (auto* toolBar = dynamic_cast<TToolBar*>(child)) {
                if (DoAllowSetTransparency(toolBar)) toolBar->SetTransparent(true);
                if (resetCapture)
                    for (int b = 0; b < toolBar->ButtonCount(); ++b) {
                        TToolButton* button = toolBar->Buttons(b);
                        if (button->Style() != tbsDropDown) button->ControlStyle -= csCaptureMouse;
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
