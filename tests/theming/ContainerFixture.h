#pragma once
// What the tests of the themed containers share: what the screen shows of a
// window, and a system colour as the screen shows it.

#include "Controls.h"
#include "Handles.h"
#include "ManagerFixture.h"

// Paints the window and everything in it now and copies what the screen shows
// of its client area (or, with whole, of the window with its frame).
inline void ScreenOf(HWND window, TBitmap& bmp, bool whole = false)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    GdiFlush();
    RECT r;
    POINT corner{0, 0};
    if (whole) {
        GetWindowRect(window, &r);
        corner = {r.left, r.top};
        OffsetRect(&r, -r.left, -r.top);
    } else {
        GetClientRect(window, &r);
        ClientToScreen(window, &corner);
    }
    bmp.SetSize(r.right, r.bottom);
    WindowDC screen;
    BitBlt(bmp.Canvas().Handle(), 0, 0, r.right, r.bottom, screen, corner.x, corner.y, SRCCOPY);
}

// A system colour as the screen shows it.
inline COLORREF Sys(TColor colour) { return static_cast<COLORREF>(ColorToRGB(colour)); }
