#include "Buttons.h"

#include "TypInfo.h"

#include "Forms.h"

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner)
{
    FGlyph.OnChange = [this](TObject*) { Invalidate(); };
}

void TBitBtn::SetGlyph(const TBitmap& glyph)
{
    FGlyph.Assign(glyph);
    int w = FGlyph.Width(), h = FGlyph.Height();
    if (h > 0 && w % h == 0 && w / h >= 1 && w / h <= 4) FNumGlyphs = w / h;
    Invalidate();
}

void TBitBtn::SetNumGlyphs(int n)
{
    FNumGlyphs = n < 1 ? 1 : n > 4 ? 4 : n;
    Invalidate();
}

void TBitBtn::SetKind(TBitBtnKind kind)
{
    FKind = kind;
    if (kind == bkCustom) return;
    static const int results[] = {mrNone, mrOk, mrCancel, mrNone, mrYes, mrNo, mrNone, mrAbort, mrRetry, mrIgnore, mrAll};
    SetDefault(kind == bkOK || kind == bkYes);
    SetCancel(kind == bkCancel || kind == bkNo);
    SetModalResult(results[kind]);
}

void TBitBtn::SetLayout(TButtonLayout l)
{
    FLayout = l;
    Invalidate();
}

void TBitBtn::SetMargin(int m)
{
    FMargin = m;
    Invalidate();
}

void TBitBtn::SetSpacing(int s)
{
    FSpacing = s;
    Invalidate();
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
    RECT textSize = {0, 0, 0, 0};
    if (!caption.empty())
        DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &textSize, DT_CALCRECT | DT_SINGLELINE);
    int tw = textSize.right, th = textSize.bottom;
    int gw = FGlyph.Empty() ? 0 : FGlyph.Width() / FNumGlyphs, gh = FGlyph.Empty() ? 0 : FGlyph.Height();
    int spacing = (gw > 0 && tw > 0) ? FSpacing : 0;
    int W = item.rcItem.right - item.rcItem.left, H = item.rcItem.bottom - item.rcItem.top;
    // Along the layout's axis glyph and caption follow each other; across it each is centred.
    auto place = [this](int size, int glyph, int text, int gap, bool glyphFirst, LONG& glyphAt, LONG& textAt) {
        int total = glyph + gap + text;
        int start = FMargin < 0 ? (size - total) / 2 : FMargin;
        if (glyphFirst) {
            glyphAt = start;
            textAt = start + glyph + gap;
        } else {
            textAt = size - start - total;
            glyphAt = textAt + text + gap;
        }
    };
    POINT gp, tp;
    if (FLayout == blGlyphLeft || FLayout == blGlyphRight) {
        place(W, gw, tw, spacing, FLayout == blGlyphLeft, gp.x, tp.x);
        gp.y = (H - gh) / 2;
        tp.y = (H - th) / 2;
    } else {
        place(H, gh, th, spacing, FLayout == blGlyphTop, gp.y, tp.y);
        gp.x = (W - gw) / 2;
        tp.x = (W - tw) / 2;
    }
    if (pressed) {
        ++gp.x, ++gp.y, ++tp.x, ++tp.y;
    }
    if (gw > 0) {
        int index = 0;
        if (disabled && FNumGlyphs > 1) index = 1;
        else if (pressed && FNumGlyphs > 2) index = 2;
        RECT src = {index * gw, 0, index * gw + gw, gh};
        FGlyph.DrawPart(dc, item.rcItem.left + gp.x, item.rcItem.top + gp.y, src, true);
    }
    if (tw > 0) {
        SetBkMode(dc, TRANSPARENT);
        RECT tr = {item.rcItem.left + tp.x, item.rcItem.top + tp.y, item.rcItem.left + tp.x + tw,
                   item.rcItem.top + tp.y + th};
        if (disabled) {
            OffsetRect(&tr, 1, 1);
            SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
            DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &tr, DT_SINGLELINE);
            OffsetRect(&tr, -1, -1);
            SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
        } else {
            SetTextColor(dc, ColorToRGB(Font().Color()));
        }
        DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &tr, DT_SINGLELINE);
    }
    if (focused) {
        RECT fr = item.rcItem;
        InflateRect(&fr, -4, -4);
        DrawFocusRect(dc, &fr);
    }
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
                        {"bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo", "bkClose", "bkAbort", "bkRetry",
                         "bkIgnore", "bkAll"}),
                  bkCustom),
          Default(IntProp<TBitBtn>("NumGlyphs", TPropInfo::pkInt, [](TBitBtn* b) { return b->NumGlyphs(); },
                               [](TBitBtn* b, int64_t v) { b->SetNumGlyphs(static_cast<int>(v)); }),
                  1)}});
    return true;
}();
}  // namespace
