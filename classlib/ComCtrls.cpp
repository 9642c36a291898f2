#include "ComCtrls.h"

#include <algorithm>

#include "ComCtrlsDetail.h"
#include "TypInfo.h"

using namespace ComCtrlsDetail;

void ComCtrlsDetail::LoadRichEditLibrary()
{
    // Never freed: rich edits may live until the application's own end.
    static HMODULE lib = LoadLibraryA("riched20.dll");
    if (!lib) throw EOutOfResources("Cannot load riched20.dll");
}

// ---- TStatusBar

void TStatusPanel::SetText(const std::string& s)
{
    FText = s;
    FOwner->UpdatePanels();
}

void TStatusPanel::SetWidth(int v)
{
    FWidth = v;
    FOwner->UpdatePanels();
}

void TStatusPanel::SetAlignment(TAlignment a)
{
    FAlignment = a;
    FOwner->UpdatePanels();
}

TStatusPanel* TStatusPanels::Add()
{
    FItems.emplace_back(new TStatusPanel(FOwner, Count()));
    FOwner->UpdatePanels();
    return FItems.back().get();
}

TStatusPanel* TStatusPanels::Items(int index) const { return ItemAt(FItems, index); }

TCustomStatusBar::TCustomStatusBar(TComponent* AOwner) : TWinControl(AOwner)
{
    FWidth = 200;
    FHeight = 19;
    SetColor(clBtnFace);
    SetAlign(alBottom);
}

TCustomStatusBar::~TCustomStatusBar() { Destroying(); }

void TCustomStatusBar::CreateParams(TCreateParams& p)
{
    InitCommonControlClasses(ICC_BAR_CLASSES);
    TWinControl::CreateParams(p);
    p.SysClassName = STATUSCLASSNAMEA;
    // The class library places the bar; the status window would put itself at its parent's bottom.
    p.Style |= CCS_NOPARENTALIGN | CCS_NORESIZE;
    if (FSizeGrip) p.Style |= SBARS_SIZEGRIP;
}

void TCustomStatusBar::HandleCreated() { UpdatePanels(); }

void TCustomStatusBar::UpdatePanels()
{
    if (!HandleAllocated()) return;
    HWND h = Handle();
    SendMessageA(h, SB_SIMPLE, FSimplePanel, 0);
    if (FSimplePanel) {
        // SB_SIMPLEID: the text of the simple mode.
        SendMessageA(h, SB_SETTEXTA, SB_SIMPLEID, reinterpret_cast<LPARAM>(FSimpleText.c_str()));
        return;
    }
    std::vector<int> edges;
    int x = 0;
    for (int i = 0; i < FPanels.Count(); ++i) {
        x += FPanels[i]->Width();
        edges.push_back(i + 1 == FPanels.Count() ? -1 : x);
    }
    if (edges.empty()) edges.push_back(-1);
    SendMessageA(h, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    for (int i = 0; i < FPanels.Count(); ++i) {
        // Tabs in the text centre (one) or right-align (two) it.
        std::string text =
            std::string(static_cast<size_t>(ByAlignment(FPanels[i]->Alignment(), 0, 2, 1)), '\t') +
            FPanels[i]->Text();
        SendMessageA(h, SB_SETTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.c_str()));
    }
    if (FPanels.Count() == 0) SendMessageA(h, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(""));
}

void TCustomStatusBar::SetSimplePanel(bool v)
{
    FSimplePanel = v;
    UpdatePanels();
}

void TCustomStatusBar::SetSimpleText(const std::string& s)
{
    FSimpleText = s;
    UpdatePanels();
}

void TCustomStatusBar::SetSizeGrip(bool v)
{
    if (v == FSizeGrip) return;
    FSizeGrip = v;
    RecreateWnd();
}

// ---- TTrackBar

TTrackBar::TTrackBar(TComponent* AOwner) : TWinControl(AOwner)
{
    FWidth = 150;
    FHeight = 45;
    SetTabStop(true);
    SetColor(clBtnFace);
}

TTrackBar::~TTrackBar() { Destroying(); }

void TTrackBar::CreateParams(TCreateParams& p)
{
    InitCommonControlClasses(ICC_BAR_CLASSES);
    TWinControl::CreateParams(p);
    p.SysClassName = TRACKBAR_CLASSA;
    p.Style |= TBS_AUTOTICKS | (FOrientation == trVertical ? TBS_VERT : TBS_HORZ);
}

void TTrackBar::HandleCreated()
{
    HWND h = Handle();
    SendMessageA(h, TBM_SETRANGEMIN, FALSE, FMin);
    SendMessageA(h, TBM_SETRANGEMAX, FALSE, FMax);
    SendMessageA(h, TBM_SETTICFREQ, static_cast<WPARAM>(FFrequency), 0);
    SendMessageA(h, TBM_SETPOS, TRUE, FPosition);
}

void TTrackBar::SetOrientation(TTrackBarOrientation v)
{
    if (v == FOrientation) return;
    FOrientation = v;
    if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Height(), Width());
    RecreateWnd();
}

void TTrackBar::SetMin(int v)
{
    FMin = v;
    if (FMax < FMin) FMax = FMin;
    if (FPosition < FMin) FPosition = FMin;
    if (HandleAllocated()) HandleCreated();
}

void TTrackBar::SetMax(int v)
{
    FMax = v;
    if (FMin > FMax) FMin = FMax;
    if (FPosition > FMax) FPosition = FMax;
    if (HandleAllocated()) HandleCreated();
}

void TTrackBar::SetPosition(int v)
{
    v = std::max(FMin, std::min(FMax, v));
    if (v == FPosition) return;
    FPosition = v;
    if (HandleAllocated()) SendMessageA(Handle(), TBM_SETPOS, TRUE, v);
    OnChange(this);
}

void TTrackBar::SetFrequency(int v)
{
    FFrequency = v;
    if (HandleAllocated()) SendMessageA(Handle(), TBM_SETTICFREQ, static_cast<WPARAM>(v), 0);
}

void TTrackBar::WndProc(TMessage& m)
{
    switch (m.Msg) {
    case CN_HSCROLL:
    case CN_VSCROLL: {
        int pos = static_cast<int>(SendMessageA(Handle(), TBM_GETPOS, 0, 0));
        if (pos != FPosition) {
            FPosition = pos;
            OnChange(this);
        }
        m.Result = 0;
        return;
    }
    case CN_NOTIFY:
        // Custom drawing: the control draws every part itself (CDRF_DODEFAULT).
        m.Result = CDRF_DODEFAULT;
        return;
    default:
        break;
    }
    TWinControl::WndProc(m);
}

// ---- TAnimate

TAnimate::TAnimate(TComponent* AOwner) : TWinControl(AOwner)
{
    FWidth = 100;
    FHeight = 80;
}

TAnimate::~TAnimate() { Destroying(); }

void TAnimate::CreateParams(TCreateParams& p)
{
    InitCommonControlClasses(ICC_ANIMATE_CLASS);
    TWinControl::CreateParams(p);
    p.SysClassName = ANIMATE_CLASSA;
    p.Style |= ACS_CENTER;
    if (FTransparent) p.Style |= ACS_TRANSPARENT;
}

void TAnimate::SetTransparent(bool v)
{
    if (v == FTransparent) return;
    FTransparent = v;
    RecreateWnd();
}

void TAnimate::WndProc(TMessage& m)
{
    // A transparent animation stands on its parent's colour, an opaque one on its own.
    if (m.Msg == CN_CTLCOLORSTATIC && FTransparent && Parent()) {
        HDC dc = reinterpret_cast<HDC>(m.WParam);
        SetBkColor(dc, ColorToRGB(Parent()->Color()));
        m.Result = reinterpret_cast<LRESULT>(Parent()->Brush().Handle());
        return;
    }
    TWinControl::WndProc(m);
}

// ---- form descriptions -----------------------------------------------------------------

namespace {
// The published properties of this unit's classes, for form descriptions. Every
// file of the unit calls a loader above, so whichever of its classes a program
// uses brings this in, and with it the registration of them all.
[[maybe_unused]] const bool registered = [] {
    RegisterRichEdit();
    RegisterPageControl();
    RegisterListView();
    RegisterClassInfo<TCustomStatusBar>(
        {"TCustomStatusBar",
         "TWinControl",
         nullptr,
         {Default(IntProp<TCustomStatusBar>(
                      "SimplePanel", TPropInfo::pkBool, [](TCustomStatusBar* s) { return s->SimplePanel(); },
                      [](TCustomStatusBar* s, int64_t v) { s->SetSimplePanel(v != 0); }),
                  0),
          StrProp<TCustomStatusBar>(
              "SimpleText", [](TCustomStatusBar* s) { return s->SimpleText(); },
              [](TCustomStatusBar* s, const std::string& v) { s->SetSimpleText(v); }),
          Default(IntProp<TCustomStatusBar>(
                      "SizeGrip", TPropInfo::pkBool, [](TCustomStatusBar* s) { return s->SizeGrip(); },
                      [](TCustomStatusBar* s, int64_t v) { s->SetSizeGrip(v != 0); }),
                  1)}});
    RegisterClassInfo<TStatusBar>({"TStatusBar", "TCustomStatusBar", [](TComponent* o) { return new TStatusBar(o); }, {}});
    OverrideDefault("TCustomStatusBar", "Color", clBtnFace);
    OverrideDefault("TCustomStatusBar", "Align", alBottom);

    // Min before Max before Position: each is kept within the others as they are read.
    RegisterClassInfo<TTrackBar>(
        {"TTrackBar",
         "TWinControl",
         [](TComponent* o) { return new TTrackBar(o); },
         {Default(Names(IntProp<TTrackBar>(
                            "Orientation", TPropInfo::pkEnum, [](TTrackBar* t) { return t->Orientation(); },
                            [](TTrackBar* t, int64_t v) { t->SetOrientation(static_cast<TTrackBarOrientation>(v)); }),
                        EnumNames<trVertical>({"trHorizontal", "trVertical"})),
                  trHorizontal),
          Default(IntProp<TTrackBar>("Min", TPropInfo::pkInt, [](TTrackBar* t) { return t->Min(); },
                                     [](TTrackBar* t, int64_t v) { t->SetMin(static_cast<int>(v)); }),
                  0),
          Default(IntProp<TTrackBar>("Max", TPropInfo::pkInt, [](TTrackBar* t) { return t->Max(); },
                                     [](TTrackBar* t, int64_t v) { t->SetMax(static_cast<int>(v)); }),
                  10),
          Default(IntProp<TTrackBar>("Position", TPropInfo::pkInt, [](TTrackBar* t) { return t->Position(); },
                                     [](TTrackBar* t, int64_t v) { t->SetPosition(static_cast<int>(v)); }),
                  0),
          Default(IntProp<TTrackBar>("Frequency", TPropInfo::pkInt, [](TTrackBar* t) { return t->Frequency(); },
                                     [](TTrackBar* t, int64_t v) { t->SetFrequency(static_cast<int>(v)); }),
                  1)}});
    OverrideDefault("TTrackBar", "Color", clBtnFace);
    OverrideDefault("TTrackBar", "TabStop", 1);

    RegisterClassInfo<TAnimate>(
        {"TAnimate",
         "TWinControl",
         [](TComponent* o) { return new TAnimate(o); },
         {Default(IntProp<TAnimate>("Transparent", TPropInfo::pkBool, [](TAnimate* a) { return a->Transparent(); },
                                    [](TAnimate* a, int64_t v) { a->SetTransparent(v != 0); }),
                  1)}});
    OverrideDefault("TAnimate", "Color", clWindow);
    RegisterToolBars();
    return true;
}();
}  // namespace
