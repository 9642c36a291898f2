// The class library's speed button: groups, held and down states, hot
// tracking of flat buttons, the glyph's images and its form description.
#include <gtest/gtest.h>

#include "ButtonFixture.h"
#include "Buttons.h"
#include "FormStream.h"

namespace {

using ts::DifferentPixels;
using ts::Fill;
using ts::PixelsOf;
using ts::Snapshot;
using SpeedButton = ts::ButtonForm;
using Button = ts::Counting<TSpeedButton>;

TEST_F(SpeedButton, GroupIndexKeepsOneButtonOfTheGroupDown)
{
    Button* a = Place<Button>(form.get(), 10, 10);
    Button* b = Place<Button>(form.get(), 40, 10);
    Button* other = Place<Button>(form.get(), 70, 10);
    Button* loose = Place<Button>(form.get(), 100, 10);
    a->SetGroupIndex(1);
    b->SetGroupIndex(1);
    other->SetGroupIndex(2);
    int clicks = 0;
    for (Button* x : {a, b, other, loose}) x->OnClick = [&](TObject*) { ++clicks; };

    other->SetDown(true);
    ClickOn(a);
    EXPECT_TRUE(a->Down());
    ClickOn(b);
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down());
    EXPECT_TRUE(other->Down()) << "another group";
    ClickOn(b);
    EXPECT_TRUE(b->Down()) << "the last one down stays down";
    a->SetAllowAllUp(true);
    EXPECT_TRUE(b->AllowAllUp()) << "the whole group";
    ClickOn(b);
    EXPECT_FALSE(b->Down());
    loose->SetDown(true);
    ClickOn(loose);
    EXPECT_FALSE(loose->Down()) << "no group, never down";
    EXPECT_EQ(clicks, 5);
    EXPECT_EQ(other->State(), bsExclusive);
    EXPECT_EQ(b->State(), bsUp);
    other->SetGroupIndex(0);
    EXPECT_FALSE(other->Down()) << "out of its group";
    EXPECT_EQ(other->State(), bsUp);
}

TEST_F(SpeedButton, HeldDownWhileTheMouseIsOverItClickOnlyInside)
{
    Button* b = Place<Button>(form.get(), 10, 10);
    int clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };
    Mouse(WM_LBUTTONDOWN, b, 5, 5);
    EXPECT_EQ(b->State(), bsDown);
    Mouse(WM_MOUSEMOVE, b, 40, 5);
    EXPECT_EQ(b->State(), bsUp);
    Mouse(WM_MOUSEMOVE, b, 6, 6);
    EXPECT_EQ(b->State(), bsDown);
    Mouse(WM_LBUTTONUP, b, 6, 6);
    EXPECT_EQ(b->State(), bsUp);
    EXPECT_EQ(clicks, 1);
    Mouse(WM_LBUTTONDOWN, b, 5, 5);
    Mouse(WM_LBUTTONUP, b, 60, 5);
    EXPECT_EQ(clicks, 1) << "released outside";
    b->SetEnabled(false);
    Mouse(WM_LBUTTONDOWN, b, 5, 5);
    Mouse(WM_LBUTTONUP, b, 5, 5);
    EXPECT_EQ(clicks, 1) << "disabled";
    EXPECT_EQ(b->State(), bsDisabled);
}

TEST_F(SpeedButton, EnablingRepaintsAtOnceInItsState)
{
    Button* b = Place<Button>(form.get(), 10, 10);
    b->SetGroupIndex(3);
    b->SetDown(true);
    form->Update();
    b->SetEnabled(false);
    int paints = b->Paints;
    EXPECT_EQ(b->State(), bsDisabled);
    b->SetEnabled(true);
    EXPECT_GT(b->Paints, paints);
    EXPECT_EQ(b->State(), bsExclusive);
}

TEST_F(SpeedButton, FlatButtonIsHotWhileTheMouseIsOverIt)
{
    Button* flat = Place<Button>(form.get(), 10, 10, 40, 24);
    Button* raised = Place<Button>(form.get(), 60, 10, 40, 24);
    flat->SetFlat(true);
    TBitmap cold, hot;
    Snapshot(flat, cold);
    EXPECT_EQ(PixelsOf(cold, RGB(0, 128, 128)), 40 * 24) << "a cold flat button shows its parent";
    Mouse(WM_MOUSEMOVE, flat, 5, 5);
    EXPECT_TRUE(flat->MouseInControl());
    Snapshot(flat, hot);
    EXPECT_GT(DifferentPixels(cold, hot), 0) << "the raised edge";
    Mouse(WM_MOUSEMOVE, raised, 5, 5);
    EXPECT_FALSE(flat->MouseInControl());
    EXPECT_FALSE(raised->MouseInControl());
    flat->SetEnabled(false);
    Mouse(WM_MOUSEMOVE, flat, 5, 5);
    EXPECT_FALSE(flat->MouseInControl()) << "disabled";
}

// Four 8 x 8 images side by side in their own colours, on a white corner.
void FourImages(TBitmap& g)
{
    Fill(g, 40, 10, RGB(255, 255, 255));
    const COLORREF colours[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0)};
    for (int i = 0; i < 4; ++i) {
        RECT r = {i * 10 + 1, 1, i * 10 + 9, 9};
        GdiObject brush(CreateSolidBrush(colours[i]));
        FillRect(g.Canvas().Handle(), &r, static_cast<HBRUSH>(brush.Get()));
    }
}

TEST_F(SpeedButton, EachStateShowsItsImageOfTheGlyph)
{
    TBitmap glyph;
    FourImages(glyph);
    Button* b = Place<Button>(form.get(), 10, 10, 30, 30);
    b->SetGlyph(glyph);
    ASSERT_EQ(b->NumGlyphs(), 4);
    b->SetGroupIndex(1);
    b->SetAllowAllUp(true);
    TBitmap shot;
    auto shows = [&](COLORREF c) {
        Snapshot(b, shot);
        return PixelsOf(shot, c);
    };
    EXPECT_EQ(shows(RGB(255, 0, 0)), 64) << "up";
    Mouse(WM_LBUTTONDOWN, b, 5, 5);
    EXPECT_EQ(shows(RGB(0, 0, 255)), 64) << "held";
    Mouse(WM_LBUTTONUP, b, 5, 5);
    ASSERT_TRUE(b->Down());
    EXPECT_EQ(shows(RGB(255, 255, 0)), 64) << "down";
    b->SetEnabled(false);
    EXPECT_EQ(shows(RGB(0, 255, 0)), 64) << "disabled";
    b->SetNumGlyphs(1);
    EXPECT_GT(shows(RGB(255, 0, 0)), 0) << "one image for every state";
}

TEST_F(SpeedButton, CaptionIsDrawnInTheButtonsOwnFont)
{
    // Same caption, same size of button: only the font differs, so the ink does.
    auto ink = [&](int points) {
        Button* b = Place<Button>(form.get(), 10, 10, 90, 50);
        b->SetCaption("Ab");
        b->Font().SetSize(points);
        TBitmap shot;
        Snapshot(b, shot);
        delete b;
        return PixelsOf(shot, RGB(0, 0, 0));
    };
    int small = ink(8), large = ink(24);
    EXPECT_GT(large, small + 40) << "8 pt: " << small << " black pixels, 24 pt: " << large;
}

TEST(SpeedButtonDescription, PropertiesSurviveAWriteAndARead)
{
    TForm f(nullptr);
    f.SetName("F");
    auto* b = new TSpeedButton(&f);
    b->SetName("S");
    b->SetParent(&f);
    b->SetGroupIndex(2);
    b->SetDown(true);
    b->SetAllowAllUp(true);
    b->SetFlat(true);
    b->SetLayout(blGlyphTop);
    b->SetMargin(3);
    b->SetSpacing(-1);
    b->SetCaption("Wyślij");
    std::string text = WriteComponentText(&f);
    EXPECT_NE(text.find("Layout = blGlyphTop"), std::string::npos) << text;
    EXPECT_EQ(text.find("NumGlyphs"), std::string::npos) << text;
    EXPECT_EQ(text.find("ParentColor"), std::string::npos) << text;
    TForm copy(nullptr);
    ReadComponentText(text, &copy);
    auto* s = dynamic_cast<TSpeedButton*>(copy.FindComponent("S"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GroupIndex(), 2);
    EXPECT_TRUE(s->Down());
    EXPECT_TRUE(s->AllowAllUp());
    EXPECT_TRUE(s->Flat());
    EXPECT_EQ(s->Layout(), blGlyphTop);
    EXPECT_EQ(s->Margin(), 3);
    EXPECT_EQ(s->Spacing(), -1);
    EXPECT_EQ(s->Caption(), "Wyślij");
    EXPECT_EQ(WriteComponentText(&copy), text);
}

}  // namespace
