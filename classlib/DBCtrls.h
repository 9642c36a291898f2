#pragma once
// Data-aware lookup controls without a data layer: the rows of the lookup list
// are plain strings, and the chosen row is the control's text.
#include <memory>
#include <string>

#include "Controls.h"

class TPopupDataList;

// The rows of a lookup list; tells its control of every change.
class TLookupRows : public TStringList {
public:
    std::function<void()> OnChange;
    void Put(int index, const std::string& s) override;
    void Insert(int index, const std::string& s) override;
    void Delete(int index) override;
    void Clear() override;
};

class TDBLookupControl : public TCustomControl {
public:
    explicit TDBLookupControl(TComponent* AOwner);
    std::string ClassName() const override { return "TDBLookupControl"; }
    // The rows a lookup offers; with none the lookup list is not active.
    TStrings& ListItems() { return FListItems; }
    bool ListActive() const { return FListItems.Count() > 0; }
    // The chosen row, -1 for none.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int index);
    // The chosen row's text.
    std::string Text() const { return GetText(); }
    std::string GetText() const override;
    // The name of the field the control would show; kept, nothing is bound to it.
    const std::string& DataField() const { return FDataField; }
    void SetDataField(const std::string& field);

protected:
    virtual void ListChanged();
    // Chooses a row as the user does: OnClick when the choice changes.
    void SelectRow(int index);

private:
    TLookupRows FListItems;
    int FItemIndex = -1;
    std::string FDataField;
};

// Where a lookup combo box's text and button go in its client area. W is the
// client width less the button's. middleEastRightToLeft: the system's locale is
// a Middle-East one and the box is right-to-left, so the button goes left.
struct TLookupLayout {
    int TextX;
    RECT TextRect;
    RECT ButtonRect;
};
TLookupLayout LookupComboLayout(int clientWidth, int clientHeight, int buttonWidth, int textWidth,
                                TAlignment alignment, bool rightToLeftAlignment, bool middleEastRightToLeft);

// An edit-like face showing the chosen row, with a button that drops down the lookup list.
class TDBLookupComboBox : public TDBLookupControl {
public:
    explicit TDBLookupComboBox(TComponent* AOwner);
    ~TDBLookupComboBox() override;
    std::string ClassName() const override { return "TDBLookupComboBox"; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment a);
    int DropDownRows() const { return FDropDownRows; }
    void SetDropDownRows(int v);
    int ButtonWidth() const { return GetSystemMetrics(SM_CXVSCROLL); }
    bool ListVisible() const;
    // The drop-down button is held down by the mouse.
    bool Pressed() const { return FPressed; }
    void DropDown();
    // Hides the list; with accept the row it points at becomes the choice.
    void CloseUp(bool accept);

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;
    void WndProc(TMessage& message) override;
    void FontChanged() override;
    void ListChanged() override;

private:
    friend class TPopupDataList;
    RECT ButtonRect();
    void TrackButton(POINT p);
    void StopTracking(POINT p);
    TAlignment FAlignment = taLeftJustify;
    int FDropDownRows = 7;
    bool FPressed = false;
    bool FTracking = false;
    TPopupDataList* FList = nullptr;
};
