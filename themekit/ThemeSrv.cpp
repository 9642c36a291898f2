#include "ThemeSrv.h"

#include <memory>
#include <vector>

#include <shlwapi.h>
#include <vsstyle.h>

#include "Handles.h"
#include "Lifelong.h"

namespace {

std::unique_ptr<TThemeServices>& Services()
{
    static Lifelong<std::unique_ptr<TThemeServices>> services;
    return *services;
}

TThemeCall Call(TThemeCall::TOperation op, const TThemedElementDetails* details, const RECT* r)
{
    TThemeCall c{};
    c.Operation = op;
    c.HasElement = details != nullptr;
    if (details) c.Details = *details;
    c.HasRect = r != nullptr;
    if (r) c.Rect = *r;
    return c;
}

// Elements laid out as runs of states of one part: the n-th value of the run gets state first + n.
TThemedElementDetails Run(TThemedElement element, int part, int firstState, int index)
{
    return {element, part, firstState + index};
}

}  // namespace

const wchar_t* ThemeClassName(TThemedElement element)
{
    static const wchar_t* const names[ThemedElementCount] = {
        L"button",  L"clock",   L"combobox", L"edit",       L"explorerbar", L"header",  L"listview",  L"menu",
        L"page",    L"progress", L"rebar",   L"scrollbar",  L"spin",        L"startpanel", L"status", L"tab",
        L"taskband", L"taskbar", L"toolbar", L"tooltip",    L"trackbar",    L"traynotify", L"treeview", L"window",
    };
    return names[element];
}

TThemedElementDetails ElementDetails(TThemedButton d)
{
    if (d <= tbPushButtonDefaulted) return Run(teButton, BP_PUSHBUTTON, PBS_NORMAL, d - tbPushButtonNormal);
    if (d <= tbRadioButtonUncheckedDisabled)
        return Run(teButton, BP_RADIOBUTTON, RBS_UNCHECKEDNORMAL, d - tbRadioButtonUncheckedNormal);
    if (d <= tbCheckBoxMixedDisabled) return Run(teButton, BP_CHECKBOX, CBS_UNCHECKEDNORMAL, d - tbCheckBoxUncheckedNormal);
    return Run(teButton, BP_GROUPBOX, GBS_NORMAL, d - tbGroupBoxNormal);
}

TThemedElementDetails ElementDetails(TThemedToolBar d) { return Run(teToolBar, TP_BUTTON, TS_NORMAL, d); }

TThemedElementDetails ElementDetails(TThemedWindow d)
{
    static const int parts[] = {WP_MINBUTTON, WP_MAXBUTTON, WP_CLOSEBUTTON, WP_RESTOREBUTTON, WP_HELPBUTTON};
    return Run(teWindow, parts[d / 4], 1, d % 4);
}

TThemedElementDetails ElementDetails(TThemedComboBox d) { return Run(teComboBox, CP_DROPDOWNBUTTON, CBXS_NORMAL, d); }

TThemedElementDetails ElementDetails(TThemedScrollBar d)
{
    if (d == tsSizeBoxRightAlign) return {teScrollBar, SBP_SIZEBOX, SZB_RIGHTALIGN};
    return Run(teScrollBar, SBP_ARROWBTN, ABS_UPNORMAL, d);
}

TThemedElementDetails ElementDetails(TThemedRebar) { return {teRebar, RP_BAND, 1}; }
// The status bar as a whole: part 0 of the class.
TThemedElementDetails ElementDetails(TThemedStatus) { return {teStatus, 0, 2}; }
TThemedElementDetails ElementDetails(TThemedTab) { return {teTab, TABP_BODY, 1}; }
TThemedElementDetails ElementDetails(TThemedTrackBar) { return {teTrackBar, TKP_TICS, TSS_NORMAL}; }
TThemedElementDetails ElementDetails(TThemedEdit d) { return Run(teEdit, EP_EDITTEXT, ETS_NORMAL, d); }

bool CommonControlsV6()
{
    HMODULE comctl = GetModuleHandleA("comctl32.dll");
    if (!comctl) comctl = LoadLibraryA("comctl32.dll");
    using DllGetVersionFn = HRESULT(CALLBACK*)(DLLVERSIONINFO*);
    auto getVersion =
        comctl ? reinterpret_cast<DllGetVersionFn>(reinterpret_cast<void*>(GetProcAddress(comctl, "DllGetVersion")))
               : nullptr;
    DLLVERSIONINFO version{};
    version.cbSize = sizeof version;
    if (getVersion && SUCCEEDED(getVersion(&version)) && version.dwMajorVersion >= 6) return true;
    // Wine's version-6 comctl32 calls itself 5.81; what tells it apart is that
    // the program's manifest redirects "comctl32.dll" to the side-by-side copy.
    ACTCTX_SECTION_KEYED_DATA data{};
    data.cbSize = sizeof data;
    return FindActCtxSectionStringA(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, "comctl32.dll", &data) != 0;
}

TThemeServices::TThemeServices() : FApi(UxThemeApi()) { RefreshThemeState(); }

TThemeServices::~TThemeServices() = default;

void TThemeServices::RefreshThemeState()
{
    for (ThemeHandle& t : FThemes) t.Reset();
    FControlsEnabled = FApi && FApi->IsAppThemed() && FApi->IsThemeActive() && CommonControlsV6() &&
                       (FApi->GetThemeAppProperties() & STAP_ALLOW_CONTROLS);
}

HTHEME TThemeServices::Theme(TThemedElement element)
{
    if (!FApi) return nullptr;
    ThemeHandle& t = FThemes[element];
    if (!t.Get()) t.Reset(FApi->OpenThemeData(nullptr, ThemeClassName(element)));
    return t.Get();
}

void TThemeServices::Notify(const TThemeCall& call)
{
    if (FObserver) FObserver->ThemeCall(call);
}

void TThemeServices::DrawElement(HDC dc, const TThemedElementDetails& d, const RECT& r, const RECT* clip)
{
    TThemeCall c = Call(TThemeCall::opDrawElement, &d, &r);
    c.HasClip = clip != nullptr;
    if (clip) c.Clip = *clip;
    Notify(c);
    if (HTHEME theme = Theme(d.Element)) FApi->DrawThemeBackground(theme, dc, d.Part, d.State, &r, clip);
}

void TThemeServices::DrawParentBackground(HWND window, HDC dc, const TThemedElementDetails* d, bool onlyIfTransparent,
                                          const RECT* r)
{
    TThemeCall c = Call(TThemeCall::opDrawParentBackground, d, r);
    c.Window = window;
    c.Flags2 = onlyIfTransparent ? 1 : 0;
    Notify(c);
    if (!FApi) return;
    if (onlyIfTransparent && d) {
        HTHEME theme = Theme(d->Element);
        if (!theme || !FApi->IsThemeBackgroundPartiallyTransparent(theme, d->Part, d->State)) return;
    }
    RECT copy = r ? *r : RECT{};
    FApi->DrawThemeParentBackground(window, dc, r ? &copy : nullptr);
}

RECT TThemeServices::ContentRect(HDC dc, const TThemedElementDetails& d, const RECT& bounds)
{
    Notify(Call(TThemeCall::opContentRect, &d, &bounds));
    RECT content = bounds;
    HTHEME theme = Theme(d.Element);
    if (theme && FAILED(FApi->GetThemeBackgroundContentRect(theme, dc, d.Part, d.State, &bounds, &content)))
        content = bounds;
    return content;
}

void TThemeServices::DrawEdge(HDC dc, const TThemedElementDetails& d, const RECT& r, UINT edge, UINT flags)
{
    TThemeCall c = Call(TThemeCall::opDrawEdge, &d, &r);
    c.Flags = edge;
    c.Flags2 = flags;
    Notify(c);
    if (HTHEME theme = Theme(d.Element)) FApi->DrawThemeEdge(theme, dc, d.Part, d.State, &r, edge, flags, nullptr);
}

void TThemeServices::DrawText(HDC dc, const TThemedElementDetails& d, const std::string& text, const RECT& r,
                              DWORD flags, DWORD flags2)
{
    TThemeCall c = Call(TThemeCall::opDrawText, &d, &r);
    c.Flags = flags;
    c.Flags2 = flags2;
    c.Text = text;
    Notify(c);
    HTHEME theme = Theme(d.Element);
    if (!theme) return;
    int n = text.empty() ? 0 : MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::vector<wchar_t> wide(n + 1);
    if (n) MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    FApi->DrawThemeText(theme, dc, d.Part, d.State, wide.data(), n, flags, flags2, &r);
}

void TThemeServices::PaintBorder(HWND window, bool eraseLRCorner)
{
    if (!(GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE)) return;
    WholeWindowDC dc(window);
    if (dc) PaintBorder(window, eraseLRCorner, dc);
}

void TThemeServices::PaintBorder(HWND window, bool eraseLRCorner, HDC dc)
{
    if (!(GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE)) return;
    RECT whole;
    GetWindowRect(window, &whole);
    const POINT origin = {whole.left, whole.top};
    OffsetRect(&whole, -origin.x, -origin.y);
    // Only the client edge: the scroll bars lie inside it, on either side.
    RECT inner = whole;
    InflateRect(&inner, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));

    TThemedEdit state = !IsWindowEnabled(window) ? teEditTextDisabled
                        : GetFocus() == window   ? teEditTextFocused
                                                 : teEditTextNormal;
    TThemedElementDetails d = ElementDetails(state);
    TThemeCall c = Call(TThemeCall::opPaintBorder, &d, &whole);
    c.Window = window;
    c.Flags = eraseLRCorner ? 1 : 0;
    Notify(c);
    HTHEME theme = Theme(teEdit);
    if (!theme) return;
    {
        // The caller's clipping comes back: a copy's DC is clipped to its cell.
        SavedDC saved(dc);
        ExcludeClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
        FApi->DrawThemeBackground(theme, dc, d.Part, d.State, &whole, nullptr);
    }
    LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    if (eraseLRCorner && (style & WS_HSCROLL) && (style & WS_VSCROLL)) {
        // The square where the two bars meet: left of the client area with WS_EX_LEFTSCROLLBAR.
        SCROLLBARINFO vertical{}, horizontal{};
        vertical.cbSize = horizontal.cbSize = sizeof(SCROLLBARINFO);
        if (!GetScrollBarInfo(window, OBJID_VSCROLL, &vertical) || !GetScrollBarInfo(window, OBJID_HSCROLL, &horizontal))
            return;
        RECT corner = {vertical.rcScrollBar.left, horizontal.rcScrollBar.top, vertical.rcScrollBar.right,
                       horizontal.rcScrollBar.bottom};
        OffsetRect(&corner, -origin.x, -origin.y);
        FillRect(dc, &corner, GetSysColorBrush(COLOR_BTNFACE));
    }
}

DWORD TThemeServices::GetAppProperties() const { return FApi ? FApi->GetThemeAppProperties() : 0; }

void TThemeServices::SetAppProperties(DWORD flags)
{
    TThemeCall c = Call(TThemeCall::opSetAppProperties, nullptr, nullptr);
    c.Flags = flags;
    Notify(c);
    if (FApi) FApi->SetThemeAppProperties(flags);
}

HRESULT TThemeServices::EnableDialogTexture(HWND window, DWORD flags)
{
    TThemeCall c = Call(TThemeCall::opEnableDialogTexture, nullptr, nullptr);
    c.Window = window;
    c.Flags = flags;
    Notify(c);
    return FApi ? FApi->EnableThemeDialogTexture(window, flags) : E_NOTIMPL;
}

TThemeServices& GlobalThemeServices()
{
    auto& s = Services();
    if (!s) s = std::make_unique<TThemeServices>();
    return *s;
}

bool ThemeServicesCreated() { return Services() != nullptr; }
