#include "Forms.h"

#include "TypInfo.h"

#include <commctrl.h>

#include <algorithm>

#include "FormStream.h"
#include "Handles.h"
#include "Lifelong.h"

namespace {
// The application frees its components among the static destructors; the
// screen is never destroyed, so the forms it frees still leave the screen's list.
Lifelong<TScreen> GScreen;
TApplication GApplication;

// embedded: the form lies on a parent control. It is that control's child window
// whatever its frame: WS_POPUP instead of WS_CHILD would leave it inside its
// host with GetParent answering its owner (none).
void FormFrameStyles(TFormBorderStyle border, TBorderIcons icons, bool embedded, DWORD& style, DWORD& exStyle)
{
    style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    exStyle = WS_EX_CONTROLPARENT;
    switch (border) {
    case bsNone: style |= WS_POPUP; break;
    case bsSingle: style |= WS_CAPTION | WS_BORDER; break;
    case bsSizeable: style |= WS_CAPTION | WS_THICKFRAME; break;
    case bsDialog:
        style |= WS_POPUP | WS_CAPTION;
        exStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
        break;
    case bsToolWindow:
        style |= WS_CAPTION;
        exStyle |= WS_EX_TOOLWINDOW;
        break;
    case bsSizeToolWin:
        style |= WS_CAPTION | WS_THICKFRAME;
        exStyle |= WS_EX_TOOLWINDOW;
        break;
    }
    if (border != bsNone && icons.Contains(biSystemMenu)) {
        style |= WS_SYSMENU;
        if (border == bsSingle || border == bsSizeable) {
            if (icons.Contains(biMinimize)) style |= WS_MINIMIZEBOX;
            if (icons.Contains(biMaximize)) style |= WS_MAXIMIZEBOX;
        }
        if (border == bsDialog && icons.Contains(biHelp)) exStyle |= WS_EX_CONTEXTHELP;
    }
    if (embedded) style = (style & ~static_cast<DWORD>(WS_POPUP)) | WS_CHILD;
}

BOOL CALLBACK DisableWindow(HWND window, LPARAM lParam)
{
    auto* list = reinterpret_cast<std::pair<HWND, std::vector<HWND>>*>(lParam);
    if (window != list->first && IsWindowVisible(window) && IsWindowEnabled(window)) {
        list->second.push_back(window);
        EnableWindow(window, FALSE);
    }
    return TRUE;
}
}  // namespace

TApplication* const Application = &GApplication;
TScreen* const Screen = &*GScreen;

namespace {
struct CallbackExceptions {
    CallbackExceptions()
    {
        SetCallbackExceptionHandler([]() { Application->HandleException(nullptr); });
        SetHintListener([](THintNews news, TControl* control) { Application->HintNews(news, control); });
    }
} callbackExceptions;
}  // namespace

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner), FCanvas(new TControlCanvas(this))
{
    ControlStyle = {csAcceptsControls, csClickEvents, csDoubleClicks, csSetCaption};
    SetVisibleFlag(false);
    SetParentFont(false);
    FWidth = 320;
    FHeight = 240;
    SetColor(clBtnFace);
    FIcon.OnChange = [this](TObject*) { UpdateIcon(); };
    Screen->FForms.push_back(this);
}

TCustomForm::~TCustomForm()
{
    Destroying();
    auto& forms = Screen->FForms;
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
    FCanvas.reset();
}

void TCustomForm::AfterConstruction()
{
    TWinControl::AfterConstruction();
    if (FCreated) return;
    FCreated = true;
    OnCreate(this);
}

void TCustomForm::SetParent(TWinControl* parent)
{
    bool had = HandleAllocated();
    TWinControl::SetParent(parent);
    if (had) RecreateWnd();
}

TCustomForm::TCustomForm(TComponent* AOwner, const std::string& resourceName) : TCustomForm(AOwner)
{
    ReadComponentRes(resourceName, this);
}

void TCustomForm::SetDescribedClientWidth(int v)
{
    if (ComponentState().Contains(csLoading)) FDescribedClientWidth = v;
    else SetClientWidth(v);
}

void TCustomForm::SetDescribedClientHeight(int v)
{
    if (ComponentState().Contains(csLoading)) FDescribedClientHeight = v;
    else SetClientHeight(v);
}

void TCustomForm::Loaded()
{
    TWinControl::Loaded();
    if (FDescribedClientWidth >= 0) SetClientWidth(FDescribedClientWidth);
    if (FDescribedClientHeight >= 0) SetClientHeight(FDescribedClientHeight);
    FDescribedClientWidth = FDescribedClientHeight = -1;
}

void TCustomForm::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root)
{
    // Components without a place on the form come first, then the controls.
    for (int i = 0; i < ComponentCount(); ++i)
        if (!dynamic_cast<TControl*>(Components(i)) && Components(i)->Owner() == root) proc(Components(i));
    TWinControl::GetChildren(proc, root);
}

void TCustomForm::CreateParams(TCreateParams& p)
{
    TWinControl::CreateParams(p);
    const DWORD visible = p.Style & WS_VISIBLE;
    FormFrameStyles(FBorderStyle, FBorderIcons, Parent() != nullptr, p.Style, p.ExStyle);
    if (Parent()) {
        p.Style |= visible;
    } else {
        p.WndParent = Application->Handle();
        p.Id = nullptr;
    }
}

RECT TCustomForm::ClientRect()
{
    if (HandleAllocated()) return TWinControl::ClientRect();
    DWORD style, exStyle;
    FormFrameStyles(FBorderStyle, FBorderIcons, Parent() != nullptr, style, exStyle);
    RECT frame = {0, 0, 0, 0};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    LONG border = 2 * BorderWidth();
    return RECT{0, 0, std::max(0L, FWidth - (frame.right - frame.left) - border),
                std::max(0L, FHeight - (frame.bottom - frame.top) - border)};
}

void TCustomForm::HandleCreated() { UpdateIcon(); }

void TCustomForm::UpdateIcon()
{
    if (!HandleAllocated()) return;
    SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(FIcon.Handle()));
    SendMessageA(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(FIcon.Handle()));
}

void TCustomForm::SetBorderStyle(TFormBorderStyle s)
{
    if (s == FBorderStyle) return;
    FBorderStyle = s;
    ApplyFrame();
}

void TCustomForm::SetBorderIcons(TBorderIcons icons)
{
    if (icons == FBorderIcons) return;
    FBorderIcons = icons;
    ApplyFrame();
}

void TCustomForm::ApplyFrame()
{
    if (!HandleAllocated()) return;
    // The frame changes in place, so the children keep their windows.
    DWORD style, exStyle;
    FormFrameStyles(FBorderStyle, FBorderIcons, Parent() != nullptr, style, exStyle);
    HWND h = Handle();
    LONG_PTR keep = GetWindowLongPtrA(h, GWL_STYLE) & (WS_VISIBLE | WS_DISABLED);
    SetWindowLongPtrA(h, GWL_STYLE, static_cast<LONG_PTR>(style) | keep);
    SetWindowLongPtrA(h, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle));
    SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TCustomForm::SetActiveControl(TWinControl* control)
{
    if (control && (control == this || !ContainsControl(control)))
        throw EInvalidOperation("Invalid control for the active control of " + Name());
    FActiveControl = control;
    if (control && Visible() && HandleAllocated() && IsWindowVisible(Handle()) && control->CanFocus())
        ::SetFocus(control->Handle());
}

void TCustomForm::SetFocusedControl(TWinControl* control)
{
    if (control && control != this && ContainsControl(control)) FActiveControl = control;
}

void TCustomForm::ControlLeaving(const TControl* control)
{
    auto* container = dynamic_cast<const TWinControl*>(control);
    if (FActiveControl && (FActiveControl == control || (container && container->ContainsControl(FActiveControl))))
        FActiveControl = nullptr;
}

void TCustomForm::Notification(TComponent* component, TOperation operation)
{
    TWinControl::Notification(component, operation);
    if (operation == TOperation::opRemove && component == FActiveControl) FActiveControl = nullptr;
}

void TCustomForm::SetVisible(bool visible)
{
    if (visible == Visible()) {
        if (visible && HandleAllocated())
            SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        return;
    }
    if (visible) {
        HandleNeeded();
        SetVisibleFlag(true);
        ShowingChanged();
    } else {
        OnHide(this);
        if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
        SetVisibleFlag(false);
    }
}

void TCustomForm::ShowingChanged()
{
    if (FPosition == poScreenCenter || FPosition == poDesktopCenter)
        SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(), Height());
    OnShow(this);
    HWND h = Handle();
    if (Parent()) {
        // An embedded form shows in its parent and leaves the activation alone.
        ShowWindow(h, SW_SHOWNA);
        return;
    }
    ShowWindow(h, SW_SHOWNORMAL);
    SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetActiveWindow(h);
    if (FActiveControl && FActiveControl->CanFocus()) ::SetFocus(FActiveControl->Handle());
    else SelectFirst();
    if (!FActiveControl) ::SetFocus(h);
}

int TCustomForm::ShowModal()
{
    if (Visible() || !Enabled() || FModal) throw EInvalidOperation("Cannot make a visible window modal");
    if (GetCapture()) ReleaseCapture();
    HandleNeeded();
    HWND activeBefore = GetActiveWindow();
    std::pair<HWND, std::vector<HWND>> disabled{Handle(), {}};
    EnumThreadWindows(GetCurrentThreadId(), DisableWindow, reinterpret_cast<LPARAM>(&disabled));
    auto enableOthers = [&]() {
        for (HWND w : disabled.second)
            if (IsWindow(w)) EnableWindow(w, TRUE);
        FModal = false;
    };
    // A loop ended by an exception still gives the other windows back and hides this one.
    ScopeExit failed([&]() {
        enableOthers();
        if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
        SetVisibleFlag(false);
    });
    FModal = true;
    FModalResult = mrNone;
    Show();
    do {
        Application->HandleMessage();
        if (Application->Terminated()) FModalResult = mrCancel;
        else if (FModalResult != mrNone) CloseModal();
    } while (FModalResult == mrNone);
    int result = FModalResult;
    failed.Dismiss();
    enableOthers();
    Hide();
    if (activeBefore && IsWindow(activeBefore)) SetActiveWindow(activeBefore);
    return result;
}

void TCustomForm::CloseModal()
{
    TCloseAction action = caNone;
    if (CloseQuery()) {
        action = caHide;
        OnClose(this, action);
    }
    if (action == caNone) FModalResult = mrNone;
}

bool TCustomForm::CloseQuery()
{
    bool canClose = true;
    OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::SetModalResult(TModalResult r)
{
    FModalResult = r;
    if (FModal && r != mrNone && HandleAllocated()) PostMessageA(Handle(), WM_NULL, 0, 0);
}

void TCustomForm::Close()
{
    if (FModal) {
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    OnClose(this, action);
    if (action == caHide || action == caMinimize) Hide();
    else if (action == caFree) Release();
}

void TCustomForm::Release()
{
    // A form without a window yet gets one, or it would never go.
    PostMessageA(Handle(), CM_RELEASE, 0, 0);
}

void TCustomForm::WndProc(TMessage& m)
{
    switch (m.Msg) {
    case WM_CLOSE:
        Close();
        m.Result = 0;
        return;
    case WM_ACTIVATE:
        if (LOWORD(m.WParam) == WA_INACTIVE) {
            OnDeactivate(this);
            break;
        }
        OnActivate(this);
        if (FActiveControl && FActiveControl->CanFocus()) {
            ::SetFocus(FActiveControl->Handle());
            m.Result = 0;
            return;
        }
        break;
    case CM_DIALOGKEY: {
        if (!(KeyboardShiftState() * TShiftState{ssAlt, ssCtrl}).Empty()) break;
        bool forward;
        switch (m.WParam) {
        case VK_TAB:
            forward = !KeyboardShiftState().Contains(ssShift);
            if (TWinControl* next = FindNextControl(FActiveControl, forward, true, false)) SetActiveControl(next);
            m.Result = 1;
            return;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            forward = m.WParam == VK_RIGHT || m.WParam == VK_DOWN;
            if (FActiveControl && FActiveControl->Parent())
                if (TWinControl* next = FActiveControl->Parent()->FindNextControl(FActiveControl, forward, false, true))
                    SetActiveControl(next);
            m.Result = 1;
            return;
        default:
            break;
        }
        break;
    }
    case CM_RELEASE:
        delete this;
        return;
    default:
        break;
    }
    TWinControl::WndProc(m);
}

// ---- the application's hint --------------------------------------------------------------

// The system's tooltip control in tracking mode shows the text; when it shows and
// goes is ours, from what the controls tell.
class THintOwner : public TComponent {
public:
    THintOwner() : TComponent(nullptr) { GOwner = this; }
    ~THintOwner() override;
    void Hear(THintNews news, TControl* control);

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    static void CALLBACK Rested(HWND, UINT, UINT_PTR, DWORD);
    // What the control under the mouse has to show: empty for nothing.
    std::string Text() const;
    void Follow(TControl* control);
    void Wait();
    void StopWaiting();
    void Show();
    void Hide();
    void Cancel();
    TTTOOLINFOA Tool();
    static inline THintOwner* GOwner = nullptr;
    TControl* FControl = nullptr;
    HWND FWindow = nullptr;
    HWND FToolOwner = nullptr;
    UINT_PTR FTimer = 0;
    bool FShown = false;
    // A click or key put the hint away: it waits for the mouse to come onto a control again.
    bool FCancelled = false;
    std::string FText;
};

THintOwner::~THintOwner()
{
    StopWaiting();
    if (FWindow) DestroyWindow(FWindow);
    GOwner = nullptr;
}

void THintOwner::Hear(THintNews news, TControl* control)
{
    switch (news) {
    case THintNews::MouseOver:
        if (control != FControl) {
            Hide();
            Follow(control);
            FCancelled = false;
        }
        // Counted from the last move: the hint waits for the mouse to rest.
        if (!FShown && !FCancelled) Wait();
        return;
    case THintNews::Input:
        Cancel();
        return;
    case THintNews::HintChanged:
        if (FShown) Show();
        else if (!FCancelled) Wait();
        return;
    }
}

void THintOwner::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == FControl) {
        StopWaiting();
        Hide();
        FControl = nullptr;
    }
}

std::string THintOwner::Text() const
{
    if (!FControl || !FControl->Showing() || !FControl->ShowHint()) return std::string();
    return FControl->Hint();
}

void THintOwner::Follow(TControl* control)
{
    StopWaiting();
    if (FControl) RemoveFreeNotification(FControl);
    FControl = control;
    if (control) FreeNotification(control);
}

void THintOwner::Wait()
{
    StopWaiting();
    if (!Text().empty()) FTimer = SetTimer(nullptr, 0, static_cast<UINT>(std::max(0, Application->HintPause)), Rested);
}

void THintOwner::StopWaiting()
{
    if (FTimer) KillTimer(nullptr, FTimer);
    FTimer = 0;
}

void CALLBACK THintOwner::Rested(HWND, UINT, UINT_PTR, DWORD)
{
    if (!GOwner) return;
    try {
        GOwner->StopWaiting();
        GOwner->Show();
    } catch (...) {
        HandleCallbackException();
    }
}

TTTOOLINFOA THintOwner::Tool()
{
    TTTOOLINFOA tool = {};
    // The size every comctl32 version knows.
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = FToolOwner;
    tool.uId = 1;
    tool.lpszText = FText.data();
    return tool;
}

void THintOwner::Show()
{
    std::string text = Text();
    POINT cursor;
    GetCursorPos(&cursor);
    // A leave that never came (the system drops some) must not leave a hint behind.
    if (text.empty() || FindDragTarget(cursor, false) != FControl) {
        Hide();
        return;
    }
    if (FShown && text == FText) return;
    FText = text;
    if (!FWindow) {
        InitCommonControlClasses(ICC_BAR_CLASSES);
        FToolOwner = Application->Handle();
        FWindow = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, FToolOwner, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
        if (!FWindow) throw EOutOfResources("Cannot create the hint window (error " + IntToStr(GetLastError()) + ")");
        TTTOOLINFOA tool = Tool();
        SendMessageA(FWindow, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    TTTOOLINFOA tool = Tool();
    if (FShown) {
        // Another text takes another size, which the tooltip works out when it is activated; the place stays.
        SendMessageA(FWindow, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    } else {
        // Below the cursor, so that the mouse stays over the control.
        int below = GetSystemMetrics(SM_CYCURSOR);
        SendMessageA(FWindow, TTM_TRACKPOSITION, 0, MAKELPARAM(cursor.x, cursor.y + below));
    }
    SendMessageA(FWindow, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageA(FWindow, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    FShown = true;
}

void THintOwner::Hide()
{
    if (!FShown) return;
    FShown = false;
    TTTOOLINFOA tool = Tool();
    SendMessageA(FWindow, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

void THintOwner::Cancel()
{
    StopWaiting();
    Hide();
    FCancelled = true;
}

TApplication::TApplication() : TComponent(nullptr) {}

void TApplication::HintNews(THintNews news, TControl* control)
{
    // Nothing is made for the hint before the mouse comes onto a control.
    if (!FHint && news != THintNews::MouseOver) return;
    if (!FHint) FHint = std::make_unique<THintOwner>();
    FHint->Hear(news, control);
}

TApplication::~TApplication()
{
    // The hint goes first: the controls freed below have no one to tell.
    if (this == Application) SetHintListener(nullptr);
    FHint.reset();
    // Components may still unhook themselves or send to the window as they go.
    Destroying();
    DestroyComponents();
    if (FHandle) {
        SetWindowLongPtrA(FHandle, GWLP_USERDATA, 0);
        DestroyWindow(FHandle);
        FHandle = nullptr;
    }
}

LRESULT CALLBACK TApplication::AppWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* app = reinterpret_cast<TApplication*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!app) return DefWindowProcA(window, msg, wParam, lParam);
    TMessage m{msg, wParam, lParam, 0};
    try {
        auto hooks = app->FHooks;
        for (auto& h : hooks) {
            // A hook taken off by an earlier one (its owner freed) is not run.
            auto& now = app->FHooks;
            if (std::none_of(now.begin(), now.end(), [&](auto& n) { return n.first == h.first; })) continue;
            if (h.second(m)) return m.Result;
        }
    } catch (...) {
        HandleCallbackException();
        return 0;
    }
    return DefWindowProcA(window, msg, wParam, lParam);
}

HWND TApplication::Handle()
{
    if (!FHandle) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = AppWndProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "TApplication";
        wc.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
        RegisterClassA(&wc);
        if (FTitle.empty()) FTitle = ChangeFileExt(ExtractFileName(ParamStr(0)), "");
        FHandle = CreateWindowExA(0, "TApplication", FTitle.c_str(),
                                  WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0, 0,
                                  nullptr, nullptr, wc.hInstance, nullptr);
        if (!FHandle)
            throw EOutOfResources("Cannot create the application window (error " + IntToStr(GetLastError()) + ")");
        SetWindowLongPtrA(FHandle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    return FHandle;
}

void TApplication::SetTitle(const std::string& title)
{
    FTitle = title;
    if (FHandle) SetWindowTextA(FHandle, title.c_str());
}

bool TApplication::IsKeyMsg(MSG& msg)
{
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
    case WM_SYSCHAR:
        break;
    default:
        return false;
    }
    HWND h = msg.hwnd;
    TWinControl* c = nullptr;
    while (h && !(c = TWinControl::FindControl(h))) h = GetParent(h);
    return c && c->Perform(CN_BASE + msg.message, msg.wParam, msg.lParam) != 0;
}

bool TApplication::ProcessMessage(MSG& msg)
{
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
    if (msg.message == WM_QUIT) {
        FTerminated = true;
        return true;
    }
    try {
        if (!IsKeyMsg(msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    } catch (...) {
        HandleException(this);
    }
    return true;
}

void TApplication::HandleMessage()
{
    MSG msg;
    // Wakes for sent messages too, which the next PeekMessage handles.
    if (!ProcessMessage(msg)) MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

void TApplication::ProcessMessages()
{
    MSG msg;
    while (ProcessMessage(msg)) {
    }
}

void TApplication::Terminate()
{
    FTerminated = true;
    PostQuitMessage(0);
}

void TApplication::HandleException(TObject* sender)
{
    try {
        throw;
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        if (OnException) OnException(sender, e);
        else ShowException(e);
    } catch (...) {
        Exception e(UnknownExceptionText);
        if (OnException) OnException(sender, e);
        else ShowException(e);
    }
}

void TApplication::ShowException(const std::exception& e) { ::ShowException(e); }

void TApplication::HookMainWindow(const void* owner, TWindowHook hook) { FHooks.emplace_back(owner, std::move(hook)); }

void TApplication::UnhookMainWindow(const void* owner)
{
    FHooks.erase(std::remove_if(FHooks.begin(), FHooks.end(), [owner](auto& h) { return h.first == owner; }),
                 FHooks.end());
}

TCustomForm* TScreen::Forms(int index) const
{
    if (index < 0 || index >= FormCount()) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return FForms[static_cast<size_t>(index)];
}

TCustomForm* TScreen::ActiveForm() const
{
    return dynamic_cast<TCustomForm*>(TWinControl::FindControl(GetActiveWindow()));
}

// ---- scrolling containers ---------------------------------------------------------------

TScrollingWinControl::TScrollingWinControl(TComponent* AOwner) : TWinControl(AOwner)
{
    ControlStyle += csAcceptsControls;
}

TScrollingWinControl::~TScrollingWinControl() { Destroying(); }

void TScrollingWinControl::SetAutoScroll(bool v)
{
    if (v == FAutoScroll) return;
    FAutoScroll = v;
    if (!v) ScrollTo(0, 0);
    UpdateScrollBars();
}

void TScrollingWinControl::ScrollTo(int x, int y)
{
    x = std::max(0, std::min(x, static_cast<int>(FRange.x)));
    y = std::max(0, std::min(y, static_cast<int>(FRange.y)));
    int dx = static_cast<int>(FScrollPos.x) - x, dy = static_cast<int>(FScrollPos.y) - y;
    if (!dx && !dy) return;
    FScrollPos = POINT{x, y};
    DisableAlign();
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (c->Align() == alNone) c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
    }
    EnableAlign();
    if (HandleAllocated()) {
        SetScrollPos(Handle(), SB_HORZ, x, TRUE);
        SetScrollPos(Handle(), SB_VERT, y, TRUE);
        Invalidate();
    }
}

void TScrollingWinControl::AlignControls(TControl* control, RECT& rect)
{
    TWinControl::AlignControls(control, rect);
    UpdateScrollBars();
}

void TScrollingWinControl::UpdateScrollBars()
{
    if (!HandleAllocated() || FUpdatingBars) return;
    SetScrollRanges();
    // A grown window may show more than is left to scroll.
    if (FScrollPos.x > FRange.x || FScrollPos.y > FRange.y)
        ScrollTo(static_cast<int>(std::min(FScrollPos.x, FRange.x)),
                 static_cast<int>(std::min(FScrollPos.y, FRange.y)));
}

void TScrollingWinControl::SetScrollRanges()
{
    ReentryGuard updating(FUpdatingBars);
    // The content's extent at scroll position 0.
    int right = 0, bottom = 0;
    for (int i = 0; FAutoScroll && i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (!c->Visible() || c->Align() != alNone) continue;
        right = std::max(right, c->Left() + c->Width() + static_cast<int>(FScrollPos.x));
        bottom = std::max(bottom, c->Top() + c->Height() + static_cast<int>(FScrollPos.y));
    }
    // Twice: a bar that appears narrows the client area for the other.
    for (int pass = 0; pass < 2; ++pass) {
        RECT client;
        GetClientRect(Handle(), &client);
        // SetScrollInfo hides a bar whose page covers its whole range.
        SCROLLINFO h = {sizeof h, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, right - 1),
                        static_cast<UINT>(client.right), FScrollPos.x, 0};
        SCROLLINFO v = {sizeof v, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, bottom - 1),
                        static_cast<UINT>(client.bottom), FScrollPos.y, 0};
        SetScrollInfo(Handle(), SB_HORZ, &h, TRUE);
        SetScrollInfo(Handle(), SB_VERT, &v, TRUE);
        FRange = POINT{std::max(0, right - static_cast<int>(client.right)),
                       std::max(0, bottom - static_cast<int>(client.bottom))};
    }
}

void TScrollingWinControl::Scroll(int bar, WORD code)
{
    SCROLLINFO si = {sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(Handle(), bar, &si);
    int pos = si.nPos, page = static_cast<int>(si.nPage), line = 8;
    switch (code) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = si.nTrackPos; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = si.nMax; break;
    default: return;
    }
    if (bar == SB_HORZ) ScrollTo(pos, static_cast<int>(FScrollPos.y));
    else ScrollTo(static_cast<int>(FScrollPos.x), pos);
}

void TScrollingWinControl::WndProc(TMessage& m)
{
    // LParam 0: the window's own scroll bars (a scroll-bar control names itself).
    if ((m.Msg == WM_HSCROLL || m.Msg == WM_VSCROLL) && m.LParam == 0) {
        Scroll(m.Msg == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(m.WParam));
        m.Result = 0;
        return;
    }
    TWinControl::WndProc(m);
}

TScrollBox::TScrollBox(TComponent* AOwner) : TScrollingWinControl(AOwner)
{
    FWidth = 185;
    FHeight = 41;
    SetColor(clBtnFace);
}

TScrollBox::~TScrollBox() { Destroying(); }

void TScrollBox::CreateParams(TCreateParams& p)
{
    TScrollingWinControl::CreateParams(p);
    if (FBorderStyle == bsSingle) p.ExStyle |= WS_EX_CLIENTEDGE;
}

void TScrollBox::SetBorderStyle(TBorderStyle s)
{
    if (s == FBorderStyle) return;
    FBorderStyle = s;
    RecreateWnd();
}

TCustomFrame::TCustomFrame(TComponent* AOwner) : TScrollingWinControl(AOwner)
{
    FWidth = 320;
    FHeight = 240;
    SetColor(clBtnFace);
}

TCustomFrame::~TCustomFrame() { Destroying(); }

namespace {
// The published properties of this unit's classes, for form descriptions.
[[maybe_unused]] const bool registered = [] {
    auto notStored = [](TPersistent*) { return false; };
    RegisterClassInfo<TCustomForm>(
        {"TCustomForm",
         "TWinControl",
         nullptr,
         {StoredWhen(IntProp<TControl>("Width", TPropInfo::pkInt, [](TControl* c) { return c->Width(); },
                                   [](TControl* c, int64_t v) { c->SetWidth(static_cast<int>(v)); }),
                     notStored),
          StoredWhen(IntProp<TControl>("Height", TPropInfo::pkInt, [](TControl* c) { return c->Height(); },
                                   [](TControl* c, int64_t v) { c->SetHeight(static_cast<int>(v)); }),
                     notStored),
          Default(Names(SetProp<TCustomForm>("BorderIcons", [](TCustomForm* f) { return f->BorderIcons(); },
                                         [](TCustomForm* f, TBorderIcons v) {
                                             f->SetBorderIcons(v);
                                         }),
                        EnumNames<biHelp>({"biSystemMenu", "biMinimize", "biMaximize", "biHelp"})),
                  TBorderIcons{biSystemMenu, biMinimize, biMaximize}),
          Default(Names(IntProp<TCustomForm>("BorderStyle", TPropInfo::pkEnum, [](TCustomForm* f) { return f->BorderStyle(); },
                                         [](TCustomForm* f, int64_t v) {
                                             f->SetBorderStyle(static_cast<TFormBorderStyle>(v));
                                         }),
                        BorderStyleNames()),
                  bsSizeable),
          IntProp<TCustomForm>("ClientHeight", TPropInfo::pkInt, [](TCustomForm* f) { return f->ClientHeight(); },
                           [](TCustomForm* f, int64_t v) { f->SetDescribedClientHeight(static_cast<int>(v)); }),
          IntProp<TCustomForm>("ClientWidth", TPropInfo::pkInt, [](TCustomForm* f) { return f->ClientWidth(); },
                           [](TCustomForm* f, int64_t v) { f->SetDescribedClientWidth(static_cast<int>(v)); }),
          Default(IntProp<TCustomForm>("KeyPreview", TPropInfo::pkBool, [](TCustomForm* f) { return f->KeyPreview; },
                                   [](TCustomForm* f, int64_t v) { f->KeyPreview = v != 0; }),
                  0),
          Default(IntProp<TCustomForm>("OldCreateOrder", TPropInfo::pkBool, [](TCustomForm* f) { return f->OldCreateOrder; },
                                   [](TCustomForm* f, int64_t v) { f->OldCreateOrder = v != 0; }),
                  0),
          IntProp<TCustomForm>("PixelsPerInch", TPropInfo::pkInt, [](TCustomForm* f) { return f->PixelsPerInch; },
                           [](TCustomForm* f, int64_t v) { f->PixelsPerInch = static_cast<int>(v); }),
          Default(Names(IntProp<TCustomForm>("Position", TPropInfo::pkEnum, [](TCustomForm* f) { return f->Position(); },
                                         [](TCustomForm* f, int64_t v) {
                                             f->SetPosition(static_cast<TPosition>(v));
                                         }),
                        EnumNames<poOwnerFormCenter>({"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter",
                         "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"})),
                  poDesigned),
          Default(Names(IntProp<TCustomForm>("PrintScale", TPropInfo::pkEnum, [](TCustomForm* f) { return f->PrintScale; },
                                         [](TCustomForm* f, int64_t v) {
                                             f->PrintScale = static_cast<TPrintScale>(v);
                                         }),
                        EnumNames<poPrintToFit>({"poNone", "poProportional", "poPrintToFit"})),
                  poProportional),
          Default(IntProp<TCustomForm>("Scaled", TPropInfo::pkBool, [](TCustomForm* f) { return f->Scaled; },
                                   [](TCustomForm* f, int64_t v) { f->Scaled = v != 0; }),
                  1),
          IntProp<TCustomForm>("TextHeight", TPropInfo::pkInt, [](TCustomForm* f) { return f->TextHeight; },
                           [](TCustomForm* f, int64_t v) { f->TextHeight = static_cast<int>(v); }),
          Default(IntProp<TControl>("Visible", TPropInfo::pkBool, [](TControl* c) { return c->Visible(); },
                                [](TControl* c, int64_t v) { c->SetVisible(v != 0); }),
                  0),
          StoredWhen(IntProp<TWinControl>("TabOrder", TPropInfo::pkInt, [](TWinControl* c) { return c->TabOrder(); },
                                      [](TWinControl*, int64_t) {}),
                     notStored),
          EventProp<TCustomForm>("OnActivate", &TCustomForm::OnActivate),
          EventProp<TCustomForm>("OnCreate", &TCustomForm::OnCreate),
          EventProp<TCustomForm>("OnDeactivate", &TCustomForm::OnDeactivate),
          EventProp<TCustomForm>("OnHide", &TCustomForm::OnHide),
          EventProp<TCustomForm>("OnShow", &TCustomForm::OnShow)}});
    RegisterClassInfo<TForm>({"TForm", "TCustomForm", [](TComponent* o) { return new TForm(o); }, {}});
    OverrideDefault("TCustomForm", "ParentFont", 0);
    OverrideDefault("TCustomForm", "Color", clBtnFace);

    RegisterClassInfo<TScrollingWinControl>(
        {"TScrollingWinControl",
         "TWinControl",
         nullptr,
         {Default(IntProp<TScrollingWinControl>(
                      "AutoScroll", TPropInfo::pkBool, [](TScrollingWinControl* s) { return s->AutoScroll(); },
                      [](TScrollingWinControl* s, int64_t v) { s->SetAutoScroll(v != 0); }),
                  1)}});
    RegisterClassInfo<TScrollBox>(
        {"TScrollBox",
         "TScrollingWinControl",
         [](TComponent* o) { return new TScrollBox(o); },
         {Default(Names(IntProp<TScrollBox>(
                            "BorderStyle", TPropInfo::pkEnum, [](TScrollBox* s) { return s->BorderStyle(); },
                            [](TScrollBox* s, int64_t v) { s->SetBorderStyle(static_cast<TBorderStyle>(v)); }),
                        BorderStyleNames()),
                  bsSingle)}});
    RegisterClassInfo<TCustomFrame>({"TCustomFrame", "TScrollingWinControl", nullptr, {}});
    RegisterClassInfo<TFrame>({"TFrame", "TCustomFrame", [](TComponent* o) { return new TFrame(o); }, {}});
    OverrideDefault("TScrollingWinControl", "Color", clBtnFace);
    return true;
}();
}  // namespace
