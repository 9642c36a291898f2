// The subclass lists: each control's saved window procedure, kept by the
// control's address.
#include "ThemeMgr.h"
#include "ThemeMgrDetail.h"

using namespace ThemeMgrDetail;

namespace {

// Entries are kept and found by the component's address, which stays valid to compare while it dies.
const void* Address(const TComponent* component) { return component; }

}  // namespace

int CompareSubclassEntries(void* a, void* b)
{
    auto x = reinterpret_cast<uintptr_t>(Address(static_cast<TSubclassEntry*>(a)->Control));
    auto y = reinterpret_cast<uintptr_t>(Address(static_cast<TSubclassEntry*>(b)->Control));
    return x < y ? -1 : x > y ? 1 : 0;
}

TWindowProcList::TWindowProcList(TThemeManager* owner, TSubclassProc replacement, TControlClass targetClass)
    : FManager(owner), FReplacementProc(replacement), FTargetClass(targetClass)
{
    RecordForwardingProc(replacement);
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
    // Saved as the control's own, a forwarding procedure would call itself for ever.
    if (IsForwardingProc(control->WindowProc, control)) return -1;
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
    if (TThemeManager* main = GMainManager) main->RemovePendingControl(control);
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
        if (TThemeManager* main = GMainManager)
            if (auto* windowed = dynamic_cast<TWinControl*>(control)) main->AddPendingControl(windowed);
    ++entry->Calls;
    {
        ScopeExit done([entry] {
            if (--entry->Calls == 0 && entry->Dropped) delete entry;
        });
        entry->SavedWindowProc(message);
    }
    if (message.Msg == WM_DESTROY) {
        TThemeManager* main = GMainManager;
        bool recreating = !IsGoing(control) && main && main->IsPendingControl(control);
        if (!recreating) RemoveControl(control);
    }
}

void TWindowProcList::Clear()
{
    while (Count() > 0) {
        TControl* control = Entry(0)->Control;
        RemoveControl(control);
        RepaintGivenBack(control);
    }
    TList::Clear();
}

void TWindowProcList::RepaintGivenBack(TControl* control)
{
    // What the handlers drew stays on the screen until something repaints it;
    // the control's own painting takes over now, children and frame included.
    if (IsGoing(control)) return;
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        if (windowed->HandleAllocated())
            RedrawWindow(windowed->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        return;
    }
    control->Invalidate();
}
