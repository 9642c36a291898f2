#pragma once
// The rich edit, on the platform's rich-edit control (RichEdit 2.0, ANSI), and
// the common controls of comctl32: page control, list view, status bar, track
// bar, animation, tool bar and cool bar, each a window of the platform's class
// whose notifications come back to it as CN_ messages.
#include <memory>
#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>
#include <richedit.h>

#include "StdCtrls.h"

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
// atAll is for writing only: every character of the text.
enum TAttributeType { atSelected, atDefaultText, atAll };

class TCustomRichEdit;

// Character attributes of the selection (the insertion point when it is empty)
// or the control's defaults, read from and written to the control itself.
class TTextAttributes : public TPersistent {
public:
    TTextAttributes(TCustomRichEdit* owner, TAttributeType type) : FOwner(owner), FType(type) {}
    std::string ClassName() const override { return "TTextAttributes"; }
    void Assign(const TPersistent& source) override;  // from a TFont or other attributes
    TFontStyles Style() const;
    void SetStyle(TFontStyles style);
    // The automatic colour reads as clWindowText; clWindowText and clDefault set it.
    TColor Color() const;
    void SetColor(TColor color);
    std::string Name() const;
    void SetName(const std::string& name);
    int Size() const;  // points, rounded
    void SetSize(int points);
    uint8_t Charset() const;
    void SetCharset(uint8_t charset);

private:
    CHARFORMAT2A Get() const;
    void Set(CHARFORMAT2A& format) const;
    TCustomRichEdit* FOwner;
    TAttributeType FType;
};

// Alignment of the paragraphs the selection touches.
class TParaAttributes : public TPersistent {
public:
    explicit TParaAttributes(TCustomRichEdit* owner) : FOwner(owner) {}
    std::string ClassName() const override { return "TParaAttributes"; }
    TAlignment Alignment() const;
    void SetAlignment(TAlignment alignment);

private:
    TCustomRichEdit* FOwner;
};

class TCustomRichEdit : public TCustomEdit {
public:
    explicit TCustomRichEdit(TComponent* AOwner);
    ~TCustomRichEdit() override;
    std::string ClassName() const override { return "TCustomRichEdit"; }

    // The lines as shown: with word wrap, each wrapped line; an empty last line is not counted.
    TStrings& Lines() { return *FLines; }
    TTextAttributes& SelAttributes() { return FSelAttributes; }
    TTextAttributes& DefAttributes() { return FDefAttributes; }
    TParaAttributes& Paragraph() { return FParagraph; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool v);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle s);
    int GetTextLen();

    int SelStart() override;
    void SetSelStart(int v) override;
    int SelLength() override;
    void SetSelLength(int v) override;
    std::string SelText() override;
    void SetSelText(const std::string& s) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void HandleCreated() override;
    // The font goes to the default attributes and all the text, in points:
    // WM_SETFONT would give the rich edit pixel heights rounded to other sizes.
    void ApplyFont() override;
    void ColorChanged() override;

private:
    void ApplyScrollBars();
    std::unique_ptr<TStrings> FLines;
    TTextAttributes FSelAttributes{this, atSelected};
    TTextAttributes FDefAttributes{this, atDefaultText};
    TParaAttributes FParagraph{this};
    bool FWordWrap = true;
    TScrollStyle FScrollBars = ssNone;
};

class TRichEdit : public TCustomRichEdit {
public:
    using TCustomRichEdit::TCustomRichEdit;
    std::string ClassName() const override { return "TRichEdit"; }
};

// ---- page control ---------------------------------------------------------------------

class TTabSheet;

// The platform's tab control; its sheets are child windows in its display
// area, of which only the active one is shown.
class TPageControl : public TWinControl {
public:
    explicit TPageControl(TComponent* AOwner);
    ~TPageControl() override;
    std::string ClassName() const override { return "TPageControl"; }
    int PageCount() const { return static_cast<int>(FPages.size()); }
    TTabSheet* Pages(int index) const;
    TTabSheet* ActivePage() const { return FActivePage; }
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    // After the user chose another tab.
    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    void HandleCreated() override;
    void WndProc(TMessage& message) override;
    void AdjustClientRect(RECT& rect) override;
    void AlignControls(TControl* control, RECT& rect) override;

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    void UpdateTab(TTabSheet* page);
    void ShowActivePage();
    std::vector<TTabSheet*> FPages;
    TTabSheet* FActivePage = nullptr;
};

// One page: its caption is its tab's text; BorderWidth is a non-client border.
class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TComponent* AOwner);
    ~TTabSheet() override;
    std::string ClassName() const override { return "TTabSheet"; }
    TPageControl* PageControl() const;
    void SetPageControl(TPageControl* pageControl) { SetParent(pageControl); }
    int PageIndex() const;

protected:
    void TextChanged() override;
};

// ---- list view -------------------------------------------------------------------------

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };

class TCustomListView;

// A report column; every change goes to the control through LVM_SETCOLUMNA.
class TListColumn {
public:
    TListColumn(TCustomListView* owner, int index) : FOwner(owner), FIndex(index) {}
    int Index() const { return FIndex; }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& s);
    // As the user left it, while the window exists.
    int Width() const;
    void SetWidth(int v);
    // -1: the column has no image.
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int v);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment a);

private:
    friend class TListColumns;
    friend class TCustomListView;
    void Changed();
    TCustomListView* FOwner;
    int FIndex;
    std::string FCaption;
    int FWidth = 50;
    int FImageIndex = -1;
    TAlignment FAlignment = taLeftJustify;
};

class TListColumns {
public:
    explicit TListColumns(TCustomListView* owner) : FOwner(owner) {}
    TListColumn* Add();
    int Count() const { return static_cast<int>(FItems.size()); }
    TListColumn* Items(int index) const;
    TListColumn* operator[](int index) const { return Items(index); }

private:
    TCustomListView* FOwner;
    std::vector<std::unique_ptr<TListColumn>> FItems;
};

// A row: its caption and the texts of the further report columns.
class TListItem {
public:
    TListItem(TCustomListView* owner, int index) : FOwner(owner), FIndex(index) {}
    int Index() const { return FIndex; }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& s);
    int SubItemCount() const { return static_cast<int>(FSubItems.size()); }
    const std::string& SubItem(int index) const;
    void AddSubItem(const std::string& s);

private:
    friend class TCustomListView;
    TCustomListView* FOwner;
    int FIndex;
    std::string FCaption;
    std::vector<std::string> FSubItems;
};

class TListItems {
public:
    explicit TListItems(TCustomListView* owner) : FOwner(owner) {}
    TListItem* Add();
    int Count() const { return static_cast<int>(FItems.size()); }
    TListItem* Items(int index) const;
    TListItem* operator[](int index) const { return Items(index); }

private:
    TCustomListView* FOwner;
    std::vector<std::unique_ptr<TListItem>> FItems;
};

// The platform's list view. Columns and rows live in the object and are given
// to every new window, so the control survives CM_RECREATEWND. The header is
// the list view's own child: its notifications reach this WindowProc.
class TCustomListView : public TWinControl {
public:
    explicit TCustomListView(TComponent* AOwner);
    ~TCustomListView() override;
    std::string ClassName() const override { return "TCustomListView"; }
    TListColumns& Columns() { return FColumns; }
    TListItems& Items() { return FItems; }
    TViewStyle ViewStyle() const { return FViewStyle; }
    void SetViewStyle(TViewStyle v);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle s);

protected:
    void CreateParams(TCreateParams& params) override;
    void HandleCreated() override;
    void WndProc(TMessage& message) override;

private:
    friend class TListColumn;
    friend class TListColumns;
    friend class TListItem;
    friend class TListItems;
    void SendColumn(const TListColumn& column, UINT msg);
    void SendItem(const TListItem& item, bool insert);
    TListColumns FColumns{this};
    TListItems FItems{this};
    TViewStyle FViewStyle = vsIcon;
    TBorderStyle FBorderStyle = bsSingle;
};

class TListView : public TCustomListView {
public:
    using TCustomListView::TCustomListView;
    std::string ClassName() const override { return "TListView"; }
};

// ---- status bar ------------------------------------------------------------------------

class TCustomStatusBar;

class TStatusPanel {
public:
    TStatusPanel(TCustomStatusBar* owner, int index) : FOwner(owner), FIndex(index) {}
    int Index() const { return FIndex; }
    const std::string& Text() const { return FText; }
    void SetText(const std::string& s);
    // The last panel reaches the right edge whatever its width.
    int Width() const { return FWidth; }
    void SetWidth(int v);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment a);

private:
    TCustomStatusBar* FOwner;
    int FIndex;
    std::string FText;
    int FWidth = 50;
    TAlignment FAlignment = taLeftJustify;
};

class TStatusPanels {
public:
    explicit TStatusPanels(TCustomStatusBar* owner) : FOwner(owner) {}
    TStatusPanel* Add();
    int Count() const { return static_cast<int>(FItems.size()); }
    TStatusPanel* Items(int index) const;
    TStatusPanel* operator[](int index) const { return Items(index); }

private:
    TCustomStatusBar* FOwner;
    std::vector<std::unique_ptr<TStatusPanel>> FItems;
};

// The platform's status window, sized by the class library (not by its parent).
class TCustomStatusBar : public TWinControl {
public:
    explicit TCustomStatusBar(TComponent* AOwner);
    ~TCustomStatusBar() override;
    std::string ClassName() const override { return "TCustomStatusBar"; }
    TStatusPanels& Panels() { return FPanels; }
    // One text over the whole bar in place of the panels.
    bool SimplePanel() const { return FSimplePanel; }
    void SetSimplePanel(bool v);
    const std::string& SimpleText() const { return FSimpleText; }
    void SetSimpleText(const std::string& s);
    bool SizeGrip() const { return FSizeGrip; }
    void SetSizeGrip(bool v);

protected:
    void CreateParams(TCreateParams& params) override;
    void HandleCreated() override;

private:
    friend class TStatusPanel;
    friend class TStatusPanels;
    void UpdatePanels();
    TStatusPanels FPanels{this};
    bool FSimplePanel = false;
    std::string FSimpleText;
    bool FSizeGrip = true;
};

class TStatusBar : public TCustomStatusBar {
public:
    using TCustomStatusBar::TCustomStatusBar;
    std::string ClassName() const override { return "TStatusBar"; }
};

// ---- track bar -------------------------------------------------------------------------

enum TTrackBarOrientation { trHorizontal, trVertical };

// The platform's track bar; its custom drawing reaches it as CN_NOTIFY (NM_CUSTOMDRAW)
// and its moves as CN_HSCROLL or CN_VSCROLL.
class TTrackBar : public TWinControl {
public:
    explicit TTrackBar(TComponent* AOwner);
    ~TTrackBar() override;
    std::string ClassName() const override { return "TTrackBar"; }
    TTrackBarOrientation Orientation() const { return FOrientation; }
    // Turns the control: width and height swap unless a description is being read.
    void SetOrientation(TTrackBarOrientation v);
    int Min() const { return FMin; }
    void SetMin(int v);
    int Max() const { return FMax; }
    void SetMax(int v);
    int Position() const { return FPosition; }
    void SetPosition(int v);
    int Frequency() const { return FFrequency; }
    void SetFrequency(int v);
    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    void HandleCreated() override;
    void WndProc(TMessage& message) override;

private:
    TTrackBarOrientation FOrientation = trHorizontal;
    int FMin = 0, FMax = 10, FPosition = 0, FFrequency = 1;
};

// ---- animation -------------------------------------------------------------------------

// The platform's animation control. Transparent: the frames stand on the
// parent's colour (ACS_TRANSPARENT asks for it with WM_CTLCOLORSTATIC).
class TAnimate : public TWinControl {
public:
    explicit TAnimate(TComponent* AOwner);
    ~TAnimate() override;
    std::string ClassName() const override { return "TAnimate"; }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v);

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;

private:
    bool FTransparent = true;
};

// ---- tool bar --------------------------------------------------------------------------

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

class TToolBar;

// A button of a tool bar: the tool bar's window draws and presses it; the
// control marks its place and has a ControlStyle of its own (csCaptureMouse
// from the start).
class TToolButton : public TGraphicControl {
public:
    explicit TToolButton(TComponent* AOwner);
    ~TToolButton() override;
    std::string ClassName() const override { return "TToolButton"; }
    TToolButtonStyle Style() const { return FStyle; }
    void SetStyle(TToolButtonStyle s);
    TToolBar* ToolBar() const;
    // The WM_COMMAND identifier the tool bar's window knows the button by.
    int CommandId() const { return FCommandId; }

protected:
    void TextChanged() override;
    void WndProc(TMessage& message) override;

private:
    TToolButtonStyle FStyle = tbsButton;
    int FCommandId;
};

// The platform's tool bar; its buttons are the TToolButtons placed in it, in order.
class TToolBar : public TWinControl {
public:
    explicit TToolBar(TComponent* AOwner);
    ~TToolBar() override;
    std::string ClassName() const override { return "TToolBar"; }
    int ButtonCount() const { return static_cast<int>(FButtons.size()); }
    TToolButton* Buttons(int index) const;
    // The parent's background shows between the buttons (TBSTYLE_TRANSPARENT).
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v);
    bool ShowCaptions() const { return FShowCaptions; }
    void SetShowCaptions(bool v);
    // A drop-down button's arrow was pressed.
    TEvent<TObject*, TToolButton*> OnDropDown;

protected:
    void CreateParams(TCreateParams& params) override;
    void HandleCreated() override;
    void WndProc(TMessage& message) override;
    void AlignControls(TControl* control, RECT& rect) override;

private:
    friend class TToolButton;
    void UpdateButtons();
    TToolButton* FindButton(int commandId) const;
    std::vector<TToolButton*> FButtons;
    bool FTransparent = false;
    bool FShowCaptions = false;
    bool FUpdating = false;
};

// ---- cool bar --------------------------------------------------------------------------

// The platform's rebar: every windowed child is one band. Bands are given again
// to each new window, so the control can be recreated (CM_RECREATEWND).
class TCoolBar : public TWinControl {
public:
    explicit TCoolBar(TComponent* AOwner);
    ~TCoolBar() override;
    std::string ClassName() const override { return "TCoolBar"; }
    int BandCount();

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateHandle() override;
    void WndProc(TMessage& message) override;
    void AlignControls(TControl* control, RECT& rect) override;

private:
    void UpdateBands(TControl* leaving = nullptr);
};
