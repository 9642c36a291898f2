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
    const RECT box = CheckBoxInColumn(r, SIZE{CheckBoxWidth, CheckBoxHeight});
    GlobalThemeServices().DrawElement(list.Canvas().Handle(), ElementDetails(CheckElement(state, enabled)), box, &box);
}

void DrawCheckListBoxItem(TCheckListBox& list, int index, RECT rect, TOwnerDrawState state)
{
    TCanvas& canvas = list.Canvas();
    // Count, not Items: a virtual list box holds no lines.
    if (index < list.Count()) {
        bool enabled = list.Enabled() && list.ItemEnabled(index);
        bool header = list.Header(index);
        if (!header) {
            RECT column = CheckListColumn(rect, list.GetCheckWidth(), list.UseRightToLeftAlignment());
            // A themed check box is partly transparent: drawn over its old image it would darken.
            FillRect(canvas.Handle(), &column, list.Brush().Handle());
            DrawThemedCheck(list, column, list.State(index), enabled);
        }
        TItemColors colors = CheckListItemColors({canvas.Font().Color(), canvas.Brush().Color()}, header, enabled,
                                                 {list.HeaderColor(), list.HeaderBackgroundColor()});
        canvas.Font().SetColor(colors.Font);
        canvas.Brush().SetColor(colors.Brush);
    }
    if (list.OnDrawItem && list.Style() != lbStandard) {
        list.OnDrawItem(&list, index, rect, state);
        return;
    }
    canvas.FillRect(rect);
    if (index >= list.Count()) return;
    UINT flags = list.DrawTextBiDiModeFlags(DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    rect = ListItemTextRect(rect, list.UseRightToLeftAlignment());
    std::string text = list.IsVirtual() ? list.DoGetData(index) : list.Items().Get(index);
    DrawTextA(canvas.Handle(), text.c_str(), static_cast<int>(text.size()), &rect, flags);
}

void DrawCheckListItem(TCheckListBox& list, DRAWITEMSTRUCT& item)
{
    if (list.Count() <= 0) return;
    int index = static_cast<int>(item.itemID);
    // Only a real item has a check column: itemID is -1 for the focus of an empty selection.
    if (index >= 0 && index < list.Count())
        item.rcItem = CheckListTextRect(item.rcItem, list.GetCheckWidth(), list.Header(index), list.UseRightToLeftAlignment());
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
