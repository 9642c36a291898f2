#include "xptheme.h"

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
