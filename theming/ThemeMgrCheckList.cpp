// The themed check list box.
#include "CheckLst.h"
#include "ThemeMgr.h"
#include "ThemeMgrDetail.h"

using namespace ThemeMgrDetail;

namespace {

TThemedButton CheckElement(TCheckBoxState state, bool enabled)
{
    switch (state) {
    case cbUnchecked: return enabled ? tbCheckBoxUncheckedNormal : tbCheckBoxUncheckedDisabled;
    case cbChecked: return enabled ? tbCheckBoxCheckedNormal : tbCheckBoxCheckedDisabled;
    default: return enabled ? tbCheckBoxMixedNormal : tbCheckBoxMixedDisabled;
    }
}

void DrawThemedCheck(TCheckListBox& list, const RECT& r, TCheckBoxState state, bool enabled)
{
    RECT box;
    box.left = r.left + (r.right - r.left - CheckBoxWidth) / 2;
    box.top = r.top + (r.bottom - r.top - CheckBoxHeight) / 2;
    box.right = box.left + CheckBoxWidth;
    box.bottom = box.top + CheckBoxHeight;
    GlobalThemeServices().DrawElement(list.Canvas().Handle(), ElementDetails(CheckElement(state, enabled)), box, &box);
}

void DrawCheckListBoxItem(TCheckListBox& list, int index, RECT rect, TOwnerDrawState state)
{
    TCanvas& canvas = list.Canvas();
    int checkWidth = list.GetCheckWidth();
    // Count, not Items: a virtual list box holds no lines.
    if (index < list.Count()) {
        bool enabled = list.Enabled() && list.ItemEnabled(index);
        if (!list.Header(index)) {
            RECT column = list.UseRightToLeftAlignment() ? RECT{rect.right, rect.top, rect.right + checkWidth, rect.bottom}
                                                         : RECT{rect.left - checkWidth, rect.top, rect.left, rect.bottom};
            // A themed check box is partly transparent: drawn over its old image it would darken.
            FillRect(canvas.Handle(), &column, list.Brush().Handle());
            DrawThemedCheck(list, column, list.State(index), enabled);
        } else {
            canvas.Font().SetColor(list.HeaderColor());
            canvas.Brush().SetColor(list.HeaderBackgroundColor());
        }
        if (!enabled) canvas.Font().SetColor(clGrayText);
    }
    if (list.OnDrawItem && list.Style() != lbStandard) {
        list.OnDrawItem(&list, index, rect, state);
        return;
    }
    canvas.FillRect(rect);
    if (index >= list.Count()) return;
    UINT flags = list.DrawTextBiDiModeFlags(DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (list.UseRightToLeftAlignment()) rect.right -= 2;
    else rect.left += 2;
    std::string text = list.IsVirtual() ? list.DoGetData(index) : list.Items().Get(index);
    DrawTextA(canvas.Handle(), text.c_str(), static_cast<int>(text.size()), &rect, flags);
}

void DrawCheckListItem(TCheckListBox& list, DRAWITEMSTRUCT& item)
{
    if (list.Count() <= 0) return;
    int index = static_cast<int>(item.itemID);
    // Only a real item can be a header: itemID is -1 for the focus of an empty selection.
    if (index >= 0 && index < list.Count() && !list.Header(index)) {
        if (list.UseRightToLeftAlignment()) item.rcItem.right -= list.GetCheckWidth();
        else item.rcItem.left += list.GetCheckWidth();
    }
    TCanvas& canvas = list.Canvas();
    CanvasOnDC bound(canvas, item.hDC);
    canvas.Font().Assign(list.Font());
    canvas.Brush().Assign(list.Brush());
    if (index >= 0 && (item.itemState & ODS_SELECTED)) {
        canvas.Brush().SetColor(clHighlight);
        canvas.Font().SetColor(clHighlightText);
    }
    if (index >= 0) DrawCheckListBoxItem(list, index, item.rcItem, item.itemState & 0xFFFF);
    else canvas.FillRect(item.rcItem);
    if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &item.rcItem);
}

}  // namespace

void TThemeManager::CheckListBoxWindowProc(TControl* control, TMessage& message)
{
    if (!Opens(List(lkCheckListBox), control, message)) return;
    if (message.Msg == CN_DRAWITEM) {
        DrawCheckListItem(static_cast<TCheckListBox&>(*control), *reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam));
        return;
    }
    List(lkCheckListBox).CallSavedProc(control, message);
}
