#include "CheckLst.h"
#include "Gallery.h"
#include "Menus.h"
#include "StdCtrls.h"

void AddStandardControls(TForm* form, int top)
{
    auto* group = Place<TGroupBox>(form, form, 8, top + 6, 170, 112);
    group->SetCaption("Tryb pracy");
    Place<TRadioButton>(form, group, 10, 20, 150, 17)->SetCaption("Pełny");
    Place<TRadioButton>(form, group, 10, 40, 150, 17)->SetCaption("Tylko podgląd");
    Place<TRadioButton>(form, group, 10, 60, 150, 17)->SetCaption("Wyłączony");
    dynamic_cast<TRadioButton*>(group->Controls(1))->SetChecked(true);
    group->Controls(2)->SetEnabled(false);
    auto* remember = Place<TCheckBox>(form, group, 10, 84, 150, 17);
    remember->SetCaption("Zapamiętaj wybór");
    remember->SetChecked(true);
    auto* empty = Place<TGroupBox>(form, form, 8, top + 124, 170, 56);
    empty->SetCaption("Wyłączona grupa");
    empty->SetEnabled(false);

    auto* edit = Place<TEdit>(form, form, 190, top + 10, 160, 21);
    edit->SetText("Zażółć gęślą jaźń");
    auto* flat = Place<TEdit>(form, form, 190, top + 38, 160, 21);
    flat->SetText("Bez Ctl3D");
    flat->SetCtl3D(false);
    auto* readOnly = Place<TEdit>(form, form, 190, top + 66, 160, 21);
    readOnly->SetText("Wyłączone pole");
    readOnly->SetEnabled(false);
    auto* sunken = Place<TStaticText>(form, form, 190, top + 98, 0, 0);
    sunken->SetBorderStyle(sbsSunken);
    sunken->SetCaption("Tekst statyczny &wklęsły");
    auto* single = Place<TStaticText>(form, form, 190, top + 124, 0, 0);
    single->SetBorderStyle(sbsSingle);
    single->SetCaption("W ramce");
    auto* ok = Place<TButton>(form, form, 190, top + 152, 75, 25);
    ok->SetCaption("OK");
    ok->SetDefault(true);
    auto* menuButton = Place<TButton>(form, form, 275, top + 152, 75, 25);
    menuButton->SetCaption("Menu...");
    auto* menu = new TPopupMenu(form);
    struct Entry {
        const char* caption;
        TShortCut key;
    };
    for (Entry e : {Entry{"Wybierz", VK_F6}, Entry{"Wyczyść", VK_DELETE}, Entry{"Pokaż", VK_F2}}) {
        auto* item = new TMenuItem(form);
        item->SetCaption(e.caption);
        item->SetShortCut(e.key);
        menu->Items()->Add(item);
    }
    menuButton->OnClick = [menu, menuButton](TObject*) {
        POINT p = menuButton->ClientToScreen(POINT{menuButton->Width(), 0});
        menu->Popup(p.x, p.y);
    };

    auto* list = Place<TListBox>(form, form, 362, top + 10, 140, 170);
    for (const char* s : {"Talveron.exe", "Talveron.hlp", "Talveron.cnt", "Talveron.chm", "_updatefiles.set"})
        list->Items().Add(s);
    list->SetItemIndex(1);

    auto* checks = Place<TCheckListBox>(form, form, 514, top + 10, 270, 170);
    for (const char* s : {"Aktualizacja", "Program główny", "Pliki pomocy", "Lista plików", "Uprawnienia",
                          "Zapis", "Odczyt (wyłączony)", "Częściowo"})
        checks->Items().Add(s);
    checks->SetHeader(0, true);
    checks->SetHeader(4, true);
    checks->SetChecked(1, true);
    checks->SetChecked(2, true);
    checks->SetChecked(5, true);
    checks->SetItemEnabled(6, false);
    checks->SetState(7, cbGrayed);
    checks->SetItemIndex(3);
}
