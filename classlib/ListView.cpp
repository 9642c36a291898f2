// The list view of ComCtrls.h with its columns and items.
#include "ComCtrls.h"

#include "ComCtrlsDetail.h"
#include "TypInfo.h"

using namespace ComCtrlsDetail;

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
    c.fmt = ByAlignment(column.Alignment(), LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_CENTER);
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

void ComCtrlsDetail::RegisterListView()
{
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
                        EnumNames<vsReport>({"vsIcon", "vsSmallIcon", "vsList", "vsReport"})),
                  vsIcon)}});
    RegisterClassInfo<TListView>({"TListView", "TCustomListView", [](TComponent* o) { return new TListView(o); }, {}});
    OverrideDefault("TCustomListView", "Color", clWindow);
    OverrideDefault("TCustomListView", "TabStop", 1);
}
