// Themed push buttons, check boxes, radio buttons and speed buttons.
#include "ThemeMgr.h"
#include "ThemeMgrDetail.h"

using namespace ThemeMgrDetail;

void TThemeManager::ButtonWindowProc(TControl* control, TMessage& message) { PassOn(lkButtonControl, control, message); }

void TThemeManager::SpeedButtonWindowProc(TControl* control, TMessage& message) { PassOn(lkSpeedButton, control, message); }
