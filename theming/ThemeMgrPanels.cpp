// Themed panels and group boxes.
#include "ThemeMgr.h"
#include "ThemeMgrDetail.h"

using namespace ThemeMgrDetail;

void TThemeManager::PanelWindowProc(TControl* control, TMessage& message) { PassOn(lkPanel, control, message); }

void TThemeManager::GroupBoxWindowProc(TControl* control, TMessage& message) { PassOn(lkGroupBox, control, message); }
