#include "Grids.h"

#include <algorithm>

#include "TypInfo.h"

TCustomGrid::TCustomGrid(TComponent* AOwner) : TCustomControl(AOwner)
{
    ControlStyle = {csCaptureMouse, csOpaque, csDoubleClicks, csClickEvents};
    FWidth = 320;
    FHeight = 120;
    SetColor(clWindow);
    SetTabStop(true);
}

void TCustomGrid::CreateParams(TCreateParams& p)
{
    TCustomControl::CreateParams(p);
    if (FScrollBars == ssVertical || FScrollBars == ssBoth) p.Style |= WS_VSCROLL;
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) p.Style |= WS_HSCROLL;
    if (FBorderStyle == bsSingle) p.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomGrid::HandleCreated() { UpdateScrollBars(); }

void TCustomGrid::Changed()
{
    FCol = std::clamp(FCol, FFixedCols, std::max(FFixedCols, FColCount - 1));
    FRow = std::clamp(FRow, FFixedRows, std::max(FFixedRows, FRowCount - 1));
    FLeftCol = std::clamp(FLeftCol, FFixedCols, std::max(FFixedCols, FColCount - 1));
    FTopRow = std::clamp(FTopRow, FFixedRows, std::max(FFixedRows, FRowCount - 1));
    UpdateScrollBars();
    Invalidate();
}

void TCustomGrid::SetColCount(int v)
{
    v = std::max(v, 1);
    if (v == FColCount) return;
    FColCount = v;
    if (FFixedCols >= v) FFixedCols = v - 1;
    Changed();
}

void TCustomGrid::SetRowCount(int v)
{
    v = std::max(v, 1);
    if (v == FRowCount) return;
    FRowCount = v;
    if (FFixedRows >= v) FFixedRows = v - 1;
    Changed();
}

void TCustomGrid::SetFixedCols(int v)
{
    if (v < 0 || v >= FColCount) throw EInvalidOperation("Fixed column count must be less than column count");
    FFixedCols = v;
    Changed();
}

void TCustomGrid::SetFixedRows(int v)
{
    if (v < 0 || v >= FRowCount) throw EInvalidOperation("Fixed row count must be less than row count");
    FFixedRows = v;
    Changed();
}

void TCustomGrid::SetDefaultColWidth(int v)
{
    FDefaultColWidth = std::max(v, 1);
    Changed();
}

void TCustomGrid::SetDefaultRowHeight(int v)
{
    FDefaultRowHeight = std::max(v, 1);
    Changed();
}

void TCustomGrid::SetGridLineWidth(int v)
{
    FGridLineWidth = std::max(v, 0);
    Changed();
}

void TCustomGrid::SetFixedColor(TColor c)
{
    FFixedColor = c;
    Invalidate();
}

void TCustomGrid::SetScrollBars(TScrollStyle s)
{
    if (s == FScrollBars) return;
    FScrollBars = s;
    RecreateWnd();
}

void TCustomGrid::SetBorderStyle(TBorderStyle s)
{
    if (s == FBorderStyle) return;
    FBorderStyle = s;
    RecreateWnd();
}

void TCustomGrid::SetLeftCol(int v)
{
    int page = VisibleScrolled(true);
    int last = std::max(FFixedCols, FColCount - page);
    v = std::clamp(v, FFixedCols, last);
    if (v == FLeftCol) return;
    FLeftCol = v;
    UpdateScrollBars();
    Invalidate();
}

void TCustomGrid::SetTopRow(int v)
{
    int page = VisibleScrolled(false);
    int last = std::max(FFixedRows, FRowCount - page);
    v = std::clamp(v, FFixedRows, last);
    if (v == FTopRow) return;
    FTopRow = v;
    UpdateScrollBars();
    Invalidate();
}

int TCustomGrid::CellStart(int index, bool columns)
{
    int step = (columns ? FDefaultColWidth : FDefaultRowHeight) + FGridLineWidth;
    int fixed = columns ? FFixedCols : FFixedRows;
    int first = columns ? FLeftCol : FTopRow;
    if (index < fixed) return index * step;
    if (index < first) return -1;
    return fixed * step + (index - first) * step;
}

int TCustomGrid::VisibleScrolled(bool columns)
{
    RECT client = ClientRect();
    int extent = columns ? client.right : client.bottom;
    int step = (columns ? FDefaultColWidth : FDefaultRowHeight) + FGridLineWidth;
    int fixed = columns ? FFixedCols : FFixedRows;
    // Whole cells only: a cell cut by the edge is scrolled to, not counted.
    return std::max(1, (extent - fixed * step + FGridLineWidth) / step);
}

RECT TCustomGrid::CellRect(int col, int row)
{
    RECT none = {0, 0, 0, 0};
    if (col < 0 || col >= FColCount || row < 0 || row >= FRowCount) return none;
    int x = CellStart(col, true), y = CellStart(row, false);
    RECT client = ClientRect();
    if (x < 0 || y < 0 || x >= client.right || y >= client.bottom) return none;
    return RECT{x, y, x + FDefaultColWidth, y + FDefaultRowHeight};
}

bool TCustomGrid::MouseToCell(int x, int y, int& col, int& row)
{
    auto find = [&](int pos, bool columns, int& index) {
        int count = columns ? FColCount : FRowCount;
        int size = columns ? FDefaultColWidth : FDefaultRowHeight;
        for (int i = 0; i < count; ++i) {
            int start = CellStart(i, columns);
            if (start >= 0 && pos >= start && pos < start + size + FGridLineWidth) {
                index = i;
                return true;
            }
        }
        return false;
    };
    RECT client = ClientRect();
    if (x < 0 || y < 0 || x >= client.right || y >= client.bottom) return false;
    return find(x, true, col) && find(y, false, row);
}

void TCustomGrid::UpdateScrollBars()
{
    if (!HandleAllocated()) return;
    ReentryGuard updating(FUpdatingScrollBars);
    if (updating.Entered()) return;
    // Showing one bar narrows the room of the other: settle twice.
    for (int pass = 0; pass < 2; ++pass) {
        auto set = [&](int bar, bool columns) {
            int scrolled = columns ? FColCount - FFixedCols : FRowCount - FFixedRows;
            int page = VisibleScrolled(columns);
            int& first = columns ? FLeftCol : FTopRow;
            int fixed = columns ? FFixedCols : FFixedRows;
            first = std::clamp(first, fixed, std::max(fixed, fixed + scrolled - page));
            SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, scrolled - 1),
                             static_cast<UINT>(page), first - fixed, 0};
            SetScrollInfo(Handle(), bar, &si, TRUE);
        };
        if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) set(SB_HORZ, true);
        if (FScrollBars == ssVertical || FScrollBars == ssBoth) set(SB_VERT, false);
    }
}

void TCustomGrid::Scroll(int bar, int code)
{
    bool columns = bar == SB_HORZ;
    int page = VisibleScrolled(columns);
    int first = columns ? FLeftCol : FTopRow;
    int fixed = columns ? FFixedCols : FFixedRows;
    switch (code) {
    case SB_LINEUP: --first; break;
    case SB_LINEDOWN: ++first; break;
    case SB_PAGEUP: first -= page; break;
    case SB_PAGEDOWN: first += page; break;
    case SB_TOP: first = fixed; break;
    case SB_BOTTOM: first = columns ? FColCount : FRowCount; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO si = {sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
        GetScrollInfo(Handle(), bar, &si);
        first = fixed + si.nTrackPos;
        break;
    }
    default: return;
    }
    if (columns) SetLeftCol(first);
    else SetTopRow(first);
}

void TCustomGrid::FocusCell(int col, int row)
{
    col = std::clamp(col, FFixedCols, std::max(FFixedCols, FColCount - 1));
    row = std::clamp(row, FFixedRows, std::max(FFixedRows, FRowCount - 1));
    if (col == FCol && row == FRow) return;
    FCol = col;
    FRow = row;
    // Keep the current cell on view.
    if (row < FTopRow) SetTopRow(row);
    else if (row >= FTopRow + VisibleScrolled(false)) SetTopRow(row - VisibleScrolled(false) + 1);
    if (col < FLeftCol) SetLeftCol(col);
    else if (col >= FLeftCol + VisibleScrolled(true)) SetLeftCol(col - VisibleScrolled(true) + 1);
    Invalidate();
}

void TCustomGrid::DrawCell(int, int, const RECT&, TGridDrawState) {}

void TCustomGrid::Paint()
{
    TCanvas& c = Canvas();
    HDC dc = c.Handle();
    RECT client = ClientRect();
    TColor cellColor = Color();
    TColor textColor = Font().Color();
    auto rows = [&](auto each) {
        for (int r = 0; r < FRowCount; ++r) {
            int y = CellStart(r, false);
            if (y < 0) continue;
            if (y >= client.bottom) break;
            each(r, y);
        }
    };
    int right = 0, bottom = 0;
    rows([&](int row, int y) {
        for (int col = 0; col < FColCount; ++col) {
            int x = CellStart(col, true);
            if (x < 0) continue;
            if (x >= client.right) break;
            RECT r = {x, y, x + FDefaultColWidth, y + FDefaultRowHeight};
            bool fixed = col < FFixedCols || row < FFixedRows;
            TGridDrawState state = fixed ? TGridDrawState(gdFixed) : TGridDrawState();
            if (!fixed && col == FCol && row == FRow)
                state += Focused() ? TGridDrawState{gdSelected, gdFocused} : gdSelected;
            // Lines run right of and below each cell, darker among the headings.
            RECT line = {r.right, r.top, r.right + FGridLineWidth, r.bottom + FGridLineWidth};
            RECT under = {r.left, r.bottom, r.right, r.bottom + FGridLineWidth};
            c.Brush().SetStyle(TBrushStyle::bsSolid);
            c.Brush().SetColor(fixed ? clBlack : clSilver);
            c.FillRect(line);
            c.FillRect(under);
            c.Brush().SetColor(fixed ? FFixedColor : state.Contains(gdSelected) ? clHighlight : cellColor);
            c.Font().SetColor(state.Contains(gdSelected) ? clHighlightText : textColor);
            c.FillRect(r);
            if (fixed) DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
            DrawCell(col, row, r, state);
            if (state.Contains(gdFocused)) DrawFocusRect(dc, &r);
            right = std::max(right, static_cast<int>(line.right));
            bottom = std::max(bottom, static_cast<int>(line.bottom));
        }
    });
    // What lies beyond the last cells.
    c.Brush().SetColor(cellColor);
    c.Font().SetColor(textColor);
    if (right < client.right) c.FillRect(RECT{right, 0, client.right, client.bottom});
    if (bottom < client.bottom) c.FillRect(RECT{0, bottom, std::min(right, static_cast<int>(client.right)), client.bottom});
}

void TCustomGrid::WndProc(TMessage& m)
{
    switch (m.Msg) {
    case WM_HSCROLL:
    case WM_VSCROLL:
        Scroll(m.Msg == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(m.WParam));
        m.Result = 0;
        return;
    case WM_GETDLGCODE:
        m.Result = DLGC_WANTARROWS;
        return;
    case WM_LBUTTONDOWN: {
        if (CanFocus() && !Focused()) SetFocus();
        int col, row;
        if (MouseToCell(static_cast<short>(LOWORD(m.LParam)), static_cast<short>(HIWORD(m.LParam)), col, row) &&
            col >= FFixedCols && row >= FFixedRows)
            FocusCell(col, row);
        break;
    }
    case WM_KEYDOWN: {
        TCustomControl::WndProc(m);
        int page = VisibleScrolled(false);
        switch (m.WParam) {
        case VK_UP: FocusCell(FCol, FRow - 1); break;
        case VK_DOWN: FocusCell(FCol, FRow + 1); break;
        case VK_LEFT: FocusCell(FCol - 1, FRow); break;
        case VK_RIGHT: FocusCell(FCol + 1, FRow); break;
        case VK_PRIOR: FocusCell(FCol, FRow - page); break;
        case VK_NEXT: FocusCell(FCol, FRow + page); break;
        case VK_HOME: FocusCell(FFixedCols, FRow); break;
        case VK_END: FocusCell(FColCount - 1, FRow); break;
        default: break;
        }
        return;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Invalidate();
        break;
    case WM_SIZE:
        TCustomControl::WndProc(m);
        UpdateScrollBars();
        Invalidate();
        return;
    default:
        break;
    }
    TCustomControl::WndProc(m);
}

void TDrawGrid::DrawCell(int col, int row, const RECT& rect, TGridDrawState state)
{
    OnDrawCell(this, col, row, rect, state);
}

namespace {

template <class G, class S>
TPropInfo GridInt(const char* name, int64_t defaultValue, G get, S set)
{
    return Default(IntProp<TCustomGrid>(name, TPropInfo::pkInt, get, set), defaultValue);
}

// The published properties of this unit's classes, for form descriptions; the
// counts come before the fixed counts that must stay below them.
[[maybe_unused]] const bool registered = [] {
    using G = TCustomGrid*;
    RegisterClassInfo<TCustomGrid>(
        {"TCustomGrid",
         "TWinControl",
         nullptr,
         {Default(Names(IntProp<TCustomGrid>("BorderStyle", TPropInfo::pkEnum, [](G g) { return g->BorderStyle(); },
                                             [](G g, int64_t v) { g->SetBorderStyle(static_cast<TBorderStyle>(v)); }),
                        EnumNames<bsSingle>({"bsNone", "bsSingle"})),
                  bsSingle),
          GridInt("ColCount", 5, [](G g) { return g->ColCount(); }, [](G g, int64_t v) { g->SetColCount(static_cast<int>(v)); }),
          GridInt("DefaultColWidth", 64, [](G g) { return g->DefaultColWidth(); },
                  [](G g, int64_t v) { g->SetDefaultColWidth(static_cast<int>(v)); }),
          GridInt("DefaultRowHeight", 24, [](G g) { return g->DefaultRowHeight(); },
                  [](G g, int64_t v) { g->SetDefaultRowHeight(static_cast<int>(v)); }),
          Default(IntProp<TCustomGrid>("FixedColor", TPropInfo::pkColor, [](G g) { return g->FixedColor(); },
                                       [](G g, int64_t v) { g->SetFixedColor(static_cast<TColor>(v)); }),
                  clBtnFace),
          GridInt("FixedCols", 1, [](G g) { return g->FixedCols(); }, [](G g, int64_t v) { g->SetFixedCols(static_cast<int>(v)); }),
          GridInt("RowCount", 5, [](G g) { return g->RowCount(); }, [](G g, int64_t v) { g->SetRowCount(static_cast<int>(v)); }),
          GridInt("FixedRows", 1, [](G g) { return g->FixedRows(); }, [](G g, int64_t v) { g->SetFixedRows(static_cast<int>(v)); }),
          GridInt("GridLineWidth", 1, [](G g) { return g->GridLineWidth(); },
                  [](G g, int64_t v) { g->SetGridLineWidth(static_cast<int>(v)); }),
          Default(Names(IntProp<TCustomGrid>("ScrollBars", TPropInfo::pkEnum, [](G g) { return g->ScrollBars(); },
                                             [](G g, int64_t v) { g->SetScrollBars(static_cast<TScrollStyle>(v)); }),
                        EnumNames<ssBoth>({"ssNone", "ssHorizontal", "ssVertical", "ssBoth"})),
                  ssBoth)}});
    RegisterClassInfo<TDrawGrid>({"TDrawGrid", "TCustomGrid", [](TComponent* o) { return new TDrawGrid(o); }, {}});
    OverrideDefault("TCustomGrid", "Color", clWindow);
    OverrideDefault("TCustomGrid", "TabStop", 1);
    return true;
}();

}  // namespace
