// The theme kit in both runs: what it reports, what its drawing calls record
// and what they paint.
#include <string>

#include <gtest/gtest.h>

#include <vsstyle.h>

#include "TestSupport.h"
#include "ThemingTests.h"

namespace {

TEST(ThemeServices, MadeOnlyWhenFirstAsked)
{
    EXPECT_FALSE(GServicesAtStart);
    GlobalThemeServices();
    EXPECT_TRUE(ThemeServicesCreated());
    EXPECT_EQ(&GlobalThemeServices(), &GlobalThemeServices());
}

TEST(ThemeServices, ThemedControlsOnlyInTheThemedRun)
{
    TThemeServices& s = GlobalThemeServices();
    EXPECT_TRUE(s.ThemesAvailable());
    // The manifest gives version 6 in both runs; only the theme differs.
    EXPECT_TRUE(CommonControlsV6());
    EXPECT_EQ(s.ThemedControlsEnabled(), !GClassicRun);
}

TEST(ThemeServices, AppPropertiesWithoutControlsDisableThemedControls)
{
    TThemeServices& s = GlobalThemeServices();
    DWORD old = s.GetAppProperties();
    s.SetAppProperties(STAP_ALLOW_NONCLIENT | STAP_ALLOW_WEBCONTENT);
    s.RefreshThemeState();
    EXPECT_FALSE(s.ThemedControlsEnabled());
    EXPECT_EQ(s.GetAppProperties(), static_cast<DWORD>(STAP_ALLOW_NONCLIENT | STAP_ALLOW_WEBCONTENT));
    s.SetAppProperties(old);
    s.RefreshThemeState();
    EXPECT_EQ(s.ThemedControlsEnabled(), !GClassicRun);
}

TEST(ThemeServices, ProgramWithoutManifestHasNoThemedControls)
{
    ts::ProcessResult r = ts::RunProcess("\"" + ts::ExeDir() + "\\ThemeProbe.exe\"", ts::ExeDir());
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 1u) << "1 available, 2 themed controls, 4 version 6";
}

TEST(ElementDetails, ClassPartAndStateAtTheEndsOfEachRun)
{
    struct Case {
        TThemedElementDetails got;
        const char* cls;
        int part, state;
    } cases[] = {
        {ElementDetails(tbPushButtonNormal), "button", BP_PUSHBUTTON, PBS_NORMAL},
        {ElementDetails(tbPushButtonDefaulted), "button", BP_PUSHBUTTON, PBS_DEFAULTED},
        {ElementDetails(tbRadioButtonUncheckedNormal), "button", BP_RADIOBUTTON, 1},
        {ElementDetails(tbRadioButtonUncheckedDisabled), "button", BP_RADIOBUTTON, 4},
        {ElementDetails(tbCheckBoxUncheckedNormal), "button", BP_CHECKBOX, 1},
        {ElementDetails(tbCheckBoxCheckedHot), "button", BP_CHECKBOX, CBS_CHECKEDHOT},
        {ElementDetails(tbCheckBoxMixedDisabled), "button", BP_CHECKBOX, 12},
        {ElementDetails(tbGroupBoxNormal), "button", BP_GROUPBOX, 1},
        {ElementDetails(tbGroupBoxDisabled), "button", BP_GROUPBOX, 2},
        {ElementDetails(ttbButtonNormal), "toolbar", TP_BUTTON, 1},
        {ElementDetails(ttbButtonDisabled), "toolbar", TP_BUTTON, 4},
        {ElementDetails(twMinButtonNormal), "window", WP_MINBUTTON, 1},
        {ElementDetails(twMaxButtonHot), "window", WP_MAXBUTTON, 2},
        {ElementDetails(twCloseButtonPushed), "window", WP_CLOSEBUTTON, 3},
        {ElementDetails(twRestoreButtonDisabled), "window", WP_RESTOREBUTTON, 4},
        {ElementDetails(twHelpButtonNormal), "window", WP_HELPBUTTON, 1},
        {ElementDetails(tcDropDownButtonNormal), "combobox", CP_DROPDOWNBUTTON, 1},
        {ElementDetails(tcDropDownButtonDisabled), "combobox", CP_DROPDOWNBUTTON, 4},
        {ElementDetails(tsArrowBtnUpNormal), "scrollbar", SBP_ARROWBTN, 1},
        {ElementDetails(tsArrowBtnDownNormal), "scrollbar", SBP_ARROWBTN, 5},
        {ElementDetails(tsArrowBtnRightDisabled), "scrollbar", SBP_ARROWBTN, 16},
        {ElementDetails(tsSizeBoxRightAlign), "scrollbar", SBP_SIZEBOX, 1},
        {ElementDetails(trBand), "rebar", RP_BAND, 1},
        {ElementDetails(tsStatusRoot), "status", 0, 2},
        {ElementDetails(ttBody), "tab", TABP_BODY, 1},
        {ElementDetails(ttbrTics), "trackbar", TKP_TICS, 1},
        {ElementDetails(teEditTextNormal), "edit", EP_EDITTEXT, 1},
        {ElementDetails(teEditTextFocused), "edit", EP_EDITTEXT, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.part) + "/" + std::to_string(c.state));
        EXPECT_EQ(Narrow(ThemeClassName(c.got.Element)), c.cls);
        EXPECT_EQ(c.got.Part, c.part);
        EXPECT_EQ(c.got.State, c.state);
    }
}

// Paints one element into a white bitmap.
void Paint(TBitmap& bmp, const TThemedElementDetails& d, int w = 40, int h = 24, const RECT* clip = nullptr)
{
    Fill(bmp, w, h, RGB(255, 255, 255));
    RECT r = {0, 0, w, h};
    GlobalThemeServices().DrawElement(bmp.Canvas().Handle(), d, r, clip);
}

TEST(DrawElement, RecordsTheCallAndPaintsOnlyWhenThemed)
{
    ThemeRecorder rec;
    TBitmap bmp;
    RECT clip = {0, 0, 10, 10};
    Paint(bmp, ElementDetails(tbPushButtonNormal), 40, 24, &clip);
    ASSERT_EQ(rec.Calls.size(), 1u);
    const TThemeCall& c = rec.Calls[0];
    EXPECT_EQ(c.Operation, TThemeCall::opDrawElement);
    EXPECT_TRUE(c.Details == ElementDetails(tbPushButtonNormal));
    EXPECT_EQ(c.Rect.right, 40);
    EXPECT_EQ(c.Rect.bottom, 24);
    ASSERT_TRUE(c.HasClip);
    EXPECT_EQ(c.Clip.right, 10);
    int painted = 40 * 24 - PixelsOf(bmp, RGB(255, 255, 255));
    if (GClassicRun) {
        EXPECT_EQ(painted, 0);
    } else {
        EXPECT_GT(painted, 0);
        // Nothing outside the clip rectangle.
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 40; ++x) {
                if (x >= 10 || y >= 10) {
                    ASSERT_EQ(bmp.Pixel(x, y), RGB(255, 255, 255)) << x << "," << y;
                }
            }
    }
}

TEST(DrawElement, StatesTheThemeDrawsApartDifferInPixels)
{
    if (GClassicRun) GTEST_SKIP() << "no theme elements in the classic look";
    TBitmap normal, other;
    Paint(normal, ElementDetails(tbPushButtonNormal));
    for (TThemedButton b : {tbPushButtonHot, tbPushButtonPressed, tbPushButtonDisabled}) {
        Paint(other, ElementDetails(b));
        EXPECT_GT(DifferentPixels(normal, other), 0) << b;
    }
    Paint(normal, ElementDetails(tcDropDownButtonNormal), 17, 20);
    Paint(other, ElementDetails(tcDropDownButtonPressed), 17, 20);
    EXPECT_GT(DifferentPixels(normal, other), 0);
    Paint(normal, ElementDetails(tsArrowBtnUpNormal), 17, 17);
    Paint(other, ElementDetails(tsArrowBtnDownNormal), 17, 17);
    EXPECT_GT(DifferentPixels(normal, other), 0);
}

TEST(ContentRect, InsideTheBoundsWhenThemedTheBoundsOtherwise)
{
    ThemeRecorder rec;
    TBitmap bmp;
    Fill(bmp, 60, 30, RGB(255, 255, 255));
    RECT bounds = {0, 0, 60, 30};
    RECT c = GlobalThemeServices().ContentRect(bmp.Canvas().Handle(), ElementDetails(tbPushButtonNormal), bounds);
    if (GClassicRun) {
        EXPECT_TRUE(EqualRect(&c, &bounds));
    } else {
        EXPECT_GT(c.left, 0);
        EXPECT_GT(c.top, 0);
        EXPECT_LT(c.right, 60);
        EXPECT_LT(c.bottom, 30);
    }
    ASSERT_EQ(rec.Of(TThemeCall::opContentRect).size(), 1u);
}

// A parent whose background is pure red, and a child window on it.
class ParentFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = FRed;
        wc.lpszClassName = "ThemeKitRedParent";
        RegisterClassA(&wc);
        FParent = CreateWindowExA(0, "ThemeKitRedParent", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr,
                                  nullptr, wc.hInstance, nullptr);
        FChild = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 20, 20, 60, 30, FParent, nullptr, wc.hInstance,
                                 nullptr);
    }
    void TearDown() override { DestroyWindow(FParent); }
    static HBRUSH MakeRed()
    {
        static HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        return red;
    }
    HBRUSH FRed = MakeRed();
    HWND FParent = nullptr, FChild = nullptr;
};

TEST_F(ParentFixture, ParentBackgroundShowsThroughInBothRuns)
{
    ThemeRecorder rec;
    TBitmap bmp;
    Fill(bmp, 60, 30, RGB(255, 255, 255));
    GlobalThemeServices().DrawParentBackground(FChild, bmp.Canvas().Handle(), nullptr, false);
    EXPECT_EQ(PixelsOf(bmp, RGB(255, 0, 0)), 60 * 30);
    // A part of the client area only.
    Fill(bmp, 60, 30, RGB(255, 255, 255));
    RECT part = {0, 0, 30, 30};
    GlobalThemeServices().DrawParentBackground(FChild, bmp.Canvas().Handle(), nullptr, false, &part);
    EXPECT_EQ(bmp.Pixel(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(bmp.Pixel(45, 5), RGB(255, 255, 255));
    auto calls = rec.Of(TThemeCall::opDrawParentBackground);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[0].HasElement);
    EXPECT_FALSE(calls[0].HasRect);
    EXPECT_EQ(calls[0].Window, FChild);
    EXPECT_TRUE(calls[1].HasRect);
}

TEST_F(ParentFixture, OnlyIfTransparentAsksTheElement)
{
    ThemeRecorder rec;
    TBitmap bmp;
    Fill(bmp, 60, 30, RGB(255, 255, 255));
    TThemedElementDetails push = ElementDetails(tbPushButtonNormal);
    GlobalThemeServices().DrawParentBackground(FChild, bmp.Canvas().Handle(), &push, true);
    auto calls = rec.Of(TThemeCall::opDrawParentBackground);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].HasElement);
    EXPECT_EQ(calls[0].Flags2, 1u);
    // Light's push button has round corners; the classic look has no element to ask.
    EXPECT_EQ(PixelsOf(bmp, RGB(255, 0, 0)), GClassicRun ? 0 : 60 * 30);
    // With the flag clear the element plays no part.
    Fill(bmp, 60, 30, RGB(255, 255, 255));
    GlobalThemeServices().DrawParentBackground(FChild, bmp.Canvas().Handle(), &push, false);
    EXPECT_EQ(PixelsOf(bmp, RGB(255, 0, 0)), 60 * 30);
}

TEST(ThemedText, AnsiTextIsDrawnAsItsWideCharacters)
{
    if (GClassicRun) GTEST_SKIP() << "no theme text in the classic look";
    ThemeRecorder rec;
    TThemedElementDetails d = ElementDetails(tbPushButtonNormal);
    RECT r = {0, 0, 120, 24};
    TBitmap viaKit, direct;
    Fill(viaKit, 120, 24, RGB(255, 255, 255));
    Fill(direct, 120, 24, RGB(255, 255, 255));
    GlobalThemeServices().DrawText(viaKit.Canvas().Handle(), d, "Zażółć gęślą", r, DT_SINGLELINE, 0);
    HTHEME theme = GlobalThemeServices().Theme(teButton);
    ASSERT_NE(theme, nullptr);
    const wchar_t* wide = L"Za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105";
    UxThemeApi()->DrawThemeText(theme, direct.Canvas().Handle(), d.Part, d.State, wide, -1, DT_SINGLELINE, 0, &r);
    EXPECT_GT(120 * 24 - PixelsOf(direct, RGB(255, 255, 255)), 0);
    EXPECT_EQ(DifferentPixels(viaKit, direct), 0);
    auto calls = rec.Of(TThemeCall::opDrawText);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Text, "Zażółć gęślą");
    EXPECT_EQ(calls[0].Flags, static_cast<UINT>(DT_SINGLELINE));
}

TEST(DrawEdge, RecordsEdgeAndBorderFlags)
{
    ThemeRecorder rec;
    TBitmap bmp;
    Fill(bmp, 40, 20, RGB(255, 255, 255));
    RECT r = {0, 0, 40, 20};
    GlobalThemeServices().DrawEdge(bmp.Canvas().Handle(), ElementDetails(trBand), r, EDGE_SUNKEN, BF_RECT);
    auto calls = rec.Of(TThemeCall::opDrawEdge);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].Details == ElementDetails(trBand));
    EXPECT_EQ(calls[0].Flags, static_cast<UINT>(EDGE_SUNKEN));
    EXPECT_EQ(calls[0].Flags2, static_cast<UINT>(BF_RECT));
    int painted = 40 * 20 - PixelsOf(bmp, RGB(255, 255, 255));
    if (GClassicRun) {
        EXPECT_EQ(painted, 0);
    } else {
        EXPECT_GT(painted, 0);
    }
}

// A list box with a client edge and both scroll bars.
HWND ClientEdgeWindow(DWORD exStyle)
{
    HWND w = CreateWindowExA(exStyle, "LISTBOX", "", WS_POPUP | WS_HSCROLL | WS_VSCROLL | LBS_DISABLENOSCROLL, 300, 300,
                             120, 90, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ShowWindow(w, SW_SHOWNOACTIVATE);
    if (GetFocus() == w) SetFocus(nullptr);
    return w;
}

void PaintRed(HWND w) { PaintWindow(w, RGB(255, 0, 0)); }

TEST(PaintBorder, ClientEdgeGetsTheEditBorderAndTheCorner)
{
    ThemeRecorder rec;
    HWND w = ClientEdgeWindow(WS_EX_CLIENTEDGE);
    ASSERT_NE(w, nullptr);
    UpdateWindow(w);
    // The square between the scroll bars, just inside the two-pixel edge.
    int cx = 120 - 2 - GetSystemMetrics(SM_CXVSCROLL) / 2, cy = 90 - 2 - GetSystemMetrics(SM_CYHSCROLL) / 2;
    const COLORREF red = RGB(255, 0, 0);
    PaintRed(w);
    GlobalThemeServices().PaintBorder(w, true);
    EXPECT_EQ(WindowPixel(w, 0, 45) != red, !GClassicRun) << "the edge";
    EXPECT_EQ(WindowPixel(w, cx, cy), GClassicRun ? red : GetSysColor(COLOR_BTNFACE)) << "the corner";
    EXPECT_EQ(WindowPixel(w, 60, 45), red) << "the client area is not touched";
    PaintRed(w);
    GlobalThemeServices().PaintBorder(w, false);
    EXPECT_EQ(WindowPixel(w, cx, cy), red) << "the corner without the flag";
    auto calls = rec.Of(TThemeCall::opPaintBorder);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[0].Details == ElementDetails(teEditTextNormal));
    EXPECT_EQ(calls[0].Rect.right, 120);
    EXPECT_EQ(calls[0].Flags, 1u);
    EXPECT_EQ(calls[1].Flags, 0u);
    SetFocus(w);
    GlobalThemeServices().PaintBorder(w, false);
    EnableWindow(w, FALSE);
    GlobalThemeServices().PaintBorder(w, false);
    calls = rec.Of(TThemeCall::opPaintBorder);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_TRUE(calls[2].Details == ElementDetails(teEditTextFocused));
    EXPECT_TRUE(calls[3].Details == ElementDetails(teEditTextDisabled));
    DestroyWindow(w);
}

TEST(PaintBorder, WindowWithoutClientEdgeIsLeftAlone)
{
    ThemeRecorder rec;
    HWND w = ClientEdgeWindow(0);
    GlobalThemeServices().PaintBorder(w, true);
    EXPECT_TRUE(rec.Calls.empty());
    DestroyWindow(w);
}

}  // namespace
