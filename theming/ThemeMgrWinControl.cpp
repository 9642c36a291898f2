// Every other windowed control: scrolling controls, grids, rich edits, static texts, borders.
#include "Forms.h"
#include "Grids.h"
#include "StdCtrls.h"
#include "ThemeMgr.h"
#include "ThemeMgrDetail.h"

using namespace ThemeMgrDetail;

void ThemeMgrDetail::PaintThemedFrame(TWindowProcList& saved, TWinControl* control, TMessage& message,
                                      bool eraseLRCorner)
{
    // Read first: the control's own procedure takes the frame out of the request once it has drawn it.
    const bool printedFrame = message.Msg == WM_PRINT && (message.LParam & PRF_NONCLIENT);
    saved.CallSavedProc(control, message);
    if (!control->HandleAllocated()) return;
    if (message.Msg == WM_NCPAINT) GlobalThemeServices().PaintBorder(control->Handle(), eraseLRCorner);
    else if (printedFrame)
        GlobalThemeServices().PaintBorder(control->Handle(), eraseLRCorner, reinterpret_cast<HDC>(message.WParam));
}

void TThemeManager::WinControlWindowProc(TControl* control, TMessage& message)
{
    TWindowProcList& saved = List(lkWinControl);
    if (!Opens(saved, control, message)) return;
    ShowKeyboardCues(control, message);
    auto* windowed = static_cast<TWinControl*>(control);
    switch (message.Msg) {
    case WM_ERASEBKGND:
        if (!dynamic_cast<TScrollingWinControl*>(control)) break;
        saved.CallSavedProc(control, message);
        if (NeedsParentBackground() && windowed->HandleAllocated()) {
            PaintBackgroundUnder(*this, control, reinterpret_cast<HDC>(message.WParam), windowed->Handle());
            message.Result = 1;
        }
        return;
    case WM_NCPAINT:
    case WM_PRINT:
        PaintThemedFrame(saved, windowed, message, dynamic_cast<TCustomGrid*>(control) != nullptr);
        return;
    case CN_CTLCOLORSTATIC:
        if (!dynamic_cast<TCustomStaticText*>(control)) break;
        {
            HDC dc = reinterpret_cast<HDC>(message.WParam);
            {
                // Whatever the parent's painting leaves in the DC goes before the
                // static text's own colours are set into it.
                SavedDC keep(dc);
                PaintBackgroundUnder(*this, control, dc, windowed->Handle());
            }
            SetBkMode(dc, TRANSPARENT);
            saved.CallSavedProc(control, message);
            message.Result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
        }
        return;
    default:
        break;
    }
    saved.CallSavedProc(control, message);
}
