#pragma once
// The data-aware control grid without a data layer: one panel of controls in
// the first cell, drawn again as a picture in every other cell.
#include <string>

#include "Controls.h"

enum TDBCtrlGridBorder { gbNone, gbRaised };

class TDBCtrlGrid;

// The row panel: the controls a control grid shows for each row stand on it.
class TDBCtrlPanel : public TCustomControl {
public:
    explicit TDBCtrlPanel(TDBCtrlGrid* grid);
    std::string ClassName() const override { return "TDBCtrlPanel"; }

protected:
    void Paint() override;

private:
    TDBCtrlGrid* FGrid;
};

class TDBCtrlGrid : public TCustomControl {
public:
    explicit TDBCtrlGrid(TComponent* AOwner);
    std::string ClassName() const override { return "TDBCtrlGrid"; }
    TDBCtrlPanel* Panel() const { return FPanel; }
    int ColCount() const { return FColCount; }
    void SetColCount(int v);
    int RowCount() const { return FRowCount; }
    void SetRowCount(int v);
    TDBCtrlGridBorder PanelBorder() const { return FPanelBorder; }
    void SetPanelBorder(TDBCtrlGridBorder b);
    // Each cell's size: the client area shared by the columns and rows.
    int PanelWidth();
    int PanelHeight();
    void SetBounds(int left, int top, int width, int height) override;
    // The controls of the panel, as a form description holds them: inside the grid.
    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;

protected:
    void Paint() override;
    void WndProc(TMessage& message) override;

private:
    friend class TDBCtrlPanel;
    void UpdatePanel();
    // The panel and its controls drawn as they stand, at a cell's corner.
    void PaintPanelCopy(HDC dc, int x, int y);
    void PaintFace(HDC dc, const RECT& r);
    TDBCtrlPanel* FPanel = nullptr;
    int FColCount = 1, FRowCount = 3;
    TDBCtrlGridBorder FPanelBorder = gbRaised;
};
