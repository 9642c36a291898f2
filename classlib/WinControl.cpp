// Windowed controls: the window's life, children, focus, alignment, painting and messages.
#include "Controls.h"

#include <algorithm>

#include "ControlsDetail.h"
#include "Handles.h"

using namespace ControlsDetail;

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
    // Without its control ClassLibWndProc hands every later message to the system class.
    if (detach) SetWindowLongPtrA(h, GWLP_USERDATA, 0);
    // Asked again from the window's own messages: the destroy under way goes on.
    if (FWindowChange == TWindowChange::Destroying) return;
    const TWindowChange was = FWindowChange;
    FWindowChange = TWindowChange::Destroying;
    ScopeExit back([this, was] { FWindowChange = was; });
    WindowDestroying();
    DestroyWindow(h);
    // Only the window destroyed is forgotten: a control never loses one that lives.
    if (FHandle == h) FHandle = nullptr;
}

bool TWinControl::WindowChanging() const
{
    if (FWindowChange != TWindowChange::None) return true;
    // A parent's window takes its children's with it, and one being made has none to give them yet.
    for (const TWinControl* p = FParent; p; p = p->FParent)
        if (p->FWindowChange == TWindowChange::Destroying || (p->FWindowChange == TWindowChange::Making && !p->FHandle))
            return true;
    return false;
}

TWinControl* TWinControl::FindControl(HWND window)
{
    // Another program's window may hold a pointer of its own address space, and a
    // window of a class not ours may hold anything in its data: only the data of
    // windows of our classes, in this process, is a control.
    DWORD process = 0;
    if (!window || !GetWindowThreadProcessId(window, &process) || process != GetCurrentProcessId()) return nullptr;
    if (reinterpret_cast<WNDPROC>(GetClassLongPtrA(window, GCLP_WNDPROC)) != ClassLibWndProc) return nullptr;
    return reinterpret_cast<TWinControl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

HWND TWinControl::Handle()
{
    HandleNeeded();
    return FHandle;
}

void TWinControl::HandleNeeded()
{
    // A control on its way out never gets a new window: its old one is gone while it is whole.
    // While its window is being made or destroyed the one in progress answers.
    if (FHandle || ComponentState().Contains(csDestroying) || WindowChanging()) return;
    if (FParent) FParent->HandleNeeded();
    if (!FHandle) CreateHandle();
}

void TWinControl::CreateParams(TCreateParams& p)
{
    p.Caption = TControl::GetText();
    p.Style = WS_CHILD | WS_CLIPSIBLINGS;
    if (ControlStyle.Contains(csAcceptsControls)) p.Style |= WS_CLIPCHILDREN;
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
    TWinControl* const parent = FParent;
    const bool underParent = parent && p.WndParent == parent->FHandle;
    HWND h = CreateWindowExA(p.ExStyle, p.WinClassName.c_str(), p.Caption.c_str(), p.Style, p.X, p.Y, p.Width,
                             p.Height, p.WndParent, (p.Style & WS_CHILD) ? p.Id : nullptr, ModuleInstance(), this);
    // The parent's window went while this one was being made (recreated, or
    // going), or the control left the parent: what was made, gone with it or left
    // without a parent, is not the control's window. No failure, and no window.
    if (underParent && (FParent != parent || parent->FHandle != p.WndParent)) {
        if (h && FHandle == h) DestroyWindowHandle(false);
        FHandle = nullptr;
        return;
    }
    if (!h) throw EOutOfResources("Error creating window of " + ClassName());
    FHandle = h;
}

void TWinControl::CreateHandle()
{
    // Making the parent's window makes its children's, this one's among them
    // (a window recreated under a parent that had none): then it is made already.
    if (FParent) FParent->HandleNeeded();
    if (FHandle || WindowChanging()) return;
    {
        FWindowChange = TWindowChange::Making;
        ScopeExit made([this] { FWindowChange = TWindowChange::None; });
        // The window made now is made as things are: a recreate asked before it is done by it.
        FRecreateAsked = false;
        CreateWnd();
        // Lost while it was made: made again under the parent's new window, if it has one.
        while (!FHandle && FParent && FParent->FHandle) CreateWnd();
        if (!FHandle) return;
        ApplyFont();
        UpdateBounds();
        HandleCreated();
        CreateChildHandles();
        Realign();
    }
    // A recreate asked while the window was made is done now that it exists;
    // within a recreate, that recreate does it.
    if (FRecreateAsked && FHandle && !FRecreating) Perform(CM_RECREATEWND, 0, 0);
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
    if (!ComponentState().Contains(csLoading)) control->PlaceAfterAligned();
    if (auto* w = dynamic_cast<TWinControl*>(control)) FTabList.push_back(w);
    if (control->FParentFont) control->Perform(CM_PARENTFONTCHANGED, 0, 0);
    if (control->FParentColor) control->Perform(CM_PARENTCOLORCHANGED, 0, 0);
    if (control->FParentBiDiMode) control->Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
    if (auto* w = dynamic_cast<TWinControl*>(control); w && FHandle && !ComponentState().Contains(csLoading))
        w->HandleNeeded();
    control->Invalidate();
    Realign();
    ControlListChange(control, true);
}

void TWinControl::ControlListChange(TControl* control, bool inserted)
{
    if (ComponentState().Contains(csDestroying)) return;
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), inserted);
}

void TWinControl::RemoveControl(TControl* control)
{
    ControlListChange(control, false);
    // Every form up the chain, whoever owns the control: a form hears of the
    // freeing only of the controls it owns.
    for (TWinControl* p = this; p; p = p->Parent()) p->ControlLeaving(control);
    if (auto* w = dynamic_cast<TWinControl*>(control)) {
        // A whole control sees its window go; one half-destroyed has lost it already.
        w->DestroyWindowHandle(false);
        FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), w), FTabList.end());
    }
    control->Invalidate();
    if (FCaptureControl == control) FCaptureControl = nullptr;
    FControls.erase(std::remove(FControls.begin(), FControls.end(), control), FControls.end());
    control->FParent = nullptr;
    if (!ComponentState().Contains(csDestroying)) Realign();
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
    if (FHandle) InvalidateRect(FHandle, nullptr, !ControlStyle.Contains(csOpaque));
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
    if (FAlignLevel > 0 || FAligning || !(ComponentState() * TComponentState{csDestroying, csLoading}).Empty()) return;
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

std::vector<TAlignItem> TWinControl::AlignItemsOfControls() const
{
    std::vector<TAlignItem> items;
    for (const TControl* c : FControls)
        items.push_back({c->FAlign, c->FVisible, c->FLeft, c->FTop, c->FWidth, c->FHeight});
    return items;
}

void TWinControl::AlignControls(TControl*, RECT& r)
{
    std::vector<TControl*> controls = FControls;
    for (const TPlacement& p : AlignItems(AlignItemsOfControls(), r))
        controls[p.Index]->SetBounds(p.Bounds.left, p.Bounds.top, p.Bounds.right - p.Bounds.left,
                                     p.Bounds.bottom - p.Bounds.top);
}

void TWinControl::AdjustSize()
{
    if (!FAutoSize || FAutoSizing || !(ComponentState() * TComponentState{csLoading, csDestroying}).Empty()) return;
    TAutoSize size = AutoSizeClient(AlignItemsOfControls());
    if (!size.ClientWidth && !size.ClientHeight) return;
    RECT client = ClientRect(), inner = client;
    AdjustClientRect(inner);
    int extraW = (client.right - client.left) - (inner.right - inner.left);
    int extraH = (client.bottom - client.top) - (inner.bottom - inner.top);
    ReentryGuard sizing(FAutoSizing);
    if (size.ClientWidth) SetClientWidth(*size.ClientWidth + extraW);
    if (size.ClientHeight) SetClientHeight(*size.ClientHeight + extraH);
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
    WholeWindowDC dc(FHandle);
    if (!dc) return;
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
    PaintDC paint(FHandle, reinterpret_cast<HDC>(m.WParam));
    {
        SavedDC saved(paint);
        PaintWindow(paint);
    }
    PaintControls(paint, nullptr);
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
    TellHint(THintNews::MouseOver, over);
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
    // Let go on a button's release even when the control's click handler throws:
    // else the next click, anywhere on the form, would still go to this control.
    bool release = m.Msg == WM_LBUTTONUP || m.Msg == WM_RBUTTONUP || m.Msg == WM_MBUTTONUP;
    ScopeExit letGo([this, release] {
        if (!release || !FCaptureControl) return;
        FCaptureControl = nullptr;
        if (GetCapture() == FHandle) ReleaseCapture();
    });
    LPARAM local = MAKELPARAM(static_cast<WORD>(p.x - target->Left()), static_cast<WORD>(p.y - target->Top()));
    m.Result = target->Perform(m.Msg, m.WParam, local);
    return true;
}

void TWinControl::WndProc(TMessage& m)
{
    if (ReflectMessage(m) || PaintMessage(m) || ColorMessage(m) || FocusMessage(m) || MouseMessage(m) ||
        KeyMessage(m) || ControlMessage(m))
        return;
    TControl::WndProc(m);
}

bool TWinControl::ReflectMessage(TMessage& m)
{
    TWinControl* target = ReflectionTarget(FHandle, m);
    if (!target) return false;
    m.Result = target->Perform(CN_BASE + m.Msg, m.WParam, m.LParam);
    return true;
}

bool TWinControl::PaintMessage(TMessage& m)
{
    switch (m.Msg) {
    case WM_PAINT:
        if (DoubleBuffered && !m.WParam) {
            PaintBuffered();
            m.Result = 0;
            return true;
        }
        if (OwnsPainting() || std::any_of(FControls.begin(), FControls.end(), [](TControl* c) {
                return !dynamic_cast<TWinControl*>(c) && c->Visible();
            })) {
            PaintHandler(m);
            return true;
        }
        return false;
    case WM_ERASEBKGND:
        if (DoubleBuffered && m.WParam != static_cast<WPARAM>(m.LParam)) {
            m.Result = 1;
            return true;
        }
        if (FDefWndProc == DefWindowProcA) {
            RECT r;
            GetClientRect(FHandle, &r);
            ::FillRect(reinterpret_cast<HDC>(m.WParam), &r, FBrush.Handle());
            m.Result = 1;
            return true;
        }
        return false;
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
        return true;
    case WM_NCPAINT:
        DefaultHandler(m);
        if (FBorderWidth > 0) PaintBorder();
        return true;
    case WM_PRINT:
        // The frame of a copy drawn elsewhere (a control grid's other rows): the
        // client edge, drawn here since the system's classes need not print it.
        if (!(m.LParam & PRF_NONCLIENT)) return false;
        if (FHandle && (GetWindowLongPtrA(FHandle, GWL_EXSTYLE) & WS_EX_CLIENTEDGE)) {
            RECT frame{0, 0, Width(), Height()};
            DrawEdge(reinterpret_cast<HDC>(m.WParam), &frame, EDGE_SUNKEN, BF_RECT);
        }
        m.LParam &= ~static_cast<LPARAM>(PRF_NONCLIENT);
        m.Result = 0;
        return !(m.LParam & (PRF_ERASEBKGND | PRF_CLIENT | PRF_CHILDREN | PRF_OWNED));
    default:
        return false;
    }
}

bool TWinControl::ColorMessage(TMessage& m)
{
    if (m.Msg < CN_CTLCOLORMSGBOX || m.Msg > CN_CTLCOLORSTATIC) return false;
    // What the control's own colours say; the system class would not know the number.
    HDC dc = reinterpret_cast<HDC>(m.WParam);
    SetTextColor(dc, ColorToRGB(Font().Color()));
    SetBkColor(dc, ColorToRGB(Color()));
    m.Result = reinterpret_cast<LRESULT>(FBrush.Handle());
    return true;
}

bool TWinControl::FocusMessage(TMessage& m)
{
    switch (m.Msg) {
    case WM_SETFOCUS: {
        TWinControl* form = ParentFormControl(this);
        if (form && form != this) form->SetFocusedControl(this);
        OnEnter(this);
        return false;
    }
    case WM_KILLFOCUS:
        OnExit(this);
        return false;
    default:
        return false;
    }
}

bool TWinControl::MouseMessage(TMessage& m)
{
    switch (m.Msg) {
    case WM_SETCURSOR: {
        if (LOWORD(m.LParam) != HTCLIENT || reinterpret_cast<HWND>(m.WParam) != FHandle) return false;
        // A graphic control under the mouse has no window to ask: its parent shows its cursor.
        TCursor cursor = Cursor();
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(FHandle, &p);
        if (TControl* graphic = ControlAtPos(p, false); graphic && graphic->Cursor() != crDefault)
            cursor = graphic->Cursor();
        if (cursor == crDefault) return false;
        ::SetCursor(LoadCursorA(nullptr, CursorResource(cursor)));
        m.Result = TRUE;
        return true;
    }
    case WM_MOUSELEAVE:
        // A child window the mouse went onto has had its own move already, and hears its own leave.
        if (GMouseControl && (GMouseControl == this || (GMouseControl->Parent() == this &&
                                                        !dynamic_cast<TWinControl*>(GMouseControl)))) {
            TControl* old = GMouseControl;
            GMouseControl = nullptr;
            old->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(old));
            TellHint(THintNews::MouseOver, nullptr);
        }
        return false;
    default:
        return m.Msg >= WM_MOUSEFIRST && m.Msg <= WM_MBUTTONDBLCLK && IsControlMouseMsg(m);
    }
}

bool TWinControl::KeyMessage(TMessage& m)
{
    switch (m.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        WORD key = static_cast<WORD>(m.WParam);
        if (DoKeyDown(key, KeyboardShiftState())) return true;
        m.WParam = key;
        return false;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        WORD key = static_cast<WORD>(m.WParam);
        if (OnKeyUp) OnKeyUp(this, key, KeyboardShiftState());
        return key == 0;
    }
    case WM_CHAR: {
        char key = static_cast<char>(m.WParam);
        if (DoKeyPress(key)) return true;
        m.WParam = static_cast<unsigned char>(key);
        return false;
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
        default: return true;
        }
        if (Perform(WM_GETDLGCODE, 0, 0) & want) return true;
        if (TWinControl* form = ParentFormControl(this)) m.Result = form->Perform(CM_DIALOGKEY, key, m.LParam);
        return true;
    }
    case CN_CHAR:
        if (!(Perform(WM_GETDLGCODE, 0, 0) & (DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)))
            if (TWinControl* form = ParentFormControl(this)) m.Result = form->Perform(CM_DIALOGCHAR, m.WParam, m.LParam);
        return true;
    case CN_SYSCHAR:
        if (TWinControl* form = ParentFormControl(this)) m.Result = form->Perform(CM_DIALOGCHAR, m.WParam, m.LParam);
        return true;
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
        Broadcast(m);
        return true;
    default:
        return false;
    }
}

bool TWinControl::ControlMessage(TMessage& m)
{
    switch (m.Msg) {
    case WM_SIZE:
    case WM_MOVE:
        DefaultHandler(m);
        UpdateBounds();
        return true;
    case CM_CONTROLLISTCHANGE:
        if (FParent && !FParent->ComponentState().Contains(csDestroying)) FParent->WindowProc(m);
        return true;
    case CM_BIDIMODECHANGED:
        for (TControl* c : std::vector<TControl*>(FControls)) c->Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
        RecreateWnd();
        Invalidate();
        return true;
    case CM_RECREATEWND:
        if (FHandle) Recreate();
        return true;
    default:
        return false;
    }
}

void TWinControl::Recreate()
{
    // Asked while the window is being made or recreated: done once it exists.
    // Asked while it is being destroyed: the next window is made as things are then.
    if (FWindowChange == TWindowChange::Making || FRecreating) {
        FRecreateAsked = true;
        return;
    }
    if (WindowChanging()) return;
    ReentryGuard recreating(FRecreating);
    do {
        FRecreateAsked = false;
        std::string text = GetText();
        TControl::SetText(text);
        DestroyWindowHandle(false);
        CreateHandle();
    } while (FRecreateAsked && FHandle);
}

void TWinControl::DefaultHandler(TMessage& m)
{
    if (FHandle) m.Result = CallWindowProcA(FDefWndProc ? FDefWndProc : DefWindowProcA, FHandle, m.Msg, m.WParam, m.LParam);
    else m.Result = 0;
}
