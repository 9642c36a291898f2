#include "ThemeMgrDB.h"

#include <algorithm>
#include <vector>

#include "DBCtrls.h"
#include "Lifelong.h"
#include "ThemeMgrDetail.h"
#include "TypInfo.h"

using namespace ThemeMgrDetail;

namespace {

// Every data-aware manager alive, for the messages of a box whose list is not the main manager's.
std::vector<TThemeManagerDB*>& LiveManagers()
{
    static Lifelong<std::vector<TThemeManagerDB*>> managers;
    return *managers;
}

const bool GRegistered = [] {
    RegisterClassInfo<TThemeManagerDB>(
        {"TThemeManagerDB", "TThemeManager", [](TComponent* owner) { return new TThemeManagerDB(owner); }, {}});
    return true;
}();

}  // namespace

// The lookup list's procedure. It gets only the control: while the main manager
// is data-aware its handler serves the box; otherwise the list that still holds
// the box passes the message to the procedure saved there, and none drops it.
void ForwardDBLookup(TControl* control, TMessage& message)
{
    if (auto* main = dynamic_cast<TThemeManagerDB*>(GMainManager)) {
        main->DBLookupWindowProc(control, message);
        return;
    }
    for (TThemeManagerDB* manager : LiveManagers()) {
        TWindowProcList* list = manager->FDBLookupList.get();
        int index;
        if (list && list->FindControl(control, index)) {
            list->CallSavedProc(control, message);
            return;
        }
    }
}

TThemedComboBox LookupButtonState(bool listActive, bool pressed, bool hot)
{
    if (!listActive) return tcDropDownButtonDisabled;
    if (pressed) return tcDropDownButtonPressed;
    return hot ? tcDropDownButtonHot : tcDropDownButtonNormal;
}

TThemeManagerDB::TThemeManagerDB(TComponent* AOwner)
    : TThemeManager(AOwner),
      FDBLookupList(std::make_unique<TWindowProcList>(this, ForwardDBLookup, IsControlOf<TDBLookupControl>))
{
    LiveManagers().push_back(this);
}

TThemeManagerDB::~TThemeManagerDB()
{
    std::vector<TThemeManagerDB*>& live = LiveManagers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // Every box gets its own procedure back before the main manager changes.
    FDBLookupList.reset();
}

void TThemeManagerDB::AfterConstruction()
{
    TThemeManager::AfterConstruction();
    if (Designing()) return;
    if (!dynamic_cast<TThemeManagerDB*>(MainThemeManager())) BecomeMainManager();
}

void TThemeManagerDB::UpdateControlSubclassing(TControl* control, bool subclass)
{
    if (!IsWindowsXP || !control) return;
    if (subclass && !ThemedControls()) return;
    auto* box = dynamic_cast<TDBLookupComboBox*>(control);
    if (!box || (subclass && !Options().Contains(toSubclassDBLookup))) {
        TThemeManager::UpdateControlSubclassing(control, subclass);
        return;
    }
    if (!subclass) {
        FDBLookupList->RemoveControl(box);
        return;
    }
    // Only the main manager subclasses.
    if (Passive() || Designing()) {
        if (GMainManager && GMainManager != this && !Designing()) GMainManager->UpdateControlSubclassing(box, true);
        return;
    }
    // Subclassed by the general rules while the option was off: one list per control.
    if (TWindowProcList* general = ListOfClass(box)) general->RemoveControl(box);
    FDBLookupList->AddControl(box);
}

bool TThemeManagerDB::NeedsBorderPaint(TControl* control)
{
    return TThemeManager::NeedsBorderPaint(control) || dynamic_cast<TDBLookupControl*>(control);
}

void TThemeManagerDB::ForgetComponent(TComponent* component)
{
    TThemeManager::ForgetComponent(component);
    if (FDBLookupList) FDBLookupList->Forget(component);
}

void TThemeManagerDB::ClearEveryList()
{
    // A box left here would carry a forwarder to a main manager that is not this one.
    if (FDBLookupList) FDBLookupList->Clear();
    TThemeManager::ClearEveryList();
}

void TThemeManagerDB::DBLookupWindowProc(TControl* control, TMessage& message)
{
    TWindowProcList& list = *FDBLookupList;
    // The event and the listeners never see a lookup box's messages; without
    // toAllowControls the boxes paint classically.
    const TServesTest serves = [](const TThemeManager& manager, TControl*) {
        return ThemedControls() && manager.Options().Contains(toAllowControls);
    };
    if (!Opens(list, control, message, serves, TEventFirst::NotAsked)) return;
    switch (message.Msg) {
    case WM_PAINT:
        if (auto* box = dynamic_cast<TDBLookupComboBox*>(control)) {
            // A DC in WParam: a picture of the box for another row of a control grid.
            PaintDC paint(box->HandleAllocated() ? box->Handle() : nullptr, GivenDC(message));
            PaintDBLookupComboBox(box, paint.DC());
            message.Result = 0;
            return;
        }
        break;
    case WM_NCPAINT:
    case WM_PRINT:
        if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
            PaintThemedFrame(list, windowed, message, false);
            return;
        }
        break;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        // The button turns hot or back.
        control->Invalidate();
        break;
    default:
        break;
    }
    list.CallSavedProc(control, message);
}

void TThemeManagerDB::PaintDBLookupComboBox(TDBLookupComboBox* box, HDC dc)
{
    // The canvas draws on the DC being painted for the whole paint, whichever it is.
    CanvasOnDC bound(box->Canvas(), dc);
    TCanvas& canvas = box->Canvas();
    canvas.Font().Assign(box->Font());
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    canvas.Brush().SetColor(box->Color());
    const RECT client = box->ClientRect();
    canvas.FillRect(client);

    const bool copy = box->ControlState.Contains(csPaintCopy);
    const bool listShown = box->ListVisible();
    const bool selected = box->Focused() && !listShown && !copy;
    bool hot = false;
    if (box->HandleAllocated() && !listShown) {
        POINT cursor;
        hot = GetCursorPos(&cursor) && WindowFromPoint(cursor) == box->Handle();
    }
    canvas.Font().SetColor(box->Enabled() ? box->Font().Color() : clGrayText);
    if (selected) {
        canvas.Font().SetColor(clHighlightText);
        canvas.Brush().SetColor(clHighlight);
    }
    std::string text = box->Text();
    if (box->ComponentState().Contains(csDesigning) && box->DataField().empty()) text = box->Name();

    const bool middleEast = GetSystemMetrics(SM_MIDEASTENABLED) != 0;
    const TLookupLayout layout =
        LookupComboLayout(client.right, client.bottom, box->ButtonWidth(), canvas.TextWidth(text), box->Alignment(),
                          box->UseRightToLeftAlignment(), middleEast && box->BiDiMode() == bdRightToLeft);
    // TextWidth has put the font and both colours into the DC.
    const UINT options = ETO_CLIPPED | ETO_OPAQUE | (middleEast && box->UseRightToLeftReading() ? ETO_RTLREADING : 0);
    ExtTextOutA(dc, layout.TextX, 2, options, &layout.TextRect, text.c_str(), static_cast<UINT>(text.size()), nullptr);
    if (selected) DrawFocusRect(dc, &layout.TextRect);

    GlobalThemeServices().DrawElement(
        dc, ElementDetails(LookupButtonState(box->ListActive(), box->Pressed(), hot)), layout.ButtonRect);
}
