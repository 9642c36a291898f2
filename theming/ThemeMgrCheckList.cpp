// The themed check list box.
#include "ThemeMgr.h"
#include "ThemeMgrDetail.h"

using namespace ThemeMgrDetail;

void TThemeManager::CheckListBoxWindowProc(TControl* control, TMessage& message) { PassOn(lkCheckListBox, control, message); }
