// The frame-control speed button and the combo-box drop-down button: which
// element or frame control each type and state paints, in both runs.
#include <string>

#include <gtest/gtest.h>

#include "ButtonFixture.h"
#include "FormStream.h"
#include "QVSysBtn.h"
#include "ThemingTests.h"
#include "zqComboBox.h"

namespace {

using ts::ButtonForm;
using ts::Counting;
using ts::Snapshot;

enum Look { Normal, Hot, Pressed, Disabled, DisabledDown, DownFlat };
const char* const KLookNames[] = {"normal", "hot", "pressed", "disabled", "disabled+Down", "Down+Flat"};

struct TypeCase {
    TSysBtnType type;
    const char* cls;
    int part;
    int states[4];  // normal, hot, pressed, disabled
    UINT dfcType, dfcState;
};
const TypeCase KTypes[] = {
    {sbButton3State, "button", 3, {1, 2, 3, 4}, DFC_BUTTON, DFCS_BUTTON3STATE},
    {sbCheckBox, "button", 3, {1, 2, 3, 4}, DFC_BUTTON, DFCS_BUTTONCHECK},
    {sbRadio, "button", 2, {1, 2, 3, 4}, DFC_BUTTON, DFCS_BUTTONRADIO},
    {sbCaptionClose, "window", 18, {1, 2, 3, 4}, DFC_CAPTION, DFCS_CAPTIONCLOSE},
    {sbCaptionHelp, "window", 23, {1, 2, 3, 4}, DFC_CAPTION, DFCS_CAPTIONHELP},
    {sbCaptionMax, "window", 17, {1, 2, 3, 4}, DFC_CAPTION, DFCS_CAPTIONMAX},
    {sbCaptionMin, "window", 15, {1, 2, 3, 4}, DFC_CAPTION, DFCS_CAPTIONMIN},
    {sbCaptionRestore, "window", 21, {1, 2, 3, 4}, DFC_CAPTION, DFCS_CAPTIONRESTORE},
    {sbScrollCombo, "combobox", 1, {1, 2, 3, 4}, DFC_SCROLL, DFCS_SCROLLCOMBOBOX},
    {sbScrollDown, "scrollbar", 1, {5, 6, 7, 8}, DFC_SCROLL, DFCS_SCROLLDOWN},
    {sbScrollUp, "scrollbar", 1, {1, 2, 3, 4}, DFC_SCROLL, DFCS_SCROLLUP},
    {sbScrollLeft, "scrollbar", 1, {9, 10, 11, 12}, DFC_SCROLL, DFCS_SCROLLLEFT},
    {sbScrollRight, "scrollbar", 1, {13, 14, 15, 16}, DFC_SCROLL, DFCS_SCROLLRIGHT},
    {sbSizeGrip, "scrollbar", 10, {1, 1, 1, 1}, DFC_SCROLL, DFCS_SCROLLSIZEGRIP},
};

class FrameButton : public ButtonForm {
protected:
    // A button of the type brought into the look the way a user or the program would.
    Counting<TQVSysFrameButton>* InLook(TSysBtnType type, Look look)
    {
        auto* b = Place<Counting<TQVSysFrameButton>>(form.get(), 10, 10, 19, 19);
        b->SetBtnType(type);
        b->SetGroupIndex(1);
        switch (look) {
        case Normal: break;
        case Hot:
            b->SetFlat(true);
            Mouse(WM_MOUSEMOVE, b, 5, 5);
            break;
        case Pressed: Mouse(WM_LBUTTONDOWN, b, 5, 5); break;
        case Disabled: b->SetEnabled(false); break;
        case DisabledDown:
            b->SetDown(true);
            b->SetEnabled(false);
            break;
        case DownFlat:
            b->SetFlat(true);
            b->SetDown(true);
            break;
        }
        return b;
    }
};

TEST_F(FrameButton, EachTypeAndStatePaintsItsElementOrFrameControl)
{
    for (const TypeCase& t : KTypes) {
        for (Look look : {Normal, Hot, Pressed, Disabled, DisabledDown, DownFlat}) {
            SCOPED_TRACE(std::to_string(t.type) + " " + KLookNames[look]);
            auto* b = InLook(t.type, look);
            ThemeRecorder rec;
            TBitmap painted;
            Snapshot(b, painted);
            if (!GClassicRun) {
                int index = look == DisabledDown ? Disabled : look == DownFlat ? Pressed : look;
                ASSERT_EQ(rec.Calls.size(), 1u);
                const TThemeCall& c = rec.Calls[0];
                EXPECT_EQ(c.Operation, TThemeCall::opDrawElement);
                EXPECT_EQ(Narrow(ThemeClassName(c.Details.Element)), t.cls);
                EXPECT_EQ(c.Details.Part, t.part);
                EXPECT_EQ(c.Details.State, t.states[index]);
                EXPECT_TRUE(c.HasRect && c.Rect.left == 0 && c.Rect.top == 0 && c.Rect.right == 19 && c.Rect.bottom == 19);
                EXPECT_FALSE(c.HasClip);
            } else {
                EXPECT_TRUE(rec.Calls.empty());
                UINT state = t.dfcState | DFCS_ADJUSTRECT;
                if (look == Disabled || look == DisabledDown) state |= DFCS_INACTIVE;
                if (look == Pressed || look == DisabledDown || look == DownFlat) state |= DFCS_PUSHED;
                if (look == Hot || look == DownFlat) state |= DFCS_FLAT;
                TBitmap expected;
                Fill(expected, 19, 19, RGB(0, 128, 128));
                RECT r = {0, 0, 19, 19};
                DrawFrameControl(expected.Canvas().Handle(), &r, t.dfcType, state);
                EXPECT_EQ(DifferentPixels(painted, expected), 0);
            }
            Mouse(WM_LBUTTONUP, b, 50, 50);
            delete b;
        }
    }
}

// The frame control the classic look asks for. Unchecked, a three-state
// button and a check box draw the same pixels, so the flags are checked here.
TEST(FrameControl, TypeAndStateFlagsOfTheClassicLook)
{
    for (const TypeCase& t : KTypes) {
        for (int bits = 0; bits < 8; ++bits) {
            bool enabled = bits & 1, pushed = bits & 2, flat = bits & 4;
            SCOPED_TRACE(std::to_string(t.type) + " enabled " + std::to_string(enabled) + " pushed " +
                         std::to_string(pushed) + " flat " + std::to_string(flat));
            UINT type = 0, state = 0;
            SysBtnFrameControl(t.type, enabled, pushed, flat, type, state);
            EXPECT_EQ(type, t.dfcType);
            EXPECT_EQ(state, t.dfcState | DFCS_ADJUSTRECT | (enabled ? 0 : DFCS_INACTIVE) | (pushed ? DFCS_PUSHED : 0) |
                                 (flat ? DFCS_FLAT : 0));
            EXPECT_EQ(state & DFCS_CHECKED, 0u);
        }
    }
}

// A glyph of one red square on a white (see-through) corner.
void RedGlyph(TBitmap& g)
{
    Fill(g, 12, 12, RGB(255, 255, 255));
    RECT r = {2, 2, 10, 10};
    GdiObject red(CreateSolidBrush(RGB(255, 0, 0)));
    FillRect(g.Canvas().Handle(), &r, static_cast<HBRUSH>(red.Get()));
}

TEST_F(FrameButton, SbNonePaintsAPlainSpeedButtonWithCaptionAndGlyph)
{
    TBitmap glyph;
    RedGlyph(glyph);
    auto* frame = Place<TQVSysFrameButton>(form.get(), 10, 10, 70, 24);
    auto* plain = Place<TSpeedButton>(form.get(), 100, 10, 70, 24);
    for (TSpeedButton* b : {static_cast<TSpeedButton*>(frame), plain}) {
        b->SetCaption("Ab");
        b->SetGlyph(glyph);
    }
    ThemeRecorder rec;
    TBitmap a, b;
    Snapshot(frame, a);
    Snapshot(plain, b);
    EXPECT_TRUE(rec.Calls.empty());
    EXPECT_GT(PixelsOf(a, RGB(255, 0, 0)), 0) << "the glyph";
    EXPECT_GT(PixelsOf(a, GetSysColor(COLOR_BTNTEXT)), 0) << "the caption";
    EXPECT_EQ(DifferentPixels(a, b), 0);
    frame->SetBtnType(sbScrollUp);
    Snapshot(frame, a);
    EXPECT_EQ(PixelsOf(a, RGB(255, 0, 0)), 0) << "no glyph on a frame control";
}

TEST_F(FrameButton, SameTypeDoesNotRepaintAnotherRepaintsAtOnce)
{
    auto* b = Place<Counting<TQVSysFrameButton>>(form.get(), 10, 10);
    form->Update();
    int before = b->Paints;
    b->SetBtnType(sbNone);
    EXPECT_EQ(b->Paints, before);
    b->SetBtnType(sbCaptionClose);
    EXPECT_EQ(b->Paints, before + 1);
    EXPECT_EQ(b->BtnType(), sbCaptionClose);
    b->SetBtnType(sbCaptionClose);
    EXPECT_EQ(b->Paints, before + 1);
}

TEST_F(FrameButton, OnlyAFlatButtonBecomesHot)
{
    auto* flat = Place<Counting<TQVSysFrameButton>>(form.get(), 10, 10);
    auto* raised = Place<Counting<TQVSysFrameButton>>(form.get(), 50, 10);
    flat->SetFlat(true);
    for (auto* b : {flat, raised}) b->SetBtnType(sbCaptionMax);
    Mouse(WM_MOUSEMOVE, raised, 5, 5);
    EXPECT_FALSE(raised->MouseInControl());
    Mouse(WM_MOUSEMOVE, flat, 5, 5);
    EXPECT_TRUE(flat->MouseInControl());
    ThemeRecorder rec;
    TBitmap bmp;
    Snapshot(flat, bmp);
    Snapshot(raised, bmp);
    if (!GClassicRun) {
        ASSERT_EQ(rec.Calls.size(), 2u);
        EXPECT_EQ(rec.Calls[0].Details.State, 2) << "flat: hot";
        EXPECT_EQ(rec.Calls[1].Details.State, 1) << "raised: normal";
    }
    Mouse(WM_MOUSEMOVE, raised, 5, 5);
    EXPECT_FALSE(flat->MouseInControl()) << "left";
}

TEST_F(FrameButton, ThemedAndClassicDropDownButtonsDiffer)
{
    auto* b = Place<TSpecCBBtn>(form.get(), 10, 10, 17, 21);
    TBitmap painted, classic;
    Snapshot(b, painted);
    Fill(classic, 17, 21, RGB(0, 128, 128));
    RECT r = {0, 0, 17, 21};
    DrawFrameControl(classic.Canvas().Handle(), &r, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_ADJUSTRECT);
    if (GClassicRun) {
        EXPECT_EQ(DifferentPixels(painted, classic), 0);
    } else {
        EXPECT_GT(DifferentPixels(painted, classic), 17 * 21 / 4);
        // And the theme draws its states apart.
        TBitmap pressed, disabled;
        Mouse(WM_LBUTTONDOWN, b, 5, 5);
        Snapshot(b, pressed);
        Mouse(WM_LBUTTONUP, b, 5, 5);
        b->SetEnabled(false);
        Snapshot(b, disabled);
        EXPECT_GT(DifferentPixels(painted, pressed), 0);
        EXPECT_GT(DifferentPixels(painted, disabled), 0);
    }
}

TEST(SpecCBBtn, StartsAsADropDownButton)
{
    TSpecCBBtn b(nullptr);
    EXPECT_EQ(b.BtnType(), sbScrollCombo);
    TQVSysFrameButton plain(nullptr);
    EXPECT_EQ(plain.BtnType(), sbNone);
}

std::string Describe(TSysBtnType type)
{
    TForm f(nullptr);
    f.SetName("F");
    auto* b = new TSpecCBBtn(&f);
    b->SetName("B");
    b->SetParent(&f);
    b->SetBtnType(type);
    return WriteComponentText(&f);
}

TEST(SpecCBBtn, DescriptionsKeepEveryTypeSbNoneIncluded)
{
    struct Case {
        TSysBtnType type;
        bool written;
    } cases[] = {{sbNone, true}, {sbScrollCombo, false}, {sbScrollUp, true}, {sbSizeGrip, true}};
    for (const Case& c : cases) {
        std::string text = Describe(c.type);
        SCOPED_TRACE(text);
        EXPECT_EQ(text.find("BtnType") != std::string::npos, c.written);
        TForm copy(nullptr);
        ReadComponentText(text, &copy);
        auto* b = dynamic_cast<TSpecCBBtn*>(copy.FindComponent("B"));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->BtnType(), c.type);
    }
}

TEST(SpecCBBtn, ADescriptionOverridesThePreset)
{
    TForm f(nullptr);
    ReadComponentText("object F: TForm\n  object B: TSpecCBBtn\n    Left = 4\n    BtnType = sbScrollUp\n  end\n"
                      "  object C: TQVSysFrameButton\n    BtnType = sbRadio\n  end\nend\n",
                      &f);
    EXPECT_EQ(dynamic_cast<TSpecCBBtn*>(f.FindComponent("B"))->BtnType(), sbScrollUp);
    EXPECT_EQ(dynamic_cast<TQVSysFrameButton*>(f.FindComponent("C"))->BtnType(), sbRadio);
    // A plain frame button leaves its own default, sbNone, out.
    TForm g(nullptr);
    g.SetName("G");
    (new TQVSysFrameButton(&g))->SetName("P");
    EXPECT_EQ(WriteComponentText(&g).find("BtnType"), std::string::npos);
}

}  // namespace
