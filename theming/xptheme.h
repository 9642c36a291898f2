#pragma once
// The system's single access point to theming: one process-wide global theme
// manager, which the launcher asks for but which is never made.
#include <typeinfo>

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
};

class TxpthemeTVR : public Txptheme {};
