#pragma once
// Labels, push buttons, check and radio buttons, group boxes, static texts,
// edits and list boxes.
#include <memory>
#include <string>
#include <vector>

#include "Controls.h"

enum TTextLayout { tlTop, tlCenter, tlBottom };

// Draws a caption on its parent's window.
class TCustomLabel : public TGraphicControl {
public:
    explicit TCustomLabel(TComponent* AOwner);
    std::string ClassName() const override { return "TCustomLabel"; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment a);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout l);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool v);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool v);

protected:
    void Paint() override;
    void AdjustSize() override;

private:
    UINT DrawFlags() const;
    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FWordWrap = false;
    bool FTransparent = false;
    bool FShowAccelChar = true;
};

class TLabel : public TCustomLabel {
public:
    using TCustomLabel::TCustomLabel;
    std::string ClassName() const override { return "TLabel"; }
};

class TButtonControl : public TWinControl {
public:
    explicit TButtonControl(TComponent* AOwner);
    std::string ClassName() const override { return "TButtonControl"; }
};

// A push button: a press sets its form's ModalResult, then runs OnClick.
class TButton : public TButtonControl {
public:
    explicit TButton(TComponent* AOwner);
    std::string ClassName() const override { return "TButton"; }
    bool Default() const { return FDefault; }
    void SetDefault(bool v);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool v) { FCancel = v; }
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int r) { FModalResult = r; }
    void Click() override;

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;
    // Enter presses the form's active button, or the default one when no button is active.
    bool Active() const;

private:
    bool FDefault = false;
    bool FCancel = false;
    int FModalResult = 0;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// One of a group: checking it unchecks the other radio buttons of its parent.
class TRadioButton : public TButtonControl {
public:
    explicit TRadioButton(TComponent* AOwner);
    std::string ClassName() const override { return "TRadioButton"; }
    bool Checked() const { return FChecked; }
    // Checking runs OnClick, as a click would; unchecking does not.
    void SetChecked(bool v);

protected:
    void CreateParams(TCreateParams& params) override;
    void HandleCreated() override;
    void WndProc(TMessage& message) override;

private:
    bool FChecked = false;
};

// The caption of a group box: on the top of its client area, 8 pixels in from
// the leading edge (the right one when right-to-left).
RECT GroupBoxCaptionRect(const RECT& client, SIZE caption, bool rightToLeft);
// The frame runs through the middle of the caption.
RECT GroupBoxFrameRect(const RECT& client, int captionHeight);

// A frame with a caption on its top edge that holds other controls.
class TCustomGroupBox : public TCustomControl {
public:
    explicit TCustomGroupBox(TComponent* AOwner);
    std::string ClassName() const override { return "TCustomGroupBox"; }

protected:
    void AdjustClientRect(RECT& rect) override;
    void Paint() override;
    void WndProc(TMessage& message) override;
};

class TGroupBox : public TCustomGroupBox {
public:
    using TCustomGroupBox::TCustomGroupBox;
    std::string ClassName() const override { return "TGroupBox"; }
};

enum TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };

// A caption in a window of its own (the system's static control), so that it
// can sit above other windows and take a border.
class TCustomStaticText : public TWinControl {
public:
    explicit TCustomStaticText(TComponent* AOwner);
    std::string ClassName() const override { return "TCustomStaticText"; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment a);
    TStaticBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TStaticBorderStyle s);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool v);

protected:
    void CreateParams(TCreateParams& params) override;
    void AdjustSize() override;
    void WndProc(TMessage& message) override;

private:
    TAlignment FAlignment = taLeftJustify;
    TStaticBorderStyle FBorderStyle = sbsNone;
    bool FShowAccelChar = true;
};

class TStaticText : public TCustomStaticText {
public:
    using TCustomStaticText::TCustomStaticText;
    std::string ClassName() const override { return "TStaticText"; }
};

class TCheckBox : public TButtonControl {
public:
    explicit TCheckBox(TComponent* AOwner);
    std::string ClassName() const override { return "TCheckBox"; }
    bool Checked() const { return State() == cbChecked; }
    void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const;
    // A change made in code runs OnClick, as a click would.
    void SetState(TCheckBoxState s);

protected:
    void CreateParams(TCreateParams& params) override;
    void HandleCreated() override;
    void WndProc(TMessage& message) override;

private:
    TCheckBoxState FState = cbUnchecked;
};

// Shared by edits and rich edits: selection, read-only, border.
class TCustomEdit : public TWinControl {
public:
    explicit TCustomEdit(TComponent* AOwner);
    std::string ClassName() const override { return "TCustomEdit"; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool v);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle s);
    virtual int SelStart();
    virtual void SetSelStart(int v);
    virtual int SelLength();
    virtual void SetSelLength(int v);
    virtual std::string SelText();
    virtual void SetSelText(const std::string& s);
    bool WantTabs = false;
    // The text changed, by the user or by code (EN_CHANGE).
    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;
    void Ctl3DChanged() override;

private:
    bool FReadOnly = false;
    TBorderStyle FBorderStyle = bsSingle;
};

// A one-line edit box.
class TEdit : public TCustomEdit {
public:
    using TCustomEdit::TCustomEdit;
    std::string ClassName() const override { return "TEdit"; }
    std::string Text() const { return GetText(); }
};

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual, lbVirtualOwnerDraw };
// The ODS_ flags of an item being drawn (the low 16 bits of DRAWITEMSTRUCT's itemState).
using TOwnerDrawState = UINT;
using TDrawItemEvent = TEvent<TWinControl*, int, RECT, TOwnerDrawState>;
// Asks for the text of an item of a virtual list box.
using TLBGetDataEvent = TEvent<TWinControl*, int, std::string&>;

class TCustomListBox;

// The lines of a list box, kept here and mirrored into its window while it has one.
class TListBoxStrings : public TStrings {
public:
    explicit TListBoxStrings(TCustomListBox* listBox) : FListBox(listBox) {}
    std::string ClassName() const override { return "TListBoxStrings"; }
    int Count() const override { return static_cast<int>(FLines.size()); }
    std::string Get(int index) const override;
    void Put(int index, const std::string& s) override;
    void Insert(int index, const std::string& s) override;
    void Delete(int index) override;
    void Clear() override;

private:
    TCustomListBox* FListBox;
    std::vector<std::string> FLines;
};

// An item's text inside its text area: 2 pixels off the leading edge.
RECT ListItemTextRect(RECT area, bool rightToLeft);

// The system's list box. Owner-drawn styles draw on Canvas through DrawItem (or
// OnDrawItem); the virtual styles hold no strings and ask OnData for each text.
class TCustomListBox : public TWinControl {
public:
    explicit TCustomListBox(TComponent* AOwner);
    ~TCustomListBox() override;
    std::string ClassName() const override { return "TCustomListBox"; }
    TStrings& Items() { return FItems; }
    TListBoxStyle Style() const { return FStyle; }
    void SetStyle(TListBoxStyle s);
    bool IsVirtual() const { return FStyle == lbVirtual || FStyle == lbVirtualOwnerDraw; }
    // Items in the list: the lines, or the count given to a virtual list box.
    int Count() const { return IsVirtual() ? FCount : FItems.Count(); }
    void SetCount(int n);
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int h);
    int ItemIndex();
    void SetItemIndex(int index);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle s);
    RECT ItemRect(int index);
    // The item under a client point; with existing, -1 below the last item, else Count.
    int ItemAtPos(POINT p, bool existing);
    TCanvas& Canvas() { return *FCanvas; }
    // The text of an item of a virtual list box, from OnData.
    std::string DoGetData(int index);

    TDrawItemEvent OnDrawItem;
    TLBGetDataEvent OnData;

protected:
    friend class TListBoxStrings;
    void CreateParams(TCreateParams& params) override;
    void HandleCreated() override;
    void WndProc(TMessage& message) override;
    void Ctl3DChanged() override;
    // Draws one item into rect on Canvas, which holds the item's colours.
    virtual void DrawItem(int index, RECT rect, TOwnerDrawState state);
    // Bound to the DC of a CN_DRAWITEM: colours, the item, the focus rectangle.
    virtual void CNDrawItem(DRAWITEMSTRUCT& item);
    // An owner-drawn list box's item height when none was set.
    virtual int DefaultItemHeight();
    // The lines changed at index (inserted or deleted), or all went.
    virtual void ItemInserted(int /*index*/) {}
    virtual void ItemDeleted(int /*index*/) {}
    virtual void ItemsCleared() {}
    // The window's style bits for Style.
    virtual DWORD StyleBits() const;

private:
    TListBoxStrings FItems;
    std::unique_ptr<TControlCanvas> FCanvas;
    TListBoxStyle FStyle = lbStandard;
    int FCount = 0;
    int FItemHeight = 0;
    int FItemIndex = -1;
    TBorderStyle FBorderStyle = bsSingle;
};

class TListBox : public TCustomListBox {
public:
    using TCustomListBox::TCustomListBox;
    std::string ClassName() const override { return "TListBox"; }
};
