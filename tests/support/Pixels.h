#pragma once
// Bitmaps to paint into and probe.
#include <windows.h>

#include "Graphics.h"

namespace ts {

// A bitmap filled with one colour, to paint into and read back.
void Fill(TBitmap& bmp, int w, int h, COLORREF colour);
// Number of pixels in which two bitmaps of one size differ.
int DifferentPixels(const TBitmap& a, const TBitmap& b);
// Number of pixels of the given colour.
int PixelsOf(const TBitmap& bmp, COLORREF colour);

}  // namespace ts
