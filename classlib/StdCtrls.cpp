#include "StdCtrls.h"

#include "TypInfo.h"

#include "Forms.h"

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner)
{
    ControlStyle |= csReplicatable;
    FWidth = 65;
    FHeight = 17;
    FAutoSize = true;
}

void TCustomLabel::SetAlignment(TAlignment a)
{
    if (a == FAlignment) return;
    FAlignment = a;
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout l)
{
    if (l == FLayout) return;
    FLayout = l;
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool v)
{
    if (v == FWordWrap) return;
    FWordWrap = v;
    AdjustSize();
    Invalidate();
}

void TCustomLabel::SetTransparent(bool v)
{
    if (v == FTransparent) return;
    FTransparent = v;
    if (v) ControlStyle &= ~static_cast<TControlStyle>(csOpaque);
    else ControlStyle |= csOpaque;
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool v)
{
    if (v == FShowAccelChar) return;
    FShowAccelChar = v;
    AdjustSize();
    Invalidate();
}

UINT TCustomLabel::DrawFlags() const
{
    UINT f = DT_EXPANDTABS;
    if (FWordWrap) f |= DT_WORDBREAK;
    if (!FShowAccelChar) f |= DT_NOPREFIX;
    return f;
}

void TCustomLabel::Paint()
{
    TCanvas& c = Canvas();
    RECT r = ClientRect();
    if (!FTransparent) {
        c.Brush().SetColor(Color());
        c.Brush().SetStyle(TBrushStyle::bsSolid);
        c.FillRect(r);
    }
    c.Brush().SetStyle(TBrushStyle::bsClear);
    c.Font().Assign(Font());
    std::string text = Caption();
    UINT flags = DrawFlags();
    if (FAlignment == taRightJustify) flags |= DT_RIGHT;
    else if (FAlignment == taCenter) flags |= DT_CENTER;
    HDC dc = c.Handle();
    c.TextExtent("");  // selects the font and colours
    if (FLayout != tlTop) {
        RECT calc = r;
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &calc, flags | DT_CALCRECT);
        int h = calc.bottom - calc.top;
        int offset = FLayout == tlBottom ? (r.bottom - r.top) - h : ((r.bottom - r.top) - h) / 2;
        r.top += offset;
    }
    if (!Enabled()) {
        OffsetRect(&r, 1, 1);
        SetTextColor(dc, ColorToRGB(clBtnHighlight));
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
        OffsetRect(&r, -1, -1);
        SetTextColor(dc, ColorToRGB(clBtnShadow));
    }
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
}

void TCustomLabel::AdjustSize()
{
    if (!FAutoSize || (ComponentState() & csLoading)) return;
    RECT r = {0, 0, FWordWrap ? FWidth : 0, 0};
    std::string text = Caption();
    // An empty caption still takes one line's height.
    if (text.empty()) text = " ";
    {
        WindowDC dc;
        SelectGuard sel(dc, Font().Handle());
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, DrawFlags() | DT_CALCRECT);
    }
    int w = r.right - r.left, h = r.bottom - r.top;
    int left = FLeft;
    if (FAlignment == taRightJustify) left = FLeft + FWidth - w;
    else if (FAlignment == taCenter) left = FLeft + (FWidth - w) / 2;
    SetBounds(left, FTop, w, h);
}

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner)
{
    SetTabStop(true);
    SetParentColor(true);
    ControlStyle = csSetCaption | csDoubleClicks;
}

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner)
{
    FWidth = 75;
    FHeight = 25;
}

void TButton::SetDefault(bool v)
{
    if (v == FDefault) return;
    FDefault = v;
    if (HandleAllocated()) SendMessageA(Handle(), BM_SETSTYLE, v ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void TButton::CreateParams(TCreateParams& p)
{
    TButtonControl::CreateParams(p);
    p.SysClassName = "BUTTON";
    p.Style |= FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

bool TButton::Active() const
{
    // The form's record of the focused control decides, as the window focus
    // belongs to whichever program is in front.
    TCustomForm* form = GetParentForm();
    TWinControl* active = form ? form->ActiveControl() : FindControl(GetFocus());
    if (active == this) return true;
    return FDefault && !dynamic_cast<TButton*>(active);
}

void TButton::Click()
{
    if (TCustomForm* form = GetParentForm()) form->SetModalResult(FModalResult);
    TButtonControl::Click();
}

void TButton::WndProc(TMessage& m)
{
    switch (m.Msg) {
    case CN_COMMAND:
        if (HIWORD(m.WParam) == BN_CLICKED) Click();
        return;
    case CM_DIALOGKEY:
        if (((m.WParam == VK_RETURN && Active()) || (m.WParam == VK_ESCAPE && FCancel)) && CanFocus()) {
            Click();
            m.Result = 1;
        }
        return;
    case CM_DIALOGCHAR:
        if (IsAccel(static_cast<char>(m.WParam), Caption()) && CanFocus()) {
            Click();
            m.Result = 1;
        }
        return;
    default:
        break;
    }
    TButtonControl::WndProc(m);
}

TCheckBox::TCheckBox(TComponent* AOwner) : TButtonControl(AOwner)
{
    FWidth = 97;
    FHeight = 17;
}

void TCheckBox::CreateParams(TCreateParams& p)
{
    TButtonControl::CreateParams(p);
    p.SysClassName = "BUTTON";
    p.Style |= BS_AUTOCHECKBOX;
}

void TCheckBox::HandleCreated() { SendMessageA(Handle(), BM_SETCHECK, FState, 0); }

TCheckBoxState TCheckBox::State() const
{
    if (const_cast<TCheckBox*>(this)->HandleAllocated())
        return static_cast<TCheckBoxState>(SendMessageA(const_cast<TCheckBox*>(this)->Handle(), BM_GETCHECK, 0, 0));
    return FState;
}

void TCheckBox::SetState(TCheckBoxState s)
{
    if (s == State()) return;
    FState = s;
    if (HandleAllocated()) SendMessageA(Handle(), BM_SETCHECK, s, 0);
    Click();
}

void TCheckBox::WndProc(TMessage& m)
{
    switch (m.Msg) {
    case CN_COMMAND:
        if (HIWORD(m.WParam) == BN_CLICKED) {
            FState = State();
            Click();
        }
        return;
    case CM_DIALOGCHAR:
        if (IsAccel(static_cast<char>(m.WParam), Caption()) && CanFocus()) {
            SetFocus();
            SetChecked(!Checked());
            m.Result = 1;
        }
        return;
    default:
        break;
    }
    TButtonControl::WndProc(m);
}

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner)
{
    FWidth = 121;
    FHeight = 25;
    SetTabStop(true);
    ControlStyle = csClickEvents | csSetCaption | csDoubleClicks;
}

void TCustomEdit::CreateParams(TCreateParams& p)
{
    TWinControl::CreateParams(p);
    p.SysClassName = "EDIT";
    p.Style |= ES_AUTOHSCROLL;
    if (FReadOnly) p.Style |= ES_READONLY;
    if (FBorderStyle == bsSingle) p.ExStyle |= WS_EX_CLIENTEDGE;
    p.ClassCursor = nullptr;
}

void TCustomEdit::SetReadOnly(bool v)
{
    FReadOnly = v;
    if (HandleAllocated()) SendMessageA(Handle(), EM_SETREADONLY, v, 0);
}

void TCustomEdit::SetBorderStyle(TBorderStyle s)
{
    if (s == FBorderStyle) return;
    FBorderStyle = s;
    if (HandleAllocated()) {
        HWND h = Handle();
        LONG_PTR ex = GetWindowLongPtrA(h, GWL_EXSTYLE);
        ex = s == bsSingle ? (ex | WS_EX_CLIENTEDGE) : (ex & ~static_cast<LONG_PTR>(WS_EX_CLIENTEDGE));
        SetWindowLongPtrA(h, GWL_EXSTYLE, ex);
        SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
}

int TCustomEdit::SelStart()
{
    DWORD start = 0, end = 0;
    SendMessageA(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(start);
}

void TCustomEdit::SetSelStart(int v) { SendMessageA(Handle(), EM_SETSEL, v, v); }

int TCustomEdit::SelLength()
{
    DWORD start = 0, end = 0;
    SendMessageA(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(end - start);
}

void TCustomEdit::SetSelLength(int v)
{
    int start = SelStart();
    SendMessageA(Handle(), EM_SETSEL, start, start + v);
}

std::string TCustomEdit::SelText()
{
    int start = SelStart(), len = SelLength();
    std::string all = GetText();
    if (start < 0 || start > static_cast<int>(all.size())) return std::string();
    return all.substr(static_cast<size_t>(start), static_cast<size_t>(len));
}

void TCustomEdit::SetSelText(const std::string& s)
{
    SendMessageA(Handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(s.c_str()));
}

void TCustomEdit::WndProc(TMessage& m)
{
    if (m.Msg == WM_GETDLGCODE) {
        DefaultHandler(m);
        if (!WantTabs) m.Result &= ~static_cast<LRESULT>(DLGC_WANTTAB);
        return;
    }
    TWinControl::WndProc(m);
}

namespace {
// The published properties of this unit's classes, for form descriptions.
[[maybe_unused]] const bool registered = [] {
    RegisterClassInfo<TCustomLabel>(
        {"TCustomLabel",
         "TControl",
         nullptr,
         {Default(Names(IntProp<TCustomLabel>("Alignment", TPropInfo::pkEnum, [](TCustomLabel* l) { return l->Alignment(); },
                                          [](TCustomLabel* l, int64_t v) {
                                              l->SetAlignment(static_cast<TAlignment>(v));
                                          }),
                        AlignmentNames()),
                  taLeftJustify),
          Default(IntProp<TControl>("AutoSize", TPropInfo::pkBool, [](TControl* c) { return c->AutoSize(); },
                                [](TControl* c, int64_t v) { c->SetAutoSize(v != 0); }),
                  1),
          Default(Names(IntProp<TCustomLabel>("Layout", TPropInfo::pkEnum, [](TCustomLabel* l) { return l->Layout(); },
                                          [](TCustomLabel* l, int64_t v) {
                                              l->SetLayout(static_cast<TTextLayout>(v));
                                          }),
                        {"tlTop", "tlCenter", "tlBottom"}),
                  tlTop),
          Default(IntProp<TCustomLabel>("ShowAccelChar", TPropInfo::pkBool, [](TCustomLabel* l) { return l->ShowAccelChar(); },
                                    [](TCustomLabel* l, int64_t v) { l->SetShowAccelChar(v != 0); }),
                  1),
          Default(IntProp<TCustomLabel>("Transparent", TPropInfo::pkBool, [](TCustomLabel* l) { return l->Transparent(); },
                                    [](TCustomLabel* l, int64_t v) { l->SetTransparent(v != 0); }),
                  0),
          Default(IntProp<TCustomLabel>("WordWrap", TPropInfo::pkBool, [](TCustomLabel* l) { return l->WordWrap(); },
                                    [](TCustomLabel* l, int64_t v) { l->SetWordWrap(v != 0); }),
                  0)}});
    RegisterClassInfo<TLabel>({"TLabel", "TCustomLabel", [](TComponent* o) { return new TLabel(o); }, {}});
    RegisterClassInfo<TButton>(
        {"TButton",
         "TWinControl",
         [](TComponent* o) { return new TButton(o); },
         {Default(IntProp<TButton>("Cancel", TPropInfo::pkBool, [](TButton* b) { return b->Cancel(); },
                               [](TButton* b, int64_t v) { b->SetCancel(v != 0); }),
                  0),
          Default(IntProp<TButton>("Default", TPropInfo::pkBool, [](TButton* b) { return b->Default(); },
                               [](TButton* b, int64_t v) { b->SetDefault(v != 0); }),
                  0),
          Default(IntProp<TButton>("ModalResult", TPropInfo::pkInt, [](TButton* b) { return b->ModalResult(); },
                               [](TButton* b, int64_t v) { b->SetModalResult(static_cast<int>(v)); }),
                  0)}});
    RegisterClassInfo<TCheckBox>(
        {"TCheckBox",
         "TWinControl",
         [](TComponent* o) { return new TCheckBox(o); },
         {Default(IntProp<TCheckBox>("Checked", TPropInfo::pkBool, [](TCheckBox* c) { return c->Checked(); },
                                            [](TCheckBox* c, int64_t v) { c->SetChecked(v != 0); }),
                             0)}});
    for (const char* c : {"TCustomLabel", "TButton", "TCheckBox"}) OverrideDefault(c, "ParentColor", 1);
    for (const char* c : {"TButton", "TCheckBox"}) {
        OverrideDefault(c, "Color", clBtnFace);
        OverrideDefault(c, "TabStop", 1);
    }
    return true;
}();
}  // namespace
