#include "Controls.h"

#include <algorithm>
#include <map>

#include "Handles.h"

namespace {

const char* const KControlProp = "ClassLibControl";

// The system procedure each registered class stands on, by class atom: used
// for messages that come before WM_NCCREATE and after the object has gone.
std::map<ATOM, WNDPROC>& ClassProcs()
{
    static std::map<ATOM, WNDPROC> procs;
    return procs;
}

std::map<std::string, WNDPROC>& ClassProcsByName()
{
    static std::map<std::string, WNDPROC> procs;
    return procs;
}

TControl* GMouseControl = nullptr;
void (*GCallbackExceptionHandler)() = nullptr;

// The form a control lies on, as the windowed control it is.
TWinControl* ParentFormControl(const TControl* control)
{
    const TControl* c = control;
    while (c->Parent()) c = c->Parent();
    return c->AsForm() ? dynamic_cast<TWinControl*>(const_cast<TControl*>(c)) : nullptr;
}

HINSTANCE ModuleInstance() { return GetModuleHandleA(nullptr); }

}  // namespace

LRESULT CALLBACK ClassLibWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TWinControl* control;
    if (msg == WM_NCCREATE) {
        control = static_cast<TWinControl*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        if (control) {
            control->FHandle = window;
            SetPropA(window, KControlProp, control);
        }
    } else {
        control = static_cast<TWinControl*>(GetPropA(window, KControlProp));
    }
    if (!control) {
        auto it = ClassProcs().find(static_cast<ATOM>(GetClassLongPtrA(window, GCW_ATOM)));
        WNDPROC def = it != ClassProcs().end() ? it->second : DefWindowProcA;
        return CallWindowProcA(def, window, msg, wParam, lParam);
    }
    TMessage m{msg, wParam, lParam, 0};
    try {
        if (control->WindowProc) control->WindowProc(m);
        else control->WndProc(m);
    } catch (...) {
        HandleCallbackException();
    }
    if (msg == WM_NCDESTROY) {
        RemovePropA(window, KControlProp);
        if (control->FHandle == window) control->FHandle = nullptr;
    }
    return m.Result;
}

namespace {

// Registers the control's window class once; gives the procedure that
// messages the control leaves alone go to.
WNDPROC RegisterControlClass(const TCreateParams& p)
{
    auto& byName = ClassProcsByName();
    auto it = byName.find(p.WinClassName);
    if (it != byName.end()) return it->second;
    WNDCLASSA wc = {};
    WNDPROC def = DefWindowProcA;
    if (!p.SysClassName.empty()) {
        if (!GetClassInfoA(nullptr, p.SysClassName.c_str(), &wc))
            throw EOutOfResources("Window class " + p.SysClassName + " is not registered");
        def = wc.lpfnWndProc;
        // Buttons must not turn a second click into a double click.
        wc.style &= ~static_cast<UINT>(CS_DBLCLKS);
        wc.style |= p.ClassStyle & ~static_cast<UINT>(CS_DBLCLKS);
    } else {
        wc.style = p.ClassStyle;
        wc.hCursor = p.ClassCursor ? p.ClassCursor : LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        wc.hbrBackground = nullptr;
    }
    wc.lpfnWndProc = ClassLibWndProc;
    wc.hInstance = ModuleInstance();
    wc.lpszClassName = p.WinClassName.c_str();
    wc.lpszMenuName = nullptr;
    ATOM atom = RegisterClassA(&wc);
    if (!atom) throw EOutOfResources("Cannot register window class " + p.WinClassName);
    ClassProcs()[atom] = def;
    byName[p.WinClassName] = def;
    return def;
}

// The child that must hear a parent's notification as a CN_ message, or none.
TWinControl* ReflectionTarget(HWND self, const TMessage& m)
{
    HWND child = nullptr;
    switch (m.Msg) {
    case WM_COMMAND:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CHARTOITEM:
    case WM_VKEYTOITEM:
        child = reinterpret_cast<HWND>(m.LParam);
        break;
    case WM_NOTIFY:
        if (m.LParam) child = reinterpret_cast<NMHDR*>(m.LParam)->hwndFrom;
        break;
    case WM_DRAWITEM: {
        auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
        if (d && d->CtlType != ODT_MENU) child = d->hwndItem;
        break;
    }
    case WM_MEASUREITEM: {
        auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
        if (mi && mi->CtlType != ODT_MENU) child = GetDlgItem(self, static_cast<int>(mi->CtlID));
        break;
    }
    case WM_DELETEITEM:
        if (m.LParam) child = reinterpret_cast<DELETEITEMSTRUCT*>(m.LParam)->hwndItem;
        break;
    case WM_COMPAREITEM:
        if (m.LParam) child = reinterpret_cast<COMPAREITEMSTRUCT*>(m.LParam)->hwndItem;
        break;
    default:
        return nullptr;
    }
    if (!child || child == self) return nullptr;
    return TWinControl::FindControl(child);
}

LPCSTR CursorResource(TCursor c)
{
    switch (c) {
    case crIBeam: return reinterpret_cast<LPCSTR>(IDC_IBEAM);
    case crHourGlass: return reinterpret_cast<LPCSTR>(IDC_WAIT);
    case crHandPoint: return reinterpret_cast<LPCSTR>(IDC_HAND);
    default: return reinterpret_cast<LPCSTR>(IDC_ARROW);
    }
}

}  // namespace

TShiftState KeyboardShiftState()
{
    TShiftState s = 0;
    if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
    if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
    return s;
}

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
    if (!w) throw EInvalidOperation("Canvas does not allow drawing");
    FOwnDC.reset(new WindowDC(w->Handle()));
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

TCustomForm* TControl::GetParentForm() const
{
    const TControl* c = this;
    while (c->FParent) c = c->FParent;
    return c->AsForm();
}

void SetCallbackExceptionHandler(void (*handler)()) { GCallbackExceptionHandler = handler; }

void HandleCallbackException()
{
    if (GCallbackExceptionHandler) {
        GCallbackExceptionHandler();
        return;
    }
    try {
        throw;
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
    }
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
    if (!FParent || FAlign == alNone || FAlign == alClient || (ComponentState() & csLoading)) return;
    bool any = false;
    int edge = 0;
    for (TControl* c : FParent->FControls) {
        if (c == this || c->FAlign != FAlign || !c->FVisible) continue;
        int e = FAlign == alTop      ? c->FTop + c->FHeight
                : FAlign == alBottom ? c->FTop
                : FAlign == alLeft   ? c->FLeft + c->FWidth
                                     : c->FLeft;
        if (!any) edge = e;
        else if (FAlign == alTop || FAlign == alLeft) edge = std::max(edge, e);
        else edge = std::min(edge, e);
        any = true;
    }
    if (!any) return;
    switch (FAlign) {
    case alTop: FTop = edge; break;
    case alBottom: FTop = edge - FHeight; break;
    case alLeft: FLeft = edge; break;
    default: FLeft = edge - FWidth; break;
    }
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

bool TControl::ShowHint() const { return FParentShowHint && FParent ? FParent->ShowHint() : FShowHint; }

void TControl::SetShowHint(bool v)
{
    FShowHint = v;
    FParentShowHint = false;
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
        InvalidateRect(FParent->Handle(), &r, !(ControlStyle & csOpaque));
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
        if (ControlStyle & csClickEvents) FMouseDown = true;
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
    default:
        break;
    }
    DefaultHandler(m);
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

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) { FBrush.SetColor(Color()); }

TWinControl::~TWinControl()
{
    Destroying();
    DestroyWindowHandle(true);
    while (!FControls.empty()) {
        TControl* c = FControls.back();
        RemoveControl(c);
        delete c;
    }
}

void TWinControl::BeforeDestruction()
{
    Destroying();
    DestroyWindowHandle(false);
    TControl::BeforeDestruction();
}

void TWinControl::DestroyWindowHandle(bool detach)
{
    if (!FHandle) return;
    HWND h = FHandle;
    // Without the property ClassLibWndProc hands every later message to the system class.
    if (detach) RemovePropA(h, KControlProp);
    DestroyWindow(h);
    FHandle = nullptr;
}

TWinControl* TWinControl::FindControl(HWND window)
{
    return window ? static_cast<TWinControl*>(GetPropA(window, KControlProp)) : nullptr;
}

HWND TWinControl::Handle()
{
    HandleNeeded();
    return FHandle;
}

void TWinControl::HandleNeeded()
{
    if (FHandle) return;
    if (FParent) FParent->HandleNeeded();
    if (!FHandle) CreateHandle();
}

void TWinControl::CreateParams(TCreateParams& p)
{
    p.Caption = TControl::GetText();
    p.Style = WS_CHILD | WS_CLIPSIBLINGS;
    if (ControlStyle & csAcceptsControls) p.Style |= WS_CLIPCHILDREN;
    if (Visible()) p.Style |= WS_VISIBLE;
    if (!Enabled()) p.Style |= WS_DISABLED;
    if (FTabStop) p.Style |= WS_TABSTOP;
    if (UseRightToLeftReading()) p.ExStyle |= WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR;
    if (UseRightToLeftAlignment()) p.ExStyle |= WS_EX_RIGHT;
    p.X = FLeft;
    p.Y = FTop;
    p.Width = FWidth;
    p.Height = FHeight;
    p.WndParent = FParent ? FParent->Handle() : nullptr;
    static int nextId = 100;
    p.Id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId++));
    p.WinClassName = ClassName();
}

void TWinControl::CreateWnd()
{
    TCreateParams p;
    CreateParams(p);
    if (!p.WndParent && (p.Style & WS_CHILD))
        throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    FDefWndProc = RegisterControlClass(p);
    HWND h = CreateWindowExA(p.ExStyle, p.WinClassName.c_str(), p.Caption.c_str(), p.Style, p.X, p.Y, p.Width,
                             p.Height, p.WndParent, (p.Style & WS_CHILD) ? p.Id : nullptr, ModuleInstance(), this);
    if (!h) throw EOutOfResources("Error creating window of " + ClassName());
    FHandle = h;
}

void TWinControl::CreateHandle()
{
    CreateWnd();
    ApplyFont();
    UpdateBounds();
    HandleCreated();
    CreateChildHandles();
    Realign();
}

void TWinControl::CreateChildHandles()
{
    for (TControl* c : std::vector<TControl*>(FControls))
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->HandleNeeded();
}

void TWinControl::RecreateWnd()
{
    if (FHandle) Perform(CM_RECREATEWND, 0, 0);
}

TControl* TWinControl::Controls(int index) const
{
    if (index < 0 || index >= ControlCount()) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return FControls[static_cast<size_t>(index)];
}

bool TWinControl::ContainsControl(const TControl* control) const
{
    for (const TControl* c = control; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

TControl* TWinControl::ControlAtPos(POINT p, bool allowDisabled) const
{
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl* c = *it;
        if (dynamic_cast<TWinControl*>(c) || !c->Visible() || (!allowDisabled && !c->Enabled())) continue;
        RECT r = c->BoundsRect();
        if (PtInRect(&r, p)) return c;
    }
    return nullptr;
}

void TWinControl::Broadcast(TMessage& message)
{
    for (TControl* c : std::vector<TControl*>(FControls)) {
        c->WindowProc(message);
        if (message.Result) return;
    }
}

void TWinControl::InsertControl(TControl* control)
{
    FControls.push_back(control);
    control->FParent = this;
    if (!(ComponentState() & csLoading)) control->PlaceAfterAligned();
    if (auto* w = dynamic_cast<TWinControl*>(control)) FTabList.push_back(w);
    if (control->FParentFont) control->Perform(CM_PARENTFONTCHANGED, 0, 0);
    if (control->FParentColor) control->Perform(CM_PARENTCOLORCHANGED, 0, 0);
    if (control->FParentBiDiMode) control->Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
    if (auto* w = dynamic_cast<TWinControl*>(control); w && FHandle && !(ComponentState() & csLoading))
        w->HandleNeeded();
    control->Invalidate();
    Realign();
    ControlListChange(control, true);
}

void TWinControl::ControlListChange(TControl* control, bool inserted)
{
    if (ComponentState() & csDestroying) return;
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), inserted);
}

void TWinControl::RemoveControl(TControl* control)
{
    ControlListChange(control, false);
    if (auto* w = dynamic_cast<TWinControl*>(control)) {
        // A whole control sees its window go; one half-destroyed has lost it already.
        w->DestroyWindowHandle(false);
        FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), w), FTabList.end());
    }
    control->Invalidate();
    if (FCaptureControl == control) FCaptureControl = nullptr;
    FControls.erase(std::remove(FControls.begin(), FControls.end(), control), FControls.end());
    control->FParent = nullptr;
    if (!(ComponentState() & csDestroying)) Realign();
}

void TWinControl::SetTabStop(bool v)
{
    if (v == FTabStop) return;
    FTabStop = v;
    if (FHandle) {
        LONG_PTR s = GetWindowLongPtrA(FHandle, GWL_STYLE);
        SetWindowLongPtrA(FHandle, GWL_STYLE, v ? (s | WS_TABSTOP) : (s & ~static_cast<LONG_PTR>(WS_TABSTOP)));
    }
}

int TWinControl::TabOrder() const
{
    if (!FParent) return -1;
    auto& v = FParent->FTabList;
    auto it = std::find(v.begin(), v.end(), this);
    return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

void TWinControl::SetTabOrder(int order)
{
    if (!FParent) return;
    auto& v = FParent->FTabList;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    if (order < 0 || order > static_cast<int>(v.size())) order = static_cast<int>(v.size());
    v.insert(v.begin() + order, this);
}

bool TWinControl::CanFocus() const
{
    TWinControl* form = ParentFormControl(this);
    if (!form) return false;
    for (const TControl* c = this; c && c != form; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return form->Visible() && form->Enabled();
}

bool TWinControl::Focused() const { return FHandle && GetFocus() == FHandle; }

void TWinControl::SetFocus()
{
    TWinControl* form = ParentFormControl(this);
    if (form && form != this) form->SetActiveControl(this);
    else if (FHandle) ::SetFocus(FHandle);
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool forward, bool checkTabStop,
                                          bool checkParent) const
{
    std::vector<TWinControl*> order;
    std::function<void(const TWinControl*)> collect = [&](const TWinControl* w) {
        for (TWinControl* c : w->FTabList) {
            order.push_back(c);
            collect(c);
        }
    };
    collect(this);
    if (order.empty()) return nullptr;
    int n = static_cast<int>(order.size());
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (order[static_cast<size_t>(i)] == current) start = i;
    if (start < 0) start = forward ? n - 1 : 0;
    for (int k = 1; k <= n; ++k) {
        int i = forward ? (start + k) % n : (start - k + n) % n;
        TWinControl* c = order[static_cast<size_t>(i)];
        if (c->CanFocus() && (!checkTabStop || c->FTabStop) && (!checkParent || c->Parent() == this)) return c;
    }
    return nullptr;
}

void TWinControl::SelectFirst()
{
    TWinControl* form = ParentFormControl(this);
    TWinControl* c = FindNextControl(nullptr, true, true, false);
    if (!c) c = FindNextControl(nullptr, true, false, false);
    if (c && form) form->SetActiveControl(c);
}

void TWinControl::SetBounds(int left, int top, int width, int height)
{
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    if (FHandle) {
        SetWindowPos(FHandle, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        UpdateBounds();
    } else {
        FLeft = left;
        FTop = top;
        bool resized = width != FWidth || height != FHeight;
        FWidth = width;
        FHeight = height;
        if (resized) Realign();
    }
    RequestAlign();
}

void TWinControl::UpdateBounds()
{
    if (!FHandle) return;
    RECT r;
    GetWindowRect(FHandle, &r);
    if (GetWindowLongPtrA(FHandle, GWL_STYLE) & WS_CHILD) {
        HWND p = GetParent(FHandle);
        if (p) MapWindowPoints(nullptr, p, reinterpret_cast<POINT*>(&r), 2);
    }
    bool resized = (r.right - r.left) != FWidth || (r.bottom - r.top) != FHeight;
    FLeft = r.left;
    FTop = r.top;
    FWidth = r.right - r.left;
    FHeight = r.bottom - r.top;
    if (resized) Realign();
}

RECT TWinControl::ClientRect()
{
    if (FHandle) {
        RECT r;
        GetClientRect(FHandle, &r);
        return r;
    }
    return RECT{0, 0, std::max(0, FWidth - 2 * FBorderWidth), std::max(0, FHeight - 2 * FBorderWidth)};
}

void TWinControl::SetVisible(bool visible)
{
    if (visible == Visible()) return;
    TControl::SetVisible(visible);
    if (FHandle) ShowWindow(FHandle, visible ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void TWinControl::SetEnabled(bool enabled)
{
    if (enabled == Enabled()) return;
    TControl::SetEnabled(enabled);
    if (FHandle) EnableWindow(FHandle, enabled);
}

bool TWinControl::Showing() const
{
    if (FParent) return Visible() && FParent->Showing();
    return Visible() && FHandle && IsWindowVisible(FHandle);
}

std::string TWinControl::GetText() const
{
    if (!FHandle) return TControl::GetText();
    int n = GetWindowTextLengthA(FHandle);
    std::string s(static_cast<size_t>(n) + 1, '\0');
    n = GetWindowTextA(FHandle, &s[0], n + 1);
    s.resize(static_cast<size_t>(n > 0 ? n : 0));
    return s;
}

void TWinControl::SetText(const std::string& s)
{
    if (FHandle) SetWindowTextA(FHandle, s.c_str());
    TControl::SetText(s);
}

void TWinControl::Invalidate()
{
    if (FHandle) InvalidateRect(FHandle, nullptr, !(ControlStyle & csOpaque));
}

void TWinControl::Repaint()
{
    if (FHandle) RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void TWinControl::SetAutoSize(bool v)
{
    if (v == FAutoSize) return;
    FAutoSize = v;
    if (v) AdjustSize();
}

void TWinControl::EnableAlign()
{
    if (FAlignLevel > 0 && --FAlignLevel == 0) Realign();
}

void TWinControl::Realign()
{
    if (FAlignLevel > 0 || FAligning || (ComponentState() & (csDestroying | csLoading))) return;
    {
        ReentryGuard aligning(FAligning);
        RECT r = ClientRect();
        AdjustClientRect(r);
        AlignControls(nullptr, r);
    }
    AdjustSize();
}

void TWinControl::SetBorderWidth(int v)
{
    if (v < 0) v = 0;
    if (v == FBorderWidth) return;
    FBorderWidth = v;
    if (FHandle)
        SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    Realign();
    Invalidate();
}

void TWinControl::AdjustClientRect(RECT&) {}

void TWinControl::AlignControls(TControl*, RECT& r)
{
    auto take = [&](TAlign a, auto less) {
        std::vector<TControl*> list;
        for (TControl* c : FControls)
            if (c->Align() == a && c->Visible()) list.push_back(c);
        std::stable_sort(list.begin(), list.end(), less);
        return list;
    };
    for (TControl* c : take(alTop, [](TControl* a, TControl* b) { return a->Top() < b->Top(); })) {
        c->SetBounds(r.left, r.top, r.right - r.left, c->Height());
        r.top += c->Height();
    }
    for (TControl* c : take(alBottom, [](TControl* a, TControl* b) {
             return a->Top() + a->Height() > b->Top() + b->Height();
         })) {
        c->SetBounds(r.left, r.bottom - c->Height(), r.right - r.left, c->Height());
        r.bottom -= c->Height();
    }
    for (TControl* c : take(alLeft, [](TControl* a, TControl* b) { return a->Left() < b->Left(); })) {
        c->SetBounds(r.left, r.top, c->Width(), r.bottom - r.top);
        r.left += c->Width();
    }
    for (TControl* c : take(alRight, [](TControl* a, TControl* b) {
             return a->Left() + a->Width() > b->Left() + b->Width();
         })) {
        c->SetBounds(r.right - c->Width(), r.top, c->Width(), r.bottom - r.top);
        r.right -= c->Width();
    }
    for (TControl* c : take(alClient, [](TControl*, TControl*) { return false; }))
        c->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void TWinControl::AdjustSize()
{
    // Aligned controls count only across their stacking direction.
    if (!FAutoSize || FAutoSizing || (ComponentState() & (csLoading | csDestroying))) return;
    int stackH = 0, stackW = 0, maxBottom = 0, maxRight = 0;
    bool anyH = false, anyW = false;
    for (TControl* c : FControls) {
        if (!c->Visible()) continue;
        switch (c->Align()) {
        case alTop:
        case alBottom:
            stackH += c->Height();
            anyH = true;
            break;
        case alLeft:
        case alRight:
            stackW += c->Width();
            anyW = true;
            break;
        case alNone:
            maxBottom = std::max(maxBottom, c->Top() + c->Height());
            maxRight = std::max(maxRight, c->Left() + c->Width());
            anyH = anyW = true;
            break;
        case alClient:
            break;
        }
    }
    if (!anyH && !anyW) return;
    RECT client = ClientRect(), inner = client;
    AdjustClientRect(inner);
    int extraW = (client.right - client.left) - (inner.right - inner.left);
    int extraH = (client.bottom - client.top) - (inner.bottom - inner.top);
    ReentryGuard sizing(FAutoSizing);
    if (anyW) SetClientWidth(std::max(stackW, maxRight) + extraW);
    if (anyH) SetClientHeight(std::max(stackH, maxBottom) + extraH);
}

void TWinControl::ColorChanged()
{
    FBrush.SetColor(Color());
    TControl::ColorChanged();
    for (TControl* c : std::vector<TControl*>(FControls)) c->Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TWinControl::ApplyFont()
{
    if (FHandle) SendMessageA(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), TRUE);
}

void TWinControl::FontChanged()
{
    ApplyFont();
    TControl::FontChanged();
    for (TControl* c : std::vector<TControl*>(FControls)) c->Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TWinControl::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root)
{
    for (TControl* c : FControls)
        if (c->Owner() == root) proc(c);
}

void TWinControl::Loaded()
{
    TControl::Loaded();
    Realign();
}

void TWinControl::PaintControls(HDC dc, TControl* first)
{
    auto it = first ? std::find(FControls.begin(), FControls.end(), first) : FControls.begin();
    for (; it != FControls.end(); ++it) {
        TControl* c = *it;
        if (dynamic_cast<TWinControl*>(c) || !c->Visible()) continue;
        RECT r = c->BoundsRect(), clip;
        if (GetClipBox(dc, &clip) != NULLREGION && !IntersectRect(&clip, &clip, &r)) continue;
        SavedDC saved(dc);
        POINT org;
        GetViewportOrgEx(dc, &org);
        SetViewportOrgEx(dc, org.x + c->Left(), org.y + c->Top(), nullptr);
        IntersectClipRect(dc, 0, 0, c->Width(), c->Height());
        c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    }
}

void TWinControl::PaintBuffered()
{
    PaintDC paint(FHandle);
    RECT r;
    GetClientRect(FHandle, &r);
    MemoryDC memory(paint);
    OwnedBitmap buffer(CreateCompatibleBitmap(paint, std::max(1L, r.right), std::max(1L, r.bottom)));
    SelectGuard selected(memory, buffer.Get());
    HDC dc = memory;
    Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(dc));
    Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    BitBlt(paint, 0, 0, r.right, r.bottom, memory, 0, 0, SRCCOPY);
}

void TWinControl::PaintBorder()
{
    HDC dc = GetWindowDC(FHandle);
    if (!dc) return;
    ScopeExit release([&]() { ReleaseDC(FHandle, dc); });
    RECT window, client;
    GetWindowRect(FHandle, &window);
    GetClientRect(FHandle, &client);
    MapWindowPoints(FHandle, nullptr, reinterpret_cast<POINT*>(&client), 2);
    OffsetRect(&client, -window.left, -window.top);
    RECT border = client;
    InflateRect(&border, FBorderWidth, FBorderWidth);
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    ::FillRect(dc, &border, FBrush.Handle());
}

void TWinControl::PaintWindow(HDC dc)
{
    if (FDefWndProc && FDefWndProc != DefWindowProcA) {
        TMessage m{WM_PAINT, reinterpret_cast<WPARAM>(dc), 0, 0};
        DefaultHandler(m);
    }
}

void TWinControl::PaintHandler(TMessage& m)
{
    HDC dc = reinterpret_cast<HDC>(m.WParam);
    if (!dc) {
        PaintDC paint(FHandle);
        TMessage inner{m.Msg, reinterpret_cast<WPARAM>(static_cast<HDC>(paint)), 0, 0};
        PaintHandler(inner);
    } else {
        {
            SavedDC saved(dc);
            PaintWindow(dc);
        }
        PaintControls(dc, nullptr);
    }
    m.Result = 0;
}

bool TWinControl::DoKeyPress(char& key)
{
    if (OnKeyPress) OnKeyPress(this, key);
    return key == 0;
}

bool TWinControl::DoKeyDown(WORD& key, TShiftState shift)
{
    if (OnKeyDown) OnKeyDown(this, key, shift);
    return key == 0;
}

void TWinControl::TrackMouse(TControl* over)
{
    if (over != GMouseControl) {
        TControl* old = GMouseControl;
        GMouseControl = over;
        if (old) old->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(old));
        if (over) over->Perform(CM_MOUSEENTER, 0, reinterpret_cast<LPARAM>(over));
    }
    TRACKMOUSEEVENT t = {sizeof t, TME_LEAVE, FHandle, 0};
    TrackMouseEvent(&t);
}

bool TWinControl::IsControlMouseMsg(TMessage& m)
{
    if (m.Msg < WM_MOUSEFIRST || m.Msg > WM_MBUTTONDBLCLK) return false;
    POINT p = {static_cast<short>(LOWORD(m.LParam)), static_cast<short>(HIWORD(m.LParam))};
    TControl* target = FCaptureControl ? FCaptureControl : ControlAtPos(p, false);
    if (m.Msg == WM_MOUSEMOVE) TrackMouse(target ? target : this);
    if (!target) return false;
    if (m.Msg == WM_LBUTTONDOWN || m.Msg == WM_RBUTTONDOWN || m.Msg == WM_MBUTTONDOWN) {
        FCaptureControl = target;
        SetCapture(FHandle);
    }
    LPARAM local = MAKELPARAM(static_cast<WORD>(p.x - target->Left()), static_cast<WORD>(p.y - target->Top()));
    m.Result = target->Perform(m.Msg, m.WParam, local);
    if ((m.Msg == WM_LBUTTONUP || m.Msg == WM_RBUTTONUP || m.Msg == WM_MBUTTONUP) && FCaptureControl) {
        FCaptureControl = nullptr;
        if (GetCapture() == FHandle) ReleaseCapture();
    }
    return true;
}

void TWinControl::WndProc(TMessage& m)
{
    if (TWinControl* target = ReflectionTarget(FHandle, m)) {
        m.Result = target->Perform(CN_BASE + m.Msg, m.WParam, m.LParam);
        return;
    }
    switch (m.Msg) {
    case WM_PAINT:
        if (DoubleBuffered && !m.WParam) {
            PaintBuffered();
            m.Result = 0;
            return;
        }
        if (OwnsPainting() || std::any_of(FControls.begin(), FControls.end(), [](TControl* c) {
                return !dynamic_cast<TWinControl*>(c) && c->Visible();
            })) {
            PaintHandler(m);
            return;
        }
        break;
    case WM_ERASEBKGND:
        if (DoubleBuffered && m.WParam != static_cast<WPARAM>(m.LParam)) {
            m.Result = 1;
            return;
        }
        if (FDefWndProc == DefWindowProcA) {
            RECT r;
            GetClientRect(FHandle, &r);
            ::FillRect(reinterpret_cast<HDC>(m.WParam), &r, FBrush.Handle());
            m.Result = 1;
            return;
        }
        break;
    case WM_SIZE:
    case WM_MOVE:
        DefaultHandler(m);
        UpdateBounds();
        return;
    case WM_NCCALCSIZE:
        DefaultHandler(m);
        if (FBorderWidth > 0) {
            // With WParam TRUE the first rectangle of NCCALCSIZE_PARAMS becomes the client area.
            RECT* r = m.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(m.LParam)->rgrc[0]
                               : reinterpret_cast<RECT*>(m.LParam);
            InflateRect(r, -FBorderWidth, -FBorderWidth);
            if (r->right < r->left) r->right = r->left;
            if (r->bottom < r->top) r->bottom = r->top;
        }
        return;
    case WM_NCPAINT:
        DefaultHandler(m);
        if (FBorderWidth > 0) PaintBorder();
        return;
    case CN_CTLCOLORMSGBOX:
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORLISTBOX:
    case CN_CTLCOLORBTN:
    case CN_CTLCOLORDLG:
    case CN_CTLCOLORSCROLLBAR:
    case CN_CTLCOLORSTATIC: {
        // What the control's own colours say; the system class would not know the number.
        HDC dc = reinterpret_cast<HDC>(m.WParam);
        SetTextColor(dc, ColorToRGB(Font().Color()));
        SetBkColor(dc, ColorToRGB(Color()));
        m.Result = reinterpret_cast<LRESULT>(FBrush.Handle());
        return;
    }
    case CM_CONTROLLISTCHANGE:
        if (FParent && !(FParent->ComponentState() & csDestroying)) FParent->WindowProc(m);
        return;
    case CM_BIDIMODECHANGED:
        for (TControl* c : std::vector<TControl*>(FControls)) c->Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
        RecreateWnd();
        Invalidate();
        return;
    case WM_SETFOCUS: {
        TWinControl* form = ParentFormControl(this);
        if (form && form != this) form->SetFocusedControl(this);
        OnEnter(this);
        break;
    }
    case WM_KILLFOCUS:
        OnExit(this);
        break;
    case WM_SETCURSOR:
        if (Cursor() != crDefault && LOWORD(m.LParam) == HTCLIENT && reinterpret_cast<HWND>(m.WParam) == FHandle) {
            ::SetCursor(LoadCursorA(nullptr, CursorResource(Cursor())));
            m.Result = TRUE;
            return;
        }
        break;
    case WM_MOUSELEAVE:
        if (GMouseControl && (GMouseControl == this || GMouseControl->Parent() == this)) {
            TControl* old = GMouseControl;
            GMouseControl = nullptr;
            old->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(old));
        }
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        WORD key = static_cast<WORD>(m.WParam);
        if (DoKeyDown(key, KeyboardShiftState())) return;
        m.WParam = key;
        break;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        WORD key = static_cast<WORD>(m.WParam);
        if (OnKeyUp) OnKeyUp(this, key, KeyboardShiftState());
        if (key == 0) return;
        break;
    }
    case WM_CHAR: {
        char key = static_cast<char>(m.WParam);
        if (DoKeyPress(key)) return;
        m.WParam = static_cast<unsigned char>(key);
        break;
    }
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN: {
        // Keys the control does not want are the form's: tab, arrows, Enter, Esc.
        WPARAM key = m.WParam;
        LRESULT want = 0;
        switch (key) {
        case VK_TAB: want = DLGC_WANTTAB | DLGC_WANTALLKEYS; break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN: want = DLGC_WANTARROWS | DLGC_WANTALLKEYS; break;
        case VK_RETURN:
        case VK_ESCAPE:
        case VK_EXECUTE:
        case VK_CANCEL: want = DLGC_WANTALLKEYS | DLGC_WANTMESSAGE; break;
        default: return;
        }
        if (Perform(WM_GETDLGCODE, 0, 0) & want) return;
        if (TWinControl* form = ParentFormControl(this)) m.Result = form->Perform(CM_DIALOGKEY, key, m.LParam);
        return;
    }
    case CN_CHAR:
        if (!(Perform(WM_GETDLGCODE, 0, 0) & (DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)))
            if (TWinControl* form = ParentFormControl(this)) m.Result = form->Perform(CM_DIALOGCHAR, m.WParam, m.LParam);
        return;
    case CN_SYSCHAR:
        if (TWinControl* form = ParentFormControl(this)) m.Result = form->Perform(CM_DIALOGCHAR, m.WParam, m.LParam);
        return;
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
        Broadcast(m);
        return;
    case CM_RECREATEWND:
        if (FHandle && !FRecreating) {
            ReentryGuard recreating(FRecreating);
            std::string text = GetText();
            TControl::SetText(text);
            DestroyWindowHandle(false);
            CreateHandle();
        }
        return;
    default:
        if (m.Msg >= WM_MOUSEFIRST && m.Msg <= WM_MBUTTONDBLCLK && IsControlMouseMsg(m)) return;
        break;
    }
    TControl::WndProc(m);
}

void TWinControl::DefaultHandler(TMessage& m)
{
    if (FHandle) m.Result = CallWindowProcA(FDefWndProc ? FDefWndProc : DefWindowProcA, FHandle, m.Msg, m.WParam, m.LParam);
    else m.Result = 0;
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

TControl* FindDragTarget(POINT pos, bool allowDisabled)
{
    HWND h = WindowFromPoint(pos);
    TWinControl* window = nullptr;
    while (h && !(window = TWinControl::FindControl(h))) h = GetParent(h);
    if (!window) return nullptr;
    POINT local = pos;
    ScreenToClient(window->Handle(), &local);
    if (TControl* graphic = window->ControlAtPos(local, allowDisabled)) return graphic;
    return window;
}

namespace {
LRESULT CALLBACK UtilWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* method = reinterpret_cast<TWndMethod*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!method) return DefWindowProcA(window, msg, wParam, lParam);
    TMessage m{msg, wParam, lParam, 0};
    try {
        (*method)(m);
    } catch (...) {
        HandleCallbackException();
    }
    return m.Result;
}
}  // namespace

HWND AllocateHWnd(TWndMethod method)
{
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = UtilWndProc;
        wc.hInstance = ModuleInstance();
        wc.lpszClassName = "TPUtilWindow";
        if (!RegisterClassA(&wc)) throw EOutOfResources("Cannot register window class TPUtilWindow");
        registered = true;
    }
    HWND h = CreateWindowExA(0, "TPUtilWindow", "", WS_POPUP, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ModuleInstance(),
                             nullptr);
    if (!h) throw EOutOfResources("Cannot create a utility window");
    SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new TWndMethod(std::move(method))));
    return h;
}

void DeallocateHWnd(HWND window)
{
    if (!window) return;
    auto* method = reinterpret_cast<TWndMethod*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
    delete method;
}
