// Themed push buttons, check boxes, radio buttons and speed buttons.
#include "Buttons.h"
#include "StdCtrls.h"
#include "ThemeMgr.h"
#include "ThemeMgrButtonsDetail.h"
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

// Which of the glyph's images shows: normal, disabled, pressed, down.
int GlyphImage(TControl& control, TButtonGlyph& glyph, TFaceState state)
{
    int n = glyph.NumGlyphs();
    if (!control.Enabled()) return n > 1 ? 1 : 0;
    if (auto* speed = dynamic_cast<TSpeedButton*>(&control)) {
        TButtonState s = speed->State();
        if (s == bsDown && n > 2) return 2;
        if (s == bsExclusive && n > 3) return 3;
        return 0;
    }
    return state == fsPressed && n > 2 ? 2 : 0;
}

TButtonContent ContentOf(TControl& control, TButtonGlyph& glyph, HDC dc, const RECT& client, UINT biDiFlags)
{
    TButtonContent c{glyph.Layout(), glyph.Margin(), glyph.Spacing(), 0, 0, glyph.NumGlyphs(), {0, 0, 0, 0}};
    if (!glyph.Glyph().Empty()) {
        c.GlyphWidth = glyph.Glyph().Width();
        c.GlyphHeight = glyph.Glyph().Height();
    }
    std::string caption = control.Caption();
    if (!caption.empty()) {
        c.TextBounds = RECT{0, 0, client.right - client.left, 0};
        DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &c.TextBounds, biDiFlags | DT_CALCRECT);
    }
    return c;
}

void DrawButtonFace(TControl& control, TButtonGlyph& glyph, TFaceState state, HDC dc, RECT r, bool focused)
{
    TBitmap& image = glyph.Glyph();
    int imageWidth = 0, offset = 0;
    if (!image.Empty()) {
        imageWidth = image.Width() / glyph.NumGlyphs();
        offset = GlyphImage(control, glyph, state) * imageWidth;
    }
    TThemeServices& themes = GlobalThemeServices();
    TThemedElementDetails element = FaceElement(control, state);
    themes.DrawElement(dc, element, r);
    r = themes.ContentRect(dc, element, r);
    {
        SelectGuard font(dc, control.Font().Handle());
        UINT biDiFlags = control.DrawTextBiDiModeFlags(0);
        TButtonContentPlace place = LayoutButtonContent(ContentOf(control, glyph, dc, r, biDiFlags), r, biDiFlags);
        SetTextColor(dc, ColorToRGB(state == fsDisabled ? clGrayText : control.Font().Color()));
        SetBkMode(dc, TRANSPARENT);
        std::string caption = control.Caption();
        DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &place.TextBounds, DT_CENTER | DT_VCENTER);
        if (!image.Empty()) {
            TBitmap mask;
            mask.Assign(image);
            mask.Mask(image.TransparentColor());
            TransparentStretchBlt(dc, place.GlyphPos.x, place.GlyphPos.y, imageWidth, image.Height(),
                                  image.Canvas().Handle(), offset, 0, imageWidth, image.Height(),
                                  mask.Canvas().Handle(), offset, 0);
        }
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

namespace ThemeMgrDetail {

TButtonContentPlace LayoutButtonContent(const TButtonContent& content, const RECT& client, UINT biDiFlags)
{
    TButtonLayout layout = content.Layout;
    if (biDiFlags & DT_RIGHT) {
        if (layout == blGlyphLeft) layout = blGlyphRight;
        else if (layout == blGlyphRight) layout = blGlyphLeft;
    }
    POINT clientSize{client.right - client.left, client.bottom - client.top};
    POINT glyphSize{0, 0};
    if (content.GlyphWidth > 0 && content.GlyphHeight > 0)
        glyphSize = POINT{content.GlyphWidth / content.NumGlyphs, content.GlyphHeight};
    RECT textBounds = content.TextBounds;
    POINT textSize{textBounds.right - textBounds.left, textBounds.bottom - textBounds.top};
    POINT glyphPos{0, 0}, textPos{0, 0};
    bool across = layout == blGlyphLeft || layout == blGlyphRight;
    if (across) {
        glyphPos.y = (clientSize.y - glyphSize.y + 1) / 2;
        textPos.y = (clientSize.y - textSize.y + 1) / 2;
    } else {
        glyphPos.x = (clientSize.x - glyphSize.x + 1) / 2;
        textPos.x = (clientSize.x - textSize.x + 1) / 2;
    }
    int margin = content.Margin, spacing = content.Spacing;
    if (textSize.x == 0 || glyphSize.x == 0) spacing = 0;
    // Along the layout's axis.
    int client1 = across ? clientSize.x : clientSize.y;
    int glyph1 = across ? glyphSize.x : glyphSize.y;
    int text1 = across ? textSize.x : textSize.y;
    if (margin == -1 && spacing == -1) {
        margin = (client1 - (glyph1 + text1)) / 3;
        spacing = margin;
    } else if (margin == -1) {
        margin = (client1 - (glyph1 + spacing + text1) + 1) / 2;
    } else if (spacing == -1) {
        spacing = (client1 - (margin + glyph1) - text1) / 2;
    }
    LONG& glyphAt = across ? glyphPos.x : glyphPos.y;
    LONG& textAt = across ? textPos.x : textPos.y;
    if (layout == blGlyphLeft || layout == blGlyphTop) {
        glyphAt = margin;
        textAt = glyphAt + glyph1 + spacing;
    } else {
        glyphAt = client1 - margin - glyph1;
        textAt = glyphAt - spacing - text1;
    }
    OffsetRect(&textBounds, textPos.x + client.left, textPos.y + client.top);
    return TButtonContentPlace{POINT{glyphPos.x + client.left, glyphPos.y + client.top}, textBounds};
}

}  // namespace ThemeMgrDetail

void TThemeManager::ButtonWindowProc(TControl* control, TMessage& message)
{
    if (!Opens(List(lkButtonControl), control, message)) return;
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
    List(lkButtonControl).CallSavedProc(control, message);
}

void TThemeManager::SpeedButtonWindowProc(TControl* control, TMessage& message)
{
    if (!Opens(List(lkSpeedButton), control, message)) return;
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
    List(lkSpeedButton).CallSavedProc(control, message);
}
