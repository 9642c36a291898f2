// Themed forms, frames and tab sheets.
#include "ComCtrls.h"
#include "Forms.h"
#include "ThemeMgr.h"
#include "ThemeMgrDetail.h"

using namespace ThemeMgrDetail;

void TThemeManager::FrameWindowProc(TControl* control, TMessage& message)
{
    TWindowProcList& saved = List(lkFrame);
    if (!Opens(saved, control, message)) return;
    auto* frame = static_cast<TWinControl*>(control);
    switch (message.Msg) {
    case WM_PAINT: {
        // The background was the parent's, drawn at erase time.
        PaintDC paint(frame->Handle(), GivenDC(message));
        frame->PaintControls(paint.DC(), nullptr);
        message.Result = 0;
        return;
    }
    case WM_ERASEBKGND: {
        const TThemedElementDetails groupBox = ElementDetails(tbGroupBoxNormal);
        PaintBackgroundUnder(*this, frame, reinterpret_cast<HDC>(message.WParam), frame->Handle(), &groupBox);
        message.Result = 1;
        return;
    }
    default:
        break;
    }
    saved.CallSavedProc(control, message);
}

void TThemeManager::TabSheetWindowProc(TControl* control, TMessage& message)
{
    TWindowProcList& saved = List(lkTabSheet);
    if (!Opens(saved, control, message)) return;
    auto* sheet = static_cast<TWinControl*>(control);
    switch (message.Msg) {
    case WM_ERASEBKGND:
    case WM_PRINTCLIENT: {
        HDC dc = reinterpret_cast<HDC>(message.WParam);
        const RECT client = sheet->ClientRect();
        if (FOptions.Contains(toAlternateTabSheetDraw))
            GlobalThemeServices().DrawElement(dc, ElementDetails(ttBody), client);
        else
            DrawParentBackgroundOf(sheet, sheet->Handle(), dc, nullptr, false, &client);
        message.Result = 1;
        return;
    }
    case WM_NCPAINT: {
        // The border around the client area shows the page control's background;
        // the class library never paints it.
        HWND window = sheet->Handle();
        WholeWindowDC dc(window);
        const int border = sheet->BorderWidth();
        RECT r = sheet->ClientRect();
        OffsetRect(&r, border, border);
        ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
        SetWindowOrgEx(dc, -border, -border, nullptr);
        const TThemedElementDetails body = ElementDetails(ttBody);
        DrawParentBackgroundOf(sheet, window, dc, &body);
        message.Result = 0;
        return;
    }
    default:
        break;
    }
    saved.CallSavedProc(control, message);
}

void TThemeManager::FormWindowProc(TControl* control, TMessage& message)
{
    // A control placed into or taken from anywhere inside the form is judged
    // before the event is asked, whatever it answers.
    if (message.Msg == CM_CONTROLLISTCHANGE)
        if (TThemeManager* main = GMainManager)
            main->UpdateControlSubclassing(reinterpret_cast<TControl*>(message.WParam), message.LParam != 0);
    TWindowProcList& saved = List(lkForm);
    if (!Opens(saved, control, message)) return;
    if (message.Msg == WM_ERASEBKGND || message.Msg == WM_PRINTCLIENT) {
        auto* form = static_cast<TWinControl*>(control);
        TWinControl* parent = form->Parent();
        HDC dc = reinterpret_cast<HDC>(message.WParam);
        if (!parent) {
            saved.CallSavedProc(control, message);
        } else if (parent->DoubleBuffered) {
            PaintParentBackground(form, dc);
        } else if (form->DoubleBuffered) {
            // An erase from the system (LParam unlike WParam): the buffered painting erases for itself.
            if (message.Msg != WM_ERASEBKGND || message.LParam == static_cast<LPARAM>(message.WParam))
                PaintParentBackground(form, dc);
        } else if (const TUxThemeApi* api = UxThemeApi()) {
            AskParentBackground(form, form->Handle(), [&] { api->DrawThemeParentBackground(form->Handle(), dc, nullptr); });
        }
        message.Result = 1;
        return;
    }
    saved.CallSavedProc(control, message);
}
