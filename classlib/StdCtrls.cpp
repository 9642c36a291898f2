#include "StdCtrls.h"

#include <algorithm>

#include "Forms.h"
#include "Handles.h"
#include "TypInfo.h"

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner)
{
    ControlStyle += csReplicatable;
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
    if (v) ControlStyle -= csOpaque;
    else ControlStyle += csOpaque;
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
    if (!FAutoSize || ComponentState().Contains(csLoading)) return;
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
    ControlStyle = {csSetCaption, csDoubleClicks};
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
    if (!HandleAllocated()) return;
    // BM_SETSTYLE would replace an owner-drawn button's type; a bit button draws the default look itself.
    if ((GetWindowLongPtrA(Handle(), GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW) Invalidate();
    else SendMessageA(Handle(), BM_SETSTYLE, v ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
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

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner)
{
    FWidth = 113;
    FHeight = 17;
}

void TRadioButton::CreateParams(TCreateParams& p)
{
    TButtonControl::CreateParams(p);
    p.SysClassName = "BUTTON";
    // Not BS_AUTORADIOBUTTON: the group is the parent's radio buttons, not a WS_GROUP run of windows.
    p.Style |= BS_RADIOBUTTON;
}

void TRadioButton::HandleCreated() { SendMessageA(Handle(), BM_SETCHECK, FChecked, 0); }

void TRadioButton::SetChecked(bool v)
{
    if (v == FChecked) return;
    FChecked = v;
    // Tab reaches a group at its checked button; the arrows move within it.
    SetTabStop(v);
    if (HandleAllocated()) SendMessageA(Handle(), BM_SETCHECK, v, 0);
    if (!v) return;
    if (TWinControl* parent = Parent())
        for (int i = 0; i < parent->ControlCount(); ++i)
            if (auto* other = dynamic_cast<TRadioButton*>(parent->Controls(i)); other && other != this)
                other->SetChecked(false);
    Click();
}

void TRadioButton::WndProc(TMessage& m)
{
    switch (m.Msg) {
    case CN_COMMAND:
        if (HIWORD(m.WParam) == BN_CLICKED) SetChecked(true);
        return;
    case CM_DIALOGCHAR:
        if (IsAccel(static_cast<char>(m.WParam), Caption()) && CanFocus()) {
            SetFocus();
            SetChecked(true);
            m.Result = 1;
        }
        return;
    default:
        break;
    }
    TButtonControl::WndProc(m);
}

RECT GroupBoxCaptionRect(const RECT& client, SIZE caption, bool rightToLeft)
{
    LONG left = rightToLeft ? client.right - 8 - caption.cx : client.left + 8;
    return RECT{left, client.top, left + caption.cx, client.top + caption.cy};
}

RECT GroupBoxFrameRect(const RECT& client, int captionHeight)
{
    return RECT{client.left, client.top + captionHeight / 2, client.right, client.bottom};
}

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner)
{
    ControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csReplicatable};
    FWidth = 185;
    FHeight = 105;
    SetParentColor(true);
}

void TCustomGroupBox::AdjustClientRect(RECT& r)
{
    TCustomControl::AdjustClientRect(r);
    WindowDC dc;
    SelectGuard sel(dc, Font().Handle());
    SIZE s = {0, 0};
    GetTextExtentPoint32A(dc, "0", 1, &s);
    r.top += s.cy;
    InflateRect(&r, -2, -2);
}

void TCustomGroupBox::Paint()
{
    TCanvas& c = Canvas();
    RECT r = ClientRect();
    c.Brush().SetColor(Color());
    c.Brush().SetStyle(TBrushStyle::bsSolid);
    c.FillRect(r);
    std::string text = Caption();
    int h = c.TextHeight("0");
    // The frame keeps its place whether there is a caption or not.
    RECT frame = GroupBoxFrameRect(r, h);
    HDC dc = c.Handle();
    DrawEdge(dc, &frame, Ctl3D() ? EDGE_ETCHED : BDR_SUNKENOUTER, BF_RECT | (Ctl3D() ? 0 : BF_MONO));
    if (text.empty()) return;
    RECT calc = {0, 0, 0, 0};
    UINT flags = DrawTextBiDiModeFlags(DT_SINGLELINE);
    c.TextRect(calc, text, flags | DT_CALCRECT);
    RECT cap = GroupBoxCaptionRect(r, SIZE{calc.right - calc.left, h}, UseRightToLeftAlignment());
    // The caption's own background covers the frame line behind it.
    c.TextRect(cap, text, flags);
    if (!Enabled()) {
        c.Brush().SetStyle(TBrushStyle::bsClear);
        c.Font().SetColor(clGrayText);
        c.TextRect(cap, text, flags);
    }
}

void TCustomGroupBox::WndProc(TMessage& m)
{
    switch (m.Msg) {
    case CM_DIALOGCHAR:
        // Its accelerator moves the focus to the first control inside.
        if (IsAccel(static_cast<char>(m.WParam), Caption()) && CanFocus()) {
            SelectFirst();
            m.Result = 1;
        }
        return;
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        Realign();
        Invalidate();
        break;
    case WM_SIZE:
        // The frame follows the edges: all of it is painted anew.
        Invalidate();
        break;
    default:
        break;
    }
    TCustomControl::WndProc(m);
}

TCustomStaticText::TCustomStaticText(TComponent* AOwner) : TWinControl(AOwner)
{
    // STN_CLICKED runs the click, so csClickEvents stays off.
    ControlStyle = {csCaptureMouse, csSetCaption, csReplicatable, csDoubleClicks};
    FWidth = 65;
    FHeight = 17;
    FAutoSize = true;
    SetParentColor(true);
}

void TCustomStaticText::CreateParams(TCreateParams& p)
{
    TWinControl::CreateParams(p);
    p.SysClassName = "STATIC";
    p.Style |= SS_NOTIFY | ByAlignment<DWORD>(MirroredAlignment(FAlignment, UseRightToLeftAlignment()), SS_LEFT,
                                              SS_RIGHT, SS_CENTER);
    if (!FShowAccelChar) p.Style |= SS_NOPREFIX;
    if (FBorderStyle == sbsSingle) p.Style |= WS_BORDER;
    else if (FBorderStyle == sbsSunken) p.Style |= SS_SUNKEN;
}

void TCustomStaticText::SetAlignment(TAlignment a)
{
    if (a == FAlignment) return;
    FAlignment = a;
    RecreateWnd();
}

void TCustomStaticText::SetBorderStyle(TStaticBorderStyle s)
{
    if (s == FBorderStyle) return;
    FBorderStyle = s;
    RecreateWnd();
    AdjustSize();
}

void TCustomStaticText::SetShowAccelChar(bool v)
{
    if (v == FShowAccelChar) return;
    FShowAccelChar = v;
    RecreateWnd();
    AdjustSize();
}

void TCustomStaticText::AdjustSize()
{
    if (!FAutoSize || ComponentState().Contains(csLoading)) return;
    std::string text = Caption();
    if (text.empty()) text.assign(1, ' ');
    RECT r = {0, 0, 0, 0};
    {
        WindowDC dc;
        SelectGuard sel(dc, Font().Handle());
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r,
                  DT_CALCRECT | DT_EXPANDTABS | (FShowAccelChar ? 0 : DT_NOPREFIX));
    }
    // The border lies inside the window: a single line is one pixel, a sunken edge two.
    int border = FBorderStyle == sbsSingle ? 2 : FBorderStyle == sbsSunken ? 4 : 0;
    SetBounds(FLeft, FTop, r.right + border, r.bottom + border);
}

void TCustomStaticText::WndProc(TMessage& m)
{
    switch (m.Msg) {
    case CN_COMMAND:
        if (HIWORD(m.WParam) == STN_CLICKED) Click();
        return;
    case CM_DIALOGCHAR:
        // Its accelerator moves the focus to the next control in tab order, as a label's does.
        if (FShowAccelChar && IsAccel(static_cast<char>(m.WParam), Caption()) && Parent()) {
            if (TWinControl* next = Parent()->FindNextControl(this, true, true, false)) next->SetFocus();
            m.Result = 1;
        }
        return;
    default:
        break;
    }
    TWinControl::WndProc(m);
}

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner)
{
    FWidth = 121;
    FHeight = 25;
    SetTabStop(true);
    ControlStyle = {csClickEvents, csSetCaption, csDoubleClicks};
}

void TCustomEdit::CreateParams(TCreateParams& p)
{
    TWinControl::CreateParams(p);
    p.SysClassName = "EDIT";
    p.Style |= ES_AUTOHSCROLL;
    if (FReadOnly) p.Style |= ES_READONLY;
    if (FBorderStyle == bsSingle) {
        if (Ctl3D()) p.ExStyle |= WS_EX_CLIENTEDGE;
        else p.Style |= WS_BORDER;
    }
    p.ClassCursor = nullptr;
}

void TCustomEdit::Ctl3DChanged()
{
    if (FBorderStyle == bsSingle) RecreateWnd();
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
        LONG_PTR style = GetWindowLongPtrA(h, GWL_STYLE);
        ex &= ~static_cast<LONG_PTR>(WS_EX_CLIENTEDGE);
        style &= ~static_cast<LONG_PTR>(WS_BORDER);
        if (s == bsSingle && Ctl3D()) ex |= WS_EX_CLIENTEDGE;
        else if (s == bsSingle) style |= WS_BORDER;
        SetWindowLongPtrA(h, GWL_EXSTYLE, ex);
        SetWindowLongPtrA(h, GWL_STYLE, style);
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
    if (m.Msg == CN_COMMAND) {
        if (HIWORD(m.WParam) == EN_CHANGE) OnChange(this);
        return;
    }
    TWinControl::WndProc(m);
}

std::string TListBoxStrings::Get(int index) const
{
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return FLines[static_cast<size_t>(index)];
}

void TListBoxStrings::Put(int index, const std::string& s)
{
    // Keeps what the list box holds for the item (a check list box's state).
    Get(index);
    FLines[static_cast<size_t>(index)] = s;
    if (FListBox->HandleAllocated() && !FListBox->IsVirtual()) {
        HWND h = FListBox->Handle();
        int selected = static_cast<int>(SendMessageA(h, LB_GETCURSEL, 0, 0));
        SendMessageA(h, LB_DELETESTRING, index, 0);
        SendMessageA(h, LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(s.c_str()));
        if (selected == index) SendMessageA(h, LB_SETCURSEL, index, 0);
    }
}

void TListBoxStrings::Insert(int index, const std::string& s)
{
    if (index < 0 || index > Count()) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    FLines.insert(FLines.begin() + index, s);
    if (FListBox->HandleAllocated() && !FListBox->IsVirtual())
        SendMessageA(FListBox->Handle(), LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(s.c_str()));
    FListBox->ItemInserted(index);
}

void TListBoxStrings::Delete(int index)
{
    Get(index);
    FLines.erase(FLines.begin() + index);
    if (FListBox->HandleAllocated() && !FListBox->IsVirtual())
        SendMessageA(FListBox->Handle(), LB_DELETESTRING, index, 0);
    FListBox->ItemDeleted(index);
}

void TListBoxStrings::Clear()
{
    FLines.clear();
    if (FListBox->HandleAllocated() && !FListBox->IsVirtual()) SendMessageA(FListBox->Handle(), LB_RESETCONTENT, 0, 0);
    FListBox->ItemsCleared();
}

TCustomListBox::TCustomListBox(TComponent* AOwner)
    : TWinControl(AOwner), FItems(this), FCanvas(new TControlCanvas(this))
{
    FWidth = 121;
    FHeight = 97;
    SetTabStop(true);
    // LBN_SELCHANGE runs the click, so csClickEvents stays off.
    ControlStyle = {csSetCaption, csDoubleClicks};
}

TCustomListBox::~TCustomListBox() { Destroying(); }

DWORD TCustomListBox::StyleBits() const
{
    switch (FStyle) {
    case lbOwnerDrawFixed: return LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
    case lbOwnerDrawVariable: return LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS;
    // LBS_NODATA keeps no strings and asks for nothing: the list box draws each text itself.
    case lbVirtual:
    case lbVirtualOwnerDraw: return LBS_OWNERDRAWFIXED | LBS_NODATA;
    default: return 0;
    }
}

void TCustomListBox::CreateParams(TCreateParams& p)
{
    TWinControl::CreateParams(p);
    p.SysClassName = "LISTBOX";
    p.Style |= WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | StyleBits();
    if (FBorderStyle == bsSingle) {
        if (Ctl3D()) p.ExStyle |= WS_EX_CLIENTEDGE;
        else p.Style |= WS_BORDER;
    }
}

int TCustomListBox::DefaultItemHeight()
{
    WindowDC dc;
    SelectGuard sel(dc, Font().Handle());
    TEXTMETRICA tm = {};
    GetTextMetricsA(dc, &tm);
    return tm.tmHeight;
}

void TCustomListBox::HandleCreated()
{
    HWND h = Handle();
    if (IsVirtual()) {
        SendMessageA(h, LB_SETCOUNT, FCount, 0);
    } else {
        for (int i = 0; i < FItems.Count(); ++i)
            SendMessageA(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(FItems.Get(i).c_str()));
    }
    if (StyleBits() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))
        SendMessageA(h, LB_SETITEMHEIGHT, 0, FItemHeight > 0 ? FItemHeight : DefaultItemHeight());
    SendMessageA(h, LB_SETCURSEL, FItemIndex, 0);
}

void TCustomListBox::SetStyle(TListBoxStyle s)
{
    if (s == FStyle) return;
    bool wasVirtual = IsVirtual();
    // The window keeps its lines through the change; save the selection first.
    FItemIndex = ItemIndex();
    FStyle = s;
    if (wasVirtual != IsVirtual()) FCount = 0;
    RecreateWnd();
}

void TCustomListBox::SetCount(int n)
{
    if (!IsVirtual()) throw EListError("Count can be set only for a virtual list box");
    FCount = std::max(0, n);
    if (HandleAllocated()) SendMessageA(Handle(), LB_SETCOUNT, FCount, 0);
}

void TCustomListBox::SetItemHeight(int h)
{
    if (h <= 0 || h == FItemHeight) return;
    FItemHeight = h;
    if (HandleAllocated() && (StyleBits() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) {
        SendMessageA(Handle(), LB_SETITEMHEIGHT, 0, h);
        Invalidate();
    }
}

int TCustomListBox::ItemIndex()
{
    if (HandleAllocated()) FItemIndex = static_cast<int>(SendMessageA(Handle(), LB_GETCURSEL, 0, 0));
    return FItemIndex;
}

void TCustomListBox::SetItemIndex(int index)
{
    if (index < -1 || index >= Count()) index = -1;
    FItemIndex = index;
    if (HandleAllocated()) SendMessageA(Handle(), LB_SETCURSEL, index, 0);
}

void TCustomListBox::SetBorderStyle(TBorderStyle s)
{
    if (s == FBorderStyle) return;
    FBorderStyle = s;
    RecreateWnd();
}

void TCustomListBox::Ctl3DChanged()
{
    if (FBorderStyle == bsSingle) RecreateWnd();
}

RECT TCustomListBox::ItemRect(int index)
{
    RECT r = {0, 0, 0, 0};
    if (SendMessageA(Handle(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r)) == LB_ERR) {
        // Past the last item: where the next one would go.
        int n = Count();
        if (n > 0 && index == n) {
            SendMessageA(Handle(), LB_GETITEMRECT, n - 1, reinterpret_cast<LPARAM>(&r));
            OffsetRect(&r, 0, r.bottom - r.top);
        } else {
            r = RECT{0, 0, 0, 0};
        }
    }
    return r;
}

int TCustomListBox::ItemAtPos(POINT p, bool existing)
{
    RECT client = ClientRect();
    if (PtInRect(&client, p)) {
        LRESULT hit = SendMessageA(Handle(), LB_ITEMFROMPOINT, 0, MAKELPARAM(p.x, p.y));
        // The high word says the point lies outside every item.
        if (!HIWORD(hit)) return LOWORD(hit);
    }
    return existing ? -1 : Count();
}

std::string TCustomListBox::DoGetData(int index)
{
    std::string data;
    OnData(this, index, data);
    return data;
}

RECT ListItemTextRect(RECT area, bool rightToLeft)
{
    if (rightToLeft) area.right -= 2;
    else area.left += 2;
    return area;
}

void TCustomListBox::DrawItem(int index, RECT rect, TOwnerDrawState state)
{
    if (OnDrawItem && FStyle != lbStandard) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    TCanvas& c = Canvas();
    c.FillRect(rect);
    if (index >= Count()) return;
    UINT flags = DrawTextBiDiModeFlags(DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    rect = ListItemTextRect(rect, UseRightToLeftAlignment());
    c.TextRect(rect, IsVirtual() ? DoGetData(index) : FItems.Get(index), flags);
}

void TCustomListBox::CNDrawItem(DRAWITEMSTRUCT& d)
{
    TCanvas& c = Canvas();
    CanvasOnDC on(c, d.hDC);
    c.Font().Assign(Font());
    c.Brush().Assign(Brush());
    int index = static_cast<int>(d.itemID);
    if (index >= 0 && (d.itemState & ODS_SELECTED)) {
        c.Brush().SetColor(clHighlight);
        c.Font().SetColor(clHighlightText);
    }
    if (index >= 0) DrawItem(index, d.rcItem, d.itemState & 0xFFFF);
    else c.FillRect(d.rcItem);
    if (d.itemState & ODS_FOCUS) DrawFocusRect(d.hDC, &d.rcItem);
}

void TCustomListBox::WndProc(TMessage& m)
{
    switch (m.Msg) {
    case CN_COMMAND:
        if (HIWORD(m.WParam) == LBN_SELCHANGE) {
            FItemIndex = static_cast<int>(SendMessageA(Handle(), LB_GETCURSEL, 0, 0));
            Click();
        }
        return;
    case CN_DRAWITEM:
        CNDrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam));
        m.Result = 1;
        return;
    case CN_MEASUREITEM: {
        auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
        mi->itemHeight = static_cast<UINT>(FItemHeight > 0 ? FItemHeight : DefaultItemHeight());
        m.Result = 1;
        return;
    }
    default:
        break;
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
                        EnumNames<tlBottom>({"tlTop", "tlCenter", "tlBottom"})),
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
    RegisterClassInfo<TRadioButton>(
        {"TRadioButton",
         "TWinControl",
         [](TComponent* o) { return new TRadioButton(o); },
         {Default(IntProp<TRadioButton>("Checked", TPropInfo::pkBool, [](TRadioButton* r) { return r->Checked(); },
                                        [](TRadioButton* r, int64_t v) { r->SetChecked(v != 0); }),
                  0)}});
    RegisterClassInfo<TCustomGroupBox>({"TCustomGroupBox", "TWinControl", nullptr, {}});
    RegisterClassInfo<TGroupBox>({"TGroupBox", "TCustomGroupBox", [](TComponent* o) { return new TGroupBox(o); }, {}});
    RegisterClassInfo<TCustomStaticText>(
        {"TCustomStaticText",
         "TWinControl",
         nullptr,
         {Default(Names(IntProp<TCustomStaticText>("Alignment", TPropInfo::pkEnum,
                                                   [](TCustomStaticText* s) { return s->Alignment(); },
                                                   [](TCustomStaticText* s, int64_t v) {
                                                       s->SetAlignment(static_cast<TAlignment>(v));
                                                   }),
                        AlignmentNames()),
                  taLeftJustify),
          Default(Names(IntProp<TCustomStaticText>("BorderStyle", TPropInfo::pkEnum,
                                                   [](TCustomStaticText* s) { return s->BorderStyle(); },
                                                   [](TCustomStaticText* s, int64_t v) {
                                                       s->SetBorderStyle(static_cast<TStaticBorderStyle>(v));
                                                   }),
                        EnumNames<sbsSunken>({"sbsNone", "sbsSingle", "sbsSunken"})),
                  sbsNone),
          Default(IntProp<TCustomStaticText>("ShowAccelChar", TPropInfo::pkBool,
                                             [](TCustomStaticText* s) { return s->ShowAccelChar(); },
                                             [](TCustomStaticText* s, int64_t v) { s->SetShowAccelChar(v != 0); }),
                  1)}});
    RegisterClassInfo<TStaticText>(
        {"TStaticText", "TCustomStaticText", [](TComponent* o) { return new TStaticText(o); }, {}});
    // An edit's caption is its text, written once as Text.
    RegisterClassInfo<TEdit>(
        {"TEdit",
         "TWinControl",
         [](TComponent* o) { return new TEdit(o); },
         {Default(Names(IntProp<TCustomEdit>("BorderStyle", TPropInfo::pkEnum,
                                             [](TCustomEdit* e) { return e->BorderStyle(); },
                                             [](TCustomEdit* e, int64_t v) {
                                                 e->SetBorderStyle(static_cast<TBorderStyle>(v));
                                             }),
                        BorderStyleNames()),
                  bsSingle),
          Default(IntProp<TCustomEdit>("ReadOnly", TPropInfo::pkBool, [](TCustomEdit* e) { return e->ReadOnly(); },
                                       [](TCustomEdit* e, int64_t v) { e->SetReadOnly(v != 0); }),
                  0),
          StrProp<TEdit>("Text", [](TEdit* e) { return e->Text(); },
                         [](TEdit* e, const std::string& v) { e->SetText(v); }),
          EventProp<TCustomEdit>("OnChange", &TCustomEdit::OnChange)}});
    RegisterClassInfo<TCustomListBox>(
        {"TCustomListBox",
         "TWinControl",
         nullptr,
         {Default(Names(IntProp<TCustomListBox>("BorderStyle", TPropInfo::pkEnum,
                                                [](TCustomListBox* l) { return l->BorderStyle(); },
                                                [](TCustomListBox* l, int64_t v) {
                                                    l->SetBorderStyle(static_cast<TBorderStyle>(v));
                                                }),
                        BorderStyleNames()),
                  bsSingle),
          Default(IntProp<TCustomListBox>("ItemHeight", TPropInfo::pkInt,
                                          [](TCustomListBox* l) { return l->ItemHeight(); },
                                          [](TCustomListBox* l, int64_t v) { l->SetItemHeight(static_cast<int>(v)); }),
                  0),
          ObjectProp<TCustomListBox>("Items", [](TCustomListBox* l) { return &l->Items(); }),
          Default(Names(IntProp<TCustomListBox>("Style", TPropInfo::pkEnum, [](TCustomListBox* l) { return l->Style(); },
                                                [](TCustomListBox* l, int64_t v) {
                                                    l->SetStyle(static_cast<TListBoxStyle>(v));
                                                }),
                        EnumNames<lbVirtualOwnerDraw>({"lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable", "lbVirtual", "lbVirtualOwnerDraw"})),
                  lbStandard)}});
    RegisterClassInfo<TListBox>({"TListBox", "TCustomListBox", [](TComponent* o) { return new TListBox(o); }, {}});
    for (const char* c : {"TCustomLabel", "TButton", "TCheckBox"}) OverrideDefault(c, "ParentColor", 1);
    for (const char* c : {"TButton", "TCheckBox"}) {
        OverrideDefault(c, "Color", clBtnFace);
        OverrideDefault(c, "TabStop", 1);
    }
    for (const char* c : {"TRadioButton", "TCustomGroupBox", "TCustomStaticText"}) OverrideDefault(c, "ParentColor", 1);
    OverrideDefault("TCustomStaticText", "AutoSize", 1);
    for (const char* c : {"TRadioButton", "TEdit", "TCustomListBox"}) OverrideDefault(c, "TabStop", 1);
    for (const char* c : {"TEdit", "TCustomListBox"}) OverrideDefault(c, "Color", clWindow);
    OverrideStored("TEdit", "Caption", [](TPersistent*) { return false; });
    return true;
}();
}  // namespace
