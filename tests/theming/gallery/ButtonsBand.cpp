// Bit buttons in every state, speed buttons flat and not, check boxes, radio
// buttons and check list boxes (a header, disabled and grayed items, right to
// left) under the main theme manager: themed-buttons-<look>.png, and
// themed-buttons-speed-hot-<look>.png with the cursor on a speed button.
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "Buttons.h"
#include "CheckLst.h"
#include "Forms.h"
#include "Gallery.h"
#include "StdCtrls.h"
#include "ThemeMgr.h"
#include "ThemeSrv.h"

namespace {

// One colour per glyph image: normal, disabled, pressed, down.
const COLORREF KImages[] = {RGB(220, 0, 0), RGB(0, 170, 0), RGB(0, 0, 220), RGB(230, 150, 0)};

void FourImages(TBitmap& glyph)
{
    glyph.SetSize(64, 16);
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 16; ++y) {
            bool inside = x % 16 > 2 && x % 16 < 13 && y > 2 && y < 13;
            glyph.SetPixel(x, y, inside ? KImages[x / 16] : RGB(255, 255, 255));
        }
}

// The states of the elements drawn while it lives, by theme class and part.
class DrawnStates : public TThemeObserver {
public:
    DrawnStates() : FPrevious(GlobalThemeServices().Observer()) { GlobalThemeServices().SetObserver(this); }
    ~DrawnStates() override { GlobalThemeServices().SetObserver(FPrevious); }
    DrawnStates(const DrawnStates&) = delete;
    DrawnStates& operator=(const DrawnStates&) = delete;
    void ThemeCall(const TThemeCall& call) override
    {
        if (call.Operation == TThemeCall::opDrawElement)
            States.insert({std::string(1, static_cast<char>(call.Details.Element)) + std::to_string(call.Details.Part),
                           call.Details.State});
    }
    bool Has(TThemedElementDetails d) const
    {
        return States.count({std::string(1, static_cast<char>(d.Element)) + std::to_string(d.Part), d.State}) != 0;
    }
    std::set<std::pair<std::string, int>> States;

private:
    TThemeObserver* FPrevious;
};

// A speed button that shows the mouse over it without a mouse.
class ShownHot : public TSpeedButton {
public:
    using TSpeedButton::TSpeedButton;
    void ShowHot() { FMouseInControl = true; }
};

// Which glyph image the screen shows in the control's area; -1 for none or several.
int ImageOnScreen(TControl* c)
{
    POINT p = ScreenPoint(c, 0, 0);
    TBitmap shot;
    shot.SetSize(c->Width(), c->Height());
    HDC screen = GetDC(nullptr);
    BitBlt(shot.Canvas().Handle(), 0, 0, c->Width(), c->Height(), screen, p.x, p.y, SRCCOPY);
    ReleaseDC(nullptr, screen);
    int shown = -1;
    for (int i = 0; i < 4; ++i) {
        int n = 0;
        for (int y = 0; y < c->Height(); ++y)
            for (int x = 0; x < c->Width(); ++x) n += shot.Pixel(x, y) == KImages[i];
        if (n == 0) continue;
        if (shown >= 0) return -1;
        shown = i;
    }
    return shown;
}

void Label(TForm* form, const std::string& text, int left, int top)
{
    auto* l = Place<TLabel>(form, form, left, top, 90, 16);
    l->SetCaption(text);
}

void Repaint(TForm* form)
{
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Settle();
}

void ThemedButtons(const GalleryRun& run)
{
    std::unique_ptr<TThemeManager> manager(NewComponent<TThemeManager>(Application));
    auto* form = NewComponent<TForm>(Application);
    std::unique_ptr<TForm> owned(form);
    form->SetCaption("Przyciski pod menedżerem (" + run.Look + ")");
    form->SetBounds(20, 20, 640, 420);
    TBitmap glyph;
    FourImages(glyph);

    // Bit buttons: normal, under the cursor, pressed, disabled, default, focused.
    const char* bitNames[] = {"zwykły", "pod myszą", "wciśnięty", "wyłączony", "domyślny", "z fokusem"};
    TBitBtn* bit[6];
    Label(form, "TBitBtn", 8, 8);
    for (int i = 0; i < 6; ++i) {
        bit[i] = Place<TBitBtn>(form, form, 8 + i * 102, 26, 96, 30, bitNames[i]);
        bit[i]->SetGlyph(glyph);
    }
    bit[3]->SetEnabled(false);
    bit[4]->SetDefault(true);

    // Speed buttons, not flat and flat: up, down, hot, disabled.
    const char* speedNames[] = {"górą", "wciśnięty", "pod myszą", "wyłączony"};
    ShownHot* speed[2][4];
    for (int flat = 0; flat < 2; ++flat) {
        Label(form, flat ? "TSpeedButton Flat" : "TSpeedButton", 8, 66 + flat * 44);
        for (int i = 0; i < 4; ++i) {
            auto* b = Place<ShownHot>(form, form, 130 + i * 102, 62 + flat * 44, 96, 36, speedNames[i]);
            b->SetGlyph(glyph);
            b->SetFlat(flat != 0);
            b->SetGroupIndex(10 + flat * 10 + i);
            speed[flat][i] = b;
        }
        speed[flat][1]->SetDown(true);
        speed[flat][3]->SetEnabled(false);
    }
    speed[1][2]->ShowHot();

    // Check boxes and radio buttons.
    Label(form, "TCheckBox", 8, 158);
    auto* unchecked = Place<TCheckBox>(form, form, 90, 156, 100, 20, "pusty");
    auto* checked = Place<TCheckBox>(form, form, 195, 156, 100, 20, "zaznaczony");
    auto* grayed = Place<TCheckBox>(form, form, 300, 156, 100, 20, "nieokreślony");
    auto* disabledCheck = Place<TCheckBox>(form, form, 405, 156, 110, 20, "wyłączony");
    checked->SetChecked(true);
    grayed->SetState(cbGrayed);
    disabledCheck->SetChecked(true);
    disabledCheck->SetEnabled(false);
    (void)unchecked;
    Label(form, "TRadioButton", 8, 184);
    Place<TRadioButton>(form, form, 90, 182, 100, 20, "jeden");
    Place<TRadioButton>(form, form, 195, 182, 100, 20, "dwa")->SetChecked(true);
    Place<TRadioButton>(form, form, 300, 182, 100, 20, "wyłączony")->SetEnabled(false);
    Place<TButton>(form, form, 405, 180, 100, 26, "TButton");

    // Check list boxes: left to right and right to left.
    TCheckListBox* lists[2];
    for (int rtl = 0; rtl < 2; ++rtl) {
        auto* list = Place<TCheckListBox>(form, form, 8 + rtl * 312, 216, 300, 160);
        for (const char* s : {"Nagłówek", "zaznaczona", "pusta", "nieokreślona", "wyłączona", "wyłączona, zaznaczona"})
            list->Items().Add(s);
        list->SetHeader(0, true);
        list->SetState(1, cbChecked);
        list->SetState(3, cbGrayed);
        list->SetItemEnabled(4, false);
        list->SetState(5, cbChecked);
        list->SetItemEnabled(5, false);
        list->SetItemIndex(2);
        if (rtl) list->SetBiDiMode(bdRightToLeft);
        lists[rtl] = list;
    }

    form->Show();
    Settle();
    bit[5]->SetFocus();
    SendMessageA(bit[2]->Handle(), BM_SETSTATE, TRUE, 0);
    POINT over = ScreenPoint(bit[1], 48, 15);
    SetCursorPos(over.x, over.y);
    Settle();

    int listed = 0;
    for (TBitBtn* b : bit) {
        int index;
        listed += manager->List(TThemeManager::lkButtonControl).FindControl(b, index);
    }
    for (auto& row : speed)
        for (ShownHot* b : row) {
            int index;
            listed += manager->List(TThemeManager::lkSpeedButton).FindControl(b, index);
        }
    for (TCheckListBox* l : lists) {
        int index;
        listed += manager->List(TThemeManager::lkCheckListBox).FindControl(l, index);
    }
    // Without themed controls the manager leaves them alone.
    Report(listed == (run.Themed ? 16 : 0), "bit buttons, speed buttons and check list boxes subclassed as the look asks",
           std::to_string(listed) + " of 16");

    {
        DrawnStates drawn;
        Repaint(form);
        if (run.Themed) {
            bool bits = drawn.Has(ElementDetails(tbPushButtonNormal)) && drawn.Has(ElementDetails(tbPushButtonHot)) &&
                        drawn.Has(ElementDetails(tbPushButtonPressed)) &&
                        drawn.Has(ElementDetails(tbPushButtonDisabled)) &&
                        drawn.Has(ElementDetails(tbPushButtonDefaulted));
            Report(bits, "push-button faces normal, hot, pressed, disabled and defaulted");
            bool flat = drawn.Has(ElementDetails(ttbButtonNormal)) && drawn.Has(ElementDetails(ttbButtonPressed)) &&
                        drawn.Has(ElementDetails(ttbButtonHot)) && drawn.Has(ElementDetails(ttbButtonDisabled));
            Report(flat, "flat speed buttons as tool-bar buttons: normal, pressed, hot, disabled");
            bool checks = drawn.Has(ElementDetails(tbCheckBoxCheckedNormal)) &&
                          drawn.Has(ElementDetails(tbCheckBoxMixedNormal)) &&
                          drawn.Has(ElementDetails(tbCheckBoxUncheckedNormal)) &&
                          drawn.Has(ElementDetails(tbCheckBoxUncheckedDisabled)) &&
                          drawn.Has(ElementDetails(tbCheckBoxCheckedDisabled));
            Report(checks, "check list items' themed check boxes, enabled and disabled");
        } else {
            Report(drawn.States.empty(), "nothing drawn through the theme in the classic look",
                   std::to_string(drawn.States.size()) + " element states");
        }
    }
    // Both looks pick the same image: the second disabled, the third pressed, the fourth down.
    int expected[] = {0, 0, 2, 1, 0, 0};
    for (int i = 0; i < 6; ++i)
        Report(ImageOnScreen(bit[i]) == expected[i], std::string("bit button ") + bitNames[i] + ": glyph image",
               std::to_string(ImageOnScreen(bit[i])));
    for (int flat = 0; flat < 2; ++flat)
        Report(ImageOnScreen(speed[flat][1]) == 3, std::string(flat ? "flat " : "") + "speed button down: fourth image",
               std::to_string(ImageOnScreen(speed[flat][1])));
    SavePicture(form->Handle(), run, "themed-buttons");

    // The cursor on a speed button that is not flat: hot in the theme.
    over = ScreenPoint(speed[0][2], 48, 18);
    SetCursorPos(over.x, over.y);
    {
        DrawnStates drawn;
        Repaint(form);
        if (run.Themed) Report(drawn.Has(ElementDetails(tbPushButtonHot)), "a speed button under the cursor is hot");
    }
    SavePicture(form->Handle(), run, "themed-buttons-speed-hot");
    SendMessageA(bit[2]->Handle(), BM_SETSTATE, FALSE, 0);
    SetCursorPos(1000, 700);
    manager.reset();
}

const bool GThemedButtons = AddBand({"themed-buttons", ThemedButtons});

}  // namespace
