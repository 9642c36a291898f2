#pragma once
// What the theme manager's files share and nobody else uses: the main manager,
// the forwarding procedures, the orders the lists are walked in, and the
// painting rules every handler follows.
#include <windows.h>

#include <functional>

#include "Handles.h"
#include "ThemeMgr.h"
#include "ThemeSrv.h"

namespace ThemeMgrDetail {

// The main manager. Forwarding procedures read it on every message, without the lock.
extern TThemeManager* GMainManager;

inline bool ThemedControls() { return GlobalThemeServices().ThemedControlsEnabled(); }

// Being freed: no window may be made for it or below it any more.
inline bool IsGoing(const TComponent* component) { return component->ComponentState().Contains(csDestroying); }

using THandler = void (TThemeManager::*)(TControl*, TMessage&);

// The procedure a list installs: the control's messages go to the handler of
// whichever manager is main when they arrive.
template <THandler Handler>
void Forward(TControl* control, TMessage& message)
{
    if (TThemeManager* main = GMainManager) (main->*Handler)(control, message);
}

// The list a control belongs to by its class (the first class of the class-test
// order it is an instance of); lkCount for none.
TThemeManager::TListKind KindOf(const TControl* control);
// Whether the procedure is one that some list installs, bound to the control.
bool IsForwardingProc(const TWndMethod& proc, const TControl* control);
// Every list's forwarding procedure is recorded here when the list is made.
void RecordForwardingProc(TSubclassProc proc);

extern const TThemeManager::TListKind DestroyOrder[TThemeManager::lkCount];
extern const TThemeManager::TListKind ReleaseOrder[TThemeManager::lkCount - 1];

// The DC a WM_PAINT brings in WParam (the class library's own painting, the
// data-aware control grid's copies), or none; PaintDC paints into it, or
// begins the window's own painting when there is none.
inline HDC GivenDC(const TMessage& message) { return reinterpret_cast<HDC>(message.WParam); }

// Every request for the background of a control's parent goes through here;
// ask makes it. A request that comes back to the control while it is asking
// already (its parent's painting asks the control again) asks nothing more.
// platformWindow: the window whose parent DrawThemeParentBackground will ask;
// a window without a parent window is asked nothing (the platform would send
// the erase to the window itself). Null for the parent's own erase.
void AskParentBackground(const TControl* control, HWND platformWindow, const std::function<void()>& ask);
// The kit's parent-background call on window for the control, through AskParentBackground.
void DrawParentBackgroundOf(const TControl* control, HWND window, HDC dc,
                            const TThemedElementDetails* details = nullptr, bool onlyIfTransparent = false,
                            const RECT* r = nullptr);

// The parent's background under a control. A double-buffered control or parent
// ignores the platform's call (its erase arrives with LParam unlike WParam), so
// the parent's own erase is asked through PaintParentBackground; otherwise the
// kit's call on window (the control's, or its parent's for a graphic control)
// with the element, flag and rectangle the handler names.
void PaintBackgroundUnder(TThemeManager& manager, TControl* control, HDC dc, HWND window,
                          const TThemedElementDetails* details = nullptr, bool onlyIfTransparent = false,
                          const RECT* r = nullptr);

// The themed edit border over the control's own frame, on the screen
// (WM_NCPAINT) or into the DC of a print of the frame (WM_PRINT with
// PRF_NONCLIENT: a control grid's copy of the control); the message goes on first.
void PaintThemedFrame(TWindowProcList& saved, TWinControl* control, TMessage& message, bool eraseLRCorner);

}  // namespace ThemeMgrDetail
