#include "SlownikBtn.h"

#include <algorithm>

#include "Handles.h"
#include "Lifelong.h"
#include "ThemeMgr.h"
#include "TypInfo.h"
#include "xptheme.h"

TSlowSpecBtn::TSlowSpecBtn(TComponent* AOwner) : TQVSysFrameButton(AOwner) { SetBtnType(sbScrollRight); }

TArrowBounds SlowArrowBounds(bool themed, int colorScheme, int width, int height)
{
    if (!themed) return {0, 0, width - 4, height - 4};
    // Blue and olive green draw the arrow over the whole border; the others leave its right and bottom edges.
    if (colorScheme == xcsBlue || colorScheme == xcsOliveGreen) return {2, 0, width - 2, height};
    return {2, 0, width - 3, height - 1};
}

int EditHeightFor(int fontTextHeight, int systemTextHeight, bool newStyle, bool ctl3D, int borderHeight)
{
    if (newStyle) return fontTextHeight + (ctl3D ? 8 : 6) * borderHeight;
    return fontTextHeight + std::min(fontTextHeight, systemTextHeight) / 4 + 4 * borderHeight;
}

namespace {

const int KDefaultHeight = 23;

struct ActionText {
    const char* Caption;
    TShortCut Key;
};
// By TSlowBtnType; the custom action takes both from the control.
const ActionText KActions[SlowBtnTypeCount] = {
    {"Wybierz", VK_F6}, {"Wyczyść", VK_DELETE}, {"Pokaż", VK_F2}, {"Ustaw wartość domyślną", VK_F7},
    {"", 0},            {"Dodaj", VK_F3},       {"Popraw", VK_F5}, {"Pokaż pozycje", VK_F5},
};

// The font a new control has, which a form description leaves out.
const TFont& DefaultSlownikFont()
{
    static const Lifelong<TFont> font([] {
        TFont f;
        f.SetName("Arial");
        f.SetSize(9);
        return f;
    }());
    return *font;
}

}  // namespace

TSlownikBtn::TSlownikBtn(TComponent* AOwner) : TCustomPanel(AOwner)
{
    ControlStyle -= csAcceptsControls;
    SetCtl3D(true);
    SetParentCtl3D(false);
    SetBevelInner(bvNone);
    SetBevelOuter(bvNone);
    SetCaption("");
    SetShowHint(true);
    Font().Assign(DefaultSlownikFont());
    SetHeight(HeightForFont());
    SetTabStop(false);
    CreateChildren();
    SetSlowButtons(btDictionary);
    UpdateMenu();
    UpdateLayout();
}

void TSlownikBtn::CreateChildren()
{
    FShape = new TShape(this);
    FShape->Brush().SetStyle(TBrushStyle::bsClear);
    FShape->Pen().SetColor(clSilver);
    FShape->SetParent(this);
    FButton = new TSlowSpecBtn(this);
    FButton->OnClick = [this](TObject* sender) { ButtonClick(sender); };
    FButton->SetParent(this);
    FButton->BringToFront();
    FMenu = new TPopupMenu(this);
    for (int a = 0; a < SlowBtnTypeCount; ++a) {
        auto* item = new TSlowSpecMenuItem(this);
        item->SetVisible(false);
        item->SetEnabled(true);
        item->FAction = static_cast<TSlowBtnType>(a);
        item->OnClick = [this](TObject* sender) { ItemClick(sender); };
        FMenu->Items()->Add(item);
        FItems[a] = item;
    }
}

void TSlownikBtn::Notification(TComponent* component, TOperation operation)
{
    TCustomPanel::Notification(component, operation);
    if (operation != TOperation::opRemove) return;
    // The menu frees its items with itself: whichever goes first, nothing is left pointing at it.
    if (component == FMenu) FMenu = nullptr;
    if (component == FButton) FButton = nullptr;
    if (component == FShape) FShape = nullptr;
    for (auto& item : FItems)
        if (item == component) item = nullptr;
}

void TSlownikBtn::Loaded()
{
    TCustomPanel::Loaded();
    UpdateLayout();
}

void TSlownikBtn::SetSlowButtons(TSlowBtns value)
{
    if (value.Empty() && ComponentState().Contains(csDesigning)) return;
    FSlowButtons = value;
    UpdateMenu();
}

void TSlownikBtn::SetCustomItemCaption(const std::string& value)
{
    FCustomItemCaption = value;
    UpdateMenu();
}

void TSlownikBtn::SetCustomItemShortCut(TShortCut value)
{
    FCustomItemShortCut = value;
    UpdateMenu();
}

std::string TSlownikBtn::ItemCaption(TSlowBtnType action) const
{
    return action == btCustom ? FCustomItemCaption : KActions[action].Caption;
}

TShortCut TSlownikBtn::ItemShortCut(TSlowBtnType action) const
{
    return action == btCustom ? FCustomItemShortCut : KActions[action].Key;
}

TSlowSpecMenuItem* TSlownikBtn::SingleItem() const
{
    return FSlowButtons == btDictionary ? FItems[btDictionary] : nullptr;
}

void TSlownikBtn::UpdateMenu()
{
    for (int i = 0; i < SlowBtnTypeCount; ++i) {
        auto a = static_cast<TSlowBtnType>(i);
        TSlowSpecMenuItem* item = FItems[a];
        if (!item) continue;
        item->SetVisible(FSlowButtons.Contains(a));
        item->SetCaption(ItemCaption(a));
        item->SetShortCut(ItemShortCut(a));
        item->SetEnabled(!FDisabledActions.Contains(a) && (a == btShow || !FShowOnly));
    }
    if (!FButton) return;
    std::string hint;
    if (TSlowSpecMenuItem* single = SingleItem()) {
        hint = single->Caption();
        if (single->ShortCut() != 0) hint += "  (" + ShortCutToText(single->ShortCut()) + ")";
    }
    FButton->SetHint(hint);
}

void TSlownikBtn::SetEnabled(bool enabled)
{
    TCustomPanel::SetEnabled(true);
    FUserEnabled = enabled;
    UpdateButtonEnabled();
}

bool TSlownikBtn::HasEnabledItem() const
{
    for (int a = 0; a < SlowBtnTypeCount; ++a)
        if (FSlowButtons.Contains(static_cast<TSlowBtnType>(a)) && FItems[a] && FItems[a]->Enabled()) return true;
    return false;
}

void TSlownikBtn::UpdateButtonEnabled()
{
    if (FButton) FButton->SetEnabled(HasEnabledItem() && FUserEnabled);
}

void TSlownikBtn::SetShowHint(bool) { TCustomPanel::SetShowHint(true); }

bool TSlownikBtn::IsFontStored() const { return !Font().Equals(DefaultSlownikFont()); }

int TSlownikBtn::HeightForFont()
{
    WindowDC screen;
    TEXTMETRICA system = {}, font = {};
    GetTextMetricsA(screen, &system);
    {
        SelectGuard selected(screen, Font().Handle());
        GetTextMetricsA(screen, &font);
    }
    return EditHeightFor(font.tmHeight, system.tmHeight, NewStyleControls, Ctl3D(), GetSystemMetrics(SM_CYBORDER));
}

bool TSlownikBtn::ThemedLookWanted() const
{
    return !ComponentState().Contains(csDesigning) && Txptheme::ThemesActive();
}

void TSlownikBtn::UpdateLook()
{
    FThemed = ThemedLookWanted();
    SetColor(clBtnFace);
    SetBorderStyle(FThemed ? bsNone : bsSingle);
    if (FButton) FButton->SetFlat(FThemed);
    if (FShape) FShape->Hide();
}

void TSlownikBtn::UpdateLayout()
{
    // Setting the border recreates the window and resizing sends WM_SIZE: both come back here.
    if (FInLayout) return;
    ReentryGuard inLayout(FInLayout);
    FControlHeight = HeightForFont();
    // A new border means a new window: asked while the window is being made
    // (its first WM_SIZE comes from inside CreateWindowEx), it comes once the
    // window exists; asked while it is destroyed, the next one has the look.
    UpdateLook();
    if (FControlHeight == 0) FControlHeight = KDefaultHeight;
    SetBounds(Left(), Top(), 20, FControlHeight);
    TArrowBounds arrow = SlowArrowBounds(FThemed, XPColorScheme(), Width(), Height());
    if (FButton) FButton->SetBounds(arrow.Left, arrow.Top, arrow.Width, arrow.Height);
    if (FThemed && FShape) FShape->SetBounds(2, 0, Width() - 2, Height());
}

void TSlownikBtn::CreateWnd()
{
    // The theme state may have changed since the last layout: the window is made with the look of now.
    UpdateLook();
    TCustomPanel::CreateWnd();
}

void TSlownikBtn::FontChanged()
{
    TCustomPanel::FontChanged();
    // The constructor sets the font before the children exist; the layout waits for them.
    if (FButton) UpdateLayout();
}

void TSlownikBtn::ButtonClick(TObject*)
{
    if (TSlowSpecMenuItem* single = SingleItem()) {
        if (single->OnClick) single->OnClick(single);
        return;
    }
    if (!FMenu || !FButton) return;
    POINT at = FButton->ClientToScreen(POINT{FButton->Width(), FThemed ? 0 : -2});
    FMenu->Popup(at.x, at.y);
}

TNotifyEvent* TSlownikBtn::ActionEvent(TSlowBtnType action)
{
    TNotifyEvent* events[SlowBtnTypeCount] = {&OnDictionaryBtnClick, &OnClearBtnClick, &OnShowBtnClick,
                                              &OnSetDefaultBtnClick, &OnCustomBtnClick, &OnF3BtnClick,
                                              &OnF5BtnClick,        &OnCtrlPBtnClick};
    return events[action];
}

void TSlownikBtn::ItemClick(TObject* sender)
{
    auto own = std::find_if(FItems.begin(), FItems.end(),
                            [sender](TSlowSpecMenuItem* item) { return item && static_cast<TObject*>(item) == sender; });
    if (!sender || own == FItems.end()) return;
    (*ActionEvent((*own)->FAction))(this);
    OnClick(this);
}

void TSlownikBtn::PaintThemedBorder(HDC dc)
{
    CanvasOnDC on(Canvas(), dc);
    Canvas().Brush().SetStyle(TBrushStyle::bsClear);
    Canvas().Pen().SetColor(Txptheme::ThemedBorderColor());
    Canvas().Rectangle(1, 0, Width(), Height());
}

void TSlownikBtn::WndProc(TMessage& m)
{
    switch (m.Msg) {
    case WM_PAINT: {
        if (!FThemed) break;
        auto dc = reinterpret_cast<HDC>(m.WParam);
        if (dc) {
            TCustomPanel::WndProc(m);
            PaintThemedBorder(dc);
        } else {
            // The border goes over the arrow, so it needs the DC the children were painted on.
            PaintDC paint(Handle());
            TMessage inner{m.Msg, reinterpret_cast<WPARAM>(static_cast<HDC>(paint)), 0, 0};
            TCustomPanel::WndProc(inner);
            PaintThemedBorder(paint);
            m.Result = 0;
        }
        return;
    }
    case WM_SIZE:
        TCustomPanel::WndProc(m);
        UpdateLayout();
        return;
    case WM_THEMECHANGED:
        DefaultHandler(m);
        UpdateLayout();
        return;
    }
    TCustomPanel::WndProc(m);
}

namespace {

bool Never(TPersistent*) { return false; }

const bool GRegistered = [] {
    using B = TSlownikBtn;
    RegisterClassInfo<B>(
        {"TSlownikBtn",
         "TCustomPanel",
         [](TComponent* o) { return new TSlownikBtn(o); },
         {Default(IntProp<B>("Enabled", TPropInfo::pkBool, [](B* b) { return b->Enabled(); },
                             [](B* b, int64_t v) { b->SetEnabled(v != 0); }),
                  1),
          NotStored(IntProp<B>("ShowHint", TPropInfo::pkBool, [](B* b) { return b->ShowHint(); },
                               [](B* b, int64_t v) { b->SetShowHint(v != 0); })),
          NotStored(StrProp<B>("Hint", [](B* b) { return b->Hint(); }, [](B* b, const std::string& v) { b->SetHint(v); })),
          Default(Names(SetProp<B>("SlowButtons", [](B* b) { return b->SlowButtons(); },
                                   [](B* b, TSlowBtns v) { b->SetSlowButtons(v); }),
                        EnumNames<btCtrlP>({"btDictionary", "btClear", "btShow", "btSetDefault", "btCustom", "btF3", "btF5",
                                   "btCtrlP"})),
                  TSlowBtns(btDictionary)),
          StrProp<B>("CustomItemCaption", [](B* b) { return b->CustomItemCaption(); },
                     [](B* b, const std::string& v) { b->SetCustomItemCaption(v); }),
          Default(IntProp<B>("CustomItemShortCut", TPropInfo::pkInt, [](B* b) { return b->CustomItemShortCut(); },
                             [](B* b, int64_t v) { b->SetCustomItemShortCut(static_cast<TShortCut>(v)); }),
                  0),
          EventProp<B>("OnClick", &B::OnClick),
          EventProp<B>("OnDictionaryBtnClick", &B::OnDictionaryBtnClick),
          EventProp<B>("OnClearBtnClick", &B::OnClearBtnClick),
          EventProp<B>("OnShowBtnClick", &B::OnShowBtnClick),
          EventProp<B>("OnSetDefaultBtnClick", &B::OnSetDefaultBtnClick),
          EventProp<B>("OnCustomBtnClick", &B::OnCustomBtnClick),
          EventProp<B>("OnF3BtnClick", &B::OnF3BtnClick),
          EventProp<B>("OnF5BtnClick", &B::OnF5BtnClick),
          EventProp<B>("OnCtrlPBtnClick", &B::OnCtrlPBtnClick)}});
    // The constructor gives the control a font of its own.
    OverrideDefault("TSlownikBtn", "ParentFont", 0);
    OverrideStored("TSlownikBtn", "Font", [](TPersistent* o) { return PropObject<B>(o)->IsFontStored(); });
    // The control sets these itself, whatever a description says.
    for (const char* prop : {"ParentShowHint", "Color", "BorderStyle", "BevelInner", "BevelOuter", "Caption", "Ctl3D",
                             "ParentCtl3D", "TabStop"})
        OverrideStored("TSlownikBtn", prop, Never);
    RegisterUnthemedClass(IsControlOf<TSlownikBtn>);
    return true;
}();

}  // namespace
