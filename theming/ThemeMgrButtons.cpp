// Themed push buttons, check boxes, radio buttons and speed buttons.
#include "Buttons.h"
#include "StdCtrls.h"
#include "ThemeMgr.h"
#include "ThemeMgrDetail.h"

using namespace ThemeMgrDetail;

namespace {

enum TFaceState { fsNormal, fsHot, fsPressed, fsDisabled, fsDefaulted };

TThemedElementDetails FaceElement(TControl& control, TFaceState state)
{
    auto* speed = dynamic_cast<TSpeedButton*>(&control);
    if (speed && speed->Flat()) return ElementDetails(static_cast<TThemedToolBar>(ttbButtonNormal + static_cast<int>(state)));
    return ElementDetails(static_cast<TThemedButton>(tbPushButtonNormal + static_cast<int>(state)));
}

// The button's state as its glyph tells it: a speed button's own, a bit button's from the face.
TButtonState GlyphState(TControl& control, TFaceState state)
{
    if (!control.Enabled()) return bsDisabled;
    if (auto* speed = dynamic_cast<TSpeedButton*>(&control)) return speed->State();
    return state == fsPressed ? bsDown : bsUp;
}

// The caption is measured in the content's width, as the control reads.
TButtonContent ContentOf(TControl& control, TButtonGlyph& glyph, HDC dc, const RECT& client, UINT biDiFlags)
{
    RECT bounds{0, 0, 0, 0};
    std::string caption = control.Caption();
    if (!caption.empty()) {
        bounds.right = client.right - client.left;
        DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &bounds, biDiFlags | DT_CALCRECT);
    }
    return glyph.Content(bounds);
}

void DrawButtonFace(TControl& control, TButtonGlyph& glyph, TFaceState state, HDC dc, RECT r, bool focused)
{
    TThemeServices& themes = GlobalThemeServices();
    TThemedElementDetails element = FaceElement(control, state);
    themes.DrawElement(dc, element, r);
    r = themes.ContentRect(dc, element, r);
    {
        SelectGuard font(dc, control.Font().Handle());
        UINT biDiFlags = control.DrawTextBiDiModeFlags(0);
        TButtonContentPlace place =
            PlaceGlyphAndText(ContentOf(control, glyph, dc, r, biDiFlags), r, control.UseRightToLeftAlignment());
        SetTextColor(dc, ColorToRGB(state == fsDisabled ? clGrayText : control.Font().Color()));
        SetBkMode(dc, TRANSPARENT);
        std::string caption = control.Caption();
        DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &place.TextBounds, DT_CENTER | DT_VCENTER);
        glyph.DrawImage(dc, place.GlyphPos, GlyphState(control, state));
    }
    if (focused) {
        SetTextColor(dc, 0);
        DrawFocusRect(dc, &r);
    }
}

void DrawBitBtnItem(TBitBtn& button, DRAWITEMSTRUCT& item)
{
    POINT cursor;
    if (GetCursorPos(&cursor) && WindowFromPoint(cursor) == button.Handle()) item.itemState |= ODS_HOTLIGHT;
    TFaceState state = !button.Enabled()                                         ? fsDisabled
                       : item.itemState & ODS_SELECTED                           ? fsPressed
                       : item.itemState & ODS_HOTLIGHT                           ? fsHot
                       : button.Default() || (item.itemState & ODS_FOCUS) != 0 ? fsDefaulted
                                                                                 : fsNormal;
    DrawButtonFace(button, button, state, item.hDC, item.rcItem, (item.itemState & ODS_FOCUS) != 0);
}

bool MouseOver(TSpeedButton& button)
{
    if (button.Flat()) return button.MouseInControl();
    POINT cursor;
    return GetCursorPos(&cursor) && FindDragTarget(cursor, true) == &button;
}

TFaceState SpeedButtonState(TSpeedButton& button)
{
    if (!button.Enabled()) return fsDisabled;
    TButtonState s = button.State();
    if (s == bsDown || s == bsExclusive) return fsPressed;
    return MouseOver(button) ? fsHot : fsNormal;
}

}  // namespace

void TThemeManager::ButtonWindowProc(TControl* control, TMessage& message)
{
    TWindowProcList& saved = List(lkButtonControl);
    if (!Opens(saved, control, message)) return;
    ShowKeyboardCues(control, message);
    auto* button = static_cast<TWinControl*>(control);
    switch (message.Msg) {
    case WM_ERASEBKGND:
        message.Result = 1;
        return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        // A bit button decides at its next paint whether it is hot.
        if (dynamic_cast<TBitBtn*>(control)) control->Invalidate();
        break;
    case CN_DRAWITEM: {
        auto& item = *reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam);
        TThemedElementDetails face = ElementDetails(tbPushButtonNormal);
        DrawParentBackgroundOf(button, button->Handle(), item.hDC, &face, true);
        if (auto* bitBtn = dynamic_cast<TBitBtn*>(control)) {
            DrawBitBtnItem(*bitBtn, item);
            return;
        }
        break;
    }
    case CN_CTLCOLORBTN:
    case CN_CTLCOLORSTATIC: {
        // The common controls draw the themed parts; behind them shows the parent.
        auto dc = reinterpret_cast<HDC>(message.WParam);
        PaintBackgroundUnder(*this, control, dc, button->Handle());
        message.Result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
        return;
    }
    default:
        break;
    }
    saved.CallSavedProc(control, message);
}

void TThemeManager::SpeedButtonWindowProc(TControl* control, TMessage& message)
{
    TWindowProcList& saved = List(lkSpeedButton);
    if (!Opens(saved, control, message)) return;
    auto& button = static_cast<TSpeedButton&>(*control);
    switch (message.Msg) {
    case WM_PAINT:
        // A graphic control paints only into the DC its parent prepared.
        if (auto dc = reinterpret_cast<HDC>(message.WParam)) {
            PaintParentBackground(control, dc);
            DrawButtonFace(button, button, SpeedButtonState(button), dc, control->ClientRect(), false);
            message.Result = 0;
            return;
        }
        break;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        // A flat button repaints itself; any other is hot only while the cursor is over it.
        if (!button.Flat() && button.Enabled()) control->Invalidate();
        break;
    default:
        break;
    }
    saved.CallSavedProc(control, message);
}
