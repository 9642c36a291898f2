#include "Buttons.h"

#include "TypInfo.h"

#include "Forms.h"

namespace {

// The caption measured on one line, in the font selected into dc; all zero for none.
RECT CaptionBounds(HDC dc, const std::string& caption)
{
    RECT bounds = {0, 0, 0, 0};
    if (!caption.empty())
        DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &bounds, DT_CALCRECT | DT_SINGLELINE);
    return bounds;
}

// A disabled caption is embossed: highlight below right, shadow on top.
void DrawCaption(HDC dc, const std::string& caption, RECT tr, bool disabled, COLORREF colour)
{
    SetBkMode(dc, TRANSPARENT);
    if (disabled) {
        OffsetRect(&tr, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &tr, DT_SINGLELINE);
        OffsetRect(&tr, -1, -1);
        SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
    } else {
        SetTextColor(dc, colour);
    }
    DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &tr, DT_SINGLELINE);
}

}  // namespace

TButtonContentPlace PlaceGlyphAndText(const TButtonContent& content, const RECT& client, bool rightToLeft)
{
    TButtonLayout layout = content.Layout;
    if (rightToLeft) {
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

TButtonGlyph::TButtonGlyph()
{
    FGlyph.OnChange = [this](TObject*) { GlyphChanged(); };
}

void TButtonGlyph::SetGlyph(const TBitmap& glyph)
{
    FGlyph.Assign(glyph);
    int w = FGlyph.Width(), h = FGlyph.Height();
    if (h > 0 && w % h == 0 && w / h >= 1 && w / h <= 4) FNumGlyphs = w / h;
    GlyphChanged();
}

TButtonContent TButtonGlyph::Content(const RECT& textBounds) const
{
    bool none = FGlyph.Empty();
    return TButtonContent{FLayout, FMargin, FSpacing, none ? 0 : FGlyph.Width(), none ? 0 : FGlyph.Height(), FNumGlyphs,
                          textBounds};
}

int TButtonGlyph::ImageIndex(TButtonState state) const
{
    switch (state) {
    case bsDisabled: return FNumGlyphs > 1 ? 1 : 0;
    case bsDown: return FNumGlyphs > 2 ? 2 : 0;
    case bsExclusive: return FNumGlyphs > 3 ? 3 : 0;
    default: return 0;
    }
}

void TButtonGlyph::DrawImage(HDC dc, POINT pos, TButtonState state)
{
    if (FGlyph.Empty()) return;
    int w = FGlyph.Width() / FNumGlyphs, left = ImageIndex(state) * w;
    FGlyph.DrawPart(dc, pos.x, pos.y, RECT{left, 0, left + w, FGlyph.Height()}, true);
}

void TButtonGlyph::SetNumGlyphs(int n)
{
    FNumGlyphs = n < 1 ? 1 : n > 4 ? 4 : n;
    GlyphChanged();
}

void TButtonGlyph::SetLayout(TButtonLayout l)
{
    FLayout = l;
    GlyphChanged();
}

void TButtonGlyph::SetMargin(int m)
{
    FMargin = m;
    GlyphChanged();
}

void TButtonGlyph::SetSpacing(int s)
{
    FSpacing = s;
    GlyphChanged();
}

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner) {}

void TBitBtn::SetKind(TBitBtnKind kind)
{
    FKind = kind;
    if (kind == bkCustom) return;
    static const int results[] = {mrNone, mrOk, mrCancel, mrNone, mrYes, mrNo, mrNone, mrAbort, mrRetry, mrIgnore, mrAll};
    SetDefault(kind == bkOK || kind == bkYes);
    SetCancel(kind == bkCancel || kind == bkNo);
    SetModalResult(results[kind]);
}

void TBitBtn::CreateParams(TCreateParams& p)
{
    TButton::CreateParams(p);
    p.Style &= ~static_cast<DWORD>(BS_TYPEMASK);
    p.Style |= BS_OWNERDRAW;
}

void TBitBtn::WndProc(TMessage& m)
{
    switch (m.Msg) {
    case CN_DRAWITEM:
        DrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam));
        m.Result = TRUE;
        return;
    case WM_LBUTTONDBLCLK:
        // A quick second click is a press like the first.
        m.Msg = WM_LBUTTONDOWN;
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
        TButton::WndProc(m);
        Invalidate();
        return;
    default:
        break;
    }
    TButton::WndProc(m);
}

void TBitBtn::DrawItem(const DRAWITEMSTRUCT& item)
{
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    bool pressed = item.itemState & ODS_SELECTED;
    bool focused = item.itemState & ODS_FOCUS;
    bool disabled = item.itemState & ODS_DISABLED;
    bool active = focused || (Default() && Active());

    if (active) {
        FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        InflateRect(&r, -1, -1);
    }
    if (pressed) {
        HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
        FillRect(dc, &r, face);
        HBRUSH shadow = GetSysColorBrush(COLOR_BTNSHADOW);
        FrameRect(dc, &r, shadow);
    } else {
        DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH);
    }

    std::string caption = Caption();
    SelectGuard font(dc, Font().Handle());
    // Right-to-left reading leaves this button's layout as it is.
    TButtonContentPlace place = PlaceGlyphAndText(Content(CaptionBounds(dc, caption)), item.rcItem, false);
    if (pressed) {
        ++place.GlyphPos.x, ++place.GlyphPos.y;
        OffsetRect(&place.TextBounds, 1, 1);
    }
    DrawImage(dc, place.GlyphPos, disabled ? bsDisabled : pressed ? bsDown : bsUp);
    if (!caption.empty()) DrawCaption(dc, caption, place.TextBounds, disabled, ColorToRGB(Font().Color()));
    if (focused) {
        RECT fr = item.rcItem;
        InflateRect(&fr, -4, -4);
        DrawFocusRect(dc, &fr);
    }
}

// ---- speed button --------------------------------------------------------------------

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 23, 22);
    ControlStyle = {csCaptureMouse, csDoubleClicks};
}

void TSpeedButton::SetDown(bool down)
{
    if (FGroupIndex == 0) down = false;
    if (down == FDown || (FDown && !FAllowAllUp)) return;
    FDown = down;
    if (Enabled()) FState = down ? bsExclusive : bsUp;
    Invalidate();
    if (down) UpdateExclusive();
}

void TSpeedButton::SetGroupIndex(int index)
{
    if (index == FGroupIndex) return;
    FGroupIndex = index;
    // Out of every group a button cannot stay down: nothing would lift it.
    if (index == 0 && FDown) {
        FDown = false;
        if (Enabled()) FState = bsUp;
        Invalidate();
    }
    UpdateExclusive();
}

void TSpeedButton::SetAllowAllUp(bool allow)
{
    if (allow == FAllowAllUp) return;
    FAllowAllUp = allow;
    UpdateExclusive();
}

// The group is the parent's speed buttons with the same GroupIndex: they
// share AllowAllUp, and a button going down lifts the others.
void TSpeedButton::UpdateExclusive()
{
    if (FGroupIndex == 0 || !Parent()) return;
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        auto* other = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
        if (!other || other == this || other->FGroupIndex != FGroupIndex) continue;
        if (FDown && other->FDown) {
            other->FDown = false;
            if (other->Enabled()) other->FState = bsUp;
            other->Invalidate();
        }
        other->FAllowAllUp = FAllowAllUp;
    }
}

void TSpeedButton::SetFlat(bool flat)
{
    if (flat == FFlat) return;
    FFlat = flat;
    if (!flat) FMouseInControl = false;
    Invalidate();
}

bool TSpeedButton::Inside(int x, int y) { return x >= 0 && y >= 0 && x < Width() && y < Height(); }

void TSpeedButton::WndProc(TMessage& m)
{
    int x = static_cast<short>(LOWORD(m.LParam)), y = static_cast<short>(HIWORD(m.LParam));
    switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        MouseDown(x, y);
        return;
    case WM_MOUSEMOVE:
        MouseMove(x, y);
        return;
    case WM_LBUTTONUP:
        MouseUp(x, y);
        return;
    case CM_MOUSEENTER:
        // Only a flat button shows the mouse over it, and not while another window holds the mouse.
        if (FFlat && !FMouseInControl && Enabled() && !GetCapture()) {
            FMouseInControl = true;
            Repaint();
        }
        return;
    case CM_MOUSELEAVE:
        if (FFlat && FMouseInControl) {
            FMouseInControl = false;
            Invalidate();
        }
        return;
    case CM_ENABLEDCHANGED:
        FState = !Enabled() ? bsDisabled : FDown ? bsExclusive : bsUp;
        if (!Enabled()) FMouseInControl = false;
        Repaint();
        return;
    default:
        break;
    }
    TGraphicControl::WndProc(m);
}

void TSpeedButton::MouseDown(int, int)
{
    if (!Enabled()) return;
    if (!FDown) {
        FState = bsDown;
        Repaint();
    }
    FDragging = true;
}

void TSpeedButton::MouseMove(int x, int y)
{
    if (!FDragging) return;
    TButtonState state = FDown ? bsExclusive : Inside(x, y) ? bsDown : bsUp;
    if (state != FState) {
        FState = state;
        Invalidate();
    }
}

void TSpeedButton::MouseUp(int x, int y)
{
    if (!FDragging) return;
    FDragging = false;
    bool inside = Inside(x, y);
    if (FGroupIndex != 0 && inside) SetDown(!FDown);
    FState = !Enabled() ? bsDisabled : FDown ? bsExclusive : bsUp;
    Invalidate();
    if (inside) Click();
}

void TSpeedButton::Paint()
{
    HDC dc = Canvas().Handle();
    RECT r = {0, 0, Width(), Height()};
    if (!Enabled()) FState = bsDisabled;
    else if (FState == bsDisabled) FState = FDown ? bsExclusive : bsUp;
    bool pushed = FState == bsDown || FState == bsExclusive;
    if (!FFlat) {
        DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (pushed ? DFCS_PUSHED : 0));
    } else if (pushed || (FMouseInControl && Enabled())) {
        DrawEdge(dc, &r, pushed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
    }
    if (FState == bsExclusive) {
        // A button kept down shows a dithered face of highlight and face colour.
        static const WORD pattern[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
        GdiObject bits(CreateBitmap(8, 8, 1, 1, pattern));
        GdiObject brush(CreatePatternBrush(static_cast<HBITMAP>(bits.Get())));
        COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_BTNFACE));
        COLORREF oldBk = SetBkColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        FillRect(dc, &r, static_cast<HBRUSH>(brush.Get()));
        SetTextColor(dc, oldText);
        SetBkColor(dc, oldBk);
    }
    if (pushed) OffsetRect(&r, 1, 1);
    PaintContent(dc, r);
}

void TSpeedButton::PaintContent(HDC dc, const RECT& client)
{
    // The canvas's DC starts with the system font; the caption is measured and drawn in the button's.
    SelectGuard font(dc, Font().Handle());
    std::string caption = Caption();
    TButtonContentPlace place = PlaceGlyphAndText(Content(CaptionBounds(dc, caption)), client, false);
    DrawImage(dc, place.GlyphPos, FState);
    if (!caption.empty()) DrawCaption(dc, caption, place.TextBounds, FState == bsDisabled, ColorToRGB(Font().Color()));
}

namespace {
// The published properties of this unit's classes, for form descriptions.
[[maybe_unused]] const bool registered = [] {
    RegisterClassInfo<TBitBtn>(
        {"TBitBtn",
         "TButton",
         [](TComponent* o) { return new TBitBtn(o); },
         {ObjectProp<TBitBtn>("Glyph", [](TBitBtn* b) { return &b->Glyph(); }),
          Default(Names(IntProp<TBitBtn>("Kind", TPropInfo::pkEnum, [](TBitBtn* b) { return b->Kind(); },
                                     [](TBitBtn* b, int64_t v) { b->SetKind(static_cast<TBitBtnKind>(v)); }),
                        EnumNames<bkAll>({"bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo", "bkClose", "bkAbort", "bkRetry",
                         "bkIgnore", "bkAll"})),
                  bkCustom),
          Default(IntProp<TBitBtn>("NumGlyphs", TPropInfo::pkInt, [](TBitBtn* b) { return b->NumGlyphs(); },
                               [](TBitBtn* b, int64_t v) { b->SetNumGlyphs(static_cast<int>(v)); }),
                  1)}});
    return true;
}();
// GroupIndex comes before Down: a description sets the group first.
[[maybe_unused]] const bool speedButtonRegistered = [] {
    using B = TSpeedButton;
    using P = TPropInfo;
    auto boolProp = [](const char* name, auto get, auto set) { return Default(IntProp<B>(name, P::pkBool, get, set), 0); };
    RegisterClassInfo<TSpeedButton>(
        {"TSpeedButton",
         "TControl",
         [](TComponent* owner) { return new TSpeedButton(owner); },
         {boolProp("AllowAllUp", [](B* b) { return b->AllowAllUp(); }, [](B* b, int64_t v) { b->SetAllowAllUp(v != 0); }),
          Default(IntProp<B>("GroupIndex", P::pkInt, [](B* b) { return b->GroupIndex(); },
                             [](B* b, int64_t v) { b->SetGroupIndex(static_cast<int>(v)); }),
                  0),
          boolProp("Down", [](B* b) { return b->Down(); }, [](B* b, int64_t v) { b->SetDown(v != 0); }),
          boolProp("Flat", [](B* b) { return b->Flat(); }, [](B* b, int64_t v) { b->SetFlat(v != 0); }),
          ObjectProp<B>("Glyph", [](B* b) { return &b->Glyph(); }),
          Default(Names(IntProp<B>("Layout", P::pkEnum, [](B* b) { return b->Layout(); },
                                   [](B* b, int64_t v) { b->SetLayout(static_cast<TButtonLayout>(v)); }),
                        EnumNames<blGlyphBottom>({"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"})),
                  blGlyphLeft),
          Default(IntProp<B>("Margin", P::pkInt, [](B* b) { return b->Margin(); },
                             [](B* b, int64_t v) { b->SetMargin(static_cast<int>(v)); }),
                  -1),
          Default(IntProp<B>("NumGlyphs", P::pkInt, [](B* b) { return b->NumGlyphs(); },
                             [](B* b, int64_t v) { b->SetNumGlyphs(static_cast<int>(v)); }),
                  1),
          Default(IntProp<B>("ParentColor", P::pkBool, [](B* b) { return b->ParentColor(); },
                             [](B* b, int64_t v) { b->SetParentColor(v != 0); }),
                  1),
          Default(IntProp<B>("Spacing", P::pkInt, [](B* b) { return b->Spacing(); },
                             [](B* b, int64_t v) { b->SetSpacing(static_cast<int>(v)); }),
                  4)}});
    return true;
}();
}  // namespace
