#include <cstring>

#include <gtest/gtest.h>

#include "ThemingTests.h"

bool GClassicRun = false;
bool GServicesAtStart = true;

void PaintWindow(HWND w, COLORREF colour)
{
    RECT r;
    GetWindowRect(w, &r);
    OffsetRect(&r, -r.left, -r.top);
    HDC dc = GetWindowDC(w);
    GdiObject brush(CreateSolidBrush(colour));
    FillRect(dc, &r, static_cast<HBRUSH>(brush.Get()));
    ReleaseDC(w, dc);
}

COLORREF WindowPixel(HWND w, int x, int y)
{
    HDC dc = GetWindowDC(w);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(w, dc);
    return c;
}

int main(int argc, char** argv)
{
    GServicesAtStart = ThemeServicesCreated();
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--classic") == 0) GClassicRun = true;
    return RUN_ALL_TESTS();
}
