#pragma once
// uxtheme.dll loaded by name: a Windows without visual styles (or with an older
// library) simply has no entry points, and nothing here needs the import library.
#include <windows.h>

#include <uxtheme.h>

#include "Handles.h"

// The entry points the kit uses; all of them present, or the library counts as missing.
struct TUxThemeApi {
    decltype(&::OpenThemeData) OpenThemeData = nullptr;
    decltype(&::CloseThemeData) CloseThemeData = nullptr;
    decltype(&::DrawThemeBackground) DrawThemeBackground = nullptr;
    decltype(&::DrawThemeParentBackground) DrawThemeParentBackground = nullptr;
    decltype(&::IsThemeBackgroundPartiallyTransparent) IsThemeBackgroundPartiallyTransparent = nullptr;
    decltype(&::GetThemeBackgroundContentRect) GetThemeBackgroundContentRect = nullptr;
    decltype(&::DrawThemeEdge) DrawThemeEdge = nullptr;
    decltype(&::DrawThemeText) DrawThemeText = nullptr;
    decltype(&::IsAppThemed) IsAppThemed = nullptr;
    decltype(&::IsThemeActive) IsThemeActive = nullptr;
    decltype(&::GetThemeAppProperties) GetThemeAppProperties = nullptr;
    decltype(&::SetThemeAppProperties) SetThemeAppProperties = nullptr;
    decltype(&::EnableThemeDialogTexture) EnableThemeDialogTexture = nullptr;
};

// The process's uxtheme.dll entry points, loaded on the first call and kept
// until the process ends; null when the library or any entry point is missing.
const TUxThemeApi* UxThemeApi();

// A theme handle goes back through the library it came from.
struct ThemeTraits {
    using Type = HTHEME;
    static HTHEME Invalid() { return nullptr; }
    static void Close(HTHEME h);
};
using ThemeHandle = UniqueHandle<ThemeTraits>;
