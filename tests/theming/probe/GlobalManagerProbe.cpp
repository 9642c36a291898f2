// The launcher's theming requests in a fresh process without a manifest, as
// the launcher makes them; the exit code reports what went wrong:
// 1 the theme services existed before anything asked for them,
// 2 theming a new form with no global theme manager created them,
// 4 a global theme manager exists after the create request,
// 8 themes are active without version-6 common controls.
#include <memory>

#include "Forms.h"
#include "ThemeSrv.h"
#include "xpthemeTVR.h"

int main()
{
    int result = ThemeServicesCreated() ? 1 : 0;
    TxpthemeTVR::CreateGlobalThemeManager(typeid(TxpthemeTVR));
    if (Txptheme::GlobalThemeManager()) result |= 4;
    {
        std::unique_ptr<TForm> form(NewForm<TForm>(nullptr));
        form->HandleNeeded();
        Txptheme::ThemeNewForm(form.get());
    }
    if (ThemeServicesCreated()) result |= 2;
    TxpthemeTVR::FreeGlobalThemeManager();
    if (Txptheme::ThemesActive()) result |= 8;
    return result;
}
