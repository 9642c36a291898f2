// Themed panels and group boxes: which panels are served, their bevels,
// caption and single border, the group box's frame and caption, and both in
// the copies of a data-aware control grid.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "ContainerFixture.h"
#include "DBCGrids.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "SubclassFixture.h"

namespace {

constexpr COLORREF Blank = RGB(0, 128, 128);
constexpr TColor CaptionColour = RGBColor(200, 0, 0);

class PanelTest : public SubclassTest {
protected:
    void SetUp() override
    {
        SubclassTest::SetUp();
        // Controls placed from now on are judged as they arrive.
        manager->SubclassForms(form);
    }
    // A panel placed after the manager came, with a recorder in front of its own procedure.
    TCustomPanel* NewPanel(int left, int top, int width, int height, TOwnProc* own = nullptr,
                           std::vector<UINT> record = {})
    {
        auto* panel = new TPanel(form);
        panel->SetBounds(left, top, width, height);
        if (own) *own = InstallOwnProc(panel, record);
        panel->SetParent(form);
        Settle();
        return panel;
    }
    // Listed in the themed run; the classic run subclasses no panel or group box
    // and has nothing more to test.
    bool ClassicRun(TControl* c, TThemeManager::TListKind kind)
    {
        EXPECT_EQ(Listed(manager->List(kind), c), !GClassicRun);
        return GClassicRun;
    }
    template <class Paint>
    static void PaintInto(TBitmap& bmp, int w, int h, Paint paint)
    {
        Fill(bmp, w, h, Blank);
        paint(bmp.Canvas().Handle());
        GdiFlush();
    }
};

int PixelsIn(const TBitmap& bmp, const RECT& r, COLORREF colour)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += bmp.Pixel(x, y) == colour;
    return n;
}

TEST_F(PanelTest, APanelIsServedByItsColourOrByItsParentsColourWhileThemed)
{
    TOwnProc own;
    TCustomPanel* panel = NewPanel(10, 10, 100, 40, &own, {WM_ERASEBKGND});
    if (ClassicRun(panel, TThemeManager::lkPanel)) return;
    const TColor formBrush = form->Brush().Color();
    struct Row {
        bool ParentColor, SameAsBrush, Themed, Served;
    } const rows[] = {
        {true, true, true, true},   {true, true, false, true},  {true, false, true, true},
        {true, false, false, false}, {false, true, true, true},  {false, true, false, true},
        {false, false, true, false}, {false, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("ParentColor ") + (row.ParentColor ? "on" : "off") + ", colour " +
                     (row.SameAsBrush ? "the parent's brush" : "another") + ", themes " +
                     (row.Themed ? "on" : "off"));
        form->Brush().SetColor(formBrush);
        if (row.ParentColor) {
            panel->SetParentColor(true);
            // The parent's brush alone changes: the panel keeps the parent's colour.
            if (!row.SameAsBrush) form->Brush().SetColor(RGBColor(10, 20, 30));
        } else {
            panel->SetParentColor(false);
            panel->SetColor(row.SameAsBrush ? formBrush : RGBColor(250, 240, 0));
        }
        ASSERT_EQ(panel->ParentColor(), row.ParentColor);
        std::unique_ptr<ThemedControlsOff> off(row.Themed ? nullptr : new ThemedControlsOff);
        TBitmap bmp;
        Fill(bmp, 100, 40, Blank);
        const int before = own.Count(WM_ERASEBKGND);
        LRESULT result = panel->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(bmp.Canvas().Handle()), 0);
        EXPECT_EQ(own.Count(WM_ERASEBKGND) - before, row.Served ? 0 : 1);
        EXPECT_EQ(result, 1);
    }
    form->Brush().SetColor(formBrush);
}

TEST_F(PanelTest, BevelsAndCaptionAreDrawnInSystemColours)
{
    TCustomPanel* panel = NewPanel(10, 10, 120, 50);
    panel->SetCaption("Panel");
    panel->Font().SetColor(CaptionColour);
    panel->SetBevelWidth(2);
    panel->SetBorderWidth(3);
    Pump();
    if (ClassicRun(panel, TThemeManager::lkPanel)) return;
    const COLORREF light = Sys(clBtnHighlight), dark = Sys(clBtnShadow), face = Sys(form->Color());
    // Where there is no bevel: inside the border the parent's background, in the border nothing.
    struct Row {
        const char* Name;
        TBevelCut Outer, Inner;
        COLORREF OuterTopLeft, OuterBottomRight, InnerTopLeft, InnerBottomRight;
    } const rows[] = {
        {"raised", bvRaised, bvNone, light, dark, face, face},
        {"lowered", bvLowered, bvNone, dark, light, face, face},
        {"space, as raised", bvSpace, bvNone, light, dark, face, face},
        {"raised around lowered", bvRaised, bvLowered, light, dark, dark, light},
        {"inner space only", bvNone, bvSpace, Blank, Blank, light, dark},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        panel->SetBevelOuter(row.Outer);
        panel->SetBevelInner(row.Inner);
        TBitmap bmp;
        PaintInto(bmp, 120, 50, [&](HDC dc) {
            EXPECT_EQ(panel->Perform(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT), 0);
        });
        // Outer bevel: 2 pixels from the edge; the inner one 2 + 3 further in when there is an outer one.
        EXPECT_EQ(bmp.Pixel(20, 0), row.OuterTopLeft);
        EXPECT_EQ(bmp.Pixel(0, 20), row.OuterTopLeft);
        EXPECT_EQ(bmp.Pixel(20, 49), row.OuterBottomRight);
        EXPECT_EQ(bmp.Pixel(118, 20), row.OuterBottomRight);
        const int in = row.Outer != bvNone ? 5 : 3;
        EXPECT_EQ(bmp.Pixel(30, in), row.InnerTopLeft);
        EXPECT_EQ(bmp.Pixel(in + 1, 25), row.InnerTopLeft);
        EXPECT_EQ(bmp.Pixel(30, 49 - in), row.InnerBottomRight);
        EXPECT_EQ(bmp.Pixel(119 - in - 1, 25), row.InnerBottomRight);
        // The caption, centred, in the font's colour; nothing of it near the edges.
        EXPECT_GT(PixelsIn(bmp, {35, 10, 85, 40}, CaptionColour), 10);
        EXPECT_EQ(PixelsOf(bmp, CaptionColour), PixelsIn(bmp, {35, 10, 85, 40}, CaptionColour));
    }
}

TEST_F(PanelTest, PrintClientPaintsWhatTheScreenShows)
{
    TCustomPanel* panel = NewPanel(20, 20, 150, 60);
    panel->SetCaption("Wydruk");
    panel->SetBevelInner(bvLowered);
    panel->SetBevelWidth(2);
    Pump();
    if (ClassicRun(panel, TThemeManager::lkPanel)) return;
    TBitmap screen, printed;
    ScreenOf(panel->Handle(), screen);
    ASSERT_EQ(screen.Width(), 150);
    PaintInto(printed, 150, 60, [&](HDC dc) { panel->Perform(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), 0); });
    EXPECT_EQ(printed.Pixel(10, 0), Sys(clBtnHighlight)) << "the picture has the panel's bevels";
    EXPECT_EQ(DifferentPixels(screen, printed), 0);
}

// A double-buffered parent erases the panel's whole area when asked for its
// background; the bevels drawn after it stay.
TEST_F(PanelTest, BevelsStayOverADoubleBufferedParentsBackground)
{
    auto* parent = Place<ColourParent>(form, 0, 0, 300, 200);
    parent->DoubleBuffered = true;
    auto* panel = new TPanel(form);
    panel->SetParent(parent);
    panel->SetBounds(10, 10, 120, 40);
    panel->SetParentColor(true);
    panel->SetBevelInner(bvLowered);
    panel->SetCaption("Bufor");
    panel->Font().SetColor(CaptionColour);
    Settle();
    if (ClassicRun(panel, TThemeManager::lkPanel)) return;
    parent->Requests.clear();
    TBitmap bmp;
    PaintInto(bmp, 120, 40, [&](HDC dc) { panel->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0); });
    EXPECT_EQ(parent->OwnErases(), 1) << "the parent's own erase painted the background";
    EXPECT_EQ(bmp.Pixel(60, 5), parent->Colour);
    EXPECT_EQ(bmp.Pixel(20, 0), Sys(clBtnHighlight));
    EXPECT_EQ(bmp.Pixel(20, 39), Sys(clBtnShadow));
    EXPECT_EQ(bmp.Pixel(20, 1), Sys(clBtnShadow)) << "the inner bevel";
    EXPECT_GT(PixelsOf(bmp, CaptionColour), 10);
}

// The caption's side by Alignment, mirrored right to left; centred stays centred.
TEST_F(PanelTest, CaptionAlignedByAlignmentAndReadingOrder)
{
    TCustomPanel* panel = NewPanel(10, 10, 200, 30);
    if (ClassicRun(panel, TThemeManager::lkPanel)) return;
    panel->SetBevelOuter(bvNone);
    panel->SetCaption("Ab");
    panel->Font().SetColor(CaptionColour);
    enum Side { Left, Centre, Right };
    struct Row {
        TAlignment Alignment;
        bool RightToLeft;
        Side Expected;
    } const rows[] = {
        {taLeftJustify, false, Left},  {taCenter, false, Centre}, {taRightJustify, false, Right},
        {taLeftJustify, true, Right},  {taCenter, true, Centre},  {taRightJustify, true, Left},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.Alignment == taLeftJustify ? "left" : row.Alignment == taCenter ? "centre" : "right") +
                     (row.RightToLeft ? ", right to left" : ""));
        panel->SetAlignment(row.Alignment);
        panel->SetBiDiMode(row.RightToLeft ? bdRightToLeft : bdLeftToRight);
        TBitmap bmp;
        PaintInto(bmp, 200, 30, [&](HDC dc) { panel->Perform(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), 0); });
        int first = 200, last = -1;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 200; ++x)
                if (bmp.Pixel(x, y) == CaptionColour) first = std::min(first, x), last = std::max(last, x);
        ASSERT_GE(last, first) << "no caption";
        switch (row.Expected) {
        // The glyphs' bearings keep their ink a few pixels from the edge.
        case Left: EXPECT_LT(first, 8); break;
        case Right: EXPECT_GE(last, 200 - 8); break;
        case Centre: EXPECT_LE(std::abs((first + last + 1) - 200), 4) << first << ".." << last; break;
        }
    }
}

// Erasing asks for the parent's background on the control's window with the
// group-box element over the whole area: a panel always, a group box only
// where that element is partly transparent.
TEST_F(PanelTest, EraseAsksTheKitForTheParentsBackground)
{
    TCustomPanel* panel = NewPanel(10, 10, 100, 40);
    auto* box = Place<TGroupBox>(form, 10, 60, 160, 80);
    box->SetCaption("Grupa");
    Settle();
    if (ClassicRun(panel, TThemeManager::lkPanel)) return;
    ASSERT_TRUE(Listed(manager->List(TThemeManager::lkGroupBox), box));
    struct Row {
        const char* Name;
        TWinControl* Control;
        UINT OnlyIfTransparent;
    } const rows[] = {{"panel", panel, 0}, {"group box", box, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        ThemeRecorder rec;
        TBitmap bmp;
        PaintInto(bmp, row.Control->Width(), row.Control->Height(), [&](HDC dc) {
            EXPECT_EQ(row.Control->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
        });
        ASSERT_EQ(rec.Calls.size(), 1u);
        const TThemeCall& call = rec.Calls[0];
        EXPECT_EQ(call.Operation, TThemeCall::opDrawParentBackground);
        EXPECT_EQ(call.Window, row.Control->Handle());
        EXPECT_TRUE(call.HasElement);
        EXPECT_EQ(call.Details, ElementDetails(tbGroupBoxNormal));
        EXPECT_EQ(call.Flags2, row.OnlyIfTransparent);
        EXPECT_FALSE(call.HasRect);
    }
}

// A panel of its parent's colour is painted by the handler with themed
// controls off too: its bevels over the parent's background, inside them.
TEST_F(PanelTest, APanelOfItsParentsColourIsPaintedWithThemedControlsOff)
{
    TOwnProc own;
    TCustomPanel* panel = NewPanel(10, 10, 100, 40, &own, {WM_PAINT});
    if (!Listed(manager->List(TThemeManager::lkPanel), panel)) {
        // The classic run's walk takes no panel.
        ASSERT_TRUE(GClassicRun);
        ASSERT_GE(manager->List(TThemeManager::lkPanel).AddControl(panel), 0);
    }
    panel->SetParentColor(false);
    panel->SetColor(form->Brush().Color());
    panel->SetBevelOuter(bvRaised);
    std::unique_ptr<ThemedControlsOff> off;
    if (ThemedNow()) off = std::make_unique<ThemedControlsOff>();
    ASSERT_FALSE(ThemedNow());
    ThemeRecorder rec;
    TBitmap bmp;
    const int before = own.Count(WM_PAINT);
    PaintInto(bmp, 100, 40, [&](HDC dc) {
        EXPECT_EQ(panel->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0), 0);
    });
    EXPECT_EQ(own.Count(WM_PAINT), before) << "not passed on";
    EXPECT_EQ(bmp.Pixel(20, 0), Sys(clBtnHighlight));
    EXPECT_EQ(bmp.Pixel(20, 39), Sys(clBtnShadow));
    auto backgrounds = rec.Of(TThemeCall::opDrawParentBackground);
    ASSERT_EQ(backgrounds.size(), 1u);
    EXPECT_EQ(backgrounds[0].Window, panel->Handle());
    ASSERT_TRUE(backgrounds[0].HasRect);
    EXPECT_EQ(backgrounds[0].Rect.left, panel->BevelWidth());
    EXPECT_EQ(backgrounds[0].Rect.right, 100 - panel->BevelWidth());
}

TEST_F(PanelTest, ASingleBorderGetsTheThemedEdgeOverTheLibrarysBorder)
{
    ThemeRecorder rec;
    for (TBorderStyle style : {bsSingle, bsNone}) {
        SCOPED_TRACE(style == bsSingle ? "single" : "none");
        auto* panel = new TPanel(form);
        panel->SetBounds(10, 10, 120, 40);
        panel->SetBorderStyle(style);
        size_t atLibrary = SIZE_MAX;
        TWndMethod base = panel->WindowProc;
        panel->WindowProc = [&, base](TMessage& m) {
            if (m.Msg == WM_NCPAINT) atLibrary = rec.Calls.size();
            base(m);
        };
        panel->SetParent(form);
        Settle();
        if (ClassicRun(panel, TThemeManager::lkPanel)) {
            delete panel;
            continue;
        }
        rec.Calls.clear();
        atLibrary = SIZE_MAX;
        EXPECT_EQ(SendMessageA(panel->Handle(), WM_NCPAINT, 1, 0), 0);
        ASSERT_EQ(atLibrary, 0u) << "the library's border comes first";
        auto edges = rec.Of(TThemeCall::opDrawEdge);
        if (style == bsSingle) {
            ASSERT_EQ(edges.size(), 1u);
            EXPECT_EQ(edges[0].Details, ElementDetails(trBand));
            EXPECT_EQ(edges[0].Flags, static_cast<UINT>(EDGE_SUNKEN));
            EXPECT_EQ(edges[0].Flags2, static_cast<UINT>(BF_RECT));
            EXPECT_EQ(edges[0].Rect.right, 120);
            EXPECT_EQ(edges[0].Rect.bottom, 40);
        } else {
            EXPECT_TRUE(edges.empty());
        }
        delete panel;
    }
}

// ---- group boxes ----

int CaptionHeight(TCustomGroupBox* box, const std::string& text, int* width = nullptr)
{
    WindowDC dc;
    SelectGuard font(dc, box->Font().Handle());
    SIZE s{0, 0};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &s);
    if (width) *width = s.cx;
    return s.cy;
}

class GroupBoxTest : public PanelTest {
protected:
    TCustomGroupBox* NewBox(const std::string& caption)
    {
        auto* box = Place<TGroupBox>(form, 10, 10, 160, 80);
        box->SetCaption(caption);
        Settle();
        return box;
    }
};

TEST_F(GroupBoxTest, FrameAndCaptionFollowTheCaptionTheStateAndTheReadingOrder)
{
    struct Row {
        const char* Name;
        std::string Caption;
        bool Enabled, RightToLeft;
        int BorderWidth;
    } const rows[] = {
        {"caption", "Grupa", true, false, 0},
        {"no caption", "", true, false, 0},
        {"disabled", "Grupa", false, false, 0},
        {"right to left", "Grupa", true, true, 0},
        {"border width", "Grupa", true, false, 4},
        {"right to left, border width", "Grupa", true, true, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        TCustomGroupBox* box = NewBox(row.Caption);
        box->SetEnabled(row.Enabled);
        if (row.RightToLeft) box->SetBiDiMode(bdRightToLeft);
        box->SetBorderWidth(row.BorderWidth);
        if (ClassicRun(box, TThemeManager::lkGroupBox)) {
            delete box;
            continue;
        }
        ThemeRecorder rec;
        TBitmap bmp;
        PaintInto(bmp, 160, 80, [&](HDC dc) {
            EXPECT_EQ(box->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0), 0);
        });
        const TThemedElementDetails element = ElementDetails(row.Enabled ? tbGroupBoxNormal : tbGroupBoxDisabled);
        int width = 0;
        const int height = row.Caption.empty() ? 0 : CaptionHeight(box, row.Caption, &width);
        auto frames = rec.Of(TThemeCall::opDrawElement);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].Details, element);
        EXPECT_EQ(frames[0].Rect.top, height / 2);
        EXPECT_EQ(frames[0].Rect.bottom, box->ClientRect().bottom);
        auto texts = rec.Of(TThemeCall::opDrawText);
        if (row.Caption.empty()) {
            EXPECT_TRUE(texts.empty());
        } else {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0].Details, element);
            EXPECT_EQ(texts[0].Text, row.Caption);
            const int left = row.RightToLeft ? 160 - 8 - width : 8;
            EXPECT_EQ(texts[0].Rect.left, left);
            EXPECT_EQ(texts[0].Rect.right, left + width);
            EXPECT_EQ(texts[0].Rect.bottom, height);
        }
        delete box;
    }
}

// A caption of blanks shows where the frame is left out: the frame's top line
// runs left and right of the caption but not behind it.
TEST_F(GroupBoxTest, TheFrameIsNotDrawnBehindTheCaption)
{
    const std::string blanks = "          ";
    TCustomGroupBox* box = NewBox(blanks);
    if (ClassicRun(box, TThemeManager::lkGroupBox)) return;
    int width = 0;
    const int line = CaptionHeight(box, blanks, &width) / 2;
    TBitmap bmp;
    PaintInto(bmp, 160, 80, [&](HDC dc) { box->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0); });
    EXPECT_GT(160 - 4 - PixelsIn(bmp, {2, line, 158, line + 1}, Blank), width / 4) << "a frame line runs there";
    EXPECT_EQ(PixelsIn(bmp, {8, 0, 8 + width, line + 2}, Blank), width * (line + 2));
    EXPECT_LT(PixelsIn(bmp, {8 + width + 1, line, 150, line + 1}, Blank), 150 - 9 - width) << "the line goes on";
}

// The caller's clip region (a control grid's cell) still holds after the frame:
// the caption is not drawn where the caller excluded it, and the region is there afterwards.
TEST_F(GroupBoxTest, PaintingIntoAGivenDCKeepsItsClipRegion)
{
    TCustomGroupBox* box = NewBox("Przycięta");
    if (ClassicRun(box, TThemeManager::lkGroupBox)) return;
    const int height = CaptionHeight(box, "Przycięta");
    TBitmap bmp;
    PaintInto(bmp, 160, 80, [&](HDC dc) {
        IntersectClipRect(dc, 0, height, 160, 80);
        box->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
        OwnedRegion after(CreateRectRgn(0, 0, 0, 0));
        EXPECT_EQ(GetClipRgn(dc, after.Get()), 1) << "the caller's clip region was dropped";
        RECT bounds{};
        GetRgnBox(after.Get(), &bounds);
        EXPECT_EQ(bounds.top, height);
    });
    EXPECT_EQ(PixelsIn(bmp, {0, 0, 160, height}, Blank), 160 * height) << "drawn outside the caller's clip";
    EXPECT_GT(80 * 160 - PixelsOf(bmp, Blank), 100) << "the frame below was drawn";
}

// ---- the data-aware control grid draws its other rows with WM_PAINT and a DC ----

TEST_F(PanelTest, EveryRowOfAControlGridShowsItsPanelAndGroupBox)
{
    auto* grid = Place<TDBCtrlGrid>(form, 0, 0, 300, 210);
    grid->SetRowCount(3);
    auto* panel = new TPanel(form);
    panel->SetParent(grid->Panel());
    panel->SetBounds(6, 6, 100, 40);
    panel->SetCaption("Wiersz");
    panel->Font().SetColor(CaptionColour);
    auto* box = new TGroupBox(form);
    box->SetParent(grid->Panel());
    box->SetBounds(120, 4, 150, 55);
    box->SetCaption("Grupa");
    Settle();
    EXPECT_EQ(Listed(manager->List(TThemeManager::lkPanel), panel), !GClassicRun);
    EXPECT_EQ(Listed(manager->List(TThemeManager::lkGroupBox), box), !GClassicRun);
    const int rowHeight = grid->PanelHeight();
    ASSERT_GE(rowHeight, 60);
    TBitmap rows;
    PaintInto(rows, 300, 210, [&](HDC dc) { grid->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0); });
    for (int row = 1; row < 3; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        const int y = row * rowHeight;
        EXPECT_EQ(rows.Pixel(20, y + 6), Sys(clBtnHighlight)) << "the panel's bevel";
        EXPECT_EQ(rows.Pixel(20, y + 45), Sys(clBtnShadow));
        EXPECT_GT(PixelsIn(rows, {6, y + 6, 106, y + 46}, CaptionColour), 10) << "the panel's caption";
        // The box's frame and caption: more pixels unlike the row's face than two of its sides have.
        const RECT boxArea{120, y + 4, 270, y + 59};
        EXPECT_GT(150 * 55 - PixelsIn(rows, boxArea, Sys(grid->Color())), 150 + 55);
    }
    // The rows beyond the first are alike.
    auto rowOf = [&](int row, TBitmap& bmp) {
        bmp.SetSize(300, rowHeight);
        BitBlt(bmp.Canvas().Handle(), 0, 0, 300, rowHeight, rows.Canvas().Handle(), 0, row * rowHeight, SRCCOPY);
    };
    TBitmap second, third;
    rowOf(1, second);
    rowOf(2, third);
    EXPECT_EQ(DifferentPixels(second, third), 0);
    // And like the first, the real controls on the screen.
    TBitmap screen, first;
    ScreenOf(grid->Handle(), screen);
    first.SetSize(300, rowHeight);
    BitBlt(first.Canvas().Handle(), 0, 0, 300, rowHeight, screen.Canvas().Handle(), 0, 0, SRCCOPY);
    EXPECT_EQ(DifferentPixels(first, second), 0);
}

}  // namespace
