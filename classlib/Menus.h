#pragma once
// Pop-up menus of items with captions and shortcut texts, shown by the system's menu.
#include <cstdint>
#include <string>
#include <vector>

#include "Classes.h"

// A key with its modifiers: the virtual-key code in the low byte, scShift, scCtrl and scAlt above it.
using TShortCut = uint16_t;
constexpr TShortCut scNone = 0;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

TShortCut ShortCut(WORD key, TShiftState shift);
// "F2", "Del", "Ctrl+P", ...; the empty text for 0 and for a key without a name.
std::string ShortCutToText(TShortCut shortCut);

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;
    std::string ClassName() const override { return "TMenuItem"; }
    // Leaves its parent item while whole.
    void BeforeDestruction() override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& s) { FCaption = s; }
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut s) { FShortCut = s; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v) { FEnabled = v; }
    // "-" makes a separator.
    bool IsLine() const { return FCaption == "-"; }

    // Sub-items: an item added here is freed with this one unless it is taken out first.
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);
    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int index) const;
    TMenuItem* operator[](int index) const { return Items(index); }
    int IndexOf(const TMenuItem* item) const;
    TMenuItem* Parent() const { return FParent; }

    // The menu command that stands for the item while a menu shows it.
    UINT Command() const { return FCommand; }
    // The item, or one below it, with that command; nil when none has it.
    TMenuItem* Find(UINT command);
    // Runs OnClick.
    virtual void Click();
    TNotifyEvent OnClick;

    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;

private:
    std::string FCaption;
    TShortCut FShortCut = 0;
    bool FVisible = true;
    bool FEnabled = true;
    std::vector<TMenuItem*> FItems;
    TMenuItem* FParent = nullptr;
    UINT FCommand;
};

class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;
    std::string ClassName() const override { return "TPopupMenu"; }
    // The invisible root whose sub-items the menu shows.
    TMenuItem* Items() const { return FItems; }
    // Shows the visible items at a screen point and waits for the user: the chosen
    // item's OnClick runs before Popup returns; nothing runs when the menu is dismissed.
    virtual void Popup(int x, int y);
    // Before the menu shows, so that items can be changed.
    TNotifyEvent OnPopup;
    // Of the last Popup: the control whose menu it was, when one was set by the caller.
    TComponent* PopupComponent = nullptr;

    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;

private:
    TMenuItem* FItems;
};

// The menu text of an item: its caption, then a tab and its shortcut's text when it has one.
std::string MenuItemText(const TMenuItem& item);
