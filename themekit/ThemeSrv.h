#pragma once
// Visual-styles services: whether themed controls are in use, the theme
// elements by name, and drawing them through uxtheme.dll.
#include <string>

#include <windows.h>

#include "UxTheme.h"

// The theme classes, in the order of TThemeClassName.
enum TThemedElement {
    teButton, teClock, teComboBox, teEdit, teExplorerBar, teHeader, teListView, teMenu,
    tePage, teProgress, teRebar, teScrollBar, teSpin, teStartPanel, teStatus, teTab,
    teTaskBand, teTaskBar, teToolBar, teToolTip, teTrackBar, teTrayNotify, teTreeview, teWindow,
};
constexpr int ThemedElementCount = teWindow + 1;
// The class name uxtheme knows the element's theme by ("button", "window", ...).
const wchar_t* ThemeClassName(TThemedElement element);

struct TThemedElementDetails {
    TThemedElement Element;
    int Part;
    int State;
};
inline bool operator==(const TThemedElementDetails& a, const TThemedElementDetails& b)
{
    return a.Element == b.Element && a.Part == b.Part && a.State == b.State;
}

// "button": push button (5 states), unchecked radio button, check box
// (unchecked, checked, mixed; 4 states each), group box.
enum TThemedButton {
    tbPushButtonNormal, tbPushButtonHot, tbPushButtonPressed, tbPushButtonDisabled, tbPushButtonDefaulted,
    tbRadioButtonUncheckedNormal, tbRadioButtonUncheckedHot, tbRadioButtonUncheckedPressed, tbRadioButtonUncheckedDisabled,
    tbCheckBoxUncheckedNormal, tbCheckBoxUncheckedHot, tbCheckBoxUncheckedPressed, tbCheckBoxUncheckedDisabled,
    tbCheckBoxCheckedNormal, tbCheckBoxCheckedHot, tbCheckBoxCheckedPressed, tbCheckBoxCheckedDisabled,
    tbCheckBoxMixedNormal, tbCheckBoxMixedHot, tbCheckBoxMixedPressed, tbCheckBoxMixedDisabled,
    tbGroupBoxNormal, tbGroupBoxDisabled,
};
// "toolbar": the button part.
enum TThemedToolBar { ttbButtonNormal, ttbButtonHot, ttbButtonPressed, ttbButtonDisabled };
// "window": the caption buttons.
enum TThemedWindow {
    twMinButtonNormal, twMinButtonHot, twMinButtonPushed, twMinButtonDisabled,
    twMaxButtonNormal, twMaxButtonHot, twMaxButtonPushed, twMaxButtonDisabled,
    twCloseButtonNormal, twCloseButtonHot, twCloseButtonPushed, twCloseButtonDisabled,
    twRestoreButtonNormal, twRestoreButtonHot, twRestoreButtonPushed, twRestoreButtonDisabled,
    twHelpButtonNormal, twHelpButtonHot, twHelpButtonPushed, twHelpButtonDisabled,
};
// "combobox": the drop-down button.
enum TThemedComboBox { tcDropDownButtonNormal, tcDropDownButtonHot, tcDropDownButtonPressed, tcDropDownButtonDisabled };
// "scrollbar": the arrow buttons (states 1-16: up, down, left, right; normal,
// hot, pressed, disabled each) and the size box.
enum TThemedScrollBar {
    tsArrowBtnUpNormal, tsArrowBtnUpHot, tsArrowBtnUpPressed, tsArrowBtnUpDisabled,
    tsArrowBtnDownNormal, tsArrowBtnDownHot, tsArrowBtnDownPressed, tsArrowBtnDownDisabled,
    tsArrowBtnLeftNormal, tsArrowBtnLeftHot, tsArrowBtnLeftPressed, tsArrowBtnLeftDisabled,
    tsArrowBtnRightNormal, tsArrowBtnRightHot, tsArrowBtnRightPressed, tsArrowBtnRightDisabled,
    tsSizeBoxRightAlign,
};
enum TThemedRebar { trBand };
enum TThemedStatus { tsStatusRoot };
enum TThemedTab { ttBody };
enum TThemedTrackBar { ttbrTics };
enum TThemedEdit {
    teEditTextNormal, teEditTextHot, teEditTextSelected, teEditTextDisabled, teEditTextFocused, teEditTextReadOnly,
};

// (theme class, part, state) of an element; pure functions.
TThemedElementDetails ElementDetails(TThemedButton detail);
TThemedElementDetails ElementDetails(TThemedToolBar detail);
TThemedElementDetails ElementDetails(TThemedWindow detail);
TThemedElementDetails ElementDetails(TThemedComboBox detail);
TThemedElementDetails ElementDetails(TThemedScrollBar detail);
TThemedElementDetails ElementDetails(TThemedRebar detail);
TThemedElementDetails ElementDetails(TThemedStatus detail);
TThemedElementDetails ElementDetails(TThemedTab detail);
TThemedElementDetails ElementDetails(TThemedTrackBar detail);
TThemedElementDetails ElementDetails(TThemedEdit detail);

// One call of the services, as an observer sees it: drawing, and the two
// calls that change state (the application's properties, a dialog's texture).
struct TThemeCall {
    enum TOperation {
        opDrawElement, opDrawParentBackground, opContentRect, opDrawEdge, opDrawText, opPaintBorder,
        opSetAppProperties, opEnableDialogTexture,
    };
    TOperation Operation;
    bool HasElement;             // false: a parent background without an element
    TThemedElementDetails Details;
    bool HasRect;                // false: the whole client area
    RECT Rect;
    bool HasClip;
    RECT Clip;
    UINT Flags;                  // edge: the edge kind; text: the first flags; border: erase-corner (1);
                                 // app properties and dialog texture: the flags given
    UINT Flags2;                 // edge: the border flags; text: the second flags; parent: only-if-transparent (1)
    HWND Window;
    std::string Text;            // the text as it was given
};

// Receives every call before it is carried out (a seam for tests).
class TThemeObserver {
public:
    virtual ~TThemeObserver() = default;
    virtual void ThemeCall(const TThemeCall& call) = 0;
};

class TThemeServices {
public:
    TThemeServices();
    ~TThemeServices();
    TThemeServices(const TThemeServices&) = delete;
    TThemeServices& operator=(const TThemeServices&) = delete;

    // uxtheme.dll and every entry point the kit uses are loaded.
    bool ThemesAvailable() const { return FApi != nullptr; }
    // Available, the application themed, a theme active, common controls of
    // version 6 in use and the application's properties allowing controls.
    bool ThemedControlsEnabled() const { return FControlsEnabled; }
    // Reads the state again and closes every open theme handle.
    void RefreshThemeState();

    void DrawElement(HDC dc, const TThemedElementDetails& details, const RECT& r, const RECT* clip = nullptr);
    // The parent's background behind the window (r: part of the window's
    // client area, or all of it). With onlyIfTransparent and an element,
    // nothing is drawn unless that element's background is partly transparent.
    void DrawParentBackground(HWND window, HDC dc, const TThemedElementDetails* details, bool onlyIfTransparent,
                              const RECT* r = nullptr);
    // The bounds themselves when the element has no theme.
    RECT ContentRect(HDC dc, const TThemedElementDetails& details, const RECT& bounds);
    void DrawEdge(HDC dc, const TThemedElementDetails& details, const RECT& r, UINT edge, UINT flags);
    // text is in the ANSI code page.
    void DrawText(HDC dc, const TThemedElementDetails& details, const std::string& text, const RECT& r, DWORD flags,
                  DWORD flags2);
    // The themed edit border in the non-client area of a window with a client
    // edge; eraseLRCorner also fills the square between its two scroll bars.
    void PaintBorder(HWND window, bool eraseLRCorner);
    // The same into a DC whose origin is the window's top-left corner (a copy of the window drawn elsewhere).
    void PaintBorder(HWND window, bool eraseLRCorner, HDC dc);

    DWORD GetAppProperties() const;
    void SetAppProperties(DWORD flags);
    HRESULT EnableDialogTexture(HWND window, DWORD flags);

    // The theme of the element's class, opened on first use; null when none.
    HTHEME Theme(TThemedElement element);

    TThemeObserver* Observer() const { return FObserver; }
    void SetObserver(TThemeObserver* observer) { FObserver = observer; }

private:
    void Notify(const TThemeCall& call);
    const TUxThemeApi* FApi;
    bool FControlsEnabled = false;
    ThemeHandle FThemes[ThemedElementCount];
    TThemeObserver* FObserver = nullptr;
};

// The process-wide services, made on the first call.
TThemeServices& GlobalThemeServices();
// Whether GlobalThemeServices has made them yet.
bool ThemeServicesCreated();

// Common controls of version 6 are in this process. Wine's side-by-side
// comctl32 reports 5.81, so the manifest's DLL redirection counts as well.
bool CommonControlsV6();
