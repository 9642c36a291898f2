// Themed forms, frames and tab sheets.
#include "ThemeMgr.h"
#include "ThemeMgrDetail.h"

using namespace ThemeMgrDetail;

void TThemeManager::FrameWindowProc(TControl* control, TMessage& message) { PassOn(lkFrame, control, message); }

void TThemeManager::TabSheetWindowProc(TControl* control, TMessage& message) { PassOn(lkTabSheet, control, message); }

void TThemeManager::FormWindowProc(TControl* control, TMessage& message)
{
    // A control placed into or taken from anywhere inside the form is judged at once.
    if (message.Msg == CM_CONTROLLISTCHANGE)
        if (TThemeManager* main = GMainManager)
            main->UpdateControlSubclassing(reinterpret_cast<TControl*>(message.WParam), message.LParam != 0);
    PassOn(lkForm, control, message);
}
