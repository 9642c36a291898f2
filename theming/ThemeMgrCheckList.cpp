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

}  // namespace

void TThemeManager::CheckListBoxWindowProc(TControl* control, TMessage& message)
{
    TWindowProcList& saved = List(lkCheckListBox);
    if (!Opens(saved, control, message)) return;
    if (message.Msg == CN_DRAWITEM) {
        auto& list = static_cast<TCheckListBox&>(*control);
        // An empty list draws nothing, not even the focus of its empty selection.
        if (list.Count() > 0)
            list.DrawItemWith(*reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam),
                              [&list](const RECT& column, TCheckBoxState state, bool enabled) {
                                  DrawThemedCheck(list, column, state, enabled);
                              });
        return;
    }
    saved.CallSavedProc(control, message);
}
