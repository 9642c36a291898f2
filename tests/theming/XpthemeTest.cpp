#include <gtest/gtest.h>

#include "Handles.h"
#include "ManagerFixture.h"
#include "ThemeMgr.h"
#include "ThemingTests.h"
#include "xptheme.h"

namespace {

TEST(XPColorScheme, FromTheInactiveCaptionAndItsText)
{
    const COLORREF white = RGB(255, 255, 255);
    const struct {
        COLORREF Caption, Text;
        int Scheme;
    } rows[] = {
        {RGB(122, 150, 223), RGB(216, 228, 248), xcsBlue},
        {RGB(212, 214, 186), white, xcsOliveGreen},
        {white, RGB(162, 161, 161), xcsSilver},
        // Each caption colour counts only with its own text colour.
        {RGB(122, 150, 223), white, xcsOther},
        {RGB(212, 214, 186), RGB(216, 228, 248), xcsOther},
        {white, white, xcsOther},  // silver's caption with olive green's text
        {RGB(216, 228, 248), RGB(122, 150, 223), xcsOther},  // blue's pair the wrong way round
        {RGB(122, 150, 222), RGB(216, 228, 248), xcsOther},
        {white, RGB(162, 161, 160), xcsOther},
        {GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNTEXT), xcsOther},
    };
    for (const auto& r : rows)
        EXPECT_EQ(XPColorSchemeOf(r.Caption, r.Text), r.Scheme) << std::hex << r.Caption << " " << r.Text;
}

// The two inactive-caption colours set for the session while it lives (the
// setting reaches every program of the session, so it goes back on every path).
class InactiveCaptionColors {
public:
    InactiveCaptionColors(COLORREF caption, COLORREF text)
        : FOld{GetSysColor(COLOR_INACTIVECAPTION), GetSysColor(COLOR_INACTIVECAPTIONTEXT)}
    {
        Set(caption, text);
    }
    ~InactiveCaptionColors() { Set(FOld[0], FOld[1]); }
    InactiveCaptionColors(const InactiveCaptionColors&) = delete;
    InactiveCaptionColors& operator=(const InactiveCaptionColors&) = delete;

private:
    static void Set(COLORREF caption, COLORREF text)
    {
        const INT elements[] = {COLOR_INACTIVECAPTION, COLOR_INACTIVECAPTIONTEXT};
        const COLORREF values[] = {caption, text};
        SetSysColors(2, elements, values);
    }
    COLORREF FOld[2];
};

TEST(XPColorScheme, TheBorderColourFollowsTheSystemColoursWhileThemesAreActive)
{
    const struct {
        COLORREF Caption, Text;
        int Scheme;
        TColor Border;
    } rows[] = {
        {RGB(122, 150, 223), RGB(216, 228, 248), xcsBlue, RGBColor(127, 157, 185)},
        {RGB(212, 214, 186), RGB(255, 255, 255), xcsOliveGreen, RGBColor(164, 185, 127)},
        {RGB(255, 255, 255), RGB(162, 161, 161), xcsSilver, RGBColor(165, 172, 178)},
        {RGB(10, 20, 30), RGB(40, 50, 60), xcsOther, RGBColor(127, 157, 185)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.Scheme);
        InactiveCaptionColors colors(r.Caption, r.Text);
        // Read anew at every call: the change shows at once.
        EXPECT_EQ(XPColorScheme(), r.Scheme);
        EXPECT_EQ(Txptheme::ThemedBorderColor(), GClassicRun ? clBlack : r.Border);
        ThemedControlsOff off;
        EXPECT_EQ(Txptheme::ThemedBorderColor(), clBlack);
        EXPECT_EQ(XPColorScheme(), r.Scheme) << "the scheme does not depend on themes";
    }
}

TEST(Xptheme, ThemesAreActiveExactlyWhileThemedControlsAre)
{
    EXPECT_EQ(Txptheme::ThemesActive(), !GClassicRun);
    EXPECT_EQ(TxpthemeTVR::ThemesActive(), Txptheme::ThemesActive());
    {
        ThemedControlsOff off;
        EXPECT_FALSE(Txptheme::ThemesActive());
    }
    EXPECT_EQ(Txptheme::ThemesActive(), !GClassicRun);
}

TEST(Xptheme, IsWindowsXPReadsTheManagersFlag)
{
    ScopeExit restore([old = IsWindowsXP] { IsWindowsXP = old; });
    for (bool value : {false, true}) {
        IsWindowsXP = value;
        EXPECT_EQ(Txptheme::IsWindowsXP(), value);
        EXPECT_EQ(TxpthemeTVR::IsWindowsXP(), value);
    }
}

}  // namespace
