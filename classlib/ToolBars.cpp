// The tool bar of ComCtrls.h with its buttons, and the cool bar.
#include "ComCtrls.h"

#include <algorithm>

#include "ComCtrlsDetail.h"
#include "Handles.h"
#include "TypInfo.h"

using namespace ComCtrlsDetail;

// ---- TToolBar

namespace {

// A window style bit changed on a live window.
void SetStyleBit(HWND h, DWORD bit, bool on)
{
    LONG_PTR s = GetWindowLongPtrA(h, GWL_STYLE);
    SetWindowLongPtrA(h, GWL_STYLE, on ? (s | static_cast<LONG_PTR>(bit)) : (s & ~static_cast<LONG_PTR>(bit)));
}

int NextToolButtonId()
{
    static int next = 1;
    return next++;
}
}  // namespace

TToolButton::TToolButton(TComponent* AOwner) : TGraphicControl(AOwner), FCommandId(NextToolButtonId())
{
    ControlStyle += csCaptureMouse;
    FWidth = 23;
    FHeight = 22;
}

TToolButton::~TToolButton() { Destroying(); }

TToolBar* TToolButton::ToolBar() const { return dynamic_cast<TToolBar*>(Parent()); }

void TToolButton::SetStyle(TToolButtonStyle s)
{
    if (s == FStyle) return;
    FStyle = s;
    if (TToolBar* bar = ToolBar()) bar->UpdateButtons();
}

void TToolButton::TextChanged()
{
    if (TToolBar* bar = ToolBar()) bar->UpdateButtons();
}

void TToolButton::WndProc(TMessage& m)
{
    TGraphicControl::WndProc(m);
    // The tool bar's window shows the button's state.
    if (m.Msg == CM_VISIBLECHANGED || m.Msg == CM_ENABLEDCHANGED)
        if (TToolBar* bar = ToolBar()) bar->UpdateButtons();
}

TToolBar::TToolBar(TComponent* AOwner) : TWinControl(AOwner)
{
    ControlStyle += csAcceptsControls;
    FWidth = 150;
    FHeight = 29;
    SetColor(clBtnFace);
    SetAlign(alTop);
}

TToolBar::~TToolBar() { Destroying(); }

TToolButton* TToolBar::Buttons(int index) const
{
    if (index < 0 || index >= ButtonCount()) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return FButtons[static_cast<size_t>(index)];
}

TToolButton* TToolBar::FindButton(int commandId) const
{
    for (TToolButton* b : FButtons)
        if (b->CommandId() == commandId) return b;
    return nullptr;
}

void TToolBar::CreateParams(TCreateParams& p)
{
    InitCommonControlClasses(ICC_BAR_CLASSES);
    TWinControl::CreateParams(p);
    p.SysClassName = TOOLBARCLASSNAMEA;
    p.Style |= CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | CCS_TOP;
    if (FTransparent) p.Style |= TBSTYLE_TRANSPARENT;
}

void TToolBar::HandleCreated()
{
    SendMessageA(Handle(), TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // A drop-down button shows its arrow apart; only the arrow drops down.
    SendMessageA(Handle(), TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    // No images: the buttons are as high as their text.
    SendMessageA(Handle(), TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
    UpdateButtons();
}

void TToolBar::UpdateButtons()
{
    if (!HandleAllocated() || FUpdating) return;
    ReentryGuard updating(FUpdating);
    HWND h = Handle();
    while (SendMessageA(h, TB_BUTTONCOUNT, 0, 0) > 0) SendMessageA(h, TB_DELETEBUTTON, 0, 0);
    std::vector<std::string> texts;
    texts.reserve(FButtons.size());
    std::vector<TBBUTTON> buttons;
    for (TToolButton* b : FButtons) {
        TBBUTTON t = {};
        t.iBitmap = I_IMAGENONE;
        t.idCommand = b->CommandId();
        t.fsState = b->Enabled() ? TBSTATE_ENABLED : 0;
        switch (b->Style()) {
        case tbsCheck: t.fsStyle = BTNS_CHECK; break;
        case tbsDropDown: t.fsStyle = BTNS_DROPDOWN; break;
        case tbsSeparator:
        case tbsDivider: t.fsStyle = BTNS_SEP; break;
        default: t.fsStyle = BTNS_BUTTON; break;
        }
        if (!b->Visible()) t.fsState |= TBSTATE_HIDDEN;
        texts.push_back(b->Caption());
        // A pointer in iString is the button's text itself.
        if (FShowCaptions && t.fsStyle != BTNS_SEP) t.iString = reinterpret_cast<INT_PTR>(texts.back().c_str());
        else t.iString = -1;
        buttons.push_back(t);
    }
    if (!buttons.empty())
        SendMessageA(h, TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    SendMessageA(h, TB_AUTOSIZE, 0, 0);
    Realign();
    Invalidate();
}

void TToolBar::AlignControls(TControl* control, RECT& r)
{
    // Each button control covers its button of the window.
    if (HandleAllocated())
        for (size_t i = 0; i < FButtons.size(); ++i) {
            RECT b = {};
            if (SendMessageA(Handle(), TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&b)))
                FButtons[i]->SetBounds(b.left, b.top, b.right - b.left, b.bottom - b.top);
        }
    TWinControl::AlignControls(control, r);
}

void TToolBar::SetTransparent(bool v)
{
    if (v == FTransparent) return;
    FTransparent = v;
    if (HandleAllocated()) {
        SetStyleBit(Handle(), TBSTYLE_TRANSPARENT, v);
        Invalidate();
    }
}

void TToolBar::SetShowCaptions(bool v)
{
    if (v == FShowCaptions) return;
    FShowCaptions = v;
    UpdateButtons();
}

void TToolBar::WndProc(TMessage& m)
{
    switch (m.Msg) {
    case CM_CONTROLLISTCHANGE: {
        auto* button = dynamic_cast<TToolButton*>(reinterpret_cast<TControl*>(m.WParam));
        if (button && button->Parent() == this) {
            if (m.LParam) FButtons.push_back(button);
            else FButtons.erase(std::remove(FButtons.begin(), FButtons.end(), button), FButtons.end());
            if (!ComponentState().Contains(csDestroying)) UpdateButtons();
        }
        break;
    }
    case CN_COMMAND:
        // A button's WM_COMMAND carries its identifier in the low word.
        if (TToolButton* b = FindButton(LOWORD(m.WParam))) b->Click();
        m.Result = 0;
        return;
    case CN_NOTIFY: {
        auto* n = reinterpret_cast<NMTOOLBARA*>(m.LParam);
        m.Result = 0;
        if (n && n->hdr.code == static_cast<UINT>(TBN_DROPDOWN)) {
            if (TToolButton* b = FindButton(n->iItem)) OnDropDown(this, b);
            m.Result = TBDDRET_DEFAULT;
        }
        return;
    }
    case WM_ERASEBKGND:
        // The system class has no background brush: an opaque tool bar is
        // erased in its colour, a transparent one lets the window ask its parent.
        if (!FTransparent) {
            RECT r;
            GetClientRect(Handle(), &r);
            FillRect(reinterpret_cast<HDC>(m.WParam), &r, Brush().Handle());
            m.Result = 1;
            return;
        }
        break;
    default:
        // The tool bar's window presses its buttons itself: the button controls get no mouse messages.
        if (m.Msg >= WM_MOUSEFIRST && m.Msg <= WM_MOUSELAST) {
            DefaultHandler(m);
            return;
        }
        break;
    }
    TWinControl::WndProc(m);
}

// ---- TCoolBar

TCoolBar::TCoolBar(TComponent* AOwner) : TWinControl(AOwner)
{
    ControlStyle += csAcceptsControls;
    FWidth = 150;
    FHeight = 75;
    SetColor(clBtnFace);
    SetAlign(alTop);
}

TCoolBar::~TCoolBar() { Destroying(); }

void TCoolBar::CreateParams(TCreateParams& p)
{
    InitCommonControlClasses(ICC_COOL_CLASSES);
    TWinControl::CreateParams(p);
    p.SysClassName = REBARCLASSNAMEA;
    p.Style |= WS_CLIPCHILDREN | RBS_VARHEIGHT | RBS_BANDBORDERS | CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE;
}

void TCoolBar::CreateHandle()
{
    TWinControl::CreateHandle();
    // The bands hold the children's windows, which exist only now.
    UpdateBands();
}

int TCoolBar::BandCount() { return static_cast<int>(SendMessageA(Handle(), RB_GETBANDCOUNT, 0, 0)); }

void TCoolBar::UpdateBands(TControl* leaving)
{
    if (!HandleAllocated()) return;
    HWND h = Handle();
    while (SendMessageA(h, RB_GETBANDCOUNT, 0, 0) > 0) SendMessageA(h, RB_DELETEBAND, 0, 0);
    for (int i = 0; i < ControlCount(); ++i) {
        auto* w = dynamic_cast<TWinControl*>(Controls(i));
        if (!w || w == leaving || !w->Visible()) continue;
        REBARBANDINFOA band = {};
        // The size of the structure as comctl32 before version 6 knows it.
        band.cbSize = REBARBANDINFOA_V3_SIZE;
        band.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_STYLE | RBBIM_SIZE;
        band.fStyle = RBBS_CHILDEDGE | RBBS_GRIPPERALWAYS;
        band.hwndChild = w->Handle();
        band.cxMinChild = 0;
        band.cyMinChild = w->Height();
        band.cx = w->Width() + 16;
        SendMessageA(h, RB_INSERTBANDA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band));
    }
}

void TCoolBar::AlignControls(TControl*, RECT&)
{
    // The rebar places its bands' windows.
}

void TCoolBar::WndProc(TMessage& m)
{
    if (m.Msg == WM_ERASEBKGND) {
        // The rebar paints its bands only; the rest of the window is ours.
        RECT r;
        GetClientRect(Handle(), &r);
        FillRect(reinterpret_cast<HDC>(m.WParam), &r, Brush().Handle());
    }
    if (m.Msg == CM_CONTROLLISTCHANGE) {
        // A window leaving may be gone already: the bands are made again without it.
        auto* control = reinterpret_cast<TControl*>(m.WParam);
        if (control->Parent() == this && !ComponentState().Contains(csDestroying))
            UpdateBands(m.LParam ? nullptr : control);
    }
    TWinControl::WndProc(m);
}

void ComCtrlsDetail::RegisterToolBars()
{
    RegisterClassInfo<TToolBar>(
        {"TToolBar",
         "TWinControl",
         [](TComponent* o) { return new TToolBar(o); },
         {Default(IntProp<TToolBar>("ShowCaptions", TPropInfo::pkBool, [](TToolBar* t) { return t->ShowCaptions(); },
                                    [](TToolBar* t, int64_t v) { t->SetShowCaptions(v != 0); }),
                  0),
          Default(IntProp<TToolBar>("Transparent", TPropInfo::pkBool, [](TToolBar* t) { return t->Transparent(); },
                                    [](TToolBar* t, int64_t v) { t->SetTransparent(v != 0); }),
                  0)}});
    RegisterClassInfo<TToolButton>(
        {"TToolButton",
         "TControl",
         [](TComponent* o) { return new TToolButton(o); },
         {Default(Names(IntProp<TToolButton>(
                            "Style", TPropInfo::pkEnum, [](TToolButton* b) { return b->Style(); },
                            [](TToolButton* b, int64_t v) { b->SetStyle(static_cast<TToolButtonStyle>(v)); }),
                        EnumNames<tbsDivider>({"tbsButton", "tbsCheck", "tbsDropDown", "tbsSeparator", "tbsDivider"})),
                  tbsButton)}});
    RegisterClassInfo<TCoolBar>({"TCoolBar", "TWinControl", [](TComponent* o) { return new TCoolBar(o); }, {}});
    for (const char* c : {"TToolBar", "TCoolBar"}) {
        OverrideDefault(c, "Color", clBtnFace);
        OverrideDefault(c, "Align", alTop);
    }
    OverrideDefault("TToolButton", "ParentColor", 1);
}
