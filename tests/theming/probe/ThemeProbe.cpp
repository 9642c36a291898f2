// Reports what the theme kit sees in a program without a manifest, as its
// exit code: 1 themes available, 2 themed controls enabled, 4 version-6 common controls.
#include "ThemeSrv.h"

int main()
{
    TThemeServices& s = GlobalThemeServices();
    return (s.ThemesAvailable() ? 1 : 0) | (s.ThemedControlsEnabled() ? 2 : 0) | (CommonControlsV6() ? 4 : 0);
}
