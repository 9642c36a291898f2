#pragma once
// The dictionary button: a narrow panel as high as an edit box with its font,
// holding one right-arrow button. A click on the arrow runs the dictionary
// action at once when that is the only one offered, or pops up a menu of the
// actions offered; choosing one fires its event, then OnClick. No theme manager
// subclasses it or anything inside it: it draws its themed look itself.
#include <array>
#include <cstdint>
#include <string>

#include "ExtCtrls.h"
#include "Menus.h"
#include "QVSysBtn.h"

enum TSlowBtnType : uint8_t { btDictionary, btClear, btShow, btSetDefault, btCustom, btF3, btF5, btCtrlP };
constexpr int SlowBtnTypeCount = btCtrlP + 1;
// Bit n stands for the action of ordinal n.
using TSlowBtns = TSet<TSlowBtnType>;

// The arrow: a frame button pointing right.
class TSlowSpecBtn : public TQVSysFrameButton {
public:
    explicit TSlowSpecBtn(TComponent* AOwner);
    std::string ClassName() const override { return "TSlowSpecBtn"; }
};

class TSlowSpecMenuItem : public TMenuItem {
public:
    using TMenuItem::TMenuItem;
    std::string ClassName() const override { return "TSlowSpecMenuItem"; }
    TSlowBtnType FAction = btDictionary;
};

// Where the arrow lies in a control of that size: {left, top, width, height}.
struct TArrowBounds {
    int Left, Top, Width, Height;
};
TArrowBounds SlowArrowBounds(bool themed, int colorScheme, int width, int height);
// The height of an edit box for a font: from the font's and the system font's
// text heights, as the Ctl3D setting and the border metric ask.
int EditHeightFor(int fontTextHeight, int systemTextHeight, bool newStyle, bool ctl3D, int borderHeight);

class TSlownikBtn : public TCustomPanel {
public:
    explicit TSlownikBtn(TComponent* AOwner);
    std::string ClassName() const override { return "TSlownikBtn"; }

    TSlowBtns SlowButtons() const { return FSlowButtons; }
    // An empty set is refused in a form designer.
    void SetSlowButtons(TSlowBtns value);
    const std::string& CustomItemCaption() const { return FCustomItemCaption; }
    void SetCustomItemCaption(const std::string& value);
    TShortCut CustomItemShortCut() const { return FCustomItemShortCut; }
    void SetCustomItemShortCut(TShortCut value);

    // The value the user set: the control itself always stays enabled, only its arrow follows.
    bool Enabled() const { return FUserEnabled; }
    void SetEnabled(bool enabled) override;
    // Always empty and always shown: the arrow shows the hint the menu sets.
    std::string Hint() const override { return std::string(); }
    void SetHint(const std::string&) override {}
    bool ShowHint() const override { return true; }
    void SetShowHint(bool) override;
    void SetAutoSize(bool) override {}

    std::string ItemCaption(TSlowBtnType action) const;
    TShortCut ItemShortCut(TSlowBtnType action) const;
    // The font differs from Arial 9 in anything.
    bool IsFontStored() const;
    int HeightForFont();

    // The control's own click, fired after an action's event; the inherited
    // OnClick stays the panel's and is not fired by the actions.
    TNotifyEvent OnClick;
    TNotifyEvent OnDictionaryBtnClick, OnClearBtnClick, OnShowBtnClick, OnSetDefaultBtnClick;
    TNotifyEvent OnCustomBtnClick, OnF3BtnClick, OnF5BtnClick, OnCtrlPBtnClick;

    TSlowSpecBtn* Button() const { return FButton; }
    TShape* Shape() const { return FShape; }
    TPopupMenu* Menu() const { return FMenu; }
    TSlowSpecMenuItem* Item(TSlowBtnType action) const { return FItems[action]; }
    bool Themed() const { return FThemed; }

protected:
    void Loaded() override;
    void CreateWnd() override;
    void WndProc(TMessage& message) override;
    void FontChanged() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void CreateChildren();
    void UpdateMenu();
    void UpdateLayout();
    bool ThemedLookWanted() const;
    void UpdateLook();
    void UpdateButtonEnabled();
    bool HasEnabledItem() const;
    TSlowSpecMenuItem* SingleItem() const;
    void ButtonClick(TObject* sender);
    void ItemClick(TObject* sender);
    TNotifyEvent* ActionEvent(TSlowBtnType action);
    void PaintThemedBorder(HDC dc);

    TSlowBtns FSlowButtons;
    bool FThemed = false;
    TSlowSpecBtn* FButton = nullptr;
    TShape* FShape = nullptr;
    TPopupMenu* FMenu = nullptr;
    std::array<TSlowSpecMenuItem*, SlowBtnTypeCount> FItems{};
    std::string FCustomItemCaption;
    TShortCut FCustomItemShortCut = 0;
    int32_t FControlHeight = 0;
    bool FUserEnabled = true;
    bool FShowOnly = false;
    TSlowBtns FDisabledActions;
    bool FInLayout = false;
};
