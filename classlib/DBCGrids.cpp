#include "DBCGrids.h"

#include <algorithm>

#include "TypInfo.h"

TDBCtrlPanel::TDBCtrlPanel(TDBCtrlGrid* grid) : TCustomControl(grid), FGrid(grid)
{
    ControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks};
    SetParentColor(true);
}

void TDBCtrlPanel::Paint() { FGrid->PaintFace(Canvas().Handle(), ClientRect()); }

TDBCtrlGrid::TDBCtrlGrid(TComponent* AOwner) : TCustomControl(AOwner)
{
    ControlStyle = {csOpaque, csDoubleClicks, csClickEvents};
    FWidth = 200;
    FHeight = 180;
    SetColor(clBtnFace);
    SetTabStop(true);
    // Set before the panel joins, so that the grid knows it for its own.
    FPanel = new TDBCtrlPanel(this);
    FPanel->SetParent(this);
    UpdatePanel();
}

int TDBCtrlGrid::PanelWidth() { return std::max(1, static_cast<int>(ClientRect().right) / FColCount); }

int TDBCtrlGrid::PanelHeight() { return std::max(1, static_cast<int>(ClientRect().bottom) / FRowCount); }

void TDBCtrlGrid::SetColCount(int v)
{
    FColCount = std::max(v, 1);
    UpdatePanel();
    Invalidate();
}

void TDBCtrlGrid::SetRowCount(int v)
{
    FRowCount = std::max(v, 1);
    UpdatePanel();
    Invalidate();
}

void TDBCtrlGrid::SetPanelBorder(TDBCtrlGridBorder b)
{
    FPanelBorder = b;
    Invalidate();
    FPanel->Invalidate();
}

void TDBCtrlGrid::SetBounds(int left, int top, int width, int height)
{
    TCustomControl::SetBounds(left, top, width, height);
    UpdatePanel();
}

void TDBCtrlGrid::UpdatePanel()
{
    if (FPanel) FPanel->SetBounds(0, 0, PanelWidth(), PanelHeight());
}

void TDBCtrlGrid::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root)
{
    for (int i = 0; i < FPanel->ControlCount(); ++i)
        if (FPanel->Controls(i)->Owner() == root) proc(FPanel->Controls(i));
}

void TDBCtrlGrid::PaintFace(HDC dc, const RECT& r)
{
    OwnedBrush face(CreateSolidBrush(ColorToRGB(Color())));
    ::FillRect(dc, &r, face.Get());
    if (FPanelBorder == gbRaised) {
        RECT edge = r;
        DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
    }
}

void TDBCtrlGrid::PaintPanelCopy(HDC dc, int x, int y)
{
    SavedDC saved(dc);
    POINT org;
    GetViewportOrgEx(dc, &org);
    SetViewportOrgEx(dc, org.x + x, org.y + y, nullptr);
    IntersectClipRect(dc, 0, 0, PanelWidth(), PanelHeight());
    PaintFace(dc, RECT{0, 0, PanelWidth(), PanelHeight()});
    for (int i = 0; i < FPanel->ControlCount(); ++i) {
        TControl* c = FPanel->Controls(i);
        if (!c->Visible()) continue;
        SavedDC one(dc);
        int cx = c->Left(), cy = c->Top();
        auto* w = dynamic_cast<TWinControl*>(c);
        if (w && w->HandleAllocated()) {
            // The frame is the window's: printed through the control's own procedure, so a
            // theme manager that draws the live frame draws the copy's too; then the client area inside it.
            SetViewportOrgEx(dc, org.x + x + cx, org.y + y + cy, nullptr);
            {
                SavedDC frame(dc);
                w->Perform(WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT);
            }
            POINT client = {0, 0};
            MapWindowPoints(w->Handle(), FPanel->Handle(), &client, 1);
            cx = client.x;
            cy = client.y;
        }
        SetViewportOrgEx(dc, org.x + x + cx, org.y + y + cy, nullptr);
        IntersectClipRect(dc, 0, 0, w && w->HandleAllocated() ? w->ClientWidth() : c->Width(),
                          w && w->HandleAllocated() ? w->ClientHeight() : c->Height());
        c->ControlState += csPaintCopy;
        ScopeExit painted([c]() { c->ControlState -= csPaintCopy; });
        c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    }
}

void TDBCtrlGrid::Paint()
{
    HDC dc = Canvas().Handle();
    RECT client = ClientRect();
    OwnedBrush back(CreateSolidBrush(ColorToRGB(Color())));
    ::FillRect(dc, &client, back.Get());
    int w = PanelWidth(), h = PanelHeight();
    for (int row = 0; row < FRowCount; ++row)
        for (int col = 0; col < FColCount; ++col)
            if (row != 0 || col != 0) PaintPanelCopy(dc, col * w, row * h);
}

void TDBCtrlGrid::WndProc(TMessage& m)
{
    switch (m.Msg) {
    case CM_CONTROLLISTCHANGE: {
        // A control put into the grid itself goes onto the panel, as it does in a form designer.
        auto* c = reinterpret_cast<TControl*>(m.WParam);
        if (m.LParam && c && c != FPanel && c->Parent() == this) c->SetParent(FPanel);
        break;
    }
    case WM_SIZE:
        TCustomControl::WndProc(m);
        UpdatePanel();
        Invalidate();
        return;
    default:
        break;
    }
    TCustomControl::WndProc(m);
}

namespace {

// The published properties of this unit's classes, for form descriptions.
[[maybe_unused]] const bool registered = [] {
    using G = TDBCtrlGrid*;
    RegisterClassInfo<TDBCtrlPanel>({"TDBCtrlPanel", "TWinControl", nullptr, {}});
    RegisterClassInfo<TDBCtrlGrid>(
        {"TDBCtrlGrid",
         "TWinControl",
         [](TComponent* o) { return new TDBCtrlGrid(o); },
         {Default(IntProp<TDBCtrlGrid>("ColCount", TPropInfo::pkInt, [](G g) { return g->ColCount(); },
                                       [](G g, int64_t v) { g->SetColCount(static_cast<int>(v)); }),
                  1),
          Default(Names(IntProp<TDBCtrlGrid>("PanelBorder", TPropInfo::pkEnum, [](G g) { return g->PanelBorder(); },
                                             [](G g, int64_t v) { g->SetPanelBorder(static_cast<TDBCtrlGridBorder>(v)); }),
                        EnumNames<gbRaised>({"gbNone", "gbRaised"})),
                  gbRaised),
          Default(IntProp<TDBCtrlGrid>("RowCount", TPropInfo::pkInt, [](G g) { return g->RowCount(); },
                                       [](G g, int64_t v) { g->SetRowCount(static_cast<int>(v)); }),
                  3)}});
    OverrideDefault("TDBCtrlGrid", "Color", clBtnFace);
    OverrideDefault("TDBCtrlGrid", "TabStop", 1);
    return true;
}();

}  // namespace
