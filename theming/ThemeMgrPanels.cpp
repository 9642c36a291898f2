// Themed panels and group boxes.
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "ThemeMgr.h"
#include "ThemeMgrDetail.h"

using namespace ThemeMgrDetail;

namespace {

const TThemedElementDetails GroupBoxNormal = ElementDetails(tbGroupBoxNormal);

bool ColoredAsParent(TCustomPanel* panel)
{
    TWinControl* parent = panel->Parent();
    return parent && parent->Brush().Color() == panel->Color();
}

// A panel of its parent's colour is served even with themed controls off.
bool ServesPanel(const TThemeManager&, TControl* control)
{
    auto* panel = static_cast<TCustomPanel*>(control);
    return (ThemedControls() && panel->ParentColor()) || ColoredAsParent(panel);
}

void PaintPanel(TThemeManager& manager, TCustomPanel* panel, HDC dc)
{
    TCanvas& canvas = panel->Canvas();
    CanvasOnDC bound(canvas, dc);
    canvas.Font().Assign(panel->Font());
    const int bevel = panel->BevelWidth();
    const TPanelRects rects =
        PanelRects(panel->ClientRect(), panel->BevelOuter(), panel->BevelInner(), bevel, panel->BorderWidth());

    // The background goes first: a double-buffered parent erases the panel's
    // whole area, which would cover bevels drawn before it. Elsewhere it fills
    // only the inside, so the order changes nothing there.
    if (panel->ParentColor() || ColoredAsParent(panel)) {
        PaintBackgroundUnder(manager, panel, dc, panel->Handle(), &GroupBoxNormal, false, &rects.Inside);
    } else {
        canvas.Brush().SetColor(panel->Color());
        canvas.Brush().SetStyle(TBrushStyle::bsSolid);
        canvas.FillRect(rects.Inside);
    }

    auto drawBevel = [&](TBevelCut cut, RECT where) {
        if (cut == bvNone) return;
        // Raised, not in the panel's colour: a bvSpace ring would hide the parent's background.
        TBevelColors colors = PanelBevelColors(cut == bvSpace ? bvRaised : cut, panel->Color());
        Frame3D(canvas, where, colors.TopLeft, colors.BottomRight, bevel);
    };
    drawBevel(panel->BevelOuter(), rects.OuterBevel);
    drawBevel(panel->BevelInner(), rects.InnerBevel);

    RECT r = rects.Inside;
    const std::string caption = panel->Caption();
    const int h = canvas.TextHeight("W");
    r.top = (r.top + r.bottom - h) / 2;
    r.bottom = r.top + h;
    const UINT flags = panel->DrawTextBiDiModeFlags(AlignmentTextFlag(panel->Alignment()) | DT_VCENTER | DT_EXPANDTABS);
    SelectGuard font(dc, panel->Font().Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(panel->Font().Color()));
    DrawTextA(dc, caption.c_str(), -1, &r, flags);
}

void PaintGroupBox(TCustomGroupBox* box, HDC dc)
{
    SelectGuard font(dc, box->Font().Handle());
    const std::string caption = box->Caption();
    const RECT client = box->ClientRect();
    RECT captionRect{0, 0, 0, 0};
    if (!caption.empty()) {
        SetTextColor(dc, ColorToRGB(box->Font().Color()));
        SIZE size{0, 0};
        GetTextExtentPoint32A(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
        // Right to left the caption keeps 8 pixels from the control's own edge, border width or not.
        const RECT outer{client.left, client.top, box->Width(), client.bottom};
        captionRect = GroupBoxCaptionRect(outer, size, box->UseRightToLeftAlignment());
    }
    // Without a caption the frame starts at the top.
    const RECT r = GroupBoxFrameRect(client, captionRect.bottom - captionRect.top);
    const TThemedElementDetails element = ElementDetails(box->Enabled() ? tbGroupBoxNormal : tbGroupBoxDisabled);
    {
        // The caller's clipping comes back afterwards: a DC given with WM_PAINT may be clipped to a cell.
        SavedDC saved(dc);
        ExcludeClipRect(dc, captionRect.left, captionRect.top, captionRect.right, captionRect.bottom);
        GlobalThemeServices().DrawElement(dc, element, r);
    }
    if (!caption.empty()) GlobalThemeServices().DrawText(dc, element, caption, captionRect, 0, 0);
}

}  // namespace

void TThemeManager::PanelWindowProc(TControl* control, TMessage& message)
{
    TWindowProcList& saved = List(lkPanel);
    if (!Opens(saved, control, message, ServesPanel)) return;
    auto* panel = static_cast<TCustomPanel*>(control);
    switch (message.Msg) {
    case WM_PAINT: {
        PaintDC paint(panel->Handle(), GivenDC(message));
        PaintPanel(*this, panel, paint.DC());
        panel->PaintControls(paint.DC(), nullptr);
        message.Result = 0;
        return;
    }
    case WM_PRINTCLIENT: {
        HDC dc = reinterpret_cast<HDC>(message.WParam);
        PaintPanel(*this, panel, dc);
        panel->PaintControls(dc, nullptr);
        message.Result = 0;
        return;
    }
    case WM_ERASEBKGND:
        PaintBackgroundUnder(*this, panel, reinterpret_cast<HDC>(message.WParam), panel->Handle(), &GroupBoxNormal);
        message.Result = 1;
        return;
    case WM_NCPAINT:
        saved.CallSavedProc(control, message);
        if (panel->BorderStyle() != bsNone) {
            WholeWindowDC dc(panel->Handle());
            GlobalThemeServices().DrawEdge(dc, ElementDetails(trBand), RECT{0, 0, panel->Width(), panel->Height()},
                                           EDGE_SUNKEN, BF_RECT);
        }
        message.Result = 0;
        return;
    default:
        break;
    }
    saved.CallSavedProc(control, message);
}

void TThemeManager::GroupBoxWindowProc(TControl* control, TMessage& message)
{
    TWindowProcList& saved = List(lkGroupBox);
    if (!Opens(saved, control, message)) return;
    ShowKeyboardCues(control, message);
    auto* box = static_cast<TCustomGroupBox*>(control);
    switch (message.Msg) {
    case WM_PAINT: {
        PaintDC paint(box->Handle(), GivenDC(message));
        PaintGroupBox(box, paint.DC());
        box->PaintControls(paint.DC(), nullptr);
        message.Result = 0;
        return;
    }
    case WM_ERASEBKGND:
        PaintBackgroundUnder(*this, box, reinterpret_cast<HDC>(message.WParam), box->Handle(), &GroupBoxNormal, true);
        message.Result = 1;
        return;
    default:
        break;
    }
    saved.CallSavedProc(control, message);
}
