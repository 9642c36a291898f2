#pragma once
// A list box with a check box before each item.
#include <functional>
#include <vector>

#include "StdCtrls.h"

// Always owner-drawn: the check column lies left of each item's text area (right
// of it with right-to-left alignment). A header item has no check box, its own
// colours, and cannot be toggled; nor can an item that is not enabled.
// The size of one image of a check-box bitmap of that size (four images across, three down).
SIZE CheckBoxSizeOf(int bitmapWidth, int bitmapHeight);

// An item's text area: its rectangle less the check column (a header keeps the full width).
RECT CheckListTextRect(RECT item, int checkWidth, bool header, bool rightToLeft);
// The check column beside an item's text area.
RECT CheckListColumn(const RECT& text, int checkWidth, bool rightToLeft);
// A check box of the given size centred in its column.
RECT CheckBoxInColumn(const RECT& column, SIZE box);

// The colours an item's text takes over the list's (or the selection's): a header
// its own pair, an item that is not enabled grey text.
struct TItemColors {
    TColor Font, Brush;
};
TItemColors CheckListItemColors(TItemColors list, bool header, bool enabled, TItemColors headerColors);

class TCheckListBox : public TCustomListBox {
public:
    explicit TCheckListBox(TComponent* AOwner);
    std::string ClassName() const override { return "TCheckListBox"; }

    // Per item; an index outside the list raises EListError.
    TCheckBoxState State(int index) const;
    void SetState(int index, TCheckBoxState state);
    bool Checked(int index) const { return State(index) == cbChecked; }
    void SetChecked(int index, bool v) { SetState(index, v ? cbChecked : cbUnchecked); }
    bool ItemEnabled(int index) const;
    void SetItemEnabled(int index, bool v);
    bool Header(int index) const;
    void SetHeader(int index, bool v);

    TColor HeaderColor() const { return FHeaderColor; }
    void SetHeaderColor(TColor c);
    TColor HeaderBackgroundColor() const { return FHeaderBackgroundColor; }
    void SetHeaderBackgroundColor(TColor c);
    // A click cycles through cbGrayed too.
    bool AllowGrayed = false;
    // Width of the check column: the system check box and a pixel on each side.
    int GetCheckWidth() const;
    // Size of one image of the system check-box bitmap (OBM_CHECKBOXES).
    static SIZE CheckSize();

    // A click or the space bar toggled an item.
    TNotifyEvent OnClickCheck;

    // Paints an item's check box in its column, which holds the list's colour.
    using TCheckPainter = std::function<void(const RECT& column, TCheckBoxState state, bool enabled)>;
    // Draws the item of a CN_DRAWITEM, its check box by paintCheck: the item
    // flow of every look. The item's rectangle loses the check column.
    void DrawItemWith(DRAWITEMSTRUCT& item, const TCheckPainter& paintCheck);

protected:
    DWORD StyleBits() const override;
    int DefaultItemHeight() override;
    void CNDrawItem(DRAWITEMSTRUCT& item) override;
    void DrawItem(int index, RECT rect, TOwnerDrawState state) override;
    // The classic check box, centred in the column r.
    virtual void DrawCheck(RECT r, TCheckBoxState state, bool enabled);
    void WndProc(TMessage& message) override;
    void ItemInserted(int index) override;
    void ItemDeleted(int index) override;
    void ItemsCleared() override;

private:
    struct TItemData {
        TCheckBoxState State = cbUnchecked;
        bool Enabled = true;
        bool Header = false;
    };
    void CheckIndex(int index) const;
    TItemData Data(int index) const;
    TItemData& DataFor(int index);
    void InvalidateItem(int index);
    bool CanToggle(int index) const;
    void ToggleClickCheck(int index);
    // One entry per line; a virtual list box's grow as items are touched.
    std::vector<TItemData> FData;
    // The painter of the item being drawn.
    const TCheckPainter* FPaintCheck = nullptr;
    TColor FHeaderColor = clInfoText;
    TColor FHeaderBackgroundColor = clInfoBk;
};
