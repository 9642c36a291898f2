// Themed common controls: animations, list views, splitters, status bars, track bars.
#include "ThemeMgr.h"
#include "ThemeMgrDetail.h"

using namespace ThemeMgrDetail;

void TThemeManager::AnimateWindowProc(TControl* control, TMessage& message) { PassOn(lkAnimate, control, message); }

void TThemeManager::ListViewWindowProc(TControl* control, TMessage& message) { PassOn(lkListView, control, message); }

void TThemeManager::SplitterWindowProc(TControl* control, TMessage& message) { PassOn(lkSplitter, control, message); }

void TThemeManager::StatusBarWindowProc(TControl* control, TMessage& message) { PassOn(lkStatusBar, control, message); }

void TThemeManager::TrackBarWindowProc(TControl* control, TMessage& message) { PassOn(lkTrackBar, control, message); }
