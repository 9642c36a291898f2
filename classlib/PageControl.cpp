// The page control of ComCtrls.h and its tab sheets.
#include "ComCtrls.h"

#include <algorithm>

#include "ComCtrlsDetail.h"
#include "TypInfo.h"

using namespace ComCtrlsDetail;

namespace {

// A tab's text given to the tab control (TCM_INSERTITEMA or TCM_SETITEMA).
void SendTab(HWND tabs, UINT msg, int index, std::string text)
{
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = &text[0];
    SendMessageA(tabs, msg, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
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
        if (m.LParam && reinterpret_cast<NMHDR*>(m.LParam)->code == static_cast<UINT>(TCN_SELCHANGE)) {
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
    ControlStyle += csAcceptsControls;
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

void ComCtrlsDetail::RegisterPageControl()
{
    RegisterClassInfo<TPageControl>({"TPageControl", "TWinControl", [](TComponent* o) { return new TPageControl(o); }, {}});
    RegisterClassInfo<TTabSheet>({"TTabSheet", "TWinControl", [](TComponent* o) { return new TTabSheet(o); }, {}});
    OverrideDefault("TPageControl", "Color", clBtnFace);
    OverrideDefault("TPageControl", "TabStop", 1);
    OverrideDefault("TTabSheet", "ParentColor", 1);
    // The page control shows and hides its sheets.
    OverrideStored("TTabSheet", "Visible", [](TPersistent*) { return false; });
}
