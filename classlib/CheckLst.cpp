#include "CheckLst.h"

#include "TypInfo.h"
#include "Handles.h"

namespace {
// OBM_CHECKBOXES, which windows.h names only under OEMRESOURCE.
constexpr WORD KObmCheckBoxes = 32759;
}  // namespace

SIZE CheckBoxSizeOf(int bitmapWidth, int bitmapHeight) { return SIZE{bitmapWidth / 4, bitmapHeight / 3}; }

RECT CheckListTextRect(RECT item, int checkWidth, bool header, bool rightToLeft)
{
    if (header) return item;
    if (rightToLeft) item.right -= checkWidth;
    else item.left += checkWidth;
    return item;
}

RECT CheckListColumn(const RECT& text, int checkWidth, bool rightToLeft)
{
    return rightToLeft ? RECT{text.right, text.top, text.right + checkWidth, text.bottom}
                       : RECT{text.left - checkWidth, text.top, text.left, text.bottom};
}

RECT CheckBoxInColumn(const RECT& column, SIZE box)
{
    LONG left = column.left + (column.right - column.left - box.cx) / 2;
    LONG top = column.top + (column.bottom - column.top - box.cy) / 2;
    return RECT{left, top, left + box.cx, top + box.cy};
}

TItemColors CheckListItemColors(TItemColors list, bool header, bool enabled, TItemColors headerColors)
{
    TItemColors colors = header ? headerColors : list;
    if (!enabled) colors.Font = clGrayText;
    return colors;
}

TCheckListBox::TCheckListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}

SIZE TCheckListBox::CheckSize()
{
    static SIZE size = [] {
        SIZE s = {13, 13};
        OwnedBitmap bmp(LoadBitmapA(nullptr, MAKEINTRESOURCEA(KObmCheckBoxes)));
        BITMAP info = {};
        if (bmp && GetObjectA(bmp.Get(), sizeof info, &info)) s = CheckBoxSizeOf(info.bmWidth, info.bmHeight);
        return s;
    }();
    return size;
}

int TCheckListBox::GetCheckWidth() const { return CheckSize().cx + 2; }

DWORD TCheckListBox::StyleBits() const
{
    return Style() == lbStandard ? LBS_OWNERDRAWFIXED | LBS_HASSTRINGS : TCustomListBox::StyleBits();
}

int TCheckListBox::DefaultItemHeight()
{
    int text = TCustomListBox::DefaultItemHeight();
    int check = static_cast<int>(CheckSize().cy);
    return text > check ? text : check;
}

void TCheckListBox::CheckIndex(int index) const
{
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
}

TCheckListBox::TItemData TCheckListBox::Data(int index) const
{
    CheckIndex(index);
    return static_cast<size_t>(index) < FData.size() ? FData[static_cast<size_t>(index)] : TItemData();
}

TCheckListBox::TItemData& TCheckListBox::DataFor(int index)
{
    CheckIndex(index);
    if (static_cast<size_t>(index) >= FData.size()) FData.resize(static_cast<size_t>(index) + 1);
    return FData[static_cast<size_t>(index)];
}

TCheckBoxState TCheckListBox::State(int index) const { return Data(index).State; }
bool TCheckListBox::ItemEnabled(int index) const { return Data(index).Enabled; }
bool TCheckListBox::Header(int index) const { return Data(index).Header; }

void TCheckListBox::SetState(int index, TCheckBoxState state)
{
    TItemData& d = DataFor(index);
    if (d.State == state) return;
    d.State = state;
    InvalidateItem(index);
}

void TCheckListBox::SetItemEnabled(int index, bool v)
{
    TItemData& d = DataFor(index);
    if (d.Enabled == v) return;
    d.Enabled = v;
    InvalidateItem(index);
}

void TCheckListBox::SetHeader(int index, bool v)
{
    TItemData& d = DataFor(index);
    if (d.Header == v) return;
    d.Header = v;
    InvalidateItem(index);
}

void TCheckListBox::SetHeaderColor(TColor c)
{
    if (c == FHeaderColor) return;
    FHeaderColor = c;
    Invalidate();
}

void TCheckListBox::SetHeaderBackgroundColor(TColor c)
{
    if (c == FHeaderBackgroundColor) return;
    FHeaderBackgroundColor = c;
    Invalidate();
}

void TCheckListBox::InvalidateItem(int index)
{
    if (!HandleAllocated()) return;
    RECT r = ItemRect(index);
    InvalidateRect(Handle(), &r, FALSE);
}

void TCheckListBox::ItemInserted(int index)
{
    if (static_cast<size_t>(index) <= FData.size()) FData.insert(FData.begin() + index, TItemData());
}

void TCheckListBox::ItemDeleted(int index)
{
    if (static_cast<size_t>(index) < FData.size()) FData.erase(FData.begin() + index);
}

void TCheckListBox::ItemsCleared() { FData.clear(); }

void TCheckListBox::CNDrawItem(DRAWITEMSTRUCT& d)
{
    DrawItemWith(d, [this](const RECT& column, TCheckBoxState state, bool enabled) {
        DrawCheck(column, state, enabled);
    });
}

void TCheckListBox::DrawItemWith(DRAWITEMSTRUCT& d, const TCheckPainter& paintCheck)
{
    int index = static_cast<int>(d.itemID);
    // Only a real item has a check column: itemID is -1 for the focus of an empty selection.
    if (index >= 0 && index < Count())
        d.rcItem = CheckListTextRect(d.rcItem, GetCheckWidth(), Header(index), UseRightToLeftAlignment());
    const TCheckPainter* outer = FPaintCheck;
    FPaintCheck = &paintCheck;
    ScopeExit restore([&] { FPaintCheck = outer; });
    TCustomListBox::CNDrawItem(d);
}

void TCheckListBox::DrawItem(int index, RECT rect, TOwnerDrawState state)
{
    if (index < Count()) {
        bool enabled = Enabled() && ItemEnabled(index);
        bool header = Header(index);
        TCanvas& c = Canvas();
        if (!header) {
            RECT column = CheckListColumn(rect, GetCheckWidth(), UseRightToLeftAlignment());
            // The column is not the text area: it keeps the list's colour when the
            // item is selected. A themed box, partly transparent, would darken over its old image.
            ::FillRect(c.Handle(), &column, Brush().Handle());
            if (FPaintCheck) (*FPaintCheck)(column, State(index), enabled);
            else DrawCheck(column, State(index), enabled);
        }
        TItemColors colors = CheckListItemColors({c.Font().Color(), c.Brush().Color()}, header, enabled,
                                                 {FHeaderColor, FHeaderBackgroundColor});
        c.Font().SetColor(colors.Font);
        c.Brush().SetColor(colors.Brush);
    }
    TCustomListBox::DrawItem(index, rect, state);
}

void TCheckListBox::DrawCheck(RECT r, TCheckBoxState state, bool enabled)
{
    HDC dc = Canvas().Handle();
    RECT box = CheckBoxInColumn(r, CheckSize());
    UINT flags = state == cbUnchecked ? DFCS_BUTTONCHECK
                 : state == cbChecked ? DFCS_BUTTONCHECK | DFCS_CHECKED
                                      : DFCS_BUTTON3STATE | DFCS_CHECKED;
    if (!enabled) flags |= DFCS_INACTIVE;
    DrawFrameControl(dc, &box, DFC_BUTTON, flags);
}

bool TCheckListBox::CanToggle(int index) const
{
    return index >= 0 && index < Count() && Enabled() && ItemEnabled(index) && !Header(index);
}

void TCheckListBox::ToggleClickCheck(int index)
{
    if (!CanToggle(index)) return;
    TCheckBoxState s = State(index);
    TCheckBoxState next = s == cbUnchecked ? cbChecked : s == cbChecked && AllowGrayed ? cbGrayed : cbUnchecked;
    SetState(index, next);
    OnClickCheck(this);
}

void TCheckListBox::WndProc(TMessage& m)
{
    switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        TCustomListBox::WndProc(m);
        POINT p = {static_cast<short>(LOWORD(m.LParam)), static_cast<short>(HIWORD(m.LParam))};
        int index = ItemAtPos(p, true);
        if (index < 0) return;
        RECT r = ItemRect(index);
        int w = GetCheckWidth();
        bool inColumn = UseRightToLeftAlignment() ? p.x >= r.right - w : p.x < r.left + w;
        if (inColumn) ToggleClickCheck(index);
        return;
    }
    case WM_CHAR:
        if (m.WParam == ' ') {
            ToggleClickCheck(ItemIndex());
            m.Result = 0;
            return;
        }
        break;
    default:
        break;
    }
    TCustomListBox::WndProc(m);
}

namespace {
// The published properties of the check list box, for form descriptions.
[[maybe_unused]] const bool registered = [] {
    using C = TCheckListBox;
    RegisterClassInfo<TCheckListBox>(
        {"TCheckListBox",
         "TCustomListBox",
         [](TComponent* o) { return new TCheckListBox(o); },
         {Default(IntProp<C>("AllowGrayed", TPropInfo::pkBool, [](C* c) { return c->AllowGrayed; },
                             [](C* c, int64_t v) { c->AllowGrayed = v != 0; }),
                  0),
          Default(IntProp<C>("HeaderColor", TPropInfo::pkColor, [](C* c) { return c->HeaderColor(); },
                             [](C* c, int64_t v) { c->SetHeaderColor(static_cast<TColor>(v)); }),
                  clInfoText),
          Default(IntProp<C>("HeaderBackgroundColor", TPropInfo::pkColor, [](C* c) { return c->HeaderBackgroundColor(); },
                             [](C* c, int64_t v) { c->SetHeaderBackgroundColor(static_cast<TColor>(v)); }),
                  clInfoBk),
          EventProp<C>("OnClickCheck", &C::OnClickCheck)}});
    return true;
}();
}  // namespace
