#include "xptheme.h"

#include <utility>

#include "DBCGrids.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "ThemeMgr.h"
#include "ThemeSrv.h"
#include "TypInfo.h"

namespace {

TThemeManager* GGlobalThemeManager = nullptr;

const bool GRegistered = [] {
    RegisterClassInfo<Txptheme>(
        {"Txptheme", "TThemeManagerDB", [](TComponent* owner) { return new Txptheme(owner); }, {}});
    return true;
}();

}  // namespace

bool IsControlGridPart(const TControl* control)
{
    return dynamic_cast<const TDBCtrlGrid*>(control) || dynamic_cast<const TDBCtrlPanel*>(control->Parent()) ||
           dynamic_cast<const TDBCtrlPanel*>(control);
}

// Neither the data-aware control grid nor the controls of its row panel, a
// plain panel only when marked for it, no frame.
bool Txptheme::DoAllowSubclassing(TControl* control)
{
    if (!TThemeManagerDB::DoAllowSubclassing(control)) return false;
    if (IsControlGridPart(control)) return false;
    if (dynamic_cast<TPanel*>(control) && control->Tag != ThemedPanelTag) return false;
    return !dynamic_cast<TFrame*>(control);
}

bool Txptheme::NeedsParentBackground() { return false; }

void Txptheme::CreateGlobalThemeManager(const std::type_info&) {}

void Txptheme::FreeGlobalThemeManager()
{
    // Its destructor gives every control it subclassed its procedure back.
    delete std::exchange(GGlobalThemeManager, nullptr);
}

TThemeManager* Txptheme::GlobalThemeManager() { return GGlobalThemeManager; }

void Txptheme::PutGlobalThemeManager(TThemeManager* manager)
{
    FreeGlobalThemeManager();
    GGlobalThemeManager = manager;
}

void Txptheme::ThemeNewForm(TCustomForm* form)
{
    // In this order: without a manager neither the flag nor the theme services are asked.
    if (!GGlobalThemeManager || !IsWindowsXP() || !ThemesActive()) return;
    GGlobalThemeManager->SubclassForms(form);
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
