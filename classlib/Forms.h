#pragma once
// Forms with a real modal loop, the application and the screen.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <windows.h>

#include "Controls.h"

enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
enum TBorderIcon : uint8_t { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
enum TPrintScale { poNone, poProportional, poPrintToFit };
enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = IDOK;
constexpr TModalResult mrCancel = IDCANCEL;
constexpr TModalResult mrAbort = IDABORT;
constexpr TModalResult mrRetry = IDRETRY;
constexpr TModalResult mrIgnore = IDIGNORE;
constexpr TModalResult mrYes = IDYES;
constexpr TModalResult mrNo = IDNO;
constexpr TModalResult mrAll = mrNo + 1;
constexpr TModalResult mrNoToAll = mrAll + 1;
constexpr TModalResult mrYesToAll = mrNoToAll + 1;

using TCloseQueryEvent = TEvent<TObject*, bool&>;
using TCloseEvent = TEvent<TObject*, TCloseAction&>;

class TCustomForm : public TWinControl {
public:
    // An empty form built in code (CreateNew).
    explicit TCustomForm(TComponent* AOwner);
    // A form read from its form description, an RCDATA resource of the program.
    // Events name methods registered for the description's form class
    // (RegisterFormMethod). OnCreate runs in AfterConstruction.
    TCustomForm(TComponent* AOwner, const std::string& resourceName);
    ~TCustomForm() override;
    std::string ClassName() const override { return "TCustomForm"; }
    TCustomForm* AsForm() const override { return const_cast<TCustomForm*>(this); }
    // With a parent the form is a child window of it (an embedded form).
    void SetParent(TWinControl* parent) override;

    // Shows the form and runs messages until ModalResult is set and the close
    // request is granted; gives the ModalResult.
    int ShowModal();
    bool Modal() const { return FModal; }
    // A modal form gets ModalResult mrCancel; another one is hidden when OnCloseQuery allows.
    void Close();
    bool CloseQuery();
    // Frees the form once the messages already queued have been handled.
    void Release();
    TModalResult ModalResult() const { return FModalResult; }
    // Wakes the modal loop, so a result set by a sent message is seen at once.
    void SetModalResult(TModalResult r);

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle s);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons icons);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition p) { FPosition = p; }
    TWinControl* ActiveControl() const { return FActiveControl; }
    // Focuses the control at once when the form is shown, else when it is.
    void SetActiveControl(TWinControl* control) override;
    // Told by a control that has just got the focus.
    void SetFocusedControl(TWinControl* control) override;
    void ControlLeaving(const TControl* control) override;
    TIcon& Icon() { return FIcon; }
    TCanvas& Canvas() { return *FCanvas; }

    // Kept as the form description gives them; no scaling is done.
    int PixelsPerInch = 96;
    bool Scaled = true;
    bool OldCreateOrder = false;
    int TextHeight = 13;
    TPrintScale PrintScale = poProportional;
    bool KeyPreview = false;

    // Announces the form to its owner's components, then runs OnCreate, once; NewForm calls it.
    void AfterConstruction() override;
    // The client size a description gives; while it is read, it waits for the frame to be known.
    void SetDescribedClientWidth(int v);
    void SetDescribedClientHeight(int v);
    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;
    void Loaded() override;

    TNotifyEvent OnCreate, OnShow, OnHide, OnActivate, OnDeactivate;
    TCloseQueryEvent OnCloseQuery;
    TCloseEvent OnClose;

    void SetVisible(bool visible) override;
    RECT ClientRect() override;

    // Binds a component of the form to a field by its name; raises
    // EComponentError when there is none of that name and class.
    template <class T>
    void Bind(T*& field, const std::string& name)
    {
        field = dynamic_cast<T*>(FindComponent(name));
        if (!field) throw EComponentError("Form " + Name() + " has no component " + name + " of the expected class");
    }

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;
    void HandleCreated() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void CloseModal();
    void ApplyFrame();
    void ShowingChanged();
    void UpdateIcon();
    TModalResult FModalResult = mrNone;
    bool FModal = false;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons = {biSystemMenu, biMinimize, biMaximize};
    TPosition FPosition = poDesigned;
    TWinControl* FActiveControl = nullptr;
    TIcon FIcon;
    std::unique_ptr<TControlCanvas> FCanvas;
    bool FCreated = false;
    int FDescribedClientWidth = -1, FDescribedClientHeight = -1;
};

class TForm : public TCustomForm {
public:
    using TCustomForm::TCustomForm;
    std::string ClassName() const override { return "TForm"; }
};

// Makes a form, announces it and runs its OnCreate.
template <class T, class... A>
T* NewForm(A&&... args)
{
    return NewComponent<T>(std::forward<A>(args)...);
}

// A container whose content may be larger than its window: with AutoScroll,
// scroll bars appear while children reach beyond the client area, and
// scrolling moves the children.
class TScrollingWinControl : public TWinControl {
public:
    explicit TScrollingWinControl(TComponent* AOwner);
    ~TScrollingWinControl() override;
    std::string ClassName() const override { return "TScrollingWinControl"; }
    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool v);
    // How far the content is scrolled to the right and down.
    int HorzScrollPos() const { return static_cast<int>(FScrollPos.x); }
    int VertScrollPos() const { return static_cast<int>(FScrollPos.y); }
    void ScrollTo(int x, int y);

protected:
    void WndProc(TMessage& message) override;
    void AlignControls(TControl* control, RECT& rect) override;

private:
    void UpdateScrollBars();
    void SetScrollRanges();
    void Scroll(int bar, WORD code);
    bool FAutoScroll = true;
    bool FUpdatingBars = false;
    POINT FScrollPos = {0, 0};
    POINT FRange = {0, 0};
};

class TScrollBox : public TScrollingWinControl {
public:
    explicit TScrollBox(TComponent* AOwner);
    ~TScrollBox() override;
    std::string ClassName() const override { return "TScrollBox"; }
    // bsSingle: a sunken client edge.
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle s);

protected:
    void CreateParams(TCreateParams& params) override;

private:
    TBorderStyle FBorderStyle = bsSingle;
};

// A container of controls to be placed as a whole in forms.
class TCustomFrame : public TScrollingWinControl {
public:
    explicit TCustomFrame(TComponent* AOwner);
    ~TCustomFrame() override;
    std::string ClassName() const override { return "TCustomFrame"; }
};

class TFrame : public TCustomFrame {
public:
    using TCustomFrame::TCustomFrame;
    std::string ClassName() const override { return "TFrame"; }
};

class THintOwner;

using TExceptionEvent = TEvent<TObject*, const std::exception&>;
// A hook of the application's window: true when it handled the message.
using TWindowHook = std::function<bool(TMessage&)>;

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;
    std::string ClassName() const override { return "TApplication"; }

    // The hidden application window, the owner of every form; made on first use.
    HWND Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& title);

    // Takes and handles one message, or waits for one.
    void HandleMessage();
    void ProcessMessages();
    bool Terminated() const { return FTerminated; }
    void Terminate();
    // Handles keys the class library's way (CN_ messages to the focused control); true when used up.
    bool IsKeyMsg(MSG& msg);

    // Called inside a catch block: EAbort is dropped, anything else reported
    // through OnException or, without it, ShowException.
    void HandleException(TObject* sender);
    void ShowException(const std::exception& e);
    TExceptionEvent OnException;

    // Hooks run first, in the order they were added, for every message of the application's window.
    void HookMainWindow(const void* owner, TWindowHook hook);
    void UnhookMainWindow(const void* owner);

    // The hint of the control the mouse rests on (its ShowHint true, its Hint not
    // empty), in the system's tooltip window, made for the first hint shown. It
    // goes on a click, a key and when the mouse leaves the control, and shows a
    // hint written meanwhile. HintNews is what the controls tell it.
    void HintNews(THintNews news, TControl* control);
    // How long the mouse rests on a control before its hint shows, in milliseconds.
    int HintPause = 500;

private:
    static LRESULT CALLBACK AppWndProc(HWND, UINT, WPARAM, LPARAM);
    bool ProcessMessage(MSG& msg);
    HWND FHandle = nullptr;
    std::string FTitle;
    bool FTerminated = false;
    std::vector<std::pair<const void*, TWindowHook>> FHooks;
    std::unique_ptr<THintOwner> FHint;
};

class TScreen : public TComponent {
public:
    TScreen() : TComponent(nullptr) {}
    std::string ClassName() const override { return "TScreen"; }
    int Width() const { return GetSystemMetrics(SM_CXSCREEN); }
    int Height() const { return GetSystemMetrics(SM_CYSCREEN); }
    int PixelsPerInch() const { return ScreenPixelsPerInch(); }
    int FormCount() const { return static_cast<int>(FForms.size()); }
    TCustomForm* Forms(int index) const;
    TCustomForm* ActiveForm() const;

private:
    friend class TCustomForm;
    std::vector<TCustomForm*> FForms;
};

extern TApplication* const Application;
extern TScreen* const Screen;

// Registers a published method of a form class for the events of its form
// descriptions: "OnCreate = FormCreate" in a TfX description calls it. A method
// void (F::*)(A...) fits the events of type TEvent<A...> and no others.
void RegisterFormMethodImpl(const std::string& formClass, const std::string& methodName, std::type_index eventType,
                            std::function<std::any(TComponent*)> bind);
template <class F, class... A>
void RegisterFormMethod(const std::string& formClass, const std::string& methodName, void (F::*method)(A...))
{
    // Bound while the form is still being built; the form's own class is asked for at the call.
    RegisterFormMethodImpl(formClass, methodName, typeid(TEvent<A...>), [method, methodName](TComponent* root) {
        return std::any(TEvent<A...>(
            [root, method, methodName](A... a) {
                F* form = dynamic_cast<F*>(root);
                if (!form) throw EComponentError("Method " + methodName + " needs a form of its own class");
                (form->*method)(std::forward<A>(a)...);
            },
            methodName));
    });
}
