#include "Pixels.h"

#include "Handles.h"

namespace ts {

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

}  // namespace ts
