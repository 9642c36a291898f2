// Themed common controls: animations, list views, splitters, status bars, track bars.
#include <windows.h>

#include <commctrl.h>

#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "ThemeMgr.h"
#include "ThemeMgrDetail.h"

using namespace ThemeMgrDetail;

namespace {

// A system colour has a brush of its own; for any other colour the control's
// brush, which the class library keeps in the control's colour.
HBRUSH AnimationBrush(TAnimate& animate)
{
    const auto color = static_cast<uint32_t>(animate.Color());
    if (color & 0x80000000u) return GetSysColorBrush(static_cast<int>(color & 0x7FFFFFFFu));
    return animate.Brush().Handle();
}

SIZE FocusBorder()
{
    UINT width = 0, height = 0;
    SystemParametersInfoA(SPI_GETFOCUSBORDERWIDTH, 0, &width, 0);
    SystemParametersInfoA(SPI_GETFOCUSBORDERHEIGHT, 0, &height, 0);
    return {static_cast<LONG>(width), static_cast<LONG>(height)};
}

// The strip along the channel that the channel's item clears: across the bar
// as wide as the channel, along it the whole bar less the focus border of a
// focused bar.
RECT ChannelStrip(TTrackBar& bar)
{
    RECT r{};
    SendMessageA(bar.Handle(), TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&r));
    const RECT client = bar.ClientRect();
    const SIZE border = bar.Focused() ? FocusBorder() : SIZE{0, 0};
    if (bar.Orientation() == trHorizontal) {
        r.left = client.left + border.cx;
        r.right = client.right - border.cx;
    } else {
        r.top = client.top + border.cy;
        r.bottom = client.bottom - border.cy;
    }
    return r;
}

// The parent's background behind the tick marks: the whole bar, less the focus
// border while a focus rectangle is shown. The channel is left out: Wine's bar
// draws it before the tick marks, and its own item clears it anyway.
void PaintTics(TThemeManager& manager, TTrackBar& bar, HDC dc)
{
    HWND window = bar.Handle();
    RECT r = bar.ClientRect();
    if (bar.Focused() && !(SendMessageA(window, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS)) {
        const SIZE border = FocusBorder();
        InflateRect(&r, -border.cx, -border.cy);
    }
    // The parent's own erase paints the whole control: the clip keeps the focus border free.
    SavedDC keep(dc);
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    const RECT channel = ChannelStrip(bar);
    ExcludeClipRect(dc, channel.left, channel.top, channel.right, channel.bottom);
    PaintBackgroundUnder(manager, &bar, dc, window, nullptr, false, &r);
}

// The parent's background along the channel, within the caller's clip, which stays as it was.
void PaintChannel(TThemeManager& manager, TTrackBar& bar, HDC dc)
{
    const RECT r = ChannelStrip(bar);
    SavedDC keep(dc);
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    const TThemedElementDetails channel = ElementDetails(ttbrTics);
    PaintBackgroundUnder(manager, &bar, dc, bar.Handle(), &channel);
}

// The bar draws every item itself over the parent's background put behind its
// channel and tick marks; the thumb is left alone.
LRESULT CustomDrawTrackBar(TThemeManager& manager, TTrackBar& bar, const NMCUSTOMDRAW& draw)
{
    if (draw.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (draw.dwDrawStage == CDDS_ITEMPREPAINT) {
        if (draw.dwItemSpec == TBCD_TICS) PaintTics(manager, bar, draw.hdc);
        else if (draw.dwItemSpec == TBCD_CHANNEL) PaintChannel(manager, bar, draw.hdc);
    }
    return CDRF_DODEFAULT;
}

}  // namespace

void TThemeManager::AnimateWindowProc(TControl* control, TMessage& message)
{
    TWindowProcList& saved = List(lkAnimate);
    if (!Opens(saved, control, message)) return;
    if (message.Msg == WM_ERASEBKGND) {
        message.Result = 1;
        return;
    }
    auto* animate = static_cast<TAnimate*>(control);
    if (message.Msg == CN_CTLCOLORSTATIC && animate->Transparent()) {
        message.Result = reinterpret_cast<LRESULT>(AnimationBrush(*animate));
        return;
    }
    saved.CallSavedProc(control, message);
}

void TThemeManager::ListViewWindowProc(TControl* control, TMessage& message)
{
    // Its corrections hold whether themed controls are on or not.
    TWindowProcList& saved = List(lkListView);
    if (!Opens(saved, control, message, Always)) return;
    switch (message.Msg) {
    case LVM_SETCOLUMNA:
    case LVM_INSERTCOLUMNA:
        // An image index of -1 with LVCF_IMAGE would still make the header reserve room for an image.
        if (auto* column = reinterpret_cast<LVCOLUMNA*>(message.LParam); column && column->iImage == -1)
            column->mask &= ~LVCF_IMAGE;
        break;
    case WM_NOTIFY:
        // Without a header there is nothing to read: the notification goes on as it came.
        if (const auto* header = reinterpret_cast<const NMHDR*>(message.LParam);
            header && header->code == HDN_GETDISPINFOW)
            return;
        break;
    default:
        break;
    }
    saved.CallSavedProc(control, message);
}

// A splitter shows its parent's background and no bevel of its own.
void TThemeManager::SplitterWindowProc(TControl* control, TMessage& message)
{
    TWindowProcList& saved = List(lkSplitter);
    if (!Opens(saved, control, message)) return;
    if (message.Msg == WM_PAINT && message.WParam) {
        PaintParentBackground(control, reinterpret_cast<HDC>(message.WParam));
        message.Result = 0;
        return;
    }
    saved.CallSavedProc(control, message);
}

void TThemeManager::StatusBarWindowProc(TControl* control, TMessage& message)
{
    TWindowProcList& saved = List(lkStatusBar);
    if (!Opens(saved, control, message)) return;
    if (message.Msg == WM_ERASEBKGND) {
        GlobalThemeServices().DrawElement(reinterpret_cast<HDC>(message.WParam), ElementDetails(tsStatusRoot),
                                          control->ClientRect());
        message.Result = 1;
        return;
    }
    if (message.Msg == WM_NCCALCSIZE) {
        saved.CallSavedProc(control, message);
        // The whole bar is drawn again after every size change, the size grip included.
        if (message.WParam) message.Result |= WVR_HREDRAW | WVR_VREDRAW;
        return;
    }
    saved.CallSavedProc(control, message);
}

void TThemeManager::TrackBarWindowProc(TControl* control, TMessage& message)
{
    TWindowProcList& saved = List(lkTrackBar);
    if (!Opens(saved, control, message)) return;
    // Without a header there is nothing to read: the notification goes on as it came.
    if (message.Msg == CN_NOTIFY && message.LParam) {
        const auto* header = reinterpret_cast<const NMHDR*>(message.LParam);
        if (header->code == static_cast<UINT>(NM_CUSTOMDRAW))
            message.Result = CustomDrawTrackBar(*this, *static_cast<TTrackBar*>(control),
                                                *reinterpret_cast<const NMCUSTOMDRAW*>(header));
        return;
    }
    saved.CallSavedProc(control, message);
}
