#pragma once
// Controls: graphic controls painted by their parent's window, and windowed
// controls, each a real window whose messages all pass through WindowProc.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include "AlignRules.h"
#include "Classes.h"
#include "Graphics.h"

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
// Right-to-left alignment swaps left and right; the centre stays.
inline TAlignment MirroredAlignment(TAlignment alignment, bool rightToLeft)
{
    if (!rightToLeft || alignment == taCenter) return alignment;
    return alignment == taLeftJustify ? taRightJustify : taLeftJustify;
}
// What an alignment stands for in one of the system's vocabularies (text flags, styles, formats).
template <class T>
T ByAlignment(TAlignment alignment, T left, T right, T center)
{
    return alignment == taRightJustify ? right : alignment == taCenter ? center : left;
}
// The DrawText flag of an alignment.
inline UINT AlignmentTextFlag(TAlignment alignment) { return ByAlignment<UINT>(alignment, DT_LEFT, DT_RIGHT, DT_CENTER); }
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
using TBorderStyle = TFormBorderStyle;

enum TControlStyleFlag : uint32_t {
    csAcceptsControls,
    csCaptureMouse,
    csClickEvents,
    csFramed,
    csSetCaption,
    csOpaque,
    csDoubleClicks,
    csFixedWidth,
    csFixedHeight,
    csReplicatable,
    csNoStdEvents,
    csParentBackground,
};
using TControlStyle = TSet<TControlStyleFlag>;

// Edges of the parent that a control keeps its distance to.
enum TAnchorKind : uint8_t { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;

using TCursor = int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crArrow = -2;
constexpr TCursor crIBeam = -4;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;

// What a control is going through, as opposed to what it is (ControlStyle).
enum TControlStateFlag : uint32_t {
    csPaintCopy,  // painted as a picture of itself, for another row of a control grid
};
using TControlState = TSet<TControlStateFlag>;

using TKeyPressEvent = TEvent<TObject*, char&>;
using TKeyEvent = TEvent<TObject*, WORD&, TShiftState>;

class TWinControl;
class TCustomForm;
class TPopupMenu;

// A canvas on a control's window: the paint DC while painting, else a DC of its own.
class TControlCanvas : public TCanvas {
public:
    explicit TControlCanvas(class TControl* control) : FControl(control) {}
    ~TControlCanvas() override;
    void FreeHandle();

protected:
    void CreateHandle() override;

private:
    class TControl* FControl;
    std::unique_ptr<WindowDC> FOwnDC;
};

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;
    std::string ClassName() const override { return "TControl"; }
    // Leaves the parent while whole (the form hears CM_CONTROLLISTCHANGE).
    void BeforeDestruction() override;

    // Every message of the control goes through this; save it before replacing it
    // and put the saved value back to undo.
    TWndMethod WindowProc;
    LRESULT Perform(UINT msg, WPARAM wParam, LPARAM lParam);

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* parent);
    // The form at the top of the parent chain, or nil.
    TCustomForm* GetParentForm() const;
    void SetParentComponent(TComponent* parent) override;
    // This control as a form, or nil: lets the control unit know forms without knowing their unit.
    virtual TCustomForm* AsForm() const { return nullptr; }

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
    void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
    void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
    void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    RECT BoundsRect() const { return RECT{FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
    virtual RECT ClientRect();
    int ClientWidth() { return ClientRect().right; }
    int ClientHeight() { return ClientRect().bottom; }
    void SetClientWidth(int v);
    void SetClientHeight(int v);
    POINT ClientOrigin();  // screen position of the client area's corner
    POINT ClientToScreen(POINT p);

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign align);
    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool enabled);
    // Visible with every parent up to a shown window.
    virtual bool Showing() const;

    std::string Caption() const { return GetText(); }
    void SetCaption(const std::string& s) { SetText(s); }
    virtual std::string GetText() const { return FText; }
    virtual void SetText(const std::string& s);
    // Virtual, so a control may answer with fixed values whatever is written.
    // Shown by the application when the mouse rests on the control and ShowHint is true.
    virtual std::string Hint() const { return FHint; }
    virtual void SetHint(const std::string& s);
    // With ParentShowHint the parent's value counts; writing one clears ParentShowHint.
    virtual bool ShowHint() const;
    virtual void SetShowHint(bool v);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool v);
    // Sunken three-dimensional borders (a client edge) rather than flat ones;
    // with ParentCtl3D the parent's value counts.
    bool Ctl3D() const;
    void SetCtl3D(bool v);
    bool ParentCtl3D() const { return FParentCtl3D; }
    void SetParentCtl3D(bool v);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors a) { FAnchors = a; }
    // The context menu, shown where the user asks for it (WM_CONTEXTMENU); forgotten when freed.
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* menu);

    TFont& Font() { return *FFont; }
    const TFont& Font() const { return *FFont; }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool v);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool v);
    TControlStyle ControlStyle = {csClickEvents, csDoubleClicks};
    TControlState ControlState;
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor c) { FCursor = c; }
    bool AutoSize() const { return FAutoSize; }
    virtual void SetAutoSize(bool v);

    TNotifyEvent OnClick;
    virtual void Click();

    // Right-to-left: alignment flips only for bdRightToLeft; reading order for every mode but bdLeftToRight.
    TBiDiMode BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode mode);
    bool ParentBiDiMode() const { return FParentBiDiMode; }
    void SetParentBiDiMode(bool v);
    bool UseRightToLeftAlignment() const { return FBiDiMode == bdRightToLeft; }
    bool UseRightToLeftReading() const { return FBiDiMode != bdLeftToRight; }
    // DT_ flags for DrawText: DT_RIGHT and DT_LEFT swap with right-to-left
    // alignment, DT_CENTER stays; DT_RTLREADING added for right-to-left reading.
    UINT DrawTextBiDiModeFlags(UINT flags) const;
    UINT DrawTextBiDiModeFlagsReadingOnly() const { return UseRightToLeftReading() ? DT_RTLREADING : 0; }

    virtual void Invalidate();
    void Update();
    virtual void Repaint();
    void Refresh() { Repaint(); }
    void BringToFront();

protected:
    // Handles what this class handles and hands the rest to its base; the root hands it to DefaultHandler.
    virtual void WndProc(TMessage& message);
    virtual void DefaultHandler(TMessage& message);
    virtual void FontChanged();
    virtual void ColorChanged();
    virtual void TextChanged() {}
    // The border that Ctl3D selects has changed.
    virtual void Ctl3DChanged() {}
    // Fits the control to its content when AutoSize is set.
    virtual void AdjustSize() {}
    // Applied when a form description has been read.
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void RequestAlign();
    void PlaceAfterAligned();
    void SetVisibleFlag(bool v) { FVisible = v; }
    // Tells this control and the ones below it that follow it.
    void NotifyCtl3DChanged();
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    bool FAutoSize = false;

private:
    friend class TWinControl;
    friend class TApplication;
    TWinControl* FParent = nullptr;
    TAlign FAlign = alNone;
    bool FVisible = true;
    bool FEnabled = true;
    std::string FText;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    TColor FColor = clWindow;
    bool FParentColor = false;
    TCursor FCursor = crDefault;
    bool FSettingParentFont = false;
    bool FMouseDown = false;
    TBiDiMode FBiDiMode = bdLeftToRight;
    bool FParentBiDiMode = true;
    std::string FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    bool FCtl3D = true;
    bool FParentCtl3D = true;
    TAnchors FAnchors = {akLeft, akTop};
    TPopupMenu* FPopupMenu = nullptr;
};

// A control without a window of its own: its parent passes it WM_PAINT with the DC in WParam.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;
    std::string ClassName() const override { return "TGraphicControl"; }
    TCanvas& Canvas() { return *FCanvas; }

protected:
    void WndProc(TMessage& message) override;
    virtual void Paint() {}

private:
    std::unique_ptr<TCanvas> FCanvas;
};

// Parameters of the window a control makes; CreateParams fills them in.
struct TCreateParams {
    std::string Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
    HWND WndParent = nullptr;
    HMENU Id = nullptr;
    std::string WinClassName;   // the class registered for this control
    std::string SysClassName;   // a system class it is built on, or empty
    UINT ClassStyle = CS_DBLCLKS;
    HCURSOR ClassCursor = nullptr;
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;
    std::string ClassName() const override { return "TWinControl"; }
    // Destroys the window while the object is whole, so WM_DESTROY reaches WindowProc.
    void BeforeDestruction() override;

    HWND Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    void HandleNeeded();
    // Makes a new window in place of the current one (CM_RECREATEWND).
    void RecreateWnd();
    // The control whose window this is, when the class library made it.
    static TWinControl* FindControl(HWND window);

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int index) const;
    bool ContainsControl(const TControl* control) const;
    TControl* ControlAtPos(POINT p, bool allowDisabled) const;
    void Broadcast(TMessage& message);

    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool v);
    int TabOrder() const;
    void SetTabOrder(int order);
    virtual bool CanFocus() const;
    bool Focused() const;
    virtual void SetFocus();
    // A form's record of its focused control; nothing for other controls.
    virtual void SetActiveControl(TWinControl*) {}
    virtual void SetFocusedControl(TWinControl*) {}
    // A control leaves the form (freed, taken off or moved): a form forgets it as its focused control.
    virtual void ControlLeaving(const TControl*) {}
    void SelectFirst();
    // The next control in tab order after current (or the first), among this one's descendants.
    TWinControl* FindNextControl(TWinControl* current, bool forward, bool checkTabStop, bool checkParent) const;

    void SetBounds(int left, int top, int width, int height) override;
    RECT ClientRect() override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    bool Showing() const override;
    std::string GetText() const override;
    void SetText(const std::string& s) override;
    void Invalidate() override;
    void Repaint() override;
    void SetAutoSize(bool v) override;
    void DisableAlign() { ++FAlignLevel; }
    void EnableAlign();
    void Realign();
    // A border of the window's own colour outside the client area (WM_NCCALCSIZE).
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int v);
    TBrush& Brush() { return FBrush; }
    // Painting goes to a memory bitmap first, erased through Perform(WM_ERASEBKGND,
    // memDC, memDC): WParam equal to LParam marks an erase of the buffer; the
    // system's own erase (WParam other than LParam) is skipped.
    bool DoubleBuffered = false;
    void PaintControls(HDC dc, TControl* first);
    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;
    bool IsParentOfChildren() const override { return true; }
    void Loaded() override;

    TNotifyEvent OnEnter, OnExit;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyDown, OnKeyUp;

protected:
    void WndProc(TMessage& message) override;
    void DefaultHandler(TMessage& message) override;
    virtual void CreateParams(TCreateParams& params);
    virtual void CreateWnd();
    virtual void CreateHandle();
    // The one way a window goes. Whole: messages up to WM_NCDESTROY reach WindowProc.
    // Detached (a half-destroyed object): no message reaches the object any more.
    void DestroyWindowHandle(bool detach);
    // Just before the window goes: what is bound to it (a DC) is given back.
    virtual void WindowDestroying() {}
    // Called right after the window exists, before its children get theirs.
    virtual void HandleCreated() {}
    virtual void AlignControls(TControl* control, RECT& rect);
    virtual void AdjustClientRect(RECT& rect);
    virtual void PaintWindow(HDC dc);
    // Paints the window itself (for classes that draw it) and then its graphic controls.
    void PaintHandler(TMessage& message);
    // True when the window draws its own face (custom controls), so WM_PAINT is ours.
    virtual bool OwnsPainting() const { return false; }
    virtual bool DoKeyPress(char& key);
    virtual bool DoKeyDown(WORD& key, TShiftState shift);
    void AdjustSize() override;
    void ColorChanged() override;
    void FontChanged() override;
    // Gives the window its font (WM_SETFONT).
    virtual void ApplyFont();
    WNDPROC FDefWndProc = nullptr;

private:
    friend class TControl;
    friend LRESULT CALLBACK ClassLibWndProc(HWND, UINT, WPARAM, LPARAM);
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void UpdateBounds();
    void CreateChildHandles();
    std::vector<TAlignItem> AlignItemsOfControls() const;
    // The message families of WndProc; each answers whether the message is dealt with for good.
    bool ReflectMessage(TMessage& m);
    bool PaintMessage(TMessage& m);
    bool ColorMessage(TMessage& m);
    bool FocusMessage(TMessage& m);
    bool MouseMessage(TMessage& m);
    bool KeyMessage(TMessage& m);
    bool ControlMessage(TMessage& m);
    void PaintBuffered();
    void PaintBorder();
    void ControlListChange(TControl* control, bool inserted);
    // True while this window, or a parent's that takes it along, is being made
    // or destroyed: nothing makes another window for the control then.
    bool WindowChanging() const;
    // CM_RECREATEWND: a new window in place of the current one, now or once the change under way is over.
    void Recreate();
    bool IsControlMouseMsg(TMessage& message);
    void TrackMouse(TControl* over);
    HWND FHandle = nullptr;
    std::vector<TControl*> FControls;
    std::vector<TWinControl*> FTabList;
    bool FTabStop = false;
    int FAlignLevel = 0;
    bool FAligning = false;
    bool FAutoSizing = false;
    int FBorderWidth = 0;
    TBrush FBrush;
    bool FRecreating = false;
    enum class TWindowChange : uint8_t { None, Making, Destroying };
    TWindowChange FWindowChange = TWindowChange::None;
    // A recreate asked while the window was being made or recreated.
    bool FRecreateAsked = false;
    TControl* FCaptureControl = nullptr;
};

// A windowed control that draws its own face on a canvas.
class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;
    std::string ClassName() const override { return "TCustomControl"; }
    TCanvas& Canvas() { return *FCanvas; }

protected:
    virtual void Paint() {}
    void PaintWindow(HDC dc) override;
    bool OwnsPainting() const override { return true; }
    void WindowDestroying() override { FCanvas->FreeHandle(); }

private:
    std::unique_ptr<TControlCanvas> FCanvas;
};

// The control under a screen point: a graphic control when one is there, else
// the class library's window (or its nearest class-library parent); nil for none.
TControl* FindDragTarget(POINT pos, bool allowDisabled);

// Hidden windows for components that need messages (timers), with the
// class library's exception guard.
HWND AllocateHWnd(TWndMethod method);
void DeallocateHWnd(HWND window);

// What the window procedure does with an exception of a handler (called inside a
// catch block): the handler the form unit installs (the application reports it),
// else the plain report; the window lives on.
void HandleCallbackException();
void SetCallbackExceptionHandler(void (*handler)());

// What the application's hint hears from the controls; the form unit installs the
// listener. MouseOver: the mouse moved over the control (nil: it left the class
// library's windows). Input: a click or a key in one of them. HintChanged: a
// control's Hint or ShowHint was written.
enum class THintNews { MouseOver, Input, HintChanged };
void SetHintListener(void (*listener)(THintNews news, TControl* control));

// Registers the comctl32 classes (ICC_ flags) asked for, loading comctl32 on first
// use: a program that shows none of them does not load it.
void InitCommonControlClasses(DWORD classes);

// Identifiers of the enumerations several units publish.
const std::vector<std::string>& AlignNames();
const std::vector<std::string>& AlignmentNames();
const std::vector<std::string>& BorderStyleNames();
// Whether ch is the accelerator ("&" letter) of the caption.
bool IsAccel(char ch, const std::string& caption);

// Windows 4.0 or later: controls with that version's three-dimensional borders.
extern const bool NewStyleControls;
