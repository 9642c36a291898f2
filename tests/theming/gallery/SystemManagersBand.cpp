// The system's two managers, one form each: panels with and without the Tag
// marks, frames with a label, and lookup combo boxes (closed, dropped down,
// disabled, with no rows), on a tab sheet and beside the page control:
// xptheme-managers-<look>.png and xpthemetvr-managers-<look>.png. It checks
// which controls each manager subclassed and that the list is dropped down.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ComCtrls.h"
#include "DBCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Gallery.h"
#include "StdCtrls.h"
#include "ThemeSrv.h"
#include "xpthemeTVR.h"

namespace {

struct Board {
    TForm* Form = nullptr;
    struct Item {
        std::string Name;
        TControl* Control;
        bool Xptheme, TVR;  // whether each manager themes it (with themed controls)
    };
    std::vector<Item> Items;
    TDBLookupComboBox* Dropped = nullptr;

    TPanel* Panel(TWinControl* parent, int left, int top, intptr_t tag, const std::string& caption, bool onSheet)
    {
        auto* p = Place<TPanel>(Form, parent, left, top, 130, 34, caption);
        p->Tag = tag;
        const bool tvr = tag == ThemedPanelTag || (!(tag & UnthemedPanelTag) && onSheet);
        Items.push_back({caption + (onSheet ? " (zakładka)" : " (formularz)"), p, tag == ThemedPanelTag, tvr});
        return p;
    }
    TFrame* Frame(TWinControl* parent, int left, int top, bool onSheet)
    {
        auto* f = Place<TFrame>(Form, parent, left, top, 200, 48);
        Place<TLabel>(Form, f, 6, 6, 180, 16, "Etykieta w ramce");
        Place<TEdit>(Form, f, 6, 22, 120, 20)->SetText("pole w ramce");
        Items.push_back({onSheet ? "ramka (zakładka)" : "ramka (formularz)", f, false, onSheet});
        return f;
    }
    TDBLookupComboBox* Lookup(TWinControl* parent, int left, int top, const std::string& name, bool rows)
    {
        auto* box = Place<TDBLookupComboBox>(Form, parent, left, top, 180, 21);
        if (rows)
            for (const char* r : {"Łódź", "Kraków", "Gdańsk", "Poznań", "Wrocław"}) box->ListItems().Add(r);
        box->SetItemIndex(rows ? 0 : -1);
        Items.push_back({name, box, true, true});
        return box;
    }

    void Build(const std::string& caption)
    {
        Form = NewComponent<TForm>(Application);
        Form->SetCaption(caption);
        Form->SetBounds(20, 20, 660, 430);
        Place<TLabel>(Form, Form, 10, 8, 200, 16, "Na formularzu:");
        Panel(Form, 10, 28, 0, "Tag 0", false);
        Panel(Form, 10, 68, ThemedPanelTag, "Tag $80000", false);
        Panel(Form, 10, 108, UnthemedPanelTag, "Tag $10000", false);
        Frame(Form, 10, 150, false);
        Lookup(Form, 10, 210, "lista (formularz)", true);

        auto* pages = Place<TPageControl>(Form, Form, 230, 8, 410, 380);
        auto* sheet = new TTabSheet(Form);
        sheet->SetPageControl(pages);
        sheet->SetCaption("Zakładka");
        auto* other = new TTabSheet(Form);
        other->SetPageControl(pages);
        other->SetCaption("Druga");
        pages->SetActivePage(sheet);
        Panel(sheet, 8, 8, 0, "Tag 0", true);
        Panel(sheet, 8, 48, ThemedPanelTag, "Tag $80000", true);
        Panel(sheet, 8, 88, UnthemedPanelTag, "Tag $10000", true);
        Frame(sheet, 8, 130, true);
        Dropped = Lookup(sheet, 8, 190, "lista rozwinięta", true);
        auto* disabled = Lookup(sheet, 200, 8, "lista wyłączona", true);
        disabled->SetEnabled(false);
        Lookup(sheet, 200, 40, "lista bez wierszy", false);
        auto* lonely = Lookup(sheet, 200, 72, "lista wyłączona bez wierszy", false);
        lonely->SetEnabled(false);
    }
};

bool ListedSomewhere(TThemeManager& m, TControl* c)
{
    int index;
    if (auto* db = dynamic_cast<TThemeManagerDB*>(&m); db && db->DBLookupList().FindControl(c, index)) return true;
    TWindowProcList* list = m.ListOfClass(c);
    return list && list->FindControl(c, index);
}

void ShowUnder(TThemeManager* manager, bool tvr, const GalleryRun& run, const std::string& picture)
{
    Board b;
    b.Build(std::string(tvr ? "TxpthemeTVR" : "Txptheme") + ": panele, ramki, listy (" + run.Look + ")");
    b.Form->Show();
    SetForegroundWindow(b.Form->Handle());
    Settle();
    // Without themed controls no hook serves the queue: the form is themed by name.
    manager->SubclassForms(b.Form);
    Settle();

    std::printf("subclassed  control\n");
    bool asExpected = true;
    for (const Board::Item& i : b.Items) {
        const bool is = ListedSomewhere(*manager, i.Control);
        const bool should = run.Themed && (tvr ? i.TVR : i.Xptheme);
        std::printf("%-11s %s%s\n", is ? "yes" : "no", i.Name.c_str(),
                    is == should ? "" : should ? "  (should be subclassed)" : "  (should not be)");
        asExpected = asExpected && is == should;
    }
    Report(asExpected, picture + ": every control subclassed as the rules and the theme state ask");

    SetCursorPos(0, 0);
    b.Dropped->SetFocus();
    b.Dropped->DropDown();
    Report(WaitFor([&] { return b.Dropped->ListVisible(); }), picture + ": the lookup list is dropped down");
    RedrawWindow(b.Form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Settle();
    SavePicture(b.Form->Handle(), run, picture);
    b.Dropped->CloseUp(false);
    delete b.Form;
}

void XpthemeManagers(const GalleryRun& run)
{
    auto* manager = NewComponent<Txptheme>(Application);
    Report(MainThemeManager() == manager, "Txptheme is the main manager");
    ShowUnder(manager, false, run, "xptheme-managers");
    delete manager;
}

void XpthemeTVRManagers(const GalleryRun& run)
{
    auto* manager = NewComponent<TxpthemeTVR>(Application);
    Report(MainThemeManager() == manager, "TxpthemeTVR is the main manager");
    ShowUnder(manager, true, run, "xpthemetvr-managers");
    delete manager;
}

const bool GXptheme = AddBand({"xptheme-managers", XpthemeManagers});
const bool GXpthemeTVR = AddBand({"xpthemetvr-managers", XpthemeTVRManagers});

}  // namespace
