#include "ExtCtrls.h"

#include <algorithm>

#include "TypInfo.h"

void Frame3D(TCanvas& canvas, RECT& r, TColor topColor, TColor bottomColor, int width)
{
    --r.bottom;
    --r.right;
    for (int i = 0; i < width; ++i) {
        canvas.Pen().SetColor(topColor);
        canvas.MoveTo(r.left, r.bottom);
        canvas.LineTo(r.left, r.top);
        canvas.LineTo(r.right, r.top);
        canvas.Pen().SetColor(bottomColor);
        canvas.LineTo(r.right, r.bottom);
        canvas.LineTo(r.left - 1, r.bottom);
        InflateRect(&r, -1, -1);
    }
    ++r.bottom;
    ++r.right;
}

TBevelColors PanelBevelColors(TBevelCut bevel, TColor panelColor)
{
    if (bevel == bvSpace) return {panelColor, panelColor};
    if (bevel == bvLowered) return {clBtnShadow, clBtnHighlight};
    return {clBtnHighlight, clBtnShadow};
}

TPanelRects PanelRects(const RECT& client, TBevelCut outer, TBevelCut inner, int bevelWidth, int borderWidth)
{
    TPanelRects rects;
    rects.OuterBevel = client;
    rects.Border = client;
    if (outer != bvNone) InflateRect(&rects.Border, -bevelWidth, -bevelWidth);
    rects.InnerBevel = rects.Border;
    InflateRect(&rects.InnerBevel, -borderWidth, -borderWidth);
    rects.Inside = rects.InnerBevel;
    if (inner != bvNone) InflateRect(&rects.Inside, -bevelWidth, -bevelWidth);
    return rects;
}

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner)
{
    ControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csDoubleClicks,
                    csReplicatable};
    FWidth = 185;
    FHeight = 41;
    SetColor(clBtnFace);
}

void TCustomPanel::CreateParams(TCreateParams& p)
{
    TCustomControl::CreateParams(p);
    if (FBorderStyle == bsSingle) p.ExStyle |= WS_EX_CLIENTEDGE;
    p.ClassStyle &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void TCustomPanel::SetBevelOuter(TBevelCut v)
{
    FBevelOuter = v;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut v)
{
    FBevelInner = v;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelWidth(int v)
{
    FBevelWidth = v;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle s)
{
    if (s == FBorderStyle) return;
    FBorderStyle = s;
    RecreateWnd();
}

void TCustomPanel::SetAlignment(TAlignment a)
{
    FAlignment = a;
    Invalidate();
}

void TCustomPanel::SetBorderWidth(int v)
{
    if (v == FBorderWidth) return;
    FBorderWidth = v;
    Realign();
    Invalidate();
}

void TCustomPanel::AdjustClientRect(RECT& r)
{
    TCustomControl::AdjustClientRect(r);
    r = PanelRects(r, FBevelOuter, FBevelInner, FBevelWidth, FBorderWidth).Inside;
}

void TCustomPanel::Paint()
{
    TCanvas& c = Canvas();
    const TPanelRects rects = PanelRects(ClientRect(), FBevelOuter, FBevelInner, FBevelWidth, FBorderWidth);
    if (FBevelOuter != bvNone) {
        TBevelColors colors = PanelBevelColors(FBevelOuter, Color());
        RECT bevel = rects.OuterBevel;
        Frame3D(c, bevel, colors.TopLeft, colors.BottomRight, FBevelWidth);
    }
    c.Pen().SetColor(Color());
    c.Brush().SetColor(Color());
    c.Brush().SetStyle(TBrushStyle::bsSolid);
    RECT ring = rects.Border;
    for (int i = 0; i < FBorderWidth; ++i) {
        c.FrameRect(ring);
        InflateRect(&ring, -1, -1);
    }
    if (FBevelInner != bvNone) {
        TBevelColors colors = PanelBevelColors(FBevelInner, Color());
        RECT bevel = rects.InnerBevel;
        Frame3D(c, bevel, colors.TopLeft, colors.BottomRight, FBevelWidth);
    }
    RECT r = rects.Inside;
    c.FillRect(r);
    std::string text = Caption();
    if (!text.empty()) {
        c.Brush().SetStyle(TBrushStyle::bsClear);
        c.Font().Assign(Font());
        c.TextExtent("");
        UINT flags = DrawTextBiDiModeFlags(DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | AlignmentTextFlag(FAlignment));
        DrawTextA(c.Handle(), text.c_str(), static_cast<int>(text.size()), &r, flags);
    }
}

void TCustomPanel::WndProc(TMessage& m)
{
    if (m.Msg == WM_SIZE) {
        // The bevels move with the edges; repaint all of it.
        TCustomControl::WndProc(m);
        Invalidate();
        return;
    }
    TCustomControl::WndProc(m);
}

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner)
{
    ControlStyle += csReplicatable;
    FWidth = 50;
    FHeight = 50;
}

void TBevel::SetShape(TBevelShape s)
{
    FShape = s;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle s)
{
    FStyle = s;
    Invalidate();
}

void TBevel::Paint()
{
    TCanvas& c = Canvas();
    TColor c1 = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
    TColor c2 = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
    int w = Width(), h = Height();
    auto line = [&](TColor color, int x1, int y1, int x2, int y2) {
        c.Pen().SetColor(color);
        c.MoveTo(x1, y1);
        c.LineTo(x2, y2);
    };
    RECT r = {0, 0, w, h};
    switch (FShape) {
    case bsBox: Frame3D(c, r, c1, c2, 1); break;
    case bsFrame: {
        RECT outer = {0, 0, w - 1, h - 1}, inner = {1, 1, w, h};
        Frame3D(c, outer, c1, c1, 1);
        Frame3D(c, inner, c2, c2, 1);
        break;
    }
    case bsTopLine:
        line(c1, 0, 0, w, 0);
        line(c2, 0, 1, w, 1);
        break;
    case bsBottomLine:
        line(c1, 0, h - 2, w, h - 2);
        line(c2, 0, h - 1, w, h - 1);
        break;
    case bsLeftLine:
        line(c1, 0, 0, 0, h);
        line(c2, 1, 0, 1, h);
        break;
    case bsRightLine:
        line(c1, w - 2, 0, w - 2, h);
        line(c2, w - 1, 0, w - 1, h);
        break;
    case bsSpacer: break;
    }
}

TShape::TShape(TComponent* AOwner) : TGraphicControl(AOwner)
{
    ControlStyle += csReplicatable;
    FWidth = 65;
    FHeight = 65;
    FPen.OnChange = [this](TObject*) { Invalidate(); };
    FBrush.OnChange = [this](TObject*) { Invalidate(); };
}

TShape::~TShape()
{
    FPen.OnChange = nullptr;
    FBrush.OnChange = nullptr;
}

void TShape::SetShape(TShapeType s)
{
    if (s == FShape) return;
    FShape = s;
    Invalidate();
}

void TShape::Paint()
{
    HDC dc = Canvas().Handle();
    SelectGuard pen(dc, FPen.Handle());
    SelectGuard brush(dc, FBrush.Handle());
    SetBkMode(dc, TRANSPARENT);
    // A pen of width n is centred on the outline: keep it inside the control.
    int pw = FPen.Width();
    int x = pw / 2, y = pw / 2;
    int w = Width() - pw + 1, h = Height() - pw + 1;
    if (pw == 0) {
        --w;
        --h;
    }
    if (FShape == stSquare || FShape == stRoundSquare || FShape == stCircle) {
        int side = std::min(w, h);
        x += (w - side) / 2;
        y += (h - side) / 2;
        w = h = side;
    }
    switch (FShape) {
    case stRectangle:
    case stSquare: ::Rectangle(dc, x, y, x + w, y + h); break;
    case stRoundRect:
    case stRoundSquare: {
        int corner = std::min(w, h) / 4;
        ::RoundRect(dc, x, y, x + w, y + h, corner, corner);
        break;
    }
    case stEllipse:
    case stCircle: ::Ellipse(dc, x, y, x + w, y + h); break;
    }
}

TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner)
{
    ControlStyle = csCaptureMouse;
    FWidth = 3;
    FHeight = 100;
    SetAlign(alLeft);
}

void TSplitter::SetAlign(TAlign align)
{
    // The bar keeps its thickness across the split; the alignment stretches the other side.
    int thickness = std::min(Width(), Height());
    TControl::SetAlign(align);
    if (Vertical()) SetWidth(thickness);
    else if (align == alTop || align == alBottom) SetHeight(thickness);
    SetCursor(Vertical() ? crHSplit : crVSplit);
}

void TSplitter::SetBeveled(bool v)
{
    if (v == FBeveled) return;
    FBeveled = v;
    Invalidate();
}

void TSplitter::SetMinSize(int v) { FMinSize = std::max(v, 1); }

void TSplitter::Paint()
{
    TCanvas& c = Canvas();
    RECT r = ClientRect();
    c.Brush().SetStyle(TBrushStyle::bsSolid);
    c.Brush().SetColor(Color());
    c.FillRect(r);
    if (FBeveled) Frame3D(c, r, clBtnHighlight, clBtnShadow, 1);
}

TControl* TSplitter::FindNeighbour() const
{
    // The control aligned the same way whose edge touches this splitter's near side.
    TWinControl* parent = Parent();
    if (!parent || Align() == alNone || Align() == alClient) return nullptr;
    POINT p = {Left(), Top()};
    switch (Align()) {
    case alLeft: p = {Left() - 1, Top() + Height() / 2}; break;
    case alRight: p = {Left() + Width(), Top() + Height() / 2}; break;
    case alTop: p = {Left() + Width() / 2, Top() - 1}; break;
    default: p = {Left() + Width() / 2, Top() + Height()}; break;
    }
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (c == this || !c->Visible() || c->Align() != Align()) continue;
        RECT r = c->BoundsRect();
        if (PtInRect(&r, p)) return c;
    }
    return nullptr;
}

int TSplitter::SizeFor(POINT p) const
{
    int delta = (Vertical() ? p.x : p.y) - FDownPos;
    if (Align() == alRight || Align() == alBottom) delta = -delta;
    if (FMaxSize < FMinSize) return FOldSize;
    return std::clamp(FOldSize + delta, FMinSize, FMaxSize);
}

void TSplitter::StartDrag(POINT p)
{
    FNeighbour = FindNeighbour();
    if (!FNeighbour) return;
    TWinControl* parent = Parent();
    RECT client = parent->ClientRect();
    // The room along the split: the parent's, less what the other controls stacked on this axis take.
    int room = Vertical() ? client.right - client.left : client.bottom - client.top;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (c == FNeighbour || !c->Visible()) continue;
        if (Vertical() && (c->Align() == alLeft || c->Align() == alRight)) room -= c->Width();
        if (!Vertical() && (c->Align() == alTop || c->Align() == alBottom)) room -= c->Height();
    }
    FOldSize = Vertical() ? FNeighbour->Width() : FNeighbour->Height();
    FMaxSize = room - FMinSize;
    FDownPos = Vertical() ? p.x : p.y;
    FNewSize = FOldSize;
    FLine = BoundsRect();
    DrawLine();
}

void TSplitter::MoveDrag(POINT p)
{
    int size = SizeFor(p);
    if (size == FNewSize) return;
    DrawLine();
    FNewSize = size;
    int shift = FNewSize - FOldSize;
    if (Align() == alRight || Align() == alBottom) shift = -shift;
    FLine = BoundsRect();
    if (Vertical()) OffsetRect(&FLine, shift, 0);
    else OffsetRect(&FLine, 0, shift);
    DrawLine();
}

void TSplitter::EndDrag(bool apply)
{
    if (FLineShown) DrawLine();
    TControl* neighbour = FNeighbour;
    FNeighbour = nullptr;
    if (!apply || !neighbour || FNewSize == FOldSize) return;
    if (Vertical()) neighbour->SetWidth(FNewSize);
    else neighbour->SetHeight(FNewSize);
}

void TSplitter::DrawLine()
{
    // The classic drag line: a halftone pattern inverted onto the parent (PATINVERT twice restores it).
    if (!Parent() || !Parent()->HandleAllocated()) return;
    static const WORD halftone[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    OwnedBitmap pattern(CreateBitmap(8, 8, 1, 1, halftone));
    OwnedBrush brush(CreatePatternBrush(pattern.Get()));
    WindowDC dc(Parent()->Handle());
    SelectGuard selected(dc, brush.Get());
    PatBlt(dc, FLine.left, FLine.top, FLine.right - FLine.left, FLine.bottom - FLine.top, PATINVERT);
    FLineShown = !FLineShown;
}

void TSplitter::WndProc(TMessage& m)
{
    POINT p = {static_cast<short>(LOWORD(m.LParam)), static_cast<short>(HIWORD(m.LParam))};
    switch (m.Msg) {
    case WM_LBUTTONDOWN:
        if (!FNeighbour) StartDrag(p);
        break;
    case WM_MOUSEMOVE:
        if (FNeighbour) MoveDrag(p);
        break;
    case WM_LBUTTONUP:
        if (FNeighbour) {
            MoveDrag(p);
            EndDrag(true);
        }
        break;
    case WM_CANCELMODE:
        EndDrag(false);
        break;
    default:
        break;
    }
    TGraphicControl::WndProc(m);
}

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner)
{
    FWidth = 105;
    FHeight = 105;
    FPicture.OnChange = [this](TObject*) {
        AdjustSize();
        Invalidate();
    };
}

TImage::~TImage() { FPicture.OnChange = nullptr; }

void TImage::SetTransparent(bool v)
{
    FTransparent = v;
    Invalidate();
}

void TImage::SetCenter(bool v)
{
    FCenter = v;
    Invalidate();
}

void TImage::SetStretch(bool v)
{
    FStretch = v;
    Invalidate();
}

void TImage::AdjustSize()
{
    if (!FAutoSize || ComponentState().Contains(csLoading)) return;
    int w = FPicture.Width(), h = FPicture.Height();
    if (w > 0 && h > 0) SetBounds(FLeft, FTop, w, h);
}

void TImage::Paint()
{
    TGraphic* g = FPicture.Graphic();
    if (!g || g->Empty()) return;
    int w = g->Width(), h = g->Height();
    RECT r;
    if (FStretch) r = {0, 0, Width(), Height()};
    else if (FCenter) r = {(Width() - w) / 2, (Height() - h) / 2, (Width() - w) / 2 + w, (Height() - h) / 2 + h};
    else r = {0, 0, w, h};
    HDC dc = Canvas().Handle();
    if (auto* b = dynamic_cast<TBitmap*>(g); b && !FStretch) {
        RECT all = {0, 0, w, h};
        b->DrawPart(dc, r.left, r.top, all, FTransparent);
    } else {
        g->Draw(dc, r);
    }
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner)
{
    FWindow = AllocateHWnd([this](TMessage& m) {
        if (m.Msg == WM_TIMER) FOnTimer(this);
        else m.Result = DefWindowProcA(FWindow, m.Msg, m.WParam, m.LParam);
    });
}

TTimer::~TTimer()
{
    Destroying();
    KillTimer(FWindow, 1);
    DeallocateHWnd(FWindow);
}

void TTimer::UpdateTimer()
{
    KillTimer(FWindow, 1);
    if (FInterval != 0 && FEnabled && FOnTimer)
        if (!SetTimer(FWindow, 1, FInterval, nullptr)) throw EOutOfResources("Not enough timers available");
}

void TTimer::SetEnabled(bool v)
{
    FEnabled = v;
    UpdateTimer();
}

void TTimer::SetInterval(unsigned v)
{
    FInterval = v;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent e)
{
    FOnTimer = std::move(e);
    UpdateTimer();
}

namespace {
// The published properties of this unit's classes, for form descriptions.
[[maybe_unused]] const bool registered = [] {
    const std::vector<std::string> bevelCut = EnumNames<bvSpace>({"bvNone", "bvLowered", "bvRaised", "bvSpace"});
    RegisterClassInfo<TCustomPanel>(
        {"TCustomPanel",
         "TWinControl",
         nullptr,
         {Default(Names(IntProp<TCustomPanel>("Alignment", TPropInfo::pkEnum, [](TCustomPanel* p) { return p->Alignment(); },
                                          [](TCustomPanel* p, int64_t v) {
                                              p->SetAlignment(static_cast<TAlignment>(v));
                                          }),
                        AlignmentNames()),
                  taCenter),
          Default(Names(IntProp<TCustomPanel>("BevelInner", TPropInfo::pkEnum, [](TCustomPanel* p) { return p->BevelInner(); },
                                          [](TCustomPanel* p, int64_t v) {
                                              p->SetBevelInner(static_cast<TBevelCut>(v));
                                          }),
                        bevelCut),
                  bvNone),
          Default(Names(IntProp<TCustomPanel>("BevelOuter", TPropInfo::pkEnum, [](TCustomPanel* p) { return p->BevelOuter(); },
                                          [](TCustomPanel* p, int64_t v) {
                                              p->SetBevelOuter(static_cast<TBevelCut>(v));
                                          }),
                        bevelCut),
                  bvRaised),
          Default(IntProp<TCustomPanel>("BevelWidth", TPropInfo::pkInt, [](TCustomPanel* p) { return p->BevelWidth(); },
                                    [](TCustomPanel* p, int64_t v) { p->SetBevelWidth(static_cast<int>(v)); }),
                  1),
          Default(Names(IntProp<TCustomPanel>("BorderStyle", TPropInfo::pkEnum, [](TCustomPanel* p) { return p->BorderStyle(); },
                                          [](TCustomPanel* p, int64_t v) {
                                              p->SetBorderStyle(static_cast<TBorderStyle>(v));
                                          }),
                        BorderStyleNames()),
                  bsNone),
          Default(IntProp<TCustomPanel>("BorderWidth", TPropInfo::pkInt, [](TCustomPanel* p) { return p->BorderWidth(); },
                                    [](TCustomPanel* p, int64_t v) { p->SetBorderWidth(static_cast<int>(v)); }),
                  0)}});
    RegisterClassInfo<TPanel>({"TPanel", "TCustomPanel", [](TComponent* o) { return new TPanel(o); }, {}});
    RegisterClassInfo<TBevel>(
        {"TBevel",
         "TControl",
         [](TComponent* o) { return new TBevel(o); },
         {Default(Names(IntProp<TBevel>("Shape", TPropInfo::pkEnum, [](TBevel* b) { return b->Shape(); },
                                    [](TBevel* b, int64_t v) { b->SetShape(static_cast<TBevelShape>(v)); }),
                        EnumNames<bsSpacer>({"bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine", "bsRightLine", "bsSpacer"})),
                  bsBox),
          Default(Names(IntProp<TBevel>("Style", TPropInfo::pkEnum, [](TBevel* b) { return b->Style(); },
                                    [](TBevel* b, int64_t v) { b->SetStyle(static_cast<TBevelStyle>(v)); }),
                        EnumNames<bsRaised>({"bsLowered", "bsRaised"})),
                  bsLowered)}});
    RegisterClassInfo<TImage>(
        {"TImage",
         "TControl",
         [](TComponent* o) { return new TImage(o); },
         {Default(IntProp<TImage>("Center", TPropInfo::pkBool, [](TImage* i) { return i->Center(); },
                              [](TImage* i, int64_t v) { i->SetCenter(v != 0); }),
                  0),
          ObjectProp<TImage>("Picture", [](TImage* i) { return &i->Picture(); }),
          Default(IntProp<TImage>("Stretch", TPropInfo::pkBool, [](TImage* i) { return i->Stretch(); },
                              [](TImage* i, int64_t v) { i->SetStretch(v != 0); }),
                  0),
          Default(IntProp<TImage>("Transparent", TPropInfo::pkBool, [](TImage* i) { return i->Transparent(); },
                              [](TImage* i, int64_t v) { i->SetTransparent(v != 0); }),
                  0)}});
    RegisterClassInfo<TTimer>(
        {"TTimer",
         "TComponent",
         [](TComponent* o) { return new TTimer(o); },
         {Default(IntProp<TTimer>("Enabled", TPropInfo::pkBool, [](TTimer* t) { return t->Enabled(); },
                              [](TTimer* t, int64_t v) { t->SetEnabled(v != 0); }),
                  1),
          Default(IntProp<TTimer>("Interval", TPropInfo::pkInt, [](TTimer* t) { return t->Interval(); },
                              [](TTimer* t, int64_t v) { t->SetInterval(static_cast<unsigned>(v)); }),
                  1000),
          // The timer starts when it gets a handler, so the handler goes in through its setter.
          EventProp<TTimer>(
              "OnTimer", [](TTimer* t) -> const TNotifyEvent& { return t->OnTimer(); },
              [](TTimer* t, const TNotifyEvent& e) { t->SetOnTimer(e); })}});
    for (const char* c : {"TImage", "TBevel"}) OverrideDefault(c, "ParentColor", 1);
    OverrideDefault("TCustomPanel", "Color", clBtnFace);
    RegisterClassInfo<TBrush>(
        {"TBrush",
         "",
         nullptr,
         {Default(IntProp<TBrush>("Color", TPropInfo::pkColor, [](TBrush* b) { return b->Color(); },
                                  [](TBrush* b, int64_t v) { b->SetColor(static_cast<TColor>(v)); }),
                  clWhite),
          Default(Names(IntProp<TBrush>("Style", TPropInfo::pkEnum, [](TBrush* b) { return static_cast<int>(b->Style()); },
                                        [](TBrush* b, int64_t v) { b->SetStyle(static_cast<TBrushStyle>(v)); }),
                        EnumNames<TBrushStyle::bsClear>({"bsSolid", "bsClear"})),
                  0)}});
    RegisterClassInfo<TPen>(
        {"TPen",
         "",
         nullptr,
         {Default(IntProp<TPen>("Color", TPropInfo::pkColor, [](TPen* p) { return p->Color(); },
                                [](TPen* p, int64_t v) { p->SetColor(static_cast<TColor>(v)); }),
                  clBlack),
          Default(IntProp<TPen>("Width", TPropInfo::pkInt, [](TPen* p) { return p->Width(); },
                                [](TPen* p, int64_t v) { p->SetWidth(static_cast<int>(v)); }),
                  1)}});
    RegisterClassInfo<TShape>(
        {"TShape",
         "TControl",
         [](TComponent* o) { return new TShape(o); },
         {ObjectProp<TShape>("Brush", [](TShape* s) { return &s->Brush(); }),
          ObjectProp<TShape>("Pen", [](TShape* s) { return &s->Pen(); }),
          Default(Names(IntProp<TShape>("Shape", TPropInfo::pkEnum, [](TShape* s) { return s->Shape(); },
                                        [](TShape* s, int64_t v) { s->SetShape(static_cast<TShapeType>(v)); }),
                        EnumNames<stCircle>({"stRectangle", "stSquare", "stRoundRect", "stRoundSquare", "stEllipse", "stCircle"})),
                  stRectangle)}});
    RegisterClassInfo<TSplitter>(
        {"TSplitter",
         "TControl",
         [](TComponent* o) { return new TSplitter(o); },
         {Default(Names(IntProp<TSplitter>("Align", TPropInfo::pkEnum, [](TSplitter* s) { return s->Align(); },
                                           [](TSplitter* s, int64_t v) { s->SetAlign(static_cast<TAlign>(v)); }),
                        AlignNames()),
                  alLeft),
          Default(IntProp<TSplitter>("Beveled", TPropInfo::pkBool, [](TSplitter* s) { return s->Beveled(); },
                                     [](TSplitter* s, int64_t v) { s->SetBeveled(v != 0); }),
                  0),
          Default(IntProp<TSplitter>("MinSize", TPropInfo::pkInt, [](TSplitter* s) { return s->MinSize(); },
                                     [](TSplitter* s, int64_t v) { s->SetMinSize(static_cast<int>(v)); }),
                  30)}});
    for (const char* c : {"TShape", "TSplitter"}) OverrideDefault(c, "ParentColor", 1);
    // A splitter's cursor follows its alignment.
    OverrideStored("TSplitter", "Cursor", [](TPersistent*) { return false; });
    return true;
}();
}  // namespace
