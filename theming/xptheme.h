#pragma once
// The system's general theme manager, and its single access point to theming:
// one process-wide global theme manager, which the launcher asks for but which
// is never made; and the colours the system's own controls take from the
// Windows XP visual style.
#include <windows.h>

#include <typeinfo>

#include "Graphics.h"
#include "ThemeMgrDB.h"

class TCustomForm;

// Keeps the data-aware control grid, the controls on its row panel, plain
// panels and frames out of theming; paints no parent's background behind
// scrolling controls.
class Txptheme : public TThemeManagerDB {
public:
    explicit Txptheme(TComponent* AOwner) : TThemeManagerDB(AOwner) {}
    std::string ClassName() const override { return "Txptheme"; }
    bool DoAllowSubclassing(TControl* control) override;
    bool NeedsParentBackground() override;

    // Creates nothing, whatever the class: the launcher's windows keep the classic look.
    static void CreateGlobalThemeManager(const std::type_info& managerClass);
    // Frees the global theme manager when there is one; the reference is empty afterwards.
    static void FreeGlobalThemeManager();
    static TThemeManager* GlobalThemeManager();
    // Has the global theme manager subclass a new form and its controls; returns
    // at once without one, before the version or the theme services are asked.
    static void ThemeNewForm(TCustomForm* form);
    // The theme manager's process-wide flag (Windows 5.1 or later). Inside this
    // class family the name means this method; the flag itself is ::IsWindowsXP.
    static bool IsWindowsXP();
    // The theme services exist and themed controls are enabled.
    static bool ThemesActive();
    // The border of themed edit-like controls in the current colour scheme; 0 without themes.
    static TColor ThemedBorderColor();

    // A seam for tests: nothing of the system fills the global reference. The
    // reference owns what it is given.
    static void PutGlobalThemeManager(TThemeManager* manager);
};

// The Tag marks the system's managers read.
constexpr intptr_t ThemedPanelTag = 0x80000;     // the whole Tag: a panel that may be themed
constexpr intptr_t UnthemedPanelTag = 0x10000;   // a bit: a panel that is not
constexpr intptr_t OpaqueLabelTag = 0x20000;     // a bit: a label that is not made transparent

// The data-aware control grid, its row panel, or a control placed directly on
// that panel: both system managers keep them out of theming.
bool IsControlGridPart(const TControl* control);

// The colour schemes of the Windows XP visual style that the system knows.
enum : int { xcsOther = 0, xcsBlue = 1, xcsOliveGreen = 2, xcsSilver = 3 };

// The scheme in use, from the system colours as they are now.
int XPColorScheme();
// The scheme that an inactive caption colour and its text colour (RGB) stand for.
int XPColorSchemeOf(COLORREF inactiveCaption, COLORREF inactiveCaptionText);
