#pragma once
// The system's single access point to theming: one process-wide global theme
// manager, which the launcher asks for but which is never made; and the colours
// the system's own controls take from the Windows XP visual style.
#include <windows.h>

#include <typeinfo>

#include "Graphics.h"

class TThemeManager;
class TCustomForm;

class Txptheme {
public:
    // Creates nothing: the launcher's windows keep the classic look.
    static void CreateGlobalThemeManager(const std::type_info& managerClass);
    static void FreeGlobalThemeManager();
    static TThemeManager* GlobalThemeManager();
    // Themes a new form when a global theme manager exists; returns at once otherwise.
    static void ThemeNewForm(TCustomForm* form);
    // The theme manager's process-wide flag (Windows 5.1 or later). Inside this
    // class family the name means this method; the flag itself is ::IsWindowsXP.
    static bool IsWindowsXP();
    // The theme services exist and themed controls are enabled.
    static bool ThemesActive();
    // The border of themed edit-like controls in the current colour scheme; 0 without themes.
    static TColor ThemedBorderColor();
};

class TxpthemeTVR : public Txptheme {};

// The colour schemes of the Windows XP visual style that the system knows.
enum : int { xcsOther = 0, xcsBlue = 1, xcsOliveGreen = 2, xcsSilver = 3 };

// The scheme in use, from the system colours as they are now.
int XPColorScheme();
// The scheme that an inactive caption colour and its text colour (RGB) stand for.
int XPColorSchemeOf(COLORREF inactiveCaption, COLORREF inactiveCaptionText);
