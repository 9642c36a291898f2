#include <cstring>

#include <gtest/gtest.h>

#include "ThemingTests.h"

bool GClassicRun = false;
bool GServicesAtStart = true;

void Fill(TBitmap& bmp, int w, int h, COLORREF colour)
{
    bmp.SetSize(w, h);
    RECT r = {0, 0, w, h};
    GdiObject brush(CreateSolidBrush(colour));
    FillRect(bmp.Canvas().Handle(), &r, static_cast<HBRUSH>(brush.Get()));
}

int DifferentPixels(const TBitmap& a, const TBitmap& b)
{
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) n += a.Pixel(x, y) != b.Pixel(x, y);
    return n;
}

int PixelsOf(const TBitmap& bmp, COLORREF colour)
{
    int n = 0;
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x) n += bmp.Pixel(x, y) == colour;
    return n;
}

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
