#include "Controls.h"

#include "TypInfo.h"

#include <algorithm>

#include "ControlsDetail.h"
#include "Handles.h"
#include "Lifelong.h"
#include "Menus.h"

using namespace ControlsDetail;

const std::vector<std::string>& AlignNames()
{
    static const Lifelong<std::vector<std::string>> names(
        EnumNames<alClient>({"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"}));
    return *names;
}

const std::vector<std::string>& AlignmentNames()
{
    static const Lifelong<std::vector<std::string>> names(
        EnumNames<taCenter>({"taLeftJustify", "taRightJustify", "taCenter"}));
    return *names;
}

const std::vector<std::string>& BorderStyleNames()
{
    static const Lifelong<std::vector<std::string>> names(EnumNames<bsSizeToolWin>(
        {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"}));
    return *names;
}

const bool NewStyleControls = LOBYTE(LOWORD(GetVersion())) >= 4;

bool IsAccel(char ch, const std::string& caption)
{
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        char a[2] = {caption[i + 1], 0}, b[2] = {ch, 0};
        CharUpperA(a);
        CharUpperA(b);
        return a[0] == b[0];
    }
    return false;
}

TControlCanvas::~TControlCanvas() { FreeHandle(); }

void TControlCanvas::CreateHandle()
{
    auto* w = dynamic_cast<TWinControl*>(FControl);
    // No window while one of its parents' is made or destroyed: GetDC(NULL) would be the screen's.
    HWND window = w ? w->Handle() : nullptr;
    if (!window) throw EInvalidOperation("Canvas does not allow drawing");
    FOwnDC.reset(new WindowDC(window));
    SetHandle(*FOwnDC);
}

void TControlCanvas::FreeHandle()
{
    if (!FOwnDC) return;
    SetHandle(nullptr);
    FOwnDC.reset();
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(new TFont())
{
    WindowProc = TWndMethod(this, &TControl::WndProc);
    FFont->OnChange = [this](TObject*) {
        if (!FSettingParentFont) FParentFont = false;
        FontChanged();
    };
}

TControl::~TControl()
{
    Destroying();
    if (GMouseControl == this) GMouseControl = nullptr;
    if (FParent) FParent->RemoveControl(this);
}

void TControl::BeforeDestruction()
{
    Destroying();
    if (FParent) FParent->RemoveControl(this);
    TComponent::BeforeDestruction();
}

void TControl::SetBiDiMode(TBiDiMode mode)
{
    FParentBiDiMode = false;
    if (mode == FBiDiMode) return;
    FBiDiMode = mode;
    Perform(CM_BIDIMODECHANGED, 0, 0);
}

void TControl::SetParentBiDiMode(bool v)
{
    FParentBiDiMode = v;
    if (v && FParent) Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
}

UINT TControl::DrawTextBiDiModeFlags(UINT flags) const
{
    if (UseRightToLeftAlignment()) {
        // DT_LEFT is 0: a text that is neither right nor centred counts as left.
        if (flags & DT_RIGHT) flags &= ~static_cast<UINT>(DT_RIGHT);
        else if (!(flags & DT_CENTER)) flags |= DT_RIGHT;
    }
    return flags | DrawTextBiDiModeFlagsReadingOnly();
}

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam)
{
    TMessage m{msg, wParam, lParam, 0};
    if (WindowProc) WindowProc(m);
    else WndProc(m);
    return m.Result;
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == FParent) return;
    if (parent == this) throw EInvalidOperation("A control cannot have itself as its parent");
    if (FParent) FParent->RemoveControl(this);
    if (parent) parent->InsertControl(this);
}

void TControl::SetParentComponent(TComponent* parent)
{
    if (auto* w = dynamic_cast<TWinControl*>(parent)) SetParent(w);
}

TCustomForm* TControl::GetParentForm() const
{
    const TControl* c = this;
    while (c->FParent) c = c->FParent;
    return c->AsForm();
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    Invalidate();
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    Invalidate();
    RequestAlign();
}

RECT TControl::ClientRect() { return RECT{0, 0, FWidth, FHeight}; }

void TControl::SetClientWidth(int v) { SetWidth(FWidth - ClientWidth() + v); }

void TControl::SetClientHeight(int v) { SetHeight(FHeight - ClientHeight() + v); }

POINT TControl::ClientOrigin()
{
    if (auto* w = dynamic_cast<TWinControl*>(this); w && w->HandleAllocated()) {
        POINT p = {0, 0};
        ::ClientToScreen(w->Handle(), &p);
        return p;
    }
    if (!FParent) return POINT{FLeft, FTop};
    POINT p = FParent->ClientOrigin();
    p.x += FLeft;
    p.y += FTop;
    return p;
}

POINT TControl::ClientToScreen(POINT p)
{
    POINT o = ClientOrigin();
    return POINT{p.x + o.x, p.y + o.y};
}

void TControl::RequestAlign()
{
    if (FParent) FParent->Realign();
}

void TControl::SetAlign(TAlign align)
{
    if (align == FAlign) return;
    FAlign = align;
    PlaceAfterAligned();
    RequestAlign();
}

void TControl::PlaceAfterAligned()
{
    // A control that joins a stack of aligned controls goes to its end, whatever
    // its position was: panels stacked in code come out in the order they were made.
    if (!FParent || ComponentState().Contains(csLoading)) return;
    auto& siblings = FParent->FControls;
    size_t self = static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
    std::optional<int> at = StackEnd(FParent->AlignItemsOfControls(), self, FAlign);
    if (!at) return;
    if (FAlign == alTop || FAlign == alBottom) FTop = *at;
    else FLeft = *at;
}

void TControl::SetVisible(bool visible)
{
    if (visible == FVisible) return;
    Invalidate();
    FVisible = visible;
    Perform(CM_VISIBLECHANGED, visible, 0);
    Invalidate();
    RequestAlign();
}

void TControl::SetEnabled(bool enabled)
{
    if (enabled == FEnabled) return;
    FEnabled = enabled;
    Perform(CM_ENABLEDCHANGED, 0, 0);
    Invalidate();
}

bool TControl::Showing() const { return FVisible && FParent && FParent->Showing(); }

void TControl::SetText(const std::string& s)
{
    if (s == FText) return;
    FText = s;
    Perform(CM_TEXTCHANGED, 0, 0);
    TextChanged();
    AdjustSize();
    Invalidate();
}

void TControl::SetParentFont(bool v)
{
    FParentFont = v;
    if (v && FParent) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::SetColor(TColor color)
{
    if (color == FColor) return;
    FColor = color;
    FParentColor = false;
    ColorChanged();
}

void TControl::SetParentColor(bool v)
{
    FParentColor = v;
    if (v && FParent) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TControl::SetAutoSize(bool v)
{
    if (v == FAutoSize) return;
    FAutoSize = v;
    if (v) AdjustSize();
}

void TControl::Click() { OnClick(this); }

void TControl::SetHint(const std::string& s)
{
    if (s == FHint) return;
    FHint = s;
    TellHint(THintNews::HintChanged, this);
}

bool TControl::ShowHint() const { return FParentShowHint && FParent ? FParent->ShowHint() : FShowHint; }

void TControl::SetShowHint(bool v)
{
    FShowHint = v;
    FParentShowHint = false;
    TellHint(THintNews::HintChanged, this);
}

void TControl::SetParentShowHint(bool v)
{
    FParentShowHint = v;
    TellHint(THintNews::HintChanged, this);
}

bool TControl::Ctl3D() const { return FParentCtl3D && FParent ? FParent->Ctl3D() : FCtl3D; }

void TControl::SetCtl3D(bool v)
{
    bool was = Ctl3D();
    FCtl3D = v;
    FParentCtl3D = false;
    if (v != was) NotifyCtl3DChanged();
}

void TControl::SetParentCtl3D(bool v)
{
    bool was = Ctl3D();
    FParentCtl3D = v;
    if (Ctl3D() != was) NotifyCtl3DChanged();
}

void TControl::NotifyCtl3DChanged()
{
    Ctl3DChanged();
    if (auto* w = dynamic_cast<TWinControl*>(this))
        for (TControl* c : std::vector<TControl*>(w->FControls))
            if (c->FParentCtl3D) c->NotifyCtl3DChanged();
}

void TControl::Invalidate()
{
    if (FParent && FParent->HandleAllocated() && FVisible) {
        RECT r = BoundsRect();
        InvalidateRect(FParent->Handle(), &r, !ControlStyle.Contains(csOpaque));
    }
}

void TControl::Update()
{
    // A windowed control paints its own window; a graphic one is painted by its parent's.
    if (auto* w = dynamic_cast<TWinControl*>(this)) {
        if (w->HandleAllocated()) UpdateWindow(w->Handle());
    } else if (FParent && FParent->HandleAllocated()) {
        UpdateWindow(FParent->Handle());
    }
}

void TControl::Repaint()
{
    Invalidate();
    Update();
}

void TControl::BringToFront()
{
    if (!FParent) return;
    auto& v = FParent->FControls;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    v.push_back(this);
    if (auto* w = dynamic_cast<TWinControl*>(this); w && w->HandleAllocated())
        SetWindowPos(w->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Invalidate();
}

void TControl::FontChanged()
{
    AdjustSize();
    Invalidate();
}

void TControl::ColorChanged() { Invalidate(); }

void TControl::Loaded()
{
    TComponent::Loaded();
    AdjustSize();
}

void TControl::WndProc(TMessage& m)
{
    switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (ControlStyle.Contains(csClickEvents)) FMouseDown = true;
        break;
    case WM_LBUTTONUP:
        if (FMouseDown) {
            FMouseDown = false;
            int x = static_cast<short>(LOWORD(m.LParam)), y = static_cast<short>(HIWORD(m.LParam));
            RECT r = ClientRect();
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) Click();
        }
        break;
    case CM_PARENTFONTCHANGED:
        if (FParentFont && FParent) {
            ReentryGuard setting(FSettingParentFont);
            FFont->Assign(FParent->Font());
        }
        return;
    case CM_PARENTCOLORCHANGED:
        if (FParentColor && FParent && FParent->Color() != FColor) {
            FColor = FParent->Color();
            ColorChanged();
        }
        return;
    case CM_PARENTBIDIMODECHANGED:
        if (FParentBiDiMode && FParent && FParent->FBiDiMode != FBiDiMode) {
            FBiDiMode = FParent->FBiDiMode;
            Perform(CM_BIDIMODECHANGED, 0, 0);
        }
        return;
    case CM_BIDIMODECHANGED:
        Invalidate();
        return;
    case WM_CONTEXTMENU:
        if (FPopupMenu) {
            // -1, -1 comes from the keyboard (Shift+F10): the menu opens at the control's corner.
            POINT p = {static_cast<short>(LOWORD(m.LParam)), static_cast<short>(HIWORD(m.LParam))};
            if (p.x == -1 && p.y == -1) p = ClientOrigin();
            FPopupMenu->PopupComponent = this;
            FPopupMenu->Popup(p.x, p.y);
            m.Result = 1;
            return;
        }
        break;
    default:
        break;
    }
    DefaultHandler(m);
}

void TControl::SetPopupMenu(TPopupMenu* menu)
{
    if (menu == FPopupMenu) return;
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = menu;
    if (menu) menu->FreeNotification(this);
}

void TControl::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::DefaultHandler(TMessage& m) { m.Result = 0; }

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner), FCanvas(new TCanvas())
{
    SetParentColor(true);
}

TGraphicControl::~TGraphicControl() { Destroying(); }

void TGraphicControl::WndProc(TMessage& m)
{
    if (m.Msg == WM_PAINT) {
        // The parent has moved the DC's origin to this control's corner.
        CanvasOnDC on(*FCanvas, reinterpret_cast<HDC>(m.WParam));
        FCanvas->Font().Assign(Font());
        Paint();
        return;
    }
    TControl::WndProc(m);
}

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner), FCanvas(new TControlCanvas(this)) {}

TCustomControl::~TCustomControl() { Destroying(); }

void TCustomControl::PaintWindow(HDC dc)
{
    CanvasOnDC on(*FCanvas, dc);
    FCanvas->Font().Assign(Font());
    FCanvas->Brush().SetColor(Color());
    Paint();
}

namespace {
const TIdentValue KCursors[] = {
    {"crDefault", crDefault}, {"crArrow", crArrow}, {"crIBeam", crIBeam}, {"crHourGlass", crHourGlass},
    {"crHandPoint", crHandPoint}, {"crHSplit", crHSplit}, {"crVSplit", crVSplit},
};

// The published properties of this unit's classes, for form descriptions.
[[maybe_unused]] const bool registered = [] {
    RegisterPropIdents(TPropInfo::pkCursor, KCursors);
    RegisterClassInfo<TControl>(
        {"TControl",
         "TComponent",
         nullptr,
         {IntProp<TControl>("Left", TPropInfo::pkInt, [](TControl* c) { return c->Left(); },
                        [](TControl* c, int64_t v) { c->SetLeft(static_cast<int>(v)); }),
          IntProp<TControl>("Top", TPropInfo::pkInt, [](TControl* c) { return c->Top(); },
                        [](TControl* c, int64_t v) { c->SetTop(static_cast<int>(v)); }),
          IntProp<TControl>("Width", TPropInfo::pkInt, [](TControl* c) { return c->Width(); },
                        [](TControl* c, int64_t v) { c->SetWidth(static_cast<int>(v)); }),
          IntProp<TControl>("Height", TPropInfo::pkInt, [](TControl* c) { return c->Height(); },
                        [](TControl* c, int64_t v) { c->SetHeight(static_cast<int>(v)); }),
          Default(Names(IntProp<TControl>("Align", TPropInfo::pkEnum, [](TControl* c) { return c->Align(); },
                                      [](TControl* c, int64_t v) { c->SetAlign(static_cast<TAlign>(v)); }),
                        AlignNames()),
                  alNone),
          Default(IntProp<TControl>("AutoSize", TPropInfo::pkBool, [](TControl* c) { return c->AutoSize(); },
                                [](TControl* c, int64_t v) { c->SetAutoSize(v != 0); }),
                  0),
          StrProp<TControl>("Caption", [](TControl* c) { return c->Caption(); },
                        [](TControl* c, const std::string& v) { c->SetCaption(v); }),
          StoredWhen(IntProp<TControl>("Color", TPropInfo::pkColor, [](TControl* c) { return c->Color(); },
                                   [](TControl* c, int64_t v) { c->SetColor(static_cast<TColor>(v)); }),
                     [](TPersistent* o) { return !PropObject<TControl>(o)->ParentColor(); }),
          Default(IntProp<TControl>("Cursor", TPropInfo::pkCursor, [](TControl* c) { return c->Cursor(); },
                                [](TControl* c, int64_t v) { c->SetCursor(static_cast<TCursor>(v)); }),
                  crDefault),
          Default(IntProp<TControl>("Enabled", TPropInfo::pkBool, [](TControl* c) { return c->Enabled(); },
                                [](TControl* c, int64_t v) { c->SetEnabled(v != 0); }),
                  1),
          StoredWhen(ObjectProp<TControl>("Font", [](TControl* c) { return &c->Font(); }),
                     [](TPersistent* o) { return !PropObject<TControl>(o)->ParentFont(); }),
          StrProp<TControl>("Hint", [](TControl* c) { return c->Hint(); },
                            [](TControl* c, const std::string& v) { c->SetHint(v); }),
          Default(IntProp<TControl>("ParentColor", TPropInfo::pkBool, [](TControl* c) { return c->ParentColor(); },
                                [](TControl* c, int64_t v) { c->SetParentColor(v != 0); }),
                  0),
          Default(IntProp<TControl>("ParentFont", TPropInfo::pkBool, [](TControl* c) { return c->ParentFont(); },
                                [](TControl* c, int64_t v) { c->SetParentFont(v != 0); }),
                  1),
          StoredWhen(IntProp<TControl>("ShowHint", TPropInfo::pkBool, [](TControl* c) { return c->ShowHint(); },
                                       [](TControl* c, int64_t v) { c->SetShowHint(v != 0); }),
                     [](TPersistent* o) { return !PropObject<TControl>(o)->ParentShowHint(); }),
          Default(IntProp<TControl>("ParentShowHint", TPropInfo::pkBool, [](TControl* c) { return c->ParentShowHint(); },
                                    [](TControl* c, int64_t v) { c->SetParentShowHint(v != 0); }),
                  1),
          StoredWhen(IntProp<TControl>("Ctl3D", TPropInfo::pkBool, [](TControl* c) { return c->Ctl3D(); },
                                       [](TControl* c, int64_t v) { c->SetCtl3D(v != 0); }),
                     [](TPersistent* o) { return !PropObject<TControl>(o)->ParentCtl3D(); }),
          Default(IntProp<TControl>("ParentCtl3D", TPropInfo::pkBool, [](TControl* c) { return c->ParentCtl3D(); },
                                    [](TControl* c, int64_t v) { c->SetParentCtl3D(v != 0); }),
                  1),
          Default(Names(SetProp<TControl>("Anchors", [](TControl* c) { return c->Anchors(); },
                                          [](TControl* c, TAnchors v) { c->SetAnchors(v); }),
                        EnumNames<akBottom>({"akLeft", "akTop", "akRight", "akBottom"})),
                  TAnchors{akLeft, akTop}),
          Default(IntProp<TControl>("Visible", TPropInfo::pkBool, [](TControl* c) { return c->Visible(); },
                                [](TControl* c, int64_t v) { c->SetVisible(v != 0); }),
                  1),
          EventProp<TControl>("OnClick", &TControl::OnClick)}});
    RegisterClassInfo<TWinControl>(
        {"TWinControl",
         "TControl",
         nullptr,
         {StoredWhen(IntProp<TWinControl>("TabOrder", TPropInfo::pkInt, [](TWinControl* c) { return c->TabOrder(); },
                                      [](TWinControl* c, int64_t v) { c->SetTabOrder(static_cast<int>(v)); }),
                     [](TPersistent* o) { return PropObject<TWinControl>(o)->Parent() != nullptr; }),
          Default(IntProp<TWinControl>("TabStop", TPropInfo::pkBool, [](TWinControl* c) { return c->TabStop(); },
                                   [](TWinControl* c, int64_t v) { c->SetTabStop(v != 0); }),
                  0),
          Default(IntProp<TWinControl>("BorderWidth", TPropInfo::pkInt, [](TWinControl* c) { return c->BorderWidth(); },
                                   [](TWinControl* c, int64_t v) { c->SetBorderWidth(static_cast<int>(v)); }),
                  0),
          EventProp<TWinControl>("OnEnter", &TWinControl::OnEnter),
          EventProp<TWinControl>("OnExit", &TWinControl::OnExit)}});
    return true;
}();
}  // namespace
