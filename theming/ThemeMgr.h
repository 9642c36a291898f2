#pragma once
// The theme manager: gives the controls of the application's forms the look of
// the visual styles by replacing their window procedures. Any number of
// managers may exist; one of them, the main manager, holds every subclassed
// control and its handlers serve their messages; the others are passive, hand
// option changes and new forms to it and take its place when it goes.
#include <cstdint>
#include <memory>
#include <vector>

#include "Classes.h"
#include "Controls.h"

class TCustomForm;
class TThemeManager;

enum TThemeOption {
    toAllowNonClientArea,
    toAllowControls,
    toAllowWebContent,
    toSubclassAnimate,
    toSubclassButtons,
    toSubclassCheckListbox,
    toSubclassDBLookup,
    toSubclassFrame,
    toSubclassGroupBox,
    toSubclassListView,
    toSubclassPanel,
    toSubclassTabSheet,
    toSubclassSpeedButtons,
    toSubclassSplitter,
    toSubclassStatusBar,
    toSubclassTrackBar,
    toSubclassWinControl,
    toResetMouseCapture,
    toSetTransparency,
    toAlternateTabSheetDraw,
};
// A set of options: bit n stands for the option of ordinal n.
using TThemeOptions = TSet<TThemeOption>;
constexpr TThemeOptions AllThemeOptions = TThemeOptions::FromBits((1u << toAlternateTabSheetDraw) * 2 - 1);
// Everything but toSubclassAnimate and toAlternateTabSheetDraw.
constexpr TThemeOptions DefaultThemeOptions = AllThemeOptions - TThemeOptions{toSubclassAnimate, toAlternateTabSheetDraw};
// Form descriptions leave this value out: it must not change.
static_assert(DefaultThemeOptions.Bits() == 0x7FFF7, "stored default of Options");

// A control whose Tag has this bit is skipped by every manager's form walk, with all below it.
constexpr intptr_t ThemeWalkSkipTag = 0x40000;

// Asked of a control before it is subclassed; a non-zero answer refuses.
constexpr UINT CM_DENYSUBCLASSING = CM_BASE + 2000;
// Sent to the application's window when the main manager goes.
constexpr UINT CM_MAINMANAGERRELEASED = CM_BASE + 3250;

using TAllowSubclassingEvent = TEvent<TThemeManager*, TControl*, bool&>;
using TControlMessageEvent = TEvent<TThemeManager*, TControl*, TMessage&, bool&>;

// What a list's forwarding procedure is: it gets the control and the message.
using TSubclassProc = void (*)(TControl*, TMessage&);
// Whether a control is of the class a list accepts (derived classes included).
using TControlClass = bool (*)(const TControl*);
template <class T>
bool IsControlOf(const TControl* control)
{
    return dynamic_cast<const T*>(control) != nullptr;
}

struct TSubclassEntry {
    TControl* Control;
    TWndMethod SavedWindowProc;
    // Calls of the saved procedure under way: an entry dropped meanwhile is freed when the last returns.
    int Calls = 0;
    bool Dropped = false;
};

// The controls of one class that a manager has subclassed, each with the window
// procedure it had before, ordered by address (sorted at the first lookup
// after an append) behind a one-entry cache.
class TWindowProcList : public TList {
public:
    TWindowProcList(TThemeManager* owner, TSubclassProc replacement, TControlClass targetClass);
    ~TWindowProcList() override;
    std::string ClassName() const override { return "TWindowProcList"; }

    // Index of the new entry; -1 for a control of another class or one listed already.
    int AddControl(TControl* control);
    // Gives the control its saved procedure back and releases its windowed children.
    void RemoveControl(TControl* control);
    // Passes the message to the control's saved procedure; an unlisted control's message goes nowhere.
    void CallSavedProc(TControl* control, TMessage& message);
    // True when listed; index is its entry or, when not listed, where it would go.
    bool FindControl(const TControl* control, int& index);
    // Releases every control, asking each to repaint itself, then empties the list.
    void Clear() override;
    // Drops the entry of a component that is going, touching the object only while it is whole.
    void Forget(TComponent* component);

    TSubclassEntry* Entry(int index) const { return static_cast<TSubclassEntry*>(Items(index)); }
    // The cache, for tests of its clearing.
    const TControl* LastFound() const { return FLastFound; }
    int LastFoundIndex() const { return FLastFoundIndex; }

private:
    bool FindAddress(const void* address, int& index);
    void FreeEntry(TSubclassEntry* entry);
    void ClearCache();
    static void RepaintGivenBack(TControl* control);
    bool FSortPending = false;
    const TControl* FLastFound = nullptr;
    int FLastFoundIndex = 0;
    TThemeManager* FManager;
    TSubclassProc FReplacementProc;
    TControlClass FTargetClass;
};

int CompareSubclassEntries(void* a, void* b);

// A class of the system's own controls that no manager subclasses: it is
// refused like a control that denies subclassing, and the form walk skips it
// with everything inside it. The unit of the class registers it.
void RegisterUnthemedClass(TControlClass controlClass);
bool IsUnthemedControl(const TControl* control);

class TThemeManager : public TComponent {
public:
    explicit TThemeManager(TComponent* AOwner);
    ~TThemeManager() override;
    std::string ClassName() const override { return "TThemeManager"; }

    TThemeOptions Options() const { return FOptions; }
    void SetOptions(TThemeOptions value);
    bool Passive() const { return FPassive; }
    bool HookInstalled() const { return FHookInstalled; }

    TAllowSubclassingEvent OnAllowSubclassing;
    TControlMessageEvent OnControlMessage;
    TNotifyEvent OnThemeChange;
    TAllowSubclassingEvent OnAllowSetTransparency;

    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

    virtual void AddPendingControl(TWinControl* control);
    bool IsPendingControl(const TControl* control) const;
    void RemovePendingControl(const TControl* control);
    bool IsPendingForm(const TCustomForm* form) const;
    int PendingFormCount() const { return static_cast<int>(FPendingForms.size()); }
    int PendingControlCount() const { return static_cast<int>(FPendingControls.size()); }

    virtual bool DoAllowSubclassing(TControl* control);
    virtual bool DoAllowSetTransparency(TControl* control);
    virtual bool DoControlMessage(TControl* control, TMessage& message);
    virtual void DoThemeChange();
    virtual void BecomeMainManager();
    virtual void UpdateControlSubclassing(TControl* control, bool subclass);
    virtual bool NeedsBorderPaint(TControl* control);
    virtual bool NeedsParentBackground();

    // Listeners are asked after OnControlMessage, in the order they were added,
    // until one handles the message. The key names a listener: C++ methods have
    // no code address to tell them apart by.
    void AddListener(const void* key, TControlMessageEvent listener);
    bool FindListener(const void* key, int& index) const;
    void RemoveListener(const void* key);
    int ListenerCount() const { return static_cast<int>(FListeners.size()); }

    void ReadAppThemeProperties();
    void BroadcastThemeChange();
    // The transparency pass over a container's controls, or over every form for nil.
    void ApplyTransparency(TWinControl* control);

    // Subclasses a form (nil: releases everything, then every form) and walks its controls.
    void SubclassForms(TCustomForm* form);
    void SubclassChildControls(TWinControl* container);
    void ReleaseChildControls(TWinControl* container);
    void ReleaseAllControls();

    // Paints the control's parent's background into dc under the control's area.
    void PaintParentBackground(TControl* control, HDC dc);
    // Tab and arrows show focus rectangles on the control's form, Alt the accelerators.
    void UpdateKeyboardCues(TControl* control, WORD key);

    // The handlers the lists' forwarding procedures call on the main manager.
    void AnimateWindowProc(TControl* control, TMessage& message);
    void ButtonWindowProc(TControl* control, TMessage& message);
    void CheckListBoxWindowProc(TControl* control, TMessage& message);
    void FormWindowProc(TControl* control, TMessage& message);
    void FrameWindowProc(TControl* control, TMessage& message);
    void GroupBoxWindowProc(TControl* control, TMessage& message);
    void ListViewWindowProc(TControl* control, TMessage& message);
    void PanelWindowProc(TControl* control, TMessage& message);
    void SpeedButtonWindowProc(TControl* control, TMessage& message);
    void SplitterWindowProc(TControl* control, TMessage& message);
    void StatusBarWindowProc(TControl* control, TMessage& message);
    void TabSheetWindowProc(TControl* control, TMessage& message);
    void TrackBarWindowProc(TControl* control, TMessage& message);
    void WinControlWindowProc(TControl* control, TMessage& message);

    // The 14 lists, in the order they are made.
    enum TListKind {
        lkListView,
        lkTabSheet,
        lkGroupBox,
        lkButtonControl,
        lkSpeedButton,
        lkSplitter,
        lkTrackBar,
        lkAnimate,
        lkStatusBar,
        lkCheckListBox,
        lkForm,
        lkFrame,
        lkPanel,
        lkWinControl,
        lkCount
    };
    TWindowProcList& List(TListKind kind) const { return *FLists[kind]; }
    // The list a control is released from (the first class it belongs to), or nullptr.
    TWindowProcList* ListOfClass(const TControl* control) const;

protected:
    bool MainWindowHook(TMessage& message);
    // A component that is going leaves every list and queue, found by address
    // (from a base destructor the object is no longer whole). Derived managers
    // with lists of their own extend both.
    virtual void ForgetComponent(TComponent* component);
    // Empties every list whatever the theme state: the manager leaves the main role or goes.
    virtual void ClearEveryList();
    bool Designing() const { return ComponentState().Contains(csDesigning); }

    // Whether a handler serves a control's messages at this moment.
    using TServesTest = bool (*)(const TThemeManager& manager, TControl* control);
    // The rule of every handler that has none of its own.
    static bool WhileThemed(const TThemeManager& manager, TControl* control);
    // The list view's rule: its corrections hold whether themed controls are on or not.
    static bool Always(const TThemeManager& manager, TControl* control);
    enum class TEventFirst { Asked, NotAsked };
    // The opening of every handler. Unless event is NotAsked, OnControlMessage
    // and the listeners are asked first, and a message they handle is done with;
    // then a message the handler does not serve goes on to the control's
    // procedure saved in list. True: the handler goes on with the message.
    bool Opens(TWindowProcList& list, TControl* control, TMessage& message, TServesTest serves = WhileThemed,
               TEventFirst event = TEventFirst::Asked);

private:
    struct TListener {
        const void* Key;
        TControlMessageEvent Event;
    };
    void MakeLists();
    void TakeMainRole();
    void DrainPending();
    // A key pressed in the control: UpdateKeyboardCues with its code, before the key goes on.
    void ShowKeyboardCues(TControl* control, const TMessage& message);

    TThemeOptions FOptions = DefaultThemeOptions;
    std::unique_ptr<TWindowProcList> FLists[lkCount];
    std::vector<std::shared_ptr<const TListener>> FListeners;
    std::vector<TCustomForm*> FPendingForms;
    std::vector<TWinControl*> FPendingControls;
    bool FPassive = false;
    bool FHookInstalled = false;
};

// The main manager, or nullptr.
TThemeManager* MainThemeManager();

// Windows 5.1 or later. Read at start; tests may set it to run the older branch.
extern bool IsWindowsXP;
// One image of the system's check-box bitmap.
extern int CheckBoxWidth;
extern int CheckBoxHeight;

bool IsWindowsXPVersion(DWORD major, DWORD minor);
