// A bitmap is selected into one DC at a time. Once its canvas has drawn, the
// canvas's own DC holds it; every way of drawing the bitmap somewhere else has
// to get it back from there first, or it copies from an empty DC: a black square.
#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "TestSupport.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

constexpr int KSize = 16;
const COLORREF KRed = RGB(255, 0, 0);
const COLORREF KSeeThrough = RGB(0, 128, 128);  // the bottom-left pixel: the transparent colour
const TColor KTargetColour = clYellow;

// A red square inside a see-through field, written into the bits, with no DC.
void Paint(TBitmap& b)
{
    b.SetSize(KSize, KSize);
    for (int x = 0; x < KSize; ++x)
        for (int y = 0; y < KSize; ++y) b.SetPixel(x, y, x >= 4 && x < 12 && y >= 4 && y < 12 ? KRed : KSeeThrough);
}

// The ways a bitmap's canvas comes to hold a DC with the bitmap selected.
struct TAcquire {
    const char* Name;
    void (*Use)(TCanvas& canvas);
};
const TAcquire KAcquires[] = {
    {"its Handle()", [](TCanvas& c) { c.Handle(); }},
    {"a pixel written", [](TCanvas& c) { SetPixelV(c.Handle(), 2, 13, RGB(0, 0, 255)); }},
    {"a line drawn",
     [](TCanvas& c) {
         c.Pen().SetColor(clBlue);
         c.MoveTo(0, 0);
         c.LineTo(KSize, KSize / 2);
     }},
    {"a text written",
     [](TCanvas& c) {
         c.Font().SetColor(clBlue);
         c.Brush().SetStyle(TBrushStyle::bsClear);
         c.TextOut(1, 1, "Ab");
     }},
};

// Whatever holds a bitmap to draw elsewhere: one scene for the bitmap whose
// canvas holds a DC, one for its fresh copy.
struct TScene {
    TScene()
    {
        Image = new TImage(&Form);
        Image->SetParent(&Form);
        Image->SetBounds(0, 0, KSize, KSize);
        Bit = new TBitBtn(&Form);
        Bit->SetParent(&Form);
        Bit->SetBounds(0, 0, 40, 30);
        Speed = new TSpeedButton(&Form);
        Speed->SetParent(&Form);
        Speed->SetBounds(0, 0, 40, 30);
    }
    TForm Form{nullptr};
    TBitmap Plain;
    TImage* Image;
    TBitBtn* Bit;
    TSpeedButton* Speed;
};

// The ways a bitmap is drawn somewhere else: where the bitmap lives, and the drawing into target.
struct TRoute {
    const char* Name;
    TBitmap& (*Source)(TScene& scene);
    void (*Draw)(TScene& scene, TBitmap& source, TBitmap& target);
};
TBitmap& PlainOf(TScene& s) { return s.Plain; }
const TRoute KRoutes[] = {
    {"Draw", PlainOf, [](TScene&, TBitmap& b, TBitmap& t) { t.Canvas().Draw(2, 2, b); }},
    {"StretchDraw", PlainOf, [](TScene&, TBitmap& b, TBitmap& t) { b.Draw(t.Canvas().Handle(), RECT{2, 2, 34, 34}); }},
    {"DrawPart", PlainOf,
     [](TScene&, TBitmap& b, TBitmap& t) { b.DrawPart(t.Canvas().Handle(), 2, 2, RECT{4, 2, 14, 12}, false); }},
    {"the transparent draw", PlainOf,
     [](TScene&, TBitmap& b, TBitmap& t) {
         b.SetTransparent(true);
         t.Canvas().Draw(2, 2, b);
     }},
    {"a copy to another bitmap", PlainOf, [](TScene&, TBitmap& b, TBitmap& t) { t.Assign(b); }},
    {"an image list", PlainOf,
     [](TScene&, TBitmap& b, TBitmap& t) {
         HIMAGELIST list = ImageList_Create(KSize, KSize, ILC_COLOR24, 1, 0);
         ImageList_Add(list, b.Handle(), nullptr);
         ImageList_Draw(list, 0, t.Canvas().Handle(), 2, 2, ILD_NORMAL);
         ImageList_Destroy(list);
     }},
    {"TImage", [](TScene& s) -> TBitmap& { return s.Image->Picture().Bitmap(); },
     [](TScene& s, TBitmap&, TBitmap& t) { s.Image->Perform(WM_PAINT, reinterpret_cast<WPARAM>(t.Canvas().Handle()), 0); }},
    {"a bit button's glyph", [](TScene& s) -> TBitmap& { return s.Bit->Glyph(); },
     [](TScene& s, TBitmap&, TBitmap& t) {
         DRAWITEMSTRUCT item = ts::DrawRequest(ODT_BUTTON, s.Bit->Handle(), t.Canvas().Handle(), RECT{0, 0, 40, 30});
         s.Bit->Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
     }},
    {"a speed button's glyph", [](TScene& s) -> TBitmap& { return s.Speed->Glyph(); },
     [](TScene& s, TBitmap&, TBitmap& t) { s.Speed->Perform(WM_PAINT, reinterpret_cast<WPARAM>(t.Canvas().Handle()), 0); }},
};

void Blank(TBitmap& target)
{
    target.SetSize(40, 40);
    target.Canvas().Brush().SetColor(KTargetColour);
    target.Canvas().FillRect(RECT{0, 0, 40, 40});
}

// Empty when both hold the same pixels, otherwise the first difference.
std::string Difference(const TBitmap& a, const TBitmap& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height()) return "sizes differ";
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) {
                char text[80];
                std::snprintf(text, sizeof text, "at %d,%d: %06lX, fresh %06lX", x, y, a.Pixel(x, y), b.Pixel(x, y));
                return text;
            }
    return "";
}

int Count(const TBitmap& b, COLORREF colour)
{
    int n = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) n += b.Pixel(x, y) == colour;
    return n;
}

TEST(BitmapDrawnElsewhere, LooksTheSameWhetherOrNotItsCanvasHoldsADC)
{
    for (const TAcquire& acquire : KAcquires)
        for (const TRoute& route : KRoutes) {
            SCOPED_TRACE(std::string(route.Name) + " after " + acquire.Name);
            TScene heldScene, freshScene;
            TBitmap& held = route.Source(heldScene);
            Paint(held);
            acquire.Use(held.Canvas());
            ASSERT_TRUE(held.Canvas().HandleAllocated());
            TBitmap& fresh = route.Source(freshScene);
            fresh.Assign(held);  // the same pixels; its canvas never made a DC

            TBitmap drawnHeld, drawnFresh;
            Blank(drawnHeld);
            Blank(drawnFresh);
            route.Draw(heldScene, held, drawnHeld);
            route.Draw(freshScene, fresh, drawnFresh);
            EXPECT_GT(Count(drawnFresh, KRed), 0) << "the fresh bitmap shows its red square";
            EXPECT_EQ(Difference(drawnHeld, drawnFresh), "");

            // The canvas takes its bitmap back for its next drawing.
            held.Canvas().Brush().SetStyle(TBrushStyle::bsSolid);
            held.Canvas().Brush().SetColor(clFuchsia);
            held.Canvas().FillRect(RECT{0, 0, 1, 1});
            EXPECT_EQ(held.Pixel(0, 0), RGB(255, 0, 255));
        }
}

// The user's case: no manager, a glyph drawn by the application on the button's
// own glyph canvas, and the class library's painter.
TEST(BitmapDrawnElsewhere, AGlyphDrawnOnItsCanvasShowsOnTheButtonNotBlack)
{
    for (bool speed : {false, true}) {
        SCOPED_TRACE(speed ? "speed button" : "bit button");
        TScene scene;
        TBitmap& glyph = speed ? scene.Speed->Glyph() : scene.Bit->Glyph();
        glyph.SetSize(KSize, KSize);
        TCanvas& canvas = glyph.Canvas();
        canvas.Brush().SetColor(static_cast<TColor>(KSeeThrough));
        canvas.FillRect(RECT{0, 0, KSize, KSize});
        canvas.Brush().SetColor(clRed);
        canvas.FillRect(RECT{4, 4, 12, 12});

        TBitmap drawn;
        Blank(drawn);
        if (speed) {
            scene.Speed->Perform(WM_PAINT, reinterpret_cast<WPARAM>(drawn.Canvas().Handle()), 0);
        } else {
            DRAWITEMSTRUCT item = ts::DrawRequest(ODT_BUTTON, scene.Bit->Handle(), drawn.Canvas().Handle(), RECT{0, 0, 40, 30});
            scene.Bit->Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
        }
        EXPECT_EQ(Count(drawn, KRed), 64);        // the whole 8 x 8 square, not a black one
        EXPECT_EQ(Count(drawn, KSeeThrough), 0);  // the field around it shows the face
    }
}

}  // namespace
