#include "DBCtrls.h"

#include <algorithm>

#include "TypInfo.h"

namespace {

// The height of a line of text in the font (tmHeight).
int FontHeight(const TFont& font)
{
    WindowDC screen;
    SelectGuard selected(screen, font.Handle());
    TEXTMETRICA tm;
    GetTextMetricsA(screen, &tm);
    return tm.tmHeight;
}

}  // namespace

void TLookupRows::Put(int index, const std::string& s)
{
    TStringList::Put(index, s);
    if (OnChange) OnChange();
}

void TLookupRows::Insert(int index, const std::string& s)
{
    TStringList::Insert(index, s);
    if (OnChange) OnChange();
}

void TLookupRows::Delete(int index)
{
    TStringList::Delete(index);
    if (OnChange) OnChange();
}

void TLookupRows::Clear()
{
    TStringList::Clear();
    if (OnChange) OnChange();
}

TDBLookupControl::TDBLookupControl(TComponent* AOwner) : TCustomControl(AOwner)
{
    // OnClick tells of a new choice, not of a click on the face.
    ControlStyle = {csOpaque, csDoubleClicks, csReplicatable};
    FWidth = 145;
    FHeight = 21;
    SetColor(clWindow);
    SetTabStop(true);
    FListItems.OnChange = [this]() { ListChanged(); };
}

void TDBLookupControl::ListChanged()
{
    if (FItemIndex >= FListItems.Count()) FItemIndex = -1;
    Invalidate();
}

void TDBLookupControl::SetItemIndex(int index)
{
    if (index < -1 || index >= FListItems.Count()) index = -1;
    if (index == FItemIndex) return;
    FItemIndex = index;
    Perform(CM_TEXTCHANGED, 0, 0);
    Invalidate();
}

void TDBLookupControl::SelectRow(int index)
{
    int before = FItemIndex;
    SetItemIndex(index);
    if (FItemIndex != before) Click();
}

std::string TDBLookupControl::GetText() const
{
    return FItemIndex >= 0 && FItemIndex < FListItems.Count() ? FListItems.Get(FItemIndex) : std::string();
}

void TDBLookupControl::SetDataField(const std::string& field) { FDataField = field; }

// The drop-down list of a lookup combo box: a pop-up window that never takes the
// activation, so the combo box keeps the focus while the list is open.
class TPopupDataList : public TCustomControl {
public:
    TPopupDataList(TDBLookupComboBox* combo) : TCustomControl(combo), FCombo(combo)
    {
        ControlStyle = csOpaque;
        SetVisible(false);
        SetColor(clWindow);
    }
    std::string ClassName() const override { return "TPopupDataList"; }
    int RowHeight()
    {
        return FontHeight(Font()) + 2;
    }
    int Rows() const { return std::min(FCombo->DropDownRows(), FCombo->ListItems().Count()); }
    int Index = -1;  // the row the list points at
    int Top = 0;     // the first row on view
    void Open(int index)
    {
        Index = index;
        Top = std::clamp(index - Rows() + 1, 0, std::max(0, FCombo->ListItems().Count() - Rows()));
        Top = std::min(Top, std::max(0, index));
        UpdateScrollBar();
    }
    void PointAt(int index)
    {
        int count = FCombo->ListItems().Count();
        if (count == 0) return;
        Index = std::clamp(index, 0, count - 1);
        if (Index < Top) Top = Index;
        else if (Index >= Top + Rows()) Top = Index - Rows() + 1;
        UpdateScrollBar();
        Invalidate();
    }
    int RowAt(int y) { return Top + y / std::max(1, RowHeight()); }

protected:
    void CreateParams(TCreateParams& p) override
    {
        TCustomControl::CreateParams(p);
        // The scroll bar comes with a range larger than the page (SetScrollInfo).
        p.Style = WS_POPUP | WS_BORDER | WS_CLIPSIBLINGS;
        p.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
        p.WndParent = FCombo->HandleAllocated() ? GetAncestor(FCombo->Handle(), GA_ROOT) : nullptr;
        p.ClassStyle |= CS_SAVEBITS;
    }
    void Paint() override
    {
        TCanvas& c = Canvas();
        RECT client = ClientRect();
        int h = RowHeight();
        TStrings& items = FCombo->ListItems();
        int y = 0;
        for (int i = Top; i < items.Count() && y < client.bottom; ++i, y += h) {
            RECT r = {0, y, client.right, y + h};
            bool current = i == Index;
            c.Brush().SetColor(current ? clHighlight : Color());
            c.Font().SetColor(current ? clHighlightText : Font().Color());
            c.FillRect(r);
            RECT text = r;
            text.left += 2;
            c.TextRect(text, items.Get(i), DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
        c.Brush().SetColor(Color());
        if (y < client.bottom) c.FillRect(RECT{0, y, client.right, client.bottom});
    }
    void WndProc(TMessage& m) override
    {
        switch (m.Msg) {
        case WM_MOUSEACTIVATE:
            m.Result = MA_NOACTIVATE;
            return;
        case WM_MOUSEMOVE:
            if (static_cast<short>(HIWORD(m.LParam)) >= 0) PointAt(RowAt(static_cast<short>(HIWORD(m.LParam))));
            break;
        case WM_LBUTTONUP:
            PointAt(RowAt(static_cast<short>(HIWORD(m.LParam))));
            FCombo->CloseUp(true);
            m.Result = 0;
            return;
        case WM_VSCROLL: {
            int count = FCombo->ListItems().Count();
            switch (LOWORD(m.WParam)) {
            case SB_LINEUP: --Top; break;
            case SB_LINEDOWN: ++Top; break;
            case SB_PAGEUP: Top -= Rows(); break;
            case SB_PAGEDOWN: Top += Rows(); break;
            case SB_THUMBTRACK:
            case SB_THUMBPOSITION: Top = HIWORD(m.WParam); break;
            default: break;
            }
            Top = std::clamp(Top, 0, std::max(0, count - Rows()));
            UpdateScrollBar();
            Invalidate();
            m.Result = 0;
            return;
        }
        default:
            break;
        }
        TCustomControl::WndProc(m);
    }

private:
    void UpdateScrollBar()
    {
        if (!HandleAllocated()) return;
        SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, FCombo->ListItems().Count() - 1,
                         static_cast<UINT>(Rows()), Top, 0};
        SetScrollInfo(Handle(), SB_VERT, &si, TRUE);
    }
    TDBLookupComboBox* FCombo;
};

TDBLookupComboBox::TDBLookupComboBox(TComponent* AOwner) : TDBLookupControl(AOwner)
{
    FontChanged();
}

TDBLookupComboBox::~TDBLookupComboBox()
{
    Destroying();
    delete FList;
    FList = nullptr;
}

void TDBLookupComboBox::CreateParams(TCreateParams& p)
{
    TDBLookupControl::CreateParams(p);
    // The classic 3-D look of an edit box.
    p.ExStyle |= WS_EX_CLIENTEDGE;
}

void TDBLookupComboBox::FontChanged()
{
    TDBLookupControl::FontChanged();
    // As high as an edit box with this font: the text, the client edge and a pixel around the text.
    SetHeight(FontHeight(Font()) + 2 * GetSystemMetrics(SM_CYEDGE) + 4);
}

void TDBLookupComboBox::SetAlignment(TAlignment a)
{
    if (a == FAlignment) return;
    FAlignment = a;
    Invalidate();
}

void TDBLookupComboBox::SetDropDownRows(int v) { FDropDownRows = std::max(v, 1); }

bool TDBLookupComboBox::ListVisible() const { return FList && FList->HandleAllocated() && FList->Visible(); }

void TDBLookupComboBox::ListChanged()
{
    TDBLookupControl::ListChanged();
    if (!ListActive()) CloseUp(false);
}

TLookupLayout LookupComboLayout(int clientWidth, int clientHeight, int buttonWidth, int textWidth,
                                TAlignment alignment, bool rightToLeftAlignment, bool middleEastRightToLeft)
{
    const int w = clientWidth - buttonWidth;
    TLookupLayout l{};
    // The centre is truncated toward zero, also when negative.
    l.TextX = ByAlignment(MirroredAlignment(alignment, rightToLeftAlignment), 2, w - textWidth - 3, (w - textWidth) / 2);
    l.TextRect = RECT{1, 1, w - 1, clientHeight - 1};
    l.ButtonRect = RECT{w, 0, clientWidth, clientHeight};
    if (middleEastRightToLeft) {
        l.TextX += buttonWidth;
        l.TextRect.left += buttonWidth;
        l.TextRect.right = clientWidth;
        l.ButtonRect = RECT{0, 0, buttonWidth, clientHeight};
    }
    return l;
}

RECT TDBLookupComboBox::ButtonRect()
{
    RECT r = LookupComboLayout(ClientWidth(), ClientHeight(), ButtonWidth(), 0, FAlignment, false, false).ButtonRect;
    // A box narrower than its button shows the part that fits.
    r.left = std::max(r.left, 0L);
    return r;
}

void TDBLookupComboBox::DropDown()
{
    if (ListVisible() || !ListActive()) return;
    if (!FList) FList = new TPopupDataList(this);
    FList->Font().Assign(Font());
    FList->Open(ItemIndex());
    RECT window;
    GetWindowRect(Handle(), &window);
    int height = FList->Rows() * FList->RowHeight() + 2 * GetSystemMetrics(SM_CYBORDER);
    int top = window.bottom;
    // No room below on the screen: open upwards.
    if (top + height > GetSystemMetrics(SM_CYSCREEN) && window.top - height >= 0) top = window.top - height;
    FList->SetBounds(window.left, top, window.right - window.left, height);
    FList->HandleNeeded();
    FList->Open(ItemIndex());
    SetWindowPos(FList->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    FList->SetVisible(true);
    Invalidate();
}

void TDBLookupComboBox::CloseUp(bool accept)
{
    if (!ListVisible()) return;
    int index = FList->Index;
    FList->SetVisible(false);
    if (accept && index >= 0) SelectRow(index);
    Invalidate();
}

void TDBLookupComboBox::TrackButton(POINT p)
{
    RECT b = ButtonRect();
    bool pressed = FTracking && PtInRect(&b, p);
    if (pressed == FPressed) return;
    FPressed = pressed;
    Invalidate();
}

void TDBLookupComboBox::StopTracking(POINT p)
{
    if (!FTracking) return;
    FTracking = false;
    if (GetCapture() == Handle()) ReleaseCapture();
    TrackButton(p);
    // A drag that ends on the open list chooses the row under the mouse.
    if (ListVisible()) {
        POINT screen = p;
        ::ClientToScreen(Handle(), &screen);
        RECT list;
        GetWindowRect(FList->Handle(), &list);
        if (PtInRect(&list, screen)) {
            POINT local = screen;
            ScreenToClient(FList->Handle(), &local);
            FList->PointAt(FList->RowAt(local.y));
            CloseUp(true);
        }
    }
}

void TDBLookupComboBox::Paint()
{
    TCanvas& c = Canvas();
    HDC dc = c.Handle();
    RECT client = ClientRect();
    bool selected = Focused() && !ListVisible() && !ControlState.Contains(csPaintCopy);
    c.Brush().SetStyle(TBrushStyle::bsSolid);
    c.Brush().SetColor(Color());
    c.FillRect(client);
    TColor text = Enabled() ? Font().Color() : clGrayText;
    if (selected) {
        text = clHighlightText;
        c.Brush().SetColor(clHighlight);
    }
    c.Font().SetColor(text);
    std::string s = GetText();
    // The classic face keeps its button on the right whatever the system's locale.
    TLookupLayout layout = LookupComboLayout(client.right, client.bottom, ButtonWidth(), c.TextWidth(s), FAlignment,
                                             UseRightToLeftAlignment(), false);
    c.FillRect(layout.TextRect);
    SetBkMode(dc, TRANSPARENT);
    ExtTextOutA(dc, layout.TextX, 2, ETO_CLIPPED, &layout.TextRect, s.c_str(), static_cast<UINT>(s.size()), nullptr);
    if (selected) DrawFocusRect(dc, &layout.TextRect);
    RECT b = ButtonRect();
    UINT state = DFCS_SCROLLCOMBOBOX;
    if (!ListActive() || !Enabled()) state |= DFCS_INACTIVE;
    else if (FPressed) state |= DFCS_FLAT | DFCS_PUSHED;
    DrawFrameControl(dc, &b, DFC_SCROLL, state);
}

void TDBLookupComboBox::WndProc(TMessage& m)
{
    POINT p = {static_cast<short>(LOWORD(m.LParam)), static_cast<short>(HIWORD(m.LParam))};
    switch (m.Msg) {
    case WM_GETDLGCODE:
        // While the list is open Enter and Esc are its own.
        m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | (ListVisible() ? DLGC_WANTALLKEYS : 0);
        return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (CanFocus() && !Focused()) SetFocus();
        if (ListVisible()) {
            CloseUp(false);
        } else if (ListActive()) {
            DropDown();
            FTracking = true;
            SetCapture(Handle());
            TrackButton(p);
        }
        break;
    case WM_MOUSEMOVE:
        if (FTracking) TrackButton(p);
        break;
    case WM_LBUTTONUP:
        StopTracking(p);
        break;
    case WM_CAPTURECHANGED:
        if (FTracking && reinterpret_cast<HWND>(m.LParam) != Handle()) {
            FTracking = false;
            TrackButton(p);
        }
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        bool alt = m.Msg == WM_SYSKEYDOWN;
        WORD key = static_cast<WORD>(m.WParam);
        if (key == VK_F4 || (alt && (key == VK_DOWN || key == VK_UP))) {
            if (ListVisible()) CloseUp(true);
            else DropDown();
            m.Result = 0;
            return;
        }
        if (ListVisible() && (key == VK_RETURN || key == VK_ESCAPE)) {
            CloseUp(key == VK_RETURN);
            m.Result = 0;
            return;
        }
        if (!alt && (key == VK_UP || key == VK_DOWN)) {
            int step = key == VK_DOWN ? 1 : -1;
            if (ListVisible()) FList->PointAt(FList->Index + step);
            else if (ListActive())
                SelectRow(std::clamp(ItemIndex() + step, 0, ListItems().Count() - 1));
            m.Result = 0;
            return;
        }
        break;
    }
    case WM_SETFOCUS:
        Invalidate();
        break;
    case WM_KILLFOCUS:
    case WM_CANCELMODE:
        CloseUp(false);
        Invalidate();
        break;
    case WM_SIZE:
        Invalidate();
        break;
    default:
        break;
    }
    TDBLookupControl::WndProc(m);
}

namespace {

// The published properties of this unit's classes, for form descriptions.
[[maybe_unused]] const bool registered = [] {
    RegisterClassInfo<TDBLookupControl>(
        {"TDBLookupControl",
         "TWinControl",
         nullptr,
         {StrProp<TDBLookupControl>("DataField", [](TDBLookupControl* c) { return c->DataField(); },
                                    [](TDBLookupControl* c, const std::string& v) { c->SetDataField(v); }),
          ObjectProp<TDBLookupControl>("ListItems", [](TDBLookupControl* c) { return &c->ListItems(); })}});
    RegisterClassInfo<TDBLookupComboBox>(
        {"TDBLookupComboBox",
         "TDBLookupControl",
         [](TComponent* o) { return new TDBLookupComboBox(o); },
         {Default(Names(IntProp<TDBLookupComboBox>(
                            "Alignment", TPropInfo::pkEnum, [](TDBLookupComboBox* c) { return c->Alignment(); },
                            [](TDBLookupComboBox* c, int64_t v) { c->SetAlignment(static_cast<TAlignment>(v)); }),
                        AlignmentNames()),
                  taLeftJustify),
          Default(IntProp<TDBLookupComboBox>("DropDownRows", TPropInfo::pkInt,
                                             [](TDBLookupComboBox* c) { return c->DropDownRows(); },
                                             [](TDBLookupComboBox* c, int64_t v) {
                                                 c->SetDropDownRows(static_cast<int>(v));
                                             }),
                  7)}});
    OverrideDefault("TDBLookupControl", "Color", clWindow);
    OverrideDefault("TDBLookupControl", "TabStop", 1);
    // The text is the chosen lookup row, not a caption of its own.
    OverrideStored("TDBLookupControl", "Caption", [](TPersistent*) { return false; });
    return true;
}();

}  // namespace
