#include "UxTheme.h"

namespace {

template <class F>
bool Bind(HMODULE lib, const char* name, F& fn)
{
    fn = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(lib, name)));
    return fn != nullptr;
}

TUxThemeApi LoadApi(bool& ok)
{
    TUxThemeApi api;
    // Never freed: theme handles may be closed as late as static destruction.
    HMODULE lib = LoadLibraryA("uxtheme.dll");
    ok = lib && Bind(lib, "OpenThemeData", api.OpenThemeData) && Bind(lib, "CloseThemeData", api.CloseThemeData) &&
         Bind(lib, "DrawThemeBackground", api.DrawThemeBackground) &&
         Bind(lib, "DrawThemeParentBackground", api.DrawThemeParentBackground) &&
         Bind(lib, "IsThemeBackgroundPartiallyTransparent", api.IsThemeBackgroundPartiallyTransparent) &&
         Bind(lib, "GetThemeBackgroundContentRect", api.GetThemeBackgroundContentRect) &&
         Bind(lib, "DrawThemeEdge", api.DrawThemeEdge) && Bind(lib, "DrawThemeText", api.DrawThemeText) &&
         Bind(lib, "IsAppThemed", api.IsAppThemed) && Bind(lib, "IsThemeActive", api.IsThemeActive) &&
         Bind(lib, "GetThemeAppProperties", api.GetThemeAppProperties) &&
         Bind(lib, "SetThemeAppProperties", api.SetThemeAppProperties) &&
         Bind(lib, "EnableThemeDialogTexture", api.EnableThemeDialogTexture);
    return api;
}

}  // namespace

const TUxThemeApi* UxThemeApi()
{
    static bool ok = false;
    static const TUxThemeApi api = LoadApi(ok);
    return ok ? &api : nullptr;
}

void ThemeTraits::Close(HTHEME h)
{
    if (UxThemeApi()) UxThemeApi()->CloseThemeData(h);
}
