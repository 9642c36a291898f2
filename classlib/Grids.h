#pragma once
// Grids: rows and columns of cells, the first ones fixed as headings, the rest
// scrolled with the window's own scroll bars.
#include <cstdint>
#include <string>

#include "ComCtrls.h"
#include "Controls.h"

enum TGridDrawStateFlag : uint8_t { gdSelected, gdFocused, gdFixed };
using TGridDrawState = TSet<TGridDrawStateFlag>;

class TCustomGrid : public TCustomControl {
public:
    explicit TCustomGrid(TComponent* AOwner);
    std::string ClassName() const override { return "TCustomGrid"; }

    int ColCount() const { return FColCount; }
    void SetColCount(int v);
    int RowCount() const { return FRowCount; }
    void SetRowCount(int v);
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int v);
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int v);
    int DefaultColWidth() const { return FDefaultColWidth; }
    void SetDefaultColWidth(int v);
    int DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(int v);
    int GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(int v);
    TColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(TColor c);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle s);
    // bsSingle gives the window a client edge.
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle s);

    // The current cell.
    int Col() const { return FCol; }
    int Row() const { return FRow; }
    void SetCol(int v) { FocusCell(v, FRow); }
    void SetRow(int v) { FocusCell(FCol, v); }
    // The first scrolled column and row on view.
    int LeftCol() const { return FLeftCol; }
    void SetLeftCol(int v);
    int TopRow() const { return FTopRow; }
    void SetTopRow(int v);
    // Where a cell lies in the client area; empty when it is not on view.
    RECT CellRect(int col, int row);
    // The cell under a client point; false when there is none.
    bool MouseToCell(int x, int y, int& col, int& row);

protected:
    void CreateParams(TCreateParams& params) override;
    void HandleCreated() override;
    void Paint() override;
    void WndProc(TMessage& message) override;
    // Draws the cell's content over the background the grid has filled in.
    virtual void DrawCell(int col, int row, const RECT& rect, TGridDrawState state);

private:
    // Column x positions (or row y positions) on view along one axis.
    int CellStart(int index, bool columns);
    int VisibleScrolled(bool columns);
    void UpdateScrollBars();
    void Scroll(int bar, int code);
    void FocusCell(int col, int row);
    void Changed();
    int FColCount = 5, FRowCount = 5, FFixedCols = 1, FFixedRows = 1;
    int FDefaultColWidth = 64, FDefaultRowHeight = 24, FGridLineWidth = 1;
    TColor FFixedColor = clBtnFace;
    TScrollStyle FScrollBars = ssBoth;
    TBorderStyle FBorderStyle = bsSingle;
    int FCol = 1, FRow = 1, FLeftCol = 1, FTopRow = 1;
    bool FUpdatingScrollBars = false;
};

using TDrawCellEvent = TEvent<TObject*, int, int, RECT, TGridDrawState>;

// A grid whose cells its owner draws in OnDrawCell.
class TDrawGrid : public TCustomGrid {
public:
    using TCustomGrid::TCustomGrid;
    std::string ClassName() const override { return "TDrawGrid"; }
    TDrawCellEvent OnDrawCell;

protected:
    void DrawCell(int col, int row, const RECT& rect, TGridDrawState state) override;
};
