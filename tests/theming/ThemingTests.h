#pragma once
// What the theming tests share: which run this is, a recorder of the theme
// kit's drawing calls, and bitmaps to paint into and probe.
#include <windows.h>

#include <string>
#include <vector>

#include "Graphics.h"
#include "Pixels.h"
#include "ThemeSrv.h"

// The classic run (ThemeActive "0" before the start) passes --classic.
extern bool GClassicRun;
// Whether the theme services existed when main began.
extern bool GServicesAtStart;

// Records every drawing call of the global theme services while it lives.
class ThemeRecorder : public TThemeObserver {
public:
    ThemeRecorder() : FPrevious(GlobalThemeServices().Observer()) { GlobalThemeServices().SetObserver(this); }
    ~ThemeRecorder() override { GlobalThemeServices().SetObserver(FPrevious); }
    ThemeRecorder(const ThemeRecorder&) = delete;
    ThemeRecorder& operator=(const ThemeRecorder&) = delete;
    void ThemeCall(const TThemeCall& call) override { Calls.push_back(call); }
    std::vector<TThemeCall> Of(TThemeCall::TOperation op) const
    {
        std::vector<TThemeCall> r;
        for (const auto& c : Calls)
            if (c.Operation == op) r.push_back(c);
        return r;
    }
    std::vector<TThemeCall> Calls;

private:
    TThemeObserver* FPrevious;
};

// The bitmaps to paint into and probe, as every theming test names them.
using ts::DifferentPixels;
using ts::Fill;
using ts::PixelsOf;

// The whole window, border and scroll bars included, painted in one colour.
void PaintWindow(HWND w, COLORREF colour);
// A pixel of the whole window, in the window's own coordinates.
COLORREF WindowPixel(HWND w, int x, int y);

// A theme class name, which is plain ASCII, as a narrow string.
inline std::string Narrow(const wchar_t* w)
{
    std::string s;
    for (; *w; ++w) s += static_cast<char>(*w);
    return s;
}

// The two inactive-caption colours set for the session while it lives (the
// setting reaches every program of the session, so it goes back on every path).
class InactiveCaptionColors {
public:
    InactiveCaptionColors(COLORREF caption, COLORREF text)
        : FOld{GetSysColor(COLOR_INACTIVECAPTION), GetSysColor(COLOR_INACTIVECAPTIONTEXT)}
    {
        Set(caption, text);
    }
    ~InactiveCaptionColors() { Set(FOld[0], FOld[1]); }
    InactiveCaptionColors(const InactiveCaptionColors&) = delete;
    InactiveCaptionColors& operator=(const InactiveCaptionColors&) = delete;

private:
    static void Set(COLORREF caption, COLORREF text)
    {
        const INT elements[] = {COLOR_INACTIVECAPTION, COLOR_INACTIVECAPTIONTEXT};
        const COLORREF values[] = {caption, text};
        SetSysColors(2, elements, values);
    }
    COLORREF FOld[2];
};
