// Every other windowed control: scrolling controls, grids, rich edits, static texts, borders.
#include "ThemeMgr.h"
#include "ThemeMgrDetail.h"

using namespace ThemeMgrDetail;

void TThemeManager::WinControlWindowProc(TControl* control, TMessage& message) { PassOn(lkWinControl, control, message); }
