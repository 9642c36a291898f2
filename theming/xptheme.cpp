#include "xptheme.h"

#include "ThemeMgr.h"
#include "ThemeSrv.h"

namespace {
TThemeManager* GGlobalThemeManager = nullptr;
}

void Txptheme::CreateGlobalThemeManager(const std::type_info&) {}

void Txptheme::FreeGlobalThemeManager()
{
    // The manager classes arrive with the theming units; until then none is ever made.
    GGlobalThemeManager = nullptr;
}

TThemeManager* Txptheme::GlobalThemeManager() { return GGlobalThemeManager; }

void Txptheme::ThemeNewForm(TCustomForm*)
{
    if (!GGlobalThemeManager) return;
}

bool Txptheme::IsWindowsXP() { return ::IsWindowsXP; }

bool Txptheme::ThemesActive() { return GlobalThemeServices().ThemedControlsEnabled(); }

TColor Txptheme::ThemedBorderColor()
{
    if (!ThemesActive()) return clBlack;
    switch (XPColorScheme()) {
    case xcsOliveGreen: return RGBColor(164, 185, 127);
    case xcsSilver: return RGBColor(165, 172, 178);
    default: return RGBColor(127, 157, 185);
    }
}

int XPColorSchemeOf(COLORREF inactiveCaption, COLORREF inactiveCaptionText)
{
    static const struct {
        COLORREF Caption, Text;
        int Scheme;
    } schemes[] = {
        {RGB(122, 150, 223), RGB(216, 228, 248), xcsBlue},
        {RGB(212, 214, 186), RGB(255, 255, 255), xcsOliveGreen},
        {RGB(255, 255, 255), RGB(162, 161, 161), xcsSilver},
    };
    for (const auto& s : schemes)
        if (inactiveCaption == s.Caption && inactiveCaptionText == s.Text) return s.Scheme;
    return xcsOther;
}

int XPColorScheme()
{
    // The caption colour is read before its text colour.
    const COLORREF caption = ColorToRGB(clInactiveCaption);
    return XPColorSchemeOf(caption, ColorToRGB(clInactiveCaptionText));
}
