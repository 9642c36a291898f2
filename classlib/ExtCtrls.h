#pragma once
// Panels, bevels, images, shapes, splitters and timers.
#include <string>

#include "Controls.h"

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

// Draws the edges of a rectangle in two colours, width times inwards; the rectangle shrinks.
void Frame3D(TCanvas& canvas, RECT& rect, TColor topColor, TColor bottomColor, int width);

// The colours of one bevel of a panel: a lowered one is shadowed top left, any
// other lit there; a bvSpace bevel takes the panel's own colour.
struct TBevelColors {
    TColor TopLeft, BottomRight;
};
TBevelColors PanelBevelColors(TBevelCut bevel, TColor panelColor);

// Where a panel draws, from its client rectangle inwards: the outer bevel, the
// border (BorderWidth rings), the inner bevel, and inside them the face.
struct TPanelRects {
    RECT OuterBevel, Border, InnerBevel, Inside;
};
TPanelRects PanelRects(const RECT& client, TBevelCut outer, TBevelCut inner, int bevelWidth, int borderWidth);

class TCustomPanel : public TCustomControl {
public:
    explicit TCustomPanel(TComponent* AOwner);
    std::string ClassName() const override { return "TCustomPanel"; }
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut v);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut v);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int v);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle s);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment a);
    // The panel's own border between its bevels, inside the client area.
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int v);

protected:
    void CreateParams(TCreateParams& params) override;
    void AdjustClientRect(RECT& rect) override;
    void Paint() override;
    void WndProc(TMessage& message) override;

private:
    TBevelCut FBevelOuter = bvRaised;
    TBevelCut FBevelInner = bvNone;
    int FBevelWidth = 1;
    TBorderStyle FBorderStyle = bsNone;
    TAlignment FAlignment = taCenter;
    int FBorderWidth = 0;
};

class TPanel : public TCustomPanel {
public:
    using TCustomPanel::TCustomPanel;
    std::string ClassName() const override { return "TPanel"; }
};

class TBevel : public TGraphicControl {
public:
    explicit TBevel(TComponent* AOwner);
    std::string ClassName() const override { return "TBevel"; }
    TBevelShape Shape() const { return FShape; }
    void SetShape(TBevelShape s);
    TBevelStyle Style() const { return FStyle; }
    void SetStyle(TBevelStyle s);

protected:
    void Paint() override;

private:
    TBevelShape FShape = bsBox;
    TBevelStyle FStyle = bsLowered;
};

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

// A figure drawn with its own pen and brush.
class TShape : public TGraphicControl {
public:
    explicit TShape(TComponent* AOwner);
    ~TShape() override;
    std::string ClassName() const override { return "TShape"; }
    TShapeType Shape() const { return FShape; }
    void SetShape(TShapeType s);
    TPen& Pen() { return FPen; }
    TBrush& Brush() { return FBrush; }

protected:
    void Paint() override;

private:
    TShapeType FShape = stRectangle;
    TPen FPen;
    TBrush FBrush;
};

// A bar between an aligned control and the rest of its parent: dragging it
// resizes that control (the neighbour aligned the same way right before it).
class TSplitter : public TGraphicControl {
public:
    explicit TSplitter(TComponent* AOwner);
    std::string ClassName() const override { return "TSplitter"; }
    // Aligned left or right it splits across, top or bottom it splits along; the cursor follows.
    void SetAlign(TAlign align);
    bool Beveled() const { return FBeveled; }
    void SetBeveled(bool v);
    // Neither the neighbour nor the space left beside it goes below this.
    int MinSize() const { return FMinSize; }
    void SetMinSize(int v);
    bool Dragging() const { return FNeighbour != nullptr; }

protected:
    void Paint() override;
    void WndProc(TMessage& message) override;

private:
    bool Vertical() const { return Align() == alLeft || Align() == alRight; }
    TControl* FindNeighbour() const;
    void StartDrag(POINT p);
    void MoveDrag(POINT p);
    void EndDrag(bool apply);
    int SizeFor(POINT p) const;
    void DrawLine();
    bool FBeveled = false;
    int FMinSize = 30;
    TControl* FNeighbour = nullptr;
    int FDownPos = 0, FOldSize = 0, FMaxSize = 0, FNewSize = 0;
    bool FLineShown = false;
    RECT FLine = {};
};

class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* AOwner);
    ~TImage() override;
    std::string ClassName() const override { return "TImage"; }
    TPicture& Picture() { return FPicture; }
    // Leaves out the picture's transparent colour (a bitmap's bottom-left pixel).
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v);
    bool Center() const { return FCenter; }
    void SetCenter(bool v);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool v);

protected:
    void Paint() override;
    void AdjustSize() override;

private:
    TPicture FPicture;
    bool FTransparent = false;
    bool FCenter = false;
    bool FStretch = false;
};

// Runs OnTimer every Interval milliseconds while enabled, on the GUI thread's messages.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;
    std::string ClassName() const override { return "TTimer"; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v);
    unsigned Interval() const { return FInterval; }
    void SetInterval(unsigned v);
    const TNotifyEvent& OnTimer() const { return FOnTimer; }
    void SetOnTimer(TNotifyEvent e);

private:
    void UpdateTimer();
    HWND FWindow = nullptr;
    bool FEnabled = true;
    unsigned FInterval = 1000;
    TNotifyEvent FOnTimer;
};
