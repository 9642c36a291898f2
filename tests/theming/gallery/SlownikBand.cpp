// Dictionary buttons beside edit boxes of their font, in every mode
// (slownik-<look>.png), and the action menu of one open (slownik-menu-<look>.png).
#include <memory>
#include <string>

#include "Forms.h"
#include "Gallery.h"
#include "PopupMenuAnswer.h"
#include "SlownikBtn.h"
#include "StdCtrls.h"

namespace {

struct MenuShot {
    HWND Form;
    const GalleryRun* Run;
    bool Saved;
};
MenuShot* GShot = nullptr;

// Runs inside the menu's own loop: the picture is taken while the menu shows, then it is closed.
void CALLBACK SaveWhileMenuShows(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND menu = ts::ShownMenuWindow();
    if (!menu || !GShot) return;
    KillTimer(nullptr, timer);
    RedrawWindow(menu, nullptr, nullptr, RDW_UPDATENOW);
    Sleep(100);
    SavePicture(GShot->Form, *GShot->Run, "slownik-menu");
    GShot->Saved = true;
    PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
}

TSlownikBtn* Row(TForm* form, int row, const std::string& text, TSlowBtns actions, int fontSize = 9)
{
    const int top = 16 + row * 40;
    auto* label = Place<TLabel>(form, form, 8, top + 4, 110, 16, text);
    label->SetAutoSize(true);
    auto* edit = Place<TEdit>(form, form, 130, top, 110, 23);
    edit->Font().SetName("Arial");
    edit->Font().SetSize(fontSize);
    auto* b = new TSlownikBtn(form);
    b->SetParent(form);
    b->SetLeft(242);
    b->SetTop(top);
    b->Font().SetSize(fontSize);
    b->SetCustomItemCaption("Własna");
    b->SetCustomItemShortCut(ShortCut('K', ssCtrl));
    b->SetSlowButtons(actions);
    edit->SetHeight(b->Height());
    return b;
}

void Slownik(const GalleryRun& run)
{
    std::unique_ptr<TForm> form(new TForm(nullptr));
    form->SetCaption("Przyciski słownikowe (" + run.Look + ")");
    form->SetBounds(20, 20, 470, 290);
    Row(form.get(), 0, "jedna akcja", btDictionary);
    Row(form.get(), 1, "Wybierz, Wyczyść", {btDictionary, btClear});
    TSlownikBtn* all = Row(form.get(), 2, "wszystkie akcje", TSlowBtns::FromBits(0xFF));
    Row(form.get(), 3, "wyłączony", btDictionary)->SetEnabled(false);
    Row(form.get(), 4, "Arial 14", btDictionary, 14);
    Row(form.get(), 5, "tylko Wyczyść", btClear);

    form->Show();
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Settle();
    Report(all->Width() == 20 && all->Themed() == run.Themed, "dictionary button: 20 wide, look of the run",
           "width " + std::to_string(all->Width()) + (all->Themed() ? ", themed" : ", classic"));
    Report(all->Button()->Hint().empty(), "menu mode: the arrow has no hint");
    SavePicture(form->Handle(), run, "slownik");

    MenuShot shot{form->Handle(), &run, false};
    GShot = &shot;
    UINT_PTR timer = SetTimer(nullptr, 0, 50, SaveWhileMenuShows);
    all->Button()->Click();
    KillTimer(nullptr, timer);
    GShot = nullptr;
    Report(shot.Saved, "the action menu showed beside the arrow");
}

const bool GSlownik = AddBand({"slownik", Slownik});

}  // namespace
