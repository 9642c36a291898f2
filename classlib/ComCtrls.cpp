#include "ComCtrls.h"

#include <algorithm>
#include <cstring>

#include "Handles.h"
#include "TypInfo.h"

namespace {

// The lines of a rich edit, read from its window.
class TRichEditStrings : public TStrings {
public:
    explicit TRichEditStrings(TCustomRichEdit* edit) : FEdit(edit) {}
    std::string ClassName() const override { return "TRichEditStrings"; }

    int Count() const override
    {
        HWND h = FEdit->Handle();
        int n = static_cast<int>(SendMessageA(h, EM_GETLINECOUNT, 0, 0));
        if (n > 0) {
            LRESULT start = SendMessageA(h, EM_LINEINDEX, n - 1, 0);
            if (SendMessageA(h, EM_LINELENGTH, start, 0) == 0) --n;
        }
        return n;
    }

    std::string Get(int index) const override
    {
        HWND h = FEdit->Handle();
        LRESULT start = SendMessageA(h, EM_LINEINDEX, index, 0);
        if (start < 0) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
        int len = static_cast<int>(SendMessageA(h, EM_LINELENGTH, start, 0));
        std::string buf(static_cast<size_t>(len) + 4, '\0');
        WORD size = static_cast<WORD>(buf.size());
        std::memcpy(&buf[0], &size, sizeof size);
        int got = static_cast<int>(SendMessageA(h, EM_GETLINE, index, reinterpret_cast<LPARAM>(&buf[0])));
        buf.resize(static_cast<size_t>(got > 0 ? got : 0));
        while (!buf.empty() && (buf.back() == '\r' || buf.back() == '\n')) buf.pop_back();
        return buf;
    }

    void Insert(int index, const std::string& s) override
    {
        HWND h = FEdit->Handle();
        int count = Count();
        std::string text;
        LRESULT pos;
        if (index < count) {
            pos = SendMessageA(h, EM_LINEINDEX, index, 0);
            text = s + "\r\n";
        } else {
            pos = FEdit->GetTextLen();
            text = pos > 0 ? "\r\n" + s : s;
        }
        CHARRANGE r = {static_cast<LONG>(pos), static_cast<LONG>(pos)};
        SendMessageA(h, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
        SendMessageA(h, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    }

    void Delete(int index) override
    {
        HWND h = FEdit->Handle();
        LRESULT start = SendMessageA(h, EM_LINEINDEX, index, 0);
        if (start < 0) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
        LRESULT next = SendMessageA(h, EM_LINEINDEX, index + 1, 0);
        if (next < 0) next = FEdit->GetTextLen();
        CHARRANGE r = {static_cast<LONG>(start), static_cast<LONG>(next)};
        SendMessageA(h, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
        SendMessageA(h, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
    }

    void Clear() override { SetWindowTextA(FEdit->Handle(), ""); }

    void SetText(const std::string& text) override { SetWindowTextA(FEdit->Handle(), text.c_str()); }

private:
    TCustomRichEdit* FEdit;
};

void LoadRichEditLibrary()
{
    // Never freed: rich edits may live until the application's own end.
    static HMODULE lib = LoadLibraryA("riched20.dll");
    if (!lib) throw EOutOfResources("Cannot load riched20.dll");
}

}  // namespace

CHARFORMAT2A TTextAttributes::Get() const
{
    CHARFORMAT2A f;
    std::memset(&f, 0, sizeof f);
    f.cbSize = sizeof f;
    SendMessageA(FOwner->Handle(), EM_GETCHARFORMAT, FType == atSelected ? SCF_SELECTION : SCF_DEFAULT,
                 reinterpret_cast<LPARAM>(&f));
    return f;
}

void TTextAttributes::Set(CHARFORMAT2A& f) const
{
    f.cbSize = sizeof f;
    WPARAM which = FType == atSelected ? SCF_SELECTION : FType == atAll ? SCF_ALL : SCF_DEFAULT;
    SendMessageA(FOwner->Handle(), EM_SETCHARFORMAT, which, reinterpret_cast<LPARAM>(&f));
}

TFontStyles TTextAttributes::Style() const
{
    CHARFORMAT2A f = Get();
    TFontStyles s = 0;
    if (f.dwEffects & CFE_BOLD) s |= fsBold;
    if (f.dwEffects & CFE_ITALIC) s |= fsItalic;
    if (f.dwEffects & CFE_UNDERLINE) s |= fsUnderline;
    if (f.dwEffects & CFE_STRIKEOUT) s |= fsStrikeOut;
    return s;
}

void TTextAttributes::SetStyle(TFontStyles style)
{
    CHARFORMAT2A f;
    std::memset(&f, 0, sizeof f);
    f.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
    if (style & fsBold) f.dwEffects |= CFE_BOLD;
    if (style & fsItalic) f.dwEffects |= CFE_ITALIC;
    if (style & fsUnderline) f.dwEffects |= CFE_UNDERLINE;
    if (style & fsStrikeOut) f.dwEffects |= CFE_STRIKEOUT;
    Set(f);
}

TColor TTextAttributes::Color() const
{
    CHARFORMAT2A f = Get();
    if (f.dwEffects & CFE_AUTOCOLOR) return clWindowText;
    return static_cast<TColor>(f.crTextColor);
}

void TTextAttributes::SetColor(TColor color)
{
    CHARFORMAT2A f;
    std::memset(&f, 0, sizeof f);
    f.dwMask = CFM_COLOR;
    if (color == clWindowText || color == clDefault) f.dwEffects = CFE_AUTOCOLOR;
    else f.crTextColor = ColorToRGB(color);
    Set(f);
}

std::string TTextAttributes::Name() const { return Get().szFaceName; }

void TTextAttributes::SetName(const std::string& name)
{
    CHARFORMAT2A f;
    std::memset(&f, 0, sizeof f);
    f.dwMask = CFM_FACE;
    lstrcpynA(f.szFaceName, name.c_str(), LF_FACESIZE);
    Set(f);
}

int TTextAttributes::Size() const { return (Get().yHeight + 10) / 20; }

void TTextAttributes::SetSize(int points)
{
    CHARFORMAT2A f;
    std::memset(&f, 0, sizeof f);
    f.dwMask = CFM_SIZE;
    f.yHeight = points * 20;
    Set(f);
}

uint8_t TTextAttributes::Charset() const { return Get().bCharSet; }

void TTextAttributes::SetCharset(uint8_t charset)
{
    CHARFORMAT2A f;
    std::memset(&f, 0, sizeof f);
    f.dwMask = CFM_CHARSET;
    f.bCharSet = charset;
    Set(f);
}

void TTextAttributes::Assign(const TPersistent& source)
{
    if (const auto* font = dynamic_cast<const TFont*>(&source)) {
        CHARFORMAT2A f;
        std::memset(&f, 0, sizeof f);
        f.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_COLOR | CFM_FACE | CFM_SIZE;
        TFontStyles s = font->Style();
        if (s & fsBold) f.dwEffects |= CFE_BOLD;
        if (s & fsItalic) f.dwEffects |= CFE_ITALIC;
        if (s & fsUnderline) f.dwEffects |= CFE_UNDERLINE;
        if (s & fsStrikeOut) f.dwEffects |= CFE_STRIKEOUT;
        if (font->Color() == clWindowText || font->Color() == clDefault) f.dwEffects |= CFE_AUTOCOLOR;
        else f.crTextColor = ColorToRGB(font->Color());
        lstrcpynA(f.szFaceName, font->Name().c_str(), LF_FACESIZE);
        // Twips of the font's exact pixel height, so the text is drawn as the font is.
        int pixels = font->Height() < 0 ? -font->Height() : MulDiv(font->Height(), 3, 4);
        f.yHeight = MulDiv(pixels, 1440, font->PixelsPerInch());
        Set(f);
    } else if (const auto* a = dynamic_cast<const TTextAttributes*>(&source)) {
        CHARFORMAT2A f = a->Get();
        f.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_COLOR | CFM_FACE | CFM_SIZE;
        Set(f);
    } else {
        TPersistent::Assign(source);
    }
}

TAlignment TParaAttributes::Alignment() const
{
    PARAFORMAT2 p;
    std::memset(&p, 0, sizeof p);
    p.cbSize = sizeof p;
    SendMessageA(FOwner->Handle(), EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&p));
    switch (p.wAlignment) {
    case PFA_RIGHT: return taRightJustify;
    case PFA_CENTER: return taCenter;
    default: return taLeftJustify;
    }
}

void TParaAttributes::SetAlignment(TAlignment alignment)
{
    PARAFORMAT2 p;
    std::memset(&p, 0, sizeof p);
    p.cbSize = sizeof p;
    p.dwMask = PFM_ALIGNMENT;
    p.wAlignment = alignment == taRightJustify ? PFA_RIGHT : alignment == taCenter ? PFA_CENTER : PFA_LEFT;
    SendMessageA(FOwner->Handle(), EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&p));
}

TCustomRichEdit::TCustomRichEdit(TComponent* AOwner) : TCustomEdit(AOwner), FLines(new TRichEditStrings(this))
{
    FWidth = 185;
    FHeight = 89;
    SetColor(clWindow);
}

TCustomRichEdit::~TCustomRichEdit() { Destroying(); }

void TCustomRichEdit::CreateParams(TCreateParams& p)
{
    LoadRichEditLibrary();
    TCustomEdit::CreateParams(p);
    p.SysClassName = "RichEdit20A";
    p.Style &= ~static_cast<DWORD>(ES_AUTOHSCROLL);
    p.Style |= ES_MULTILINE;
    if (FScrollBars == ssVertical || FScrollBars == ssBoth) p.Style |= WS_VSCROLL | ES_AUTOVSCROLL;
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) p.Style |= WS_HSCROLL;
    if (!FWordWrap) p.Style |= ES_AUTOHSCROLL;
}

void TCustomRichEdit::HandleCreated()
{
    HWND h = Handle();
    SendMessageA(h, EM_EXLIMITTEXT, 0, 0x7FFFFFF0);
    SendMessageA(h, EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Color())));
    SendMessageA(h, EM_SETTARGETDEVICE, 0, FWordWrap ? 0 : 1);
}

void TCustomRichEdit::ApplyFont()
{
    if (!HandleAllocated()) return;
    FDefAttributes.Assign(Font());
    TTextAttributes all(this, atAll);
    all.Assign(Font());
}

void TCustomRichEdit::ColorChanged()
{
    TCustomEdit::ColorChanged();
    if (HandleAllocated()) SendMessageA(Handle(), EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Color())));
}

void TCustomRichEdit::SetWordWrap(bool v)
{
    FWordWrap = v;
    // A target line width of 0 wraps at the window's edge; 1 never wraps.
    if (HandleAllocated()) SendMessageA(Handle(), EM_SETTARGETDEVICE, 0, v ? 0 : 1);
}

void TCustomRichEdit::SetScrollBars(TScrollStyle s)
{
    if (s == FScrollBars) return;
    FScrollBars = s;
    if (HandleAllocated()) ApplyScrollBars();
}

void TCustomRichEdit::ApplyScrollBars()
{
    HWND h = Handle();
    bool v = FScrollBars == ssVertical || FScrollBars == ssBoth;
    bool hz = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
    LONG_PTR style = GetWindowLongPtrA(h, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_VSCROLL | WS_HSCROLL);
    if (v) style |= WS_VSCROLL | ES_AUTOVSCROLL;
    if (hz) style |= WS_HSCROLL;
    SetWindowLongPtrA(h, GWL_STYLE, style);
    SendMessageA(h, EM_SHOWSCROLLBAR, SB_VERT, v);
    SendMessageA(h, EM_SHOWSCROLLBAR, SB_HORZ, hz);
    SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

int TCustomRichEdit::GetTextLen()
{
    GETTEXTLENGTHEX g = {GTL_NUMCHARS | GTL_PRECISE, CP_ACP};
    return static_cast<int>(SendMessageA(Handle(), EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&g), 0));
}

int TCustomRichEdit::SelStart()
{
    CHARRANGE r = {0, 0};
    SendMessageA(Handle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&r));
    return r.cpMin;
}

void TCustomRichEdit::SetSelStart(int v)
{
    CHARRANGE r = {v, v};
    SendMessageA(Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
}

int TCustomRichEdit::SelLength()
{
    CHARRANGE r = {0, 0};
    SendMessageA(Handle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&r));
    return r.cpMax - r.cpMin;
}

void TCustomRichEdit::SetSelLength(int v)
{
    CHARRANGE r = {0, 0};
    SendMessageA(Handle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&r));
    r.cpMax = r.cpMin + v;
    SendMessageA(Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
}

std::string TCustomRichEdit::SelText()
{
    int len = SelLength();
    // Two bytes per character leave room for any multi-byte code page.
    std::string buf(static_cast<size_t>(len) * 2 + 1, '\0');
    LRESULT n = SendMessageA(Handle(), EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(&buf[0]));
    buf.resize(static_cast<size_t>(n > 0 ? n : 0));
    return buf;
}

void TCustomRichEdit::SetSelText(const std::string& s)
{
    SendMessageA(Handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(s.c_str()));
}

// ---- common controls --------------------------------------------------------------------

namespace {

// InitCommonControlsEx registers the comctl32 classes a control is built on.
// comctl32 is loaded on the first such control, not imported: a program that
// makes none (the launcher) does not pay for loading it at every start. The
// library stays loaded for the process, as its window classes must.
void InitCommonControlClasses(DWORD classes)
{
    using InitFn = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    static const InitFn init = [] {
        HMODULE comctl = LoadLibraryA("comctl32.dll");
        return comctl ? reinterpret_cast<InitFn>(reinterpret_cast<void*>(GetProcAddress(comctl, "InitCommonControlsEx")))
                      : nullptr;
    }();
    INITCOMMONCONTROLSEX icc = {sizeof icc, classes};
    if (!init || !init(&icc)) throw EOutOfResources("Common controls are not available");
}

int AlignmentFormat(TAlignment a, int left, int right, int center)
{
    return a == taRightJustify ? right : a == taCenter ? center : left;
}

// A window style bit changed on a live window.
void SetStyleBit(HWND h, DWORD bit, bool on)
{
    LONG_PTR s = GetWindowLongPtrA(h, GWL_STYLE);
    SetWindowLongPtrA(h, GWL_STYLE, on ? (s | static_cast<LONG_PTR>(bit)) : (s & ~static_cast<LONG_PTR>(bit)));
}

// A tab's text given to the tab control (TCM_INSERTITEMA or TCM_SETITEMA).
void SendTab(HWND tabs, UINT msg, int index, std::string text)
{
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = &text[0];
    SendMessageA(tabs, msg, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

template <class T>
T* ItemAt(const std::vector<std::unique_ptr<T>>& items, int index)
{
    if (index < 0 || index >= static_cast<int>(items.size()))
        throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return items[static_cast<size_t>(index)].get();
}

}  // namespace

// ---- TPageControl

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner)
{
    FWidth = 289;
    FHeight = 193;
    SetTabStop(true);
    SetColor(clBtnFace);
}

TPageControl::~TPageControl() { Destroying(); }

TTabSheet* TPageControl::Pages(int index) const
{
    if (index < 0 || index >= PageCount()) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return FPages[static_cast<size_t>(index)];
}

int TPageControl::ActivePageIndex() const
{
    auto it = std::find(FPages.begin(), FPages.end(), FActivePage);
    return it == FPages.end() ? -1 : static_cast<int>(it - FPages.begin());
}

void TPageControl::SetActivePageIndex(int index)
{
    SetActivePage(index >= 0 && index < PageCount() ? FPages[static_cast<size_t>(index)] : nullptr);
}

void TPageControl::SetActivePage(TTabSheet* page)
{
    if (page && page->Parent() != this) return;
    if (page == FActivePage) return;
    FActivePage = page;
    ShowActivePage();
}

void TPageControl::ShowActivePage()
{
    if (HandleAllocated()) SendMessageA(Handle(), TCM_SETCURSEL, static_cast<WPARAM>(ActivePageIndex()), 0);
    // The new page first, so that the display area is never empty in between.
    if (FActivePage) FActivePage->SetVisible(true);
    for (TTabSheet* p : FPages)
        if (p != FActivePage) p->SetVisible(false);
}

void TPageControl::CreateParams(TCreateParams& p)
{
    InitCommonControlClasses(ICC_TAB_CLASSES);
    TWinControl::CreateParams(p);
    p.SysClassName = WC_TABCONTROLA;
    p.Style |= WS_CLIPCHILDREN;
}

void TPageControl::HandleCreated()
{
    HWND h = Handle();
    for (int i = 0; i < PageCount(); ++i) SendTab(h, TCM_INSERTITEMA, i, Pages(i)->Caption());
    SendMessageA(h, TCM_SETCURSEL, static_cast<WPARAM>(ActivePageIndex()), 0);
}

void TPageControl::InsertPage(TTabSheet* page)
{
    FPages.push_back(page);
    if (HandleAllocated()) SendTab(Handle(), TCM_INSERTITEMA, PageCount() - 1, page->Caption());
    if (!FActivePage) FActivePage = page;
    ShowActivePage();
    Realign();
}

void TPageControl::RemovePage(TTabSheet* page)
{
    auto it = std::find(FPages.begin(), FPages.end(), page);
    if (it == FPages.end()) return;
    int index = static_cast<int>(it - FPages.begin());
    FPages.erase(it);
    if (HandleAllocated()) SendMessageA(Handle(), TCM_DELETEITEM, static_cast<WPARAM>(index), 0);
    if (FActivePage == page)
        FActivePage = FPages.empty() ? nullptr : FPages[static_cast<size_t>(std::min(index, PageCount() - 1))];
    // The selection is the active page's tab, wherever the deletion left the control's own.
    ShowActivePage();
    Realign();
}

void TPageControl::UpdateTab(TTabSheet* page)
{
    int index = page->PageIndex();
    if (index < 0 || !HandleAllocated()) return;
    SendTab(Handle(), TCM_SETITEMA, index, page->Caption());
    Realign();
}

void TPageControl::AdjustClientRect(RECT& r)
{
    // TCM_ADJUSTRECT with FALSE turns the window's rectangle into the display area.
    if (HandleAllocated()) SendMessageA(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
    else InflateRect(&r, -4, -4);
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
}

void TPageControl::AlignControls(TControl* control, RECT& r)
{
    for (TTabSheet* p : FPages) p->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    TWinControl::AlignControls(control, r);
}

void TPageControl::WndProc(TMessage& m)
{
    switch (m.Msg) {
    case CM_CONTROLLISTCHANGE: {
        // Sheets placed in or taken out of this control (not deeper ones).
        auto* sheet = dynamic_cast<TTabSheet*>(reinterpret_cast<TControl*>(m.WParam));
        if (sheet && sheet->Parent() == this) {
            if (m.LParam) InsertPage(sheet);
            else RemovePage(sheet);
        }
        break;
    }
    case CN_NOTIFY:
        if (reinterpret_cast<NMHDR*>(m.LParam)->code == static_cast<UINT>(TCN_SELCHANGE)) {
            int index = static_cast<int>(SendMessageA(Handle(), TCM_GETCURSEL, 0, 0));
            if (index >= 0 && index < PageCount() && FPages[static_cast<size_t>(index)] != FActivePage) {
                SetActivePageIndex(index);
                OnChange(this);
            }
        }
        m.Result = 0;
        return;
    default:
        break;
    }
    TWinControl::WndProc(m);
}

// ---- TTabSheet

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner)
{
    ControlStyle |= csAcceptsControls;
    SetParentColor(true);
}

TTabSheet::~TTabSheet() { Destroying(); }

TPageControl* TTabSheet::PageControl() const { return dynamic_cast<TPageControl*>(Parent()); }

int TTabSheet::PageIndex() const
{
    TPageControl* pc = PageControl();
    if (!pc) return -1;
    auto it = std::find(pc->FPages.begin(), pc->FPages.end(), this);
    return it == pc->FPages.end() ? -1 : static_cast<int>(it - pc->FPages.begin());
}

void TTabSheet::TextChanged()
{
    if (TPageControl* pc = PageControl()) pc->UpdateTab(this);
}

// ---- TListView

void TListColumn::Changed()
{
    if (FOwner->HandleAllocated()) FOwner->SendColumn(*this, LVM_SETCOLUMNA);
}

void TListColumn::SetCaption(const std::string& s)
{
    FCaption = s;
    Changed();
}

int TListColumn::Width() const
{
    if (!FOwner->HandleAllocated()) return FWidth;
    return static_cast<int>(SendMessageA(FOwner->Handle(), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(FIndex), 0));
}

void TListColumn::SetWidth(int v)
{
    FWidth = v;
    Changed();
}

void TListColumn::SetImageIndex(int v)
{
    FImageIndex = v < 0 ? -1 : v;
    Changed();
}

void TListColumn::SetAlignment(TAlignment a)
{
    FAlignment = a;
    Changed();
}

TListColumn* TListColumns::Add()
{
    FItems.emplace_back(new TListColumn(FOwner, Count()));
    TListColumn* c = FItems.back().get();
    if (FOwner->HandleAllocated()) FOwner->SendColumn(*c, LVM_INSERTCOLUMNA);
    return c;
}

TListColumn* TListColumns::Items(int index) const { return ItemAt(FItems, index); }

void TListItem::SetCaption(const std::string& s)
{
    FCaption = s;
    if (FOwner->HandleAllocated()) FOwner->SendItem(*this, false);
}

const std::string& TListItem::SubItem(int index) const
{
    if (index < 0 || index >= SubItemCount()) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return FSubItems[static_cast<size_t>(index)];
}

void TListItem::AddSubItem(const std::string& s)
{
    FSubItems.push_back(s);
    if (FOwner->HandleAllocated()) FOwner->SendItem(*this, false);
}

TListItem* TListItems::Add()
{
    FItems.emplace_back(new TListItem(FOwner, Count()));
    TListItem* item = FItems.back().get();
    if (FOwner->HandleAllocated()) FOwner->SendItem(*item, true);
    return item;
}

TListItem* TListItems::Items(int index) const { return ItemAt(FItems, index); }

TCustomListView::TCustomListView(TComponent* AOwner) : TWinControl(AOwner)
{
    FWidth = 250;
    FHeight = 150;
    SetTabStop(true);
}

TCustomListView::~TCustomListView() { Destroying(); }

void TCustomListView::CreateParams(TCreateParams& p)
{
    InitCommonControlClasses(ICC_LISTVIEW_CLASSES);
    TWinControl::CreateParams(p);
    p.SysClassName = WC_LISTVIEWA;
    p.Style |= LVS_SHAREIMAGELISTS | LVS_SHOWSELALWAYS;
    static const DWORD styles[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
    p.Style |= styles[FViewStyle];
    if (FBorderStyle == bsSingle) p.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomListView::HandleCreated()
{
    for (int i = 0; i < FColumns.Count(); ++i) SendColumn(*FColumns[i], LVM_INSERTCOLUMNA);
    for (int i = 0; i < FItems.Count(); ++i) SendItem(*FItems[i], true);
}

void TCustomListView::WndProc(TMessage& m)
{
    // Widths the user gave the columns go to the next window too.
    if (m.Msg == WM_DESTROY)
        for (int i = 0; i < FColumns.Count(); ++i) FColumns[i]->FWidth = FColumns[i]->Width();
    TWinControl::WndProc(m);
}

void TCustomListView::SendColumn(const TListColumn& column, UINT msg)
{
    // The whole column each time: the format replaces the old one, so an image
    // taken away also leaves the header's format. LVCF_IMAGE only with an image,
    // so that a column without one reserves no room for it.
    std::string text = column.Caption();
    LVCOLUMNA c = {};
    c.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    c.fmt = AlignmentFormat(column.Alignment(), LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_CENTER);
    c.cx = column.FWidth;
    c.pszText = &text[0];
    c.iImage = column.ImageIndex();
    if (column.ImageIndex() >= 0) {
        c.mask |= LVCF_IMAGE;
        c.fmt |= LVCFMT_IMAGE;
    }
    // Through the window, so that whoever replaced WindowProc sees the column.
    SendMessageA(Handle(), msg, static_cast<WPARAM>(column.Index()), reinterpret_cast<LPARAM>(&c));
}

void TCustomListView::SendItem(const TListItem& item, bool insert)
{
    HWND h = Handle();
    std::string text = item.Caption();
    LVITEMA it = {};
    it.mask = LVIF_TEXT;
    it.iItem = item.Index();
    it.pszText = &text[0];
    SendMessageA(h, insert ? LVM_INSERTITEMA : LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&it));
    for (int i = 0; i < item.SubItemCount(); ++i) {
        std::string sub = item.SubItem(i);
        LVITEMA s = {};
        s.iSubItem = i + 1;
        s.pszText = &sub[0];
        SendMessageA(h, LVM_SETITEMTEXTA, static_cast<WPARAM>(item.Index()), reinterpret_cast<LPARAM>(&s));
    }
}

void TCustomListView::SetViewStyle(TViewStyle v)
{
    if (v == FViewStyle) return;
    FViewStyle = v;
    if (HandleAllocated()) {
        static const DWORD styles[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
        LONG_PTR s = GetWindowLongPtrA(Handle(), GWL_STYLE) & ~static_cast<LONG_PTR>(LVS_TYPEMASK);
        SetWindowLongPtrA(Handle(), GWL_STYLE, s | static_cast<LONG_PTR>(styles[v]));
    }
}

void TCustomListView::SetBorderStyle(TBorderStyle s)
{
    if (s == FBorderStyle) return;
    FBorderStyle = s;
    RecreateWnd();
}

// ---- TStatusBar

void TStatusPanel::SetText(const std::string& s)
{
    FText = s;
    FOwner->UpdatePanels();
}

void TStatusPanel::SetWidth(int v)
{
    FWidth = v;
    FOwner->UpdatePanels();
}

void TStatusPanel::SetAlignment(TAlignment a)
{
    FAlignment = a;
    FOwner->UpdatePanels();
}

TStatusPanel* TStatusPanels::Add()
{
    FItems.emplace_back(new TStatusPanel(FOwner, Count()));
    FOwner->UpdatePanels();
    return FItems.back().get();
}

TStatusPanel* TStatusPanels::Items(int index) const { return ItemAt(FItems, index); }

TCustomStatusBar::TCustomStatusBar(TComponent* AOwner) : TWinControl(AOwner)
{
    FWidth = 200;
    FHeight = 19;
    SetColor(clBtnFace);
    SetAlign(alBottom);
}

TCustomStatusBar::~TCustomStatusBar() { Destroying(); }

void TCustomStatusBar::CreateParams(TCreateParams& p)
{
    InitCommonControlClasses(ICC_BAR_CLASSES);
    TWinControl::CreateParams(p);
    p.SysClassName = STATUSCLASSNAMEA;
    // The class library places the bar; the status window would put itself at its parent's bottom.
    p.Style |= CCS_NOPARENTALIGN | CCS_NORESIZE;
    if (FSizeGrip) p.Style |= SBARS_SIZEGRIP;
}

void TCustomStatusBar::HandleCreated() { UpdatePanels(); }

void TCustomStatusBar::UpdatePanels()
{
    if (!HandleAllocated()) return;
    HWND h = Handle();
    SendMessageA(h, SB_SIMPLE, FSimplePanel, 0);
    if (FSimplePanel) {
        // SB_SIMPLEID: the text of the simple mode.
        SendMessageA(h, SB_SETTEXTA, SB_SIMPLEID, reinterpret_cast<LPARAM>(FSimpleText.c_str()));
        return;
    }
    std::vector<int> edges;
    int x = 0;
    for (int i = 0; i < FPanels.Count(); ++i) {
        x += FPanels[i]->Width();
        edges.push_back(i + 1 == FPanels.Count() ? -1 : x);
    }
    if (edges.empty()) edges.push_back(-1);
    SendMessageA(h, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    for (int i = 0; i < FPanels.Count(); ++i) {
        // Tabs in the text centre (one) or right-align (two) it.
        std::string text =
            std::string(static_cast<size_t>(AlignmentFormat(FPanels[i]->Alignment(), 0, 2, 1)), '\t') +
            FPanels[i]->Text();
        SendMessageA(h, SB_SETTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.c_str()));
    }
    if (FPanels.Count() == 0) SendMessageA(h, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(""));
}

void TCustomStatusBar::SetSimplePanel(bool v)
{
    FSimplePanel = v;
    UpdatePanels();
}

void TCustomStatusBar::SetSimpleText(const std::string& s)
{
    FSimpleText = s;
    UpdatePanels();
}

void TCustomStatusBar::SetSizeGrip(bool v)
{
    if (v == FSizeGrip) return;
    FSizeGrip = v;
    RecreateWnd();
}

// ---- TTrackBar

TTrackBar::TTrackBar(TComponent* AOwner) : TWinControl(AOwner)
{
    FWidth = 150;
    FHeight = 45;
    SetTabStop(true);
    SetColor(clBtnFace);
}

TTrackBar::~TTrackBar() { Destroying(); }

void TTrackBar::CreateParams(TCreateParams& p)
{
    InitCommonControlClasses(ICC_BAR_CLASSES);
    TWinControl::CreateParams(p);
    p.SysClassName = TRACKBAR_CLASSA;
    p.Style |= TBS_AUTOTICKS | (FOrientation == trVertical ? TBS_VERT : TBS_HORZ);
}

void TTrackBar::HandleCreated()
{
    HWND h = Handle();
    SendMessageA(h, TBM_SETRANGEMIN, FALSE, FMin);
    SendMessageA(h, TBM_SETRANGEMAX, FALSE, FMax);
    SendMessageA(h, TBM_SETTICFREQ, static_cast<WPARAM>(FFrequency), 0);
    SendMessageA(h, TBM_SETPOS, TRUE, FPosition);
}

void TTrackBar::SetOrientation(TTrackBarOrientation v)
{
    if (v == FOrientation) return;
    FOrientation = v;
    if (!(ComponentState() & csLoading)) SetBounds(Left(), Top(), Height(), Width());
    RecreateWnd();
}

void TTrackBar::SetMin(int v)
{
    FMin = v;
    if (FMax < FMin) FMax = FMin;
    if (FPosition < FMin) FPosition = FMin;
    if (HandleAllocated()) HandleCreated();
}

void TTrackBar::SetMax(int v)
{
    FMax = v;
    if (FMin > FMax) FMin = FMax;
    if (FPosition > FMax) FPosition = FMax;
    if (HandleAllocated()) HandleCreated();
}

void TTrackBar::SetPosition(int v)
{
    v = std::max(FMin, std::min(FMax, v));
    if (v == FPosition) return;
    FPosition = v;
    if (HandleAllocated()) SendMessageA(Handle(), TBM_SETPOS, TRUE, v);
    OnChange(this);
}

void TTrackBar::SetFrequency(int v)
{
    FFrequency = v;
    if (HandleAllocated()) SendMessageA(Handle(), TBM_SETTICFREQ, static_cast<WPARAM>(v), 0);
}

void TTrackBar::WndProc(TMessage& m)
{
    switch (m.Msg) {
    case CN_HSCROLL:
    case CN_VSCROLL: {
        int pos = static_cast<int>(SendMessageA(Handle(), TBM_GETPOS, 0, 0));
        if (pos != FPosition) {
            FPosition = pos;
            OnChange(this);
        }
        m.Result = 0;
        return;
    }
    case CN_NOTIFY:
        // Custom drawing: the control draws every part itself (CDRF_DODEFAULT).
        m.Result = CDRF_DODEFAULT;
        return;
    default:
        break;
    }
    TWinControl::WndProc(m);
}

// ---- TAnimate

TAnimate::TAnimate(TComponent* AOwner) : TWinControl(AOwner)
{
    FWidth = 100;
    FHeight = 80;
}

TAnimate::~TAnimate() { Destroying(); }

void TAnimate::CreateParams(TCreateParams& p)
{
    InitCommonControlClasses(ICC_ANIMATE_CLASS);
    TWinControl::CreateParams(p);
    p.SysClassName = ANIMATE_CLASSA;
    p.Style |= ACS_CENTER;
    if (FTransparent) p.Style |= ACS_TRANSPARENT;
}

void TAnimate::SetTransparent(bool v)
{
    if (v == FTransparent) return;
    FTransparent = v;
    RecreateWnd();
}

void TAnimate::WndProc(TMessage& m)
{
    // A transparent animation stands on its parent's colour, an opaque one on its own.
    if (m.Msg == CN_CTLCOLORSTATIC && FTransparent && Parent()) {
        HDC dc = reinterpret_cast<HDC>(m.WParam);
        SetBkColor(dc, ColorToRGB(Parent()->Color()));
        m.Result = reinterpret_cast<LRESULT>(Parent()->Brush().Handle());
        return;
    }
    TWinControl::WndProc(m);
}

// ---- TToolBar

namespace {
int NextToolButtonId()
{
    static int next = 1;
    return next++;
}
}  // namespace

TToolButton::TToolButton(TComponent* AOwner) : TGraphicControl(AOwner), FCommandId(NextToolButtonId())
{
    ControlStyle |= csCaptureMouse;
    FWidth = 23;
    FHeight = 22;
}

TToolButton::~TToolButton() { Destroying(); }

TToolBar* TToolButton::ToolBar() const { return dynamic_cast<TToolBar*>(Parent()); }

void TToolButton::SetStyle(TToolButtonStyle s)
{
    if (s == FStyle) return;
    FStyle = s;
    if (TToolBar* bar = ToolBar()) bar->UpdateButtons();
}

void TToolButton::TextChanged()
{
    if (TToolBar* bar = ToolBar()) bar->UpdateButtons();
}

void TToolButton::WndProc(TMessage& m)
{
    TGraphicControl::WndProc(m);
    // The tool bar's window shows the button's state.
    if (m.Msg == CM_VISIBLECHANGED || m.Msg == CM_ENABLEDCHANGED)
        if (TToolBar* bar = ToolBar()) bar->UpdateButtons();
}

TToolBar::TToolBar(TComponent* AOwner) : TWinControl(AOwner)
{
    ControlStyle |= csAcceptsControls;
    FWidth = 150;
    FHeight = 29;
    SetColor(clBtnFace);
    SetAlign(alTop);
}

TToolBar::~TToolBar() { Destroying(); }

TToolButton* TToolBar::Buttons(int index) const
{
    if (index < 0 || index >= ButtonCount()) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return FButtons[static_cast<size_t>(index)];
}

TToolButton* TToolBar::FindButton(int commandId) const
{
    for (TToolButton* b : FButtons)
        if (b->CommandId() == commandId) return b;
    return nullptr;
}

void TToolBar::CreateParams(TCreateParams& p)
{
    InitCommonControlClasses(ICC_BAR_CLASSES);
    TWinControl::CreateParams(p);
    p.SysClassName = TOOLBARCLASSNAMEA;
    p.Style |= CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | CCS_TOP;
    if (FTransparent) p.Style |= TBSTYLE_TRANSPARENT;
}

void TToolBar::HandleCreated()
{
    SendMessageA(Handle(), TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // A drop-down button shows its arrow apart; only the arrow drops down.
    SendMessageA(Handle(), TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    // No images: the buttons are as high as their text.
    SendMessageA(Handle(), TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
    UpdateButtons();
}

void TToolBar::UpdateButtons()
{
    if (!HandleAllocated() || FUpdating) return;
    ReentryGuard updating(FUpdating);
    HWND h = Handle();
    while (SendMessageA(h, TB_BUTTONCOUNT, 0, 0) > 0) SendMessageA(h, TB_DELETEBUTTON, 0, 0);
    std::vector<std::string> texts;
    texts.reserve(FButtons.size());
    std::vector<TBBUTTON> buttons;
    for (TToolButton* b : FButtons) {
        TBBUTTON t = {};
        t.iBitmap = I_IMAGENONE;
        t.idCommand = b->CommandId();
        t.fsState = b->Enabled() ? TBSTATE_ENABLED : 0;
        switch (b->Style()) {
        case tbsCheck: t.fsStyle = BTNS_CHECK; break;
        case tbsDropDown: t.fsStyle = BTNS_DROPDOWN; break;
        case tbsSeparator:
        case tbsDivider: t.fsStyle = BTNS_SEP; break;
        default: t.fsStyle = BTNS_BUTTON; break;
        }
        if (!b->Visible()) t.fsState |= TBSTATE_HIDDEN;
        texts.push_back(b->Caption());
        // A pointer in iString is the button's text itself.
        if (FShowCaptions && t.fsStyle != BTNS_SEP) t.iString = reinterpret_cast<INT_PTR>(texts.back().c_str());
        else t.iString = -1;
        buttons.push_back(t);
    }
    if (!buttons.empty())
        SendMessageA(h, TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    SendMessageA(h, TB_AUTOSIZE, 0, 0);
    Realign();
    Invalidate();
}

void TToolBar::AlignControls(TControl* control, RECT& r)
{
    // Each button control covers its button of the window.
    if (HandleAllocated())
        for (size_t i = 0; i < FButtons.size(); ++i) {
            RECT b = {};
            if (SendMessageA(Handle(), TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&b)))
                FButtons[i]->SetBounds(b.left, b.top, b.right - b.left, b.bottom - b.top);
        }
    TWinControl::AlignControls(control, r);
}

void TToolBar::SetTransparent(bool v)
{
    if (v == FTransparent) return;
    FTransparent = v;
    if (HandleAllocated()) {
        SetStyleBit(Handle(), TBSTYLE_TRANSPARENT, v);
        Invalidate();
    }
}

void TToolBar::SetShowCaptions(bool v)
{
    if (v == FShowCaptions) return;
    FShowCaptions = v;
    UpdateButtons();
}

void TToolBar::WndProc(TMessage& m)
{
    switch (m.Msg) {
    case CM_CONTROLLISTCHANGE: {
        auto* button = dynamic_cast<TToolButton*>(reinterpret_cast<TControl*>(m.WParam));
        if (button && button->Parent() == this) {
            if (m.LParam) FButtons.push_back(button);
            else FButtons.erase(std::remove(FButtons.begin(), FButtons.end(), button), FButtons.end());
            if (!(ComponentState() & csDestroying)) UpdateButtons();
        }
        break;
    }
    case CN_COMMAND:
        // A button's WM_COMMAND carries its identifier in the low word.
        if (TToolButton* b = FindButton(LOWORD(m.WParam))) b->Click();
        m.Result = 0;
        return;
    case CN_NOTIFY: {
        auto* n = reinterpret_cast<NMTOOLBARA*>(m.LParam);
        m.Result = 0;
        if (n->hdr.code == static_cast<UINT>(TBN_DROPDOWN)) {
            if (TToolButton* b = FindButton(n->iItem)) OnDropDown(this, b);
            m.Result = TBDDRET_DEFAULT;
        }
        return;
    }
    case WM_ERASEBKGND:
        // The system class has no background brush: an opaque tool bar is
        // erased in its colour, a transparent one lets the window ask its parent.
        if (!FTransparent) {
            RECT r;
            GetClientRect(Handle(), &r);
            FillRect(reinterpret_cast<HDC>(m.WParam), &r, Brush().Handle());
            m.Result = 1;
            return;
        }
        break;
    default:
        // The tool bar's window presses its buttons itself: the button controls get no mouse messages.
        if (m.Msg >= WM_MOUSEFIRST && m.Msg <= WM_MOUSELAST) {
            DefaultHandler(m);
            return;
        }
        break;
    }
    TWinControl::WndProc(m);
}

// ---- TCoolBar

TCoolBar::TCoolBar(TComponent* AOwner) : TWinControl(AOwner)
{
    ControlStyle |= csAcceptsControls;
    FWidth = 150;
    FHeight = 75;
    SetColor(clBtnFace);
    SetAlign(alTop);
}

TCoolBar::~TCoolBar() { Destroying(); }

void TCoolBar::CreateParams(TCreateParams& p)
{
    InitCommonControlClasses(ICC_COOL_CLASSES);
    TWinControl::CreateParams(p);
    p.SysClassName = REBARCLASSNAMEA;
    p.Style |= WS_CLIPCHILDREN | RBS_VARHEIGHT | RBS_BANDBORDERS | CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE;
}

void TCoolBar::CreateHandle()
{
    TWinControl::CreateHandle();
    // The bands hold the children's windows, which exist only now.
    UpdateBands();
}

int TCoolBar::BandCount() { return static_cast<int>(SendMessageA(Handle(), RB_GETBANDCOUNT, 0, 0)); }

void TCoolBar::UpdateBands(TControl* leaving)
{
    if (!HandleAllocated()) return;
    HWND h = Handle();
    while (SendMessageA(h, RB_GETBANDCOUNT, 0, 0) > 0) SendMessageA(h, RB_DELETEBAND, 0, 0);
    for (int i = 0; i < ControlCount(); ++i) {
        auto* w = dynamic_cast<TWinControl*>(Controls(i));
        if (!w || w == leaving || !w->Visible()) continue;
        REBARBANDINFOA band = {};
        // The size of the structure as comctl32 before version 6 knows it.
        band.cbSize = REBARBANDINFOA_V3_SIZE;
        band.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_STYLE | RBBIM_SIZE;
        band.fStyle = RBBS_CHILDEDGE | RBBS_GRIPPERALWAYS;
        band.hwndChild = w->Handle();
        band.cxMinChild = 0;
        band.cyMinChild = w->Height();
        band.cx = w->Width() + 16;
        SendMessageA(h, RB_INSERTBANDA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band));
    }
}

void TCoolBar::AlignControls(TControl*, RECT&)
{
    // The rebar places its bands' windows.
}

void TCoolBar::WndProc(TMessage& m)
{
    if (m.Msg == WM_ERASEBKGND) {
        // The rebar paints its bands only; the rest of the window is ours.
        RECT r;
        GetClientRect(Handle(), &r);
        FillRect(reinterpret_cast<HDC>(m.WParam), &r, Brush().Handle());
    }
    if (m.Msg == CM_CONTROLLISTCHANGE) {
        // A window leaving may be gone already: the bands are made again without it.
        auto* control = reinterpret_cast<TControl*>(m.WParam);
        if (control->Parent() == this && !(ComponentState() & csDestroying))
            UpdateBands(m.LParam ? nullptr : control);
    }
    TWinControl::WndProc(m);
}

// ---- form descriptions -----------------------------------------------------------------

namespace {
// The published properties of this unit's classes, for form descriptions.
[[maybe_unused]] const bool registered = [] {
    RegisterClassInfo<TRichEdit>(
        {"TRichEdit",
         "TWinControl",
         [](TComponent* o) { return new TRichEdit(o); },
         {Default(Names(IntProp<TRichEdit>("BorderStyle", TPropInfo::pkEnum, [](TRichEdit* e) { return e->BorderStyle(); },
                                       [](TRichEdit* e, int64_t v) {
                                           e->SetBorderStyle(static_cast<TBorderStyle>(v));
                                       }),
                        BorderStyleNames()),
                  bsSingle),
          ObjectProp<TRichEdit>("Lines", [](TRichEdit* e) { return &e->Lines(); }),
          Default(IntProp<TRichEdit>("ReadOnly", TPropInfo::pkBool, [](TRichEdit* e) { return e->ReadOnly(); },
                                 [](TRichEdit* e, int64_t v) { e->SetReadOnly(v != 0); }),
                  0),
          Default(Names(IntProp<TRichEdit>("ScrollBars", TPropInfo::pkEnum, [](TRichEdit* e) { return e->ScrollBars(); },
                                       [](TRichEdit* e, int64_t v) {
                                           e->SetScrollBars(static_cast<TScrollStyle>(v));
                                       }),
                        {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"}),
                  ssNone),
          Default(IntProp<TRichEdit>("WordWrap", TPropInfo::pkBool, [](TRichEdit* e) { return e->WordWrap(); },
                                 [](TRichEdit* e, int64_t v) { e->SetWordWrap(v != 0); }),
                  1)}});
    OverrideDefault("TRichEdit", "Color", clWindow);
    OverrideDefault("TRichEdit", "TabStop", 1);
    OverrideStored("TRichEdit", "Caption", [](TPersistent*) { return false; });

    RegisterClassInfo<TPageControl>({"TPageControl", "TWinControl", [](TComponent* o) { return new TPageControl(o); }, {}});
    RegisterClassInfo<TTabSheet>({"TTabSheet", "TWinControl", [](TComponent* o) { return new TTabSheet(o); }, {}});
    OverrideDefault("TPageControl", "Color", clBtnFace);
    OverrideDefault("TPageControl", "TabStop", 1);
    OverrideDefault("TTabSheet", "ParentColor", 1);
    // The page control shows and hides its sheets.
    OverrideStored("TTabSheet", "Visible", [](TPersistent*) { return false; });

    RegisterClassInfo<TCustomListView>(
        {"TCustomListView",
         "TWinControl",
         nullptr,
         {Default(Names(IntProp<TCustomListView>(
                            "BorderStyle", TPropInfo::pkEnum, [](TCustomListView* l) { return l->BorderStyle(); },
                            [](TCustomListView* l, int64_t v) { l->SetBorderStyle(static_cast<TBorderStyle>(v)); }),
                        BorderStyleNames()),
                  bsSingle),
          Default(Names(IntProp<TCustomListView>(
                            "ViewStyle", TPropInfo::pkEnum, [](TCustomListView* l) { return l->ViewStyle(); },
                            [](TCustomListView* l, int64_t v) { l->SetViewStyle(static_cast<TViewStyle>(v)); }),
                        {"vsIcon", "vsSmallIcon", "vsList", "vsReport"}),
                  vsIcon)}});
    RegisterClassInfo<TListView>({"TListView", "TCustomListView", [](TComponent* o) { return new TListView(o); }, {}});
    OverrideDefault("TCustomListView", "Color", clWindow);
    OverrideDefault("TCustomListView", "TabStop", 1);

    RegisterClassInfo<TCustomStatusBar>(
        {"TCustomStatusBar",
         "TWinControl",
         nullptr,
         {Default(IntProp<TCustomStatusBar>(
                      "SimplePanel", TPropInfo::pkBool, [](TCustomStatusBar* s) { return s->SimplePanel(); },
                      [](TCustomStatusBar* s, int64_t v) { s->SetSimplePanel(v != 0); }),
                  0),
          StrProp<TCustomStatusBar>(
              "SimpleText", [](TCustomStatusBar* s) { return s->SimpleText(); },
              [](TCustomStatusBar* s, const std::string& v) { s->SetSimpleText(v); }),
          Default(IntProp<TCustomStatusBar>(
                      "SizeGrip", TPropInfo::pkBool, [](TCustomStatusBar* s) { return s->SizeGrip(); },
                      [](TCustomStatusBar* s, int64_t v) { s->SetSizeGrip(v != 0); }),
                  1)}});
    RegisterClassInfo<TStatusBar>({"TStatusBar", "TCustomStatusBar", [](TComponent* o) { return new TStatusBar(o); }, {}});
    OverrideDefault("TCustomStatusBar", "Color", clBtnFace);
    OverrideDefault("TCustomStatusBar", "Align", alBottom);

    // Min before Max before Position: each is kept within the others as they are read.
    RegisterClassInfo<TTrackBar>(
        {"TTrackBar",
         "TWinControl",
         [](TComponent* o) { return new TTrackBar(o); },
         {Default(Names(IntProp<TTrackBar>(
                            "Orientation", TPropInfo::pkEnum, [](TTrackBar* t) { return t->Orientation(); },
                            [](TTrackBar* t, int64_t v) { t->SetOrientation(static_cast<TTrackBarOrientation>(v)); }),
                        {"trHorizontal", "trVertical"}),
                  trHorizontal),
          Default(IntProp<TTrackBar>("Min", TPropInfo::pkInt, [](TTrackBar* t) { return t->Min(); },
                                     [](TTrackBar* t, int64_t v) { t->SetMin(static_cast<int>(v)); }),
                  0),
          Default(IntProp<TTrackBar>("Max", TPropInfo::pkInt, [](TTrackBar* t) { return t->Max(); },
                                     [](TTrackBar* t, int64_t v) { t->SetMax(static_cast<int>(v)); }),
                  10),
          Default(IntProp<TTrackBar>("Position", TPropInfo::pkInt, [](TTrackBar* t) { return t->Position(); },
                                     [](TTrackBar* t, int64_t v) { t->SetPosition(static_cast<int>(v)); }),
                  0),
          Default(IntProp<TTrackBar>("Frequency", TPropInfo::pkInt, [](TTrackBar* t) { return t->Frequency(); },
                                     [](TTrackBar* t, int64_t v) { t->SetFrequency(static_cast<int>(v)); }),
                  1)}});
    OverrideDefault("TTrackBar", "Color", clBtnFace);
    OverrideDefault("TTrackBar", "TabStop", 1);

    RegisterClassInfo<TAnimate>(
        {"TAnimate",
         "TWinControl",
         [](TComponent* o) { return new TAnimate(o); },
         {Default(IntProp<TAnimate>("Transparent", TPropInfo::pkBool, [](TAnimate* a) { return a->Transparent(); },
                                    [](TAnimate* a, int64_t v) { a->SetTransparent(v != 0); }),
                  1)}});
    OverrideDefault("TAnimate", "Color", clWindow);

    RegisterClassInfo<TToolBar>(
        {"TToolBar",
         "TWinControl",
         [](TComponent* o) { return new TToolBar(o); },
         {Default(IntProp<TToolBar>("ShowCaptions", TPropInfo::pkBool, [](TToolBar* t) { return t->ShowCaptions(); },
                                    [](TToolBar* t, int64_t v) { t->SetShowCaptions(v != 0); }),
                  0),
          Default(IntProp<TToolBar>("Transparent", TPropInfo::pkBool, [](TToolBar* t) { return t->Transparent(); },
                                    [](TToolBar* t, int64_t v) { t->SetTransparent(v != 0); }),
                  0)}});
    RegisterClassInfo<TToolButton>(
        {"TToolButton",
         "TControl",
         [](TComponent* o) { return new TToolButton(o); },
         {Default(Names(IntProp<TToolButton>(
                            "Style", TPropInfo::pkEnum, [](TToolButton* b) { return b->Style(); },
                            [](TToolButton* b, int64_t v) { b->SetStyle(static_cast<TToolButtonStyle>(v)); }),
                        {"tbsButton", "tbsCheck", "tbsDropDown", "tbsSeparator", "tbsDivider"}),
                  tbsButton)}});
    RegisterClassInfo<TCoolBar>({"TCoolBar", "TWinControl", [](TComponent* o) { return new TCoolBar(o); }, {}});
    for (const char* c : {"TToolBar", "TCoolBar"}) {
        OverrideDefault(c, "Color", clBtnFace);
        OverrideDefault(c, "Align", alTop);
    }
    OverrideDefault("TToolButton", "ParentColor", 1);
    return true;
}();
}  // namespace
