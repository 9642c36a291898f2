// Where the controls put their parts: pure routines that the class library's
// painters and the themed handlers share, and the classic buttons that use them.
#include "Buttons.h"
#include "CheckLst.h"
#include "DBCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ts::Text;

// ---- check list box and list box ----

TEST(CheckListGeometry, TextAreaAndCheckColumnShareTheItemInBothDirections)
{
    const RECT item = {0, 10, 100, 26};
    struct Row {
        bool Header, RightToLeft;
        RECT Text, Column;
    } const rows[] = {
        {false, false, {15, 10, 100, 26}, {0, 10, 15, 26}},
        {false, true, {0, 10, 85, 26}, {85, 10, 100, 26}},
        // A header keeps the full width; it has no check column.
        {true, false, {0, 10, 100, 26}, {}},
        {true, true, {0, 10, 100, 26}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.Header ? "header" : "item") + (r.RightToLeft ? " right-to-left" : ""));
        RECT text = CheckListTextRect(item, 15, r.Header, r.RightToLeft);
        EXPECT_EQ(Text(text), Text(r.Text));
        if (!r.Header) {
            EXPECT_EQ(Text(CheckListColumn(text, 15, r.RightToLeft)), Text(r.Column));
        }
    }
}

TEST(CheckListGeometry, CheckBoxIsCentredInItsColumn)
{
    struct Row {
        const char* What;
        RECT Column;
        SIZE Box;
        RECT Placed;
    } const rows[] = {
        {"odd room splits with the extra pixel after", {0, 10, 15, 26}, {13, 13}, {1, 11, 14, 24}},
        {"even room", {85, 0, 100, 17}, {13, 13}, {86, 2, 99, 15}},
        {"a column narrower than the box: truncated toward zero", {0, 0, 10, 10}, {13, 13}, {-1, -1, 12, 12}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.What);
        EXPECT_EQ(Text(CheckBoxInColumn(r.Column, r.Box)), Text(r.Placed));
    }
}

TEST(CheckListGeometry, HeaderAndDisabledItemsTakeTheirColours)
{
    const TItemColors list = {clHighlightText, clHighlight}, header = {clInfoText, clInfoBk};
    struct Row {
        bool Header, Enabled;
        TItemColors Colors;
    } const rows[] = {
        {false, true, list},
        {true, true, header},
        {false, false, {clGrayText, clHighlight}},
        {true, false, {clGrayText, clInfoBk}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.Header ? "header" : "item") + (r.Enabled ? "" : " disabled"));
        TItemColors colors = CheckListItemColors(list, r.Header, r.Enabled, header);
        EXPECT_EQ(colors.Font, r.Colors.Font);
        EXPECT_EQ(colors.Brush, r.Colors.Brush);
    }
}

TEST(ListBoxGeometry, TextStandsTwoPixelsOffTheLeadingEdge)
{
    const RECT area = {20, 0, 100, 16};
    EXPECT_EQ(Text(ListItemTextRect(area, false)), "22,0,100,16");
    EXPECT_EQ(Text(ListItemTextRect(area, true)), "20,0,98,16");
}

// ---- group box ----

TEST(GroupBoxGeometry, CaptionEightPixelsFromTheLeadingEdgeAndTheFrameThroughItsMiddle)
{
    struct Row {
        RECT Client;
        SIZE Caption;
        bool RightToLeft;
        RECT Placed, Frame;
    } const rows[] = {
        {{0, 0, 185, 105}, {40, 13}, false, {8, 0, 48, 13}, {0, 6, 185, 105}},
        {{0, 0, 185, 105}, {40, 13}, true, {137, 0, 177, 13}, {0, 6, 185, 105}},
        {{5, 3, 105, 50}, {40, 13}, false, {13, 3, 53, 16}, {5, 9, 105, 50}},
        {{5, 3, 105, 50}, {40, 13}, true, {57, 3, 97, 16}, {5, 9, 105, 50}},
        // No caption: the frame starts at the top.
        {{0, 0, 185, 105}, {0, 0}, false, {8, 0, 8, 0}, {0, 0, 185, 105}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(Text(r.Client) + " caption " + std::to_string(r.Caption.cx) + (r.RightToLeft ? " right-to-left" : ""));
        RECT caption = GroupBoxCaptionRect(r.Client, r.Caption, r.RightToLeft);
        EXPECT_EQ(Text(caption), Text(r.Placed));
        EXPECT_EQ(Text(GroupBoxFrameRect(r.Client, caption.bottom - caption.top)), Text(r.Frame));
    }
}

// ---- panel ----

TEST(PanelGeometry, BevelsBorderAndInsideFromTheEdgeInwards)
{
    const RECT client = {0, 0, 100, 40};
    struct Row {
        const char* What;
        TBevelCut Outer, Inner;
        int BevelWidth, BorderWidth;
        RECT Border, InnerBevel, Inside;
    } const rows[] = {
        {"the default raised bevel", bvRaised, bvNone, 1, 0, {1, 1, 99, 39}, {1, 1, 99, 39}, {1, 1, 99, 39}},
        {"no bevel: the border alone", bvNone, bvNone, 2, 3, {0, 0, 100, 40}, {3, 3, 97, 37}, {3, 3, 97, 37}},
        {"both bevels around the border", bvRaised, bvLowered, 2, 3, {2, 2, 98, 38}, {5, 5, 95, 35}, {7, 7, 93, 33}},
        {"bvSpace takes its width too", bvSpace, bvSpace, 1, 0, {1, 1, 99, 39}, {1, 1, 99, 39}, {2, 2, 98, 38}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.What);
        TPanelRects rects = PanelRects(client, r.Outer, r.Inner, r.BevelWidth, r.BorderWidth);
        EXPECT_EQ(Text(rects.OuterBevel), Text(client));
        EXPECT_EQ(Text(rects.Border), Text(r.Border));
        EXPECT_EQ(Text(rects.InnerBevel), Text(r.InnerBevel));
        EXPECT_EQ(Text(rects.Inside), Text(r.Inside));
    }
}

TEST(PanelGeometry, BevelColoursByCut)
{
    struct Row {
        TBevelCut Cut;
        TBevelColors Colors;
    } const rows[] = {
        {bvLowered, {clBtnShadow, clBtnHighlight}},
        {bvRaised, {clBtnHighlight, clBtnShadow}},
        {bvNone, {clBtnHighlight, clBtnShadow}},
        // A spacer ring is drawn in the panel's own colour.
        {bvSpace, {clRed, clRed}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.Cut);
        TBevelColors colors = PanelBevelColors(r.Cut, clRed);
        EXPECT_EQ(colors.TopLeft, r.Colors.TopLeft);
        EXPECT_EQ(colors.BottomRight, r.Colors.BottomRight);
    }
}

// ---- alignment and reading order ----

TEST(AlignmentGeometry, TextFlagAndMirrorOfEachAlignment)
{
    struct Row {
        TAlignment Alignment;
        UINT Flag;
        TAlignment RightToLeft;
    } const rows[] = {
        {taLeftJustify, DT_LEFT, taRightJustify},
        {taRightJustify, DT_RIGHT, taLeftJustify},
        {taCenter, DT_CENTER, taCenter},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.Alignment);
        EXPECT_EQ(AlignmentTextFlag(r.Alignment), r.Flag);
        EXPECT_EQ(MirroredAlignment(r.Alignment, false), r.Alignment);
        EXPECT_EQ(MirroredAlignment(r.Alignment, true), r.RightToLeft);
    }
}

// ---- lookup combo box ----

TEST(LookupLayout, TextAndButtonPlaces)
{
    const int cw = 160, ch = 21, bw = 17, w = cw - bw;
    const struct {
        const char* Name;
        int TextWidth;
        TAlignment Alignment;
        bool RtlAlignment, MiddleEast;
        int X;
        RECT Text, Button;
    } rows[] = {
        {"left", 40, taLeftJustify, false, false, 2, {1, 1, w - 1, ch - 1}, {w, 0, cw, ch}},
        {"right", 40, taRightJustify, false, false, w - 40 - 3, {1, 1, w - 1, ch - 1}, {w, 0, cw, ch}},
        {"centre", 40, taCenter, false, false, (w - 40) / 2, {1, 1, w - 1, ch - 1}, {w, 0, cw, ch}},
        {"centre, wider than the room", 150, taCenter, false, false, -3, {1, 1, w - 1, ch - 1}, {w, 0, cw, ch}},
        {"right-to-left swaps left", 40, taLeftJustify, true, false, w - 40 - 3, {1, 1, w - 1, ch - 1}, {w, 0, cw, ch}},
        {"right-to-left swaps right", 40, taRightJustify, true, false, 2, {1, 1, w - 1, ch - 1}, {w, 0, cw, ch}},
        {"right-to-left keeps centre", 41, taCenter, true, false, (w - 41) / 2, {1, 1, w - 1, ch - 1}, {w, 0, cw, ch}},
        {"Middle East, right-to-left", 40, taLeftJustify, true, true, w - 40 - 3 + bw, {1 + bw, 1, cw, ch - 1},
         {0, 0, bw, ch}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.Name);
        TLookupLayout l = LookupComboLayout(cw, ch, bw, r.TextWidth, r.Alignment, r.RtlAlignment, r.MiddleEast);
        EXPECT_EQ(l.TextX, r.X);
        EXPECT_TRUE(EqualRect(&l.TextRect, &r.Text)) << l.TextRect.left << "," << l.TextRect.right;
        EXPECT_TRUE(EqualRect(&l.ButtonRect, &r.Button)) << l.ButtonRect.left << "," << l.ButtonRect.right;
    }
}

// ---- the layout of glyph and caption ----

// A glyph of two 16 x 16 images, a caption of 30 x 13, in a client of 100 x 40 at (10, 20).
TEST(ButtonGeometry, GlyphAndCaptionPlacedForEachLayoutMarginSpacingAndDirection)
{
    const RECT client = {10, 20, 110, 60};
    const RECT caption = {0, 0, 30, 13};
    const RECT none = {0, 0, 0, 0};
    struct Case {
        TButtonLayout Layout;
        int Margin, Spacing;
        bool RightToLeft, Glyph;
        RECT Text;
        POINT GlyphPos;
        RECT TextBounds;
    } const cases[] = {
        // Margin and spacing computed: the free width split in three.
        {blGlyphLeft, -1, -1, false, true, caption, {28, 32}, {62, 34, 92, 47}},
        {blGlyphLeft, -1, -1, true, true, caption, {76, 32}, {28, 34, 58, 47}},
        {blGlyphRight, -1, -1, false, true, caption, {76, 32}, {28, 34, 58, 47}},
        {blGlyphRight, -1, -1, true, true, caption, {28, 32}, {62, 34, 92, 47}},
        {blGlyphTop, -1, -1, false, true, caption, {52, 23}, {45, 42, 75, 55}},
        {blGlyphTop, -1, -1, true, true, caption, {52, 23}, {45, 42, 75, 55}},
        {blGlyphBottom, -1, -1, false, true, caption, {52, 41}, {45, 25, 75, 38}},
        // One of them given.
        {blGlyphLeft, -1, 4, false, true, caption, {35, 32}, {55, 34, 85, 47}},
        {blGlyphBottom, -1, 4, false, true, caption, {52, 40}, {45, 23, 75, 36}},
        {blGlyphLeft, 2, -1, false, true, caption, {12, 32}, {54, 34, 84, 47}},
        {blGlyphBottom, 2, -1, false, true, caption, {52, 42}, {45, 25, 75, 38}},
        // Both given.
        {blGlyphLeft, 2, 4, false, true, caption, {12, 32}, {32, 34, 62, 47}},
        {blGlyphRight, 2, 4, false, true, caption, {92, 32}, {58, 34, 88, 47}},
        {blGlyphRight, 2, 4, true, true, caption, {12, 32}, {32, 34, 62, 47}},
        {blGlyphTop, 2, 4, false, true, caption, {52, 22}, {45, 42, 75, 55}},
        // A glyph alone is centred; the spacing plays no part.
        {blGlyphLeft, -1, -1, false, true, none, {52, 32}, {68, 40, 68, 40}},
        {blGlyphRight, -1, -1, false, true, none, {52, 32}, {52, 40, 52, 40}},
        {blGlyphTop, -1, -1, false, true, none, {52, 32}, {60, 48, 60, 48}},
        {blGlyphLeft, 2, 4, false, true, none, {12, 32}, {28, 40, 28, 40}},
        // A caption alone.
        {blGlyphLeft, -1, -1, false, false, caption, {45, 40}, {45, 34, 75, 47}},
        {blGlyphBottom, -1, -1, false, false, caption, {60, 46}, {45, 33, 75, 46}},
        {blGlyphLeft, 2, 4, false, false, caption, {12, 40}, {12, 34, 42, 47}},
        {blGlyphRight, 2, 4, true, false, caption, {12, 40}, {12, 34, 42, 47}},
        // Neither.
        {blGlyphLeft, -1, -1, false, false, none, {60, 40}, {60, 40, 60, 40}},
        // A caption wider than the client: the division truncates toward zero.
        {blGlyphLeft, -1, -1, false, false, {0, 0, 130, 13}, {-4, 40}, {-4, 34, 126, 47}},
    };
    const char* const layouts[] = {"left", "right", "top", "bottom"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(layouts[c.Layout]) + " margin " + std::to_string(c.Margin) + " spacing " +
                     std::to_string(c.Spacing) + (c.RightToLeft ? " right-to-left" : "") +
                     (c.Glyph ? " glyph" : "") + " text " + Text(c.Text));
        TButtonContent content{c.Layout, c.Margin, c.Spacing, c.Glyph ? 32 : 0, c.Glyph ? 16 : 0, 2, c.Text};
        TButtonContentPlace place = PlaceGlyphAndText(content, client, c.RightToLeft);
        EXPECT_EQ(place.GlyphPos.x, c.GlyphPos.x);
        EXPECT_EQ(place.GlyphPos.y, c.GlyphPos.y);
        EXPECT_EQ(Text(place.TextBounds), Text(c.TextBounds));
    }
}

// Which image a state shows, for each count of images: one missing falls back to the normal one.
TEST(ButtonGeometry, GlyphImageForEachStateAndImageCount)
{
    struct Row {
        TButtonState State;
        int Image[4];  // for one to four images
    } const rows[] = {
        {bsUp, {0, 0, 0, 0}},
        {bsDisabled, {0, 1, 1, 1}},
        {bsDown, {0, 0, 2, 2}},
        {bsExclusive, {0, 0, 0, 3}},
    };
    TSpeedButton button(nullptr);
    for (const Row& r : rows)
        for (int n = 1; n <= 4; ++n) {
            button.SetNumGlyphs(n);
            EXPECT_EQ(button.ImageIndex(r.State), r.Image[n - 1]) << "state " << r.State << ", " << n << " images";
        }
}


// ---- the class library's own buttons ----

// Where a bit button (owner-drawn) or a flat speed button (graphic) of 80 x 26
// puts a one-image glyph (a red square 4 pixels inside a 16 x 16 see-through
// field) and its blue caption: the leftmost red and blue columns.
struct TDrawn {
    int GlyphX, TextX, TextWidth;
};

int LeftmostColumn(TBitmap& b, bool (*match)(COLORREF))
{
    for (int x = 0; x < b.Width(); ++x)
        for (int y = 0; y < b.Height(); ++y)
            if (match(b.Pixel(x, y))) return x;
    return -1;
}

TDrawn DrawButton(bool speed, int margin, int spacing, TButtonLayout layout)
{
    TForm form(nullptr);
    TBitmap glyph;
    glyph.SetSize(16, 16);
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y) glyph.SetPixel(x, y, x >= 4 && x < 12 && y >= 4 && y < 12 ? RGB(255, 0, 0) : RGB(0, 128, 128));
    TBitmap target;
    target.SetSize(80, 26);
    TControl* control;
    TButtonGlyph* button;
    if (speed) {
        auto* b = new TSpeedButton(&form);
        b->SetFlat(true);
        control = b, button = b;
    } else {
        auto* b = new TBitBtn(&form);
        control = b, button = b;
    }
    control->SetParent(&form);
    control->SetBounds(0, 0, 80, 26);
    control->SetCaption("Ab");
    control->Font().SetColor(clBlue);
    button->SetGlyph(glyph);
    button->SetMargin(margin);
    button->SetSpacing(spacing);
    button->SetLayout(layout);
    HDC dc = target.Canvas().Handle();
    if (speed) {
        control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    } else {
        DRAWITEMSTRUCT d = {};
        d.CtlType = ODT_BUTTON;
        d.hwndItem = static_cast<TWinControl*>(control)->Handle();
        d.hDC = dc;
        d.rcItem = {0, 0, 80, 26};
        control->Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&d));
    }
    SelectGuard font(dc, control->Font().Handle());
    RECT bounds = {0, 0, 0, 0};
    DrawTextA(dc, "Ab", 2, &bounds, DT_CALCRECT | DT_SINGLELINE);
    int glyphX = LeftmostColumn(target, [](COLORREF p) { return p == RGB(255, 0, 0); });
    int textX = LeftmostColumn(target, [](COLORREF p) { return GetBValue(p) > 160 && GetRValue(p) < 96 && GetGValue(p) < 96; });
    return TDrawn{glyphX < 0 ? -1 : glyphX - 4, textX, static_cast<int>(bounds.right)};
}

// -1 centres the content with the free space shared out, as the themed
// buttons do; glyph and caption never overlap.
TEST(ButtonGeometry, ClassicButtonsPlaceGlyphAndCaptionAsTheLayoutSays)
{
    struct Row {
        const char* What;
        int Margin, Spacing;
        TButtonLayout Layout;
        int (*Glyph)(int textWidth);
        int (*Text)(int textWidth);
    } const rows[] = {
        {"margin and spacing computed: thirds", -1, -1, blGlyphLeft, [](int t) { return (80 - 16 - t) / 3; },
         [](int t) { return 2 * ((80 - 16 - t) / 3) + 16; }},
        {"spacing computed from a margin", 2, -1, blGlyphLeft, [](int) { return 2; },
         [](int t) { return 2 + 16 + (80 - 18 - t) / 2; }},
        {"spacing computed, glyph on the right", 2, -1, blGlyphRight, [](int) { return 80 - 2 - 16; },
         [](int t) { return 80 - 18 - (80 - 18 - t) / 2 - t; }},
        {"margin computed from a spacing", -1, 4, blGlyphLeft, [](int t) { return (80 - 20 - t + 1) / 2; },
         [](int t) { return (80 - 20 - t + 1) / 2 + 20; }},
    };
    for (bool speed : {false, true})
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(speed ? "speed button: " : "bit button: ") + r.What);
            TDrawn drawn = DrawButton(speed, r.Margin, r.Spacing, r.Layout);
            ASSERT_GT(drawn.TextWidth, 0);
            EXPECT_EQ(drawn.GlyphX, r.Glyph(drawn.TextWidth));
            // The caption's first ink lies within its letter's side bearing of its box.
            int text = r.Text(drawn.TextWidth);
            EXPECT_GE(drawn.TextX, text);
            EXPECT_LE(drawn.TextX, text + 2);
        }
}

}  // namespace
