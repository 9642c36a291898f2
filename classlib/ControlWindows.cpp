// Window classes and the one static window procedure of the control units,
// reflection of parents' notifications, utility windows and callback exceptions.
#include "ControlsDetail.h"

#include <commctrl.h>

#include <map>

#include "Lifelong.h"

namespace ControlsDetail {

// The system procedure each registered class stands on, by class atom: used
// for messages that come before WM_NCCREATE and after the object has gone.
std::map<ATOM, WNDPROC>& ClassProcs()
{
    static Lifelong<std::map<ATOM, WNDPROC>> procs;
    return *procs;
}

std::map<std::string, WNDPROC>& ClassProcsByName()
{
    static Lifelong<std::map<std::string, WNDPROC>> procs;
    return *procs;
}

TControl* GMouseControl = nullptr;

// The form a control lies on, as the windowed control it is.
TWinControl* ParentFormControl(const TControl* control)
{
    const TControl* c = control;
    while (c->Parent()) c = c->Parent();
    return c->AsForm() ? dynamic_cast<TWinControl*>(const_cast<TControl*>(c)) : nullptr;
}

HINSTANCE ModuleInstance() { return GetModuleHandleA(nullptr); }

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
    case crHSplit: return reinterpret_cast<LPCSTR>(IDC_SIZEWE);
    case crVSplit: return reinterpret_cast<LPCSTR>(IDC_SIZENS);
    default: return reinterpret_cast<LPCSTR>(IDC_ARROW);
    }
}

}  // namespace ControlsDetail

using namespace ControlsDetail;

namespace {
void (*GCallbackExceptionHandler)() = nullptr;
void (*GHintListener)(THintNews, TControl*) = nullptr;

// A click or a key, which puts the application's hint away.
bool IsHintInput(UINT msg)
{
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return true;
    default:
        return false;
    }
}
}  // namespace

void ControlsDetail::TellHint(THintNews news, TControl* control)
{
    if (GHintListener) GHintListener(news, control);
}

void SetHintListener(void (*listener)(THintNews, TControl*)) { GHintListener = listener; }

// InitCommonControlsEx registers the comctl32 classes a control is built on.
// comctl32 is loaded on the first such control, not imported: a program that
// makes none (the launcher) does not pay for loading it at every start. The
// library stays loaded for the process, as its window classes must.
void InitCommonControlClasses(DWORD classes)
{
    using InitFn = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    static const InitFn init = [] {
        HMODULE comctl = LoadLibraryA("comctl32.dll");
        return comctl ? reinterpret_cast<InitFn>(reinterpret_cast<void*>(GetProcAddress(comctl, "InitCommonControlsEx")))
                      : nullptr;
    }();
    INITCOMMONCONTROLSEX icc = {sizeof icc, classes};
    if (!init || !init(&icc)) throw EOutOfResources("Common controls are not available");
}

LRESULT CALLBACK ClassLibWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TWinControl* control;
    if (msg == WM_NCCREATE) {
        control = static_cast<TWinControl*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        if (control) {
            control->FHandle = window;
            // The one tie from window to control (see TWinControl::FindControl).
            SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
        }
    } else {
        control = reinterpret_cast<TWinControl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    }
    if (!control) {
        auto it = ClassProcs().find(static_cast<ATOM>(GetClassLongPtrA(window, GCW_ATOM)));
        WNDPROC def = it != ClassProcs().end() ? it->second : DefWindowProcA;
        return CallWindowProcA(def, window, msg, wParam, lParam);
    }
    TMessage m{msg, wParam, lParam, 0};
    try {
        if (IsHintInput(msg)) TellHint(THintNews::Input, control);
        if (control->WindowProc) control->WindowProc(m);
        else control->WndProc(m);
    } catch (...) {
        HandleCallbackException();
    }
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        if (control->FHandle == window) control->FHandle = nullptr;
    }
    return m.Result;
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
