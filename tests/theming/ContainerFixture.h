#pragma once
// What the tests of the themed containers share: a parent that paints one
// colour and records how it was asked to, and what the screen shows of a window.
#include <vector>

#include "Controls.h"
#include "Handles.h"
#include "ManagerFixture.h"

// Erases itself in one colour and records its erase and print requests.
class ColourParent : public TWinControl {
public:
    explicit ColourParent(TComponent* owner, COLORREF colour = RGB(0, 150, 60)) : TWinControl(owner), Colour(colour) {}
    COLORREF Colour;
    std::vector<TMessage> Requests;
    // Erases of the class library's double-buffered painting: WParam equal to LParam.
    int OwnErases() const
    {
        int n = 0;
        for (const TMessage& m : Requests) n += m.Msg == WM_ERASEBKGND && m.WParam == static_cast<WPARAM>(m.LParam);
        return n;
    }
    // Requests of the platform's parent-background call: an erase without the
    // library's sign, or a print.
    int PlatformRequests() const { return static_cast<int>(Requests.size()) - OwnErases(); }

protected:
    void WndProc(TMessage& m) override
    {
        if (m.Msg != WM_ERASEBKGND && m.Msg != WM_PRINTCLIENT) return TWinControl::WndProc(m);
        Requests.push_back(m);
        if (m.Msg == WM_ERASEBKGND) {
            RECT r{0, 0, Width(), Height()};
            OwnedBrush brush(CreateSolidBrush(Colour));
            FillRect(reinterpret_cast<HDC>(m.WParam), &r, brush.Get());
        }
        m.Result = 1;
    }
};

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
