// Every kind of control the theme manager serves on one form, under two
// managers (the second passive), used by mouse and keyboard the way a user
// would (SendInput) while the controls are subclassed: manager-gallery-<look>.png.
// It prints which controls are subclassed and checks that each is as the theme
// state asks, that every input worked, and that the passive manager takes over.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Buttons.h"
#include "CheckLst.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Gallery.h"
#include "StdCtrls.h"
#include "ThemeMgr.h"
#include "ThemeSrv.h"

namespace {

const char* const ListNames[TThemeManager::lkCount] = {
    "ListView", "TabSheet", "GroupBox", "ButtonControl", "SpeedButton", "Splitter", "TrackBar",
    "Animate",  "StatusBar", "CheckListBox", "Form", "Frame", "Panel", "WinControl",
};

// The option that lets the manager subclass into each list; -1: forms, always.
const int ListOptions[TThemeManager::lkCount] = {
    toSubclassListView,  toSubclassTabSheet,   toSubclassGroupBox, toSubclassButtons, toSubclassSpeedButtons,
    toSubclassSplitter,  toSubclassTrackBar,   toSubclassAnimate,  toSubclassStatusBar, toSubclassCheckListbox,
    -1,                  toSubclassFrame,      toSubclassPanel,    toSubclassWinControl,
};

struct EveryKind {
    TForm* Form = nullptr;
    TToolBar* ToolBar = nullptr;
    TToolButton* ToolButton = nullptr;
    TStatusBar* StatusBar = nullptr;
    TPanel* LeftPanel = nullptr;
    TSplitter* Splitter = nullptr;
    TGroupBox* GroupBox = nullptr;
    TButton* Button = nullptr;
    TBitBtn* BitBtn = nullptr;
    TSpeedButton* SpeedButton = nullptr;
    TCheckBox* CheckBox = nullptr;
    TRadioButton* RadioA = nullptr;
    TRadioButton* RadioB = nullptr;
    TFrame* Frame = nullptr;
    TLabel* Label = nullptr;
    TStaticText* StaticText = nullptr;
    TEdit* Edit = nullptr;
    TPageControl* Pages = nullptr;
    TTabSheet* ListSheet = nullptr;
    TTabSheet* OtherSheet = nullptr;
    TListView* ListView = nullptr;
    TEdit* SheetEdit = nullptr;
    TTrackBar* TrackBar = nullptr;
    TAnimate* Animate = nullptr;
    TListBox* ListBox = nullptr;
    TCheckListBox* CheckListBox = nullptr;

    struct Shown {
        const char* Kind;
        TControl* Control;
        TWndMethod Own;
    };
    std::vector<Shown> Controls;

    void Build(const std::string& look);
    void Keep(const char* kind, TControl* c) { Controls.push_back({kind, c, c->WindowProc}); }
    const Shown& Of(TControl* c) const
    {
        for (const Shown& s : Controls)
            if (s.Control == c) return s;
        return Controls.front();
    }
};

void EveryKind::Build(const std::string& look)
{
    // Owned by the application: the main manager hears of it and subclasses it from its hook.
    Form = NewComponent<TForm>(Application);
    Form->SetCaption("Menedżer motywów: galeria (" + look + ")");
    Form->SetBounds(10, 10, 820, 560);

    ToolBar = Place<TToolBar>(Form, Form, 0, 0, 820, 26);
    ToolBar->SetAlign(alTop);
    ToolBar->SetShowCaptions(true);
    const char* tools[] = {"Nowy", "Otwórz", "Zapisz"};
    for (const char* t : tools) {
        auto* b = new TToolButton(Form);
        b->SetParent(ToolBar);
        b->SetCaption(t);
        if (!ToolButton) ToolButton = b;
    }
    StatusBar = Place<TStatusBar>(Form, Form, 0, 0, 820, 22);
    StatusBar->SetAlign(alBottom);
    StatusBar->Panels().Add()->SetText("Pasek stanu");
    StatusBar->Panels().Items(0)->SetWidth(200);
    StatusBar->Panels().Add()->SetText("drugi panel");

    LeftPanel = Place<TPanel>(Form, Form, 0, 0, 310, 400);
    LeftPanel->SetAlign(alLeft);
    Splitter = Place<TSplitter>(Form, Form, 310, 0, 6, 400);
    Splitter->SetAlign(alLeft);
    Splitter->SetBeveled(true);

    GroupBox = Place<TGroupBox>(Form, LeftPanel, 8, 8, 292, 120, "Przyciski");
    Button = Place<TButton>(Form, GroupBox, 12, 22, 88, 26, "Przycisk");
    BitBtn = Place<TBitBtn>(Form, GroupBox, 106, 22, 88, 26, "BitBtn");
    SpeedButton = Place<TSpeedButton>(Form, GroupBox, 200, 22, 80, 26, "Szybki");
    CheckBox = Place<TCheckBox>(Form, GroupBox, 12, 58, 200, 20, "Pole wyboru");
    RadioA = Place<TRadioButton>(Form, GroupBox, 12, 86, 120, 20, "Opcja A");
    RadioB = Place<TRadioButton>(Form, GroupBox, 140, 86, 120, 20, "Opcja B");
    RadioA->SetChecked(true);

    Frame = Place<TFrame>(Form, LeftPanel, 8, 136, 292, 100);
    Label = Place<TLabel>(Form, Frame, 4, 6, 200, 16, "Etykieta w ramce (TFrame)");
    StaticText = Place<TStaticText>(Form, Frame, 4, 28, 200, 18, "Tekst statyczny");
    StaticText->SetBorderStyle(sbsSunken);
    Edit = Place<TEdit>(Form, Frame, 4, 54, 270, 22);

    ListBox = Place<TListBox>(Form, LeftPanel, 8, 244, 140, 110);
    for (const char* s : {"pierwszy", "drugi", "trzeci", "czwarty"}) ListBox->Items().Add(s);
    CheckListBox = Place<TCheckListBox>(Form, LeftPanel, 156, 244, 144, 110);
    for (const char* s : {"jabłka", "gruszki", "śliwki", "wiśnie"}) CheckListBox->Items().Add(s);

    Pages = Place<TPageControl>(Form, Form, 326, 34, 476, 260);
    ListSheet = new TTabSheet(Form);
    ListSheet->SetPageControl(Pages);
    ListSheet->SetCaption("Lista");
    OtherSheet = new TTabSheet(Form);
    OtherSheet->SetPageControl(Pages);
    OtherSheet->SetCaption("Druga strona");
    Pages->SetActivePage(ListSheet);
    ListView = Place<TListView>(Form, ListSheet, 6, 6, 456, 210);
    ListView->SetViewStyle(vsReport);
    for (const char* c : {"Nazwa", "Ilość", "Uwagi"}) {
        TListColumn* column = ListView->Columns().Add();
        column->SetCaption(c);
        column->SetWidth(140);
    }
    const char* rows[][3] = {{"Łódź", "12", "wiersz pierwszy"}, {"Kraków", "7", "wiersz drugi"},
                             {"Gdańsk", "31", "wiersz trzeci"},  {"Poznań", "4", "wiersz czwarty"}};
    for (auto& r : rows) {
        TListItem* item = ListView->Items().Add();
        item->SetCaption(r[0]);
        item->AddSubItem(r[1]);
        item->AddSubItem(r[2]);
    }
    SheetEdit = Place<TEdit>(Form, OtherSheet, 10, 10, 200, 22);

    TrackBar = Place<TTrackBar>(Form, Form, 326, 304, 300, 36);
    TrackBar->SetMax(10);
    TrackBar->SetPosition(3);
    Animate = Place<TAnimate>(Form, Form, 640, 304, 60, 40);

    Keep("TForm", Form);
    Keep("TToolBar", ToolBar);
    Keep("TToolButton", ToolButton);
    Keep("TStatusBar", StatusBar);
    Keep("TPanel", LeftPanel);
    Keep("TSplitter", Splitter);
    Keep("TGroupBox", GroupBox);
    Keep("TButton", Button);
    Keep("TBitBtn", BitBtn);
    Keep("TSpeedButton", SpeedButton);
    Keep("TCheckBox", CheckBox);
    Keep("TRadioButton", RadioA);
    Keep("TFrame", Frame);
    Keep("TLabel", Label);
    Keep("TStaticText", StaticText);
    Keep("TEdit", Edit);
    Keep("TPageControl", Pages);
    Keep("TTabSheet", ListSheet);
    Keep("TListView", ListView);
    Keep("TTrackBar", TrackBar);
    Keep("TAnimate", Animate);
    Keep("TListBox", ListBox);
    Keep("TCheckListBox", CheckListBox);
}

// Listed by the main manager, with its forwarding procedure in place.
bool Subclassed(const EveryKind::Shown& s)
{
    TThemeManager* main = MainThemeManager();
    if (!main) return false;
    TWindowProcList* list = s.Control->AsForm() ? &main->List(TThemeManager::lkForm) : main->ListOfClass(s.Control);
    int index;
    return list && list->FindControl(s.Control, index) && s.Control->WindowProc != s.Own;
}

// What the manager does with a control: graphic controls other than speed buttons
// and splitters have no list; a list is taken only with its option among the main
// manager's; while themed controls are off, only forms and list views.
bool ShouldBeSubclassed(const EveryKind::Shown& s, bool themed)
{
    TThemeManager* main = MainThemeManager();
    if (!main) return false;
    if (s.Control->AsForm()) return true;
    TWindowProcList* list = main->ListOfClass(s.Control);
    for (int k = 0; list && k < TThemeManager::lkCount; ++k)
        if (list == &main->List(static_cast<TThemeManager::TListKind>(k)))
            return (themed || k == TThemeManager::lkListView) &&
                   main->Options().Contains(static_cast<TThemeOption>(ListOptions[k]));
    return false;
}

std::string ListName(TControl* c)
{
    TThemeManager* main = MainThemeManager();
    TWindowProcList* list = main ? main->ListOfClass(c) : nullptr;
    for (int k = 0; list && k < TThemeManager::lkCount; ++k)
        if (list == &main->List(static_cast<TThemeManager::TListKind>(k))) return ListNames[k];
    return "-";
}

// Prints which controls are subclassed, into which list, and whether that is what the manager should do.
void ReportSubclassing(EveryKind& g, bool themed)
{
    std::printf("subclassed  control        list\n");
    bool asExpected = true;
    for (const EveryKind::Shown& s : g.Controls) {
        bool is = Subclassed(s), should = ShouldBeSubclassed(s, themed);
        std::printf("%-11s %-14s %s%s\n", is ? "yes" : "no", s.Kind, ListName(s.Control).c_str(),
                    is == should ? "" : should ? "  (should be subclassed)" : "  (should not be)");
        asExpected = asExpected && is == should;
    }
    Report(asExpected, "every control subclassed as the theme state asks");
}

// One input check: the action is done by input, then `worked` must hold, and the
// control must still be subclassed as before.
void Check(EveryKind& g, bool themed, const std::string& what, TControl* control, const std::function<void()>& input,
           const std::function<bool()>& worked, const std::function<std::string()>& state)
{
    input();
    bool ok = WaitFor(worked);
    const EveryKind::Shown& s = g.Of(control);
    bool still = Subclassed(s) == ShouldBeSubclassed(s, themed);
    std::string detail = ok ? "" : "did not work (" + state() + ")";
    if (!still) detail += std::string(detail.empty() ? "" : "; ") + "subclassing changed";
    Report(ok && still, what, detail);
}

bool TabCenter(TPageControl* pages, int index, POINT& center)
{
    RECT r{};
    if (!SendMessageA(pages->Handle(), TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r))) return false;
    center = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(pages->Handle(), &center);
    return true;
}

void DriveByInput(EveryKind& g, bool themed)
{
    int buttonClicks = 0, speedClicks = 0, toolClicks = 0;
    g.Button->OnClick = [&](TObject*) { ++buttonClicks; };
    g.SpeedButton->OnClick = [&](TObject*) { ++speedClicks; };
    g.ToolButton->OnClick = [&](TObject*) { ++toolClicks; };

    Check(g, themed, "click on the button", g.Button, [&] { ClickControl(g.Button); },
          [&] { return buttonClicks == 1; }, [&] { return std::to_string(buttonClicks) + " clicks"; });
    Check(g, themed, "click on the check box", g.CheckBox, [&] { ClickControl(g.CheckBox); },
          [&] { return g.CheckBox->Checked(); }, [&] { return std::string("unchecked"); });
    Check(g, themed, "click on the second radio button", g.RadioA, [&] { ClickControl(g.RadioB); },
          [&] { return g.RadioB->Checked() && !g.RadioA->Checked(); },
          [&] { return std::string("A ") + (g.RadioA->Checked() ? "on" : "off") + ", B " + (g.RadioB->Checked() ? "on" : "off"); });
    Check(g, themed, "click on the speed button", g.SpeedButton, [&] { ClickControl(g.SpeedButton); },
          [&] { return speedClicks == 1; }, [&] { return std::to_string(speedClicks) + " clicks"; });
    Check(g, themed, "click on a tool button", g.ToolBar, [&] { ClickControl(g.ToolButton); },
          [&] { return toolClicks == 1; }, [&] { return std::to_string(toolClicks) + " clicks"; });
    const std::string typed = "Łódź 12";
    Check(g, themed, "typing into the edit", g.Edit, [&] {
              ClickControl(g.Edit);
              TypeText(L"\u0141\u00f3d\u017a 12");
          },
          [&] { return g.Edit->Text() == typed; }, [&] { return "text \"" + g.Edit->Text() + "\""; });
    Check(g, themed, "click on a list box line", g.ListBox, [&] {
              RECT r = g.ListBox->ItemRect(2);
              ClickAt(ScreenPoint(g.ListBox, r.left + 30, (r.top + r.bottom) / 2));
          },
          [&] { return g.ListBox->ItemIndex() == 2; }, [&] { return "line " + std::to_string(g.ListBox->ItemIndex()); });
    Check(g, themed, "click on a check of the check list box", g.CheckListBox, [&] {
              RECT r = g.CheckListBox->ItemRect(1);
              ClickAt(ScreenPoint(g.CheckListBox, r.left + g.CheckListBox->GetCheckWidth() / 2, (r.top + r.bottom) / 2));
          },
          [&] { return g.CheckListBox->Checked(1); }, [&] { return std::string("line 1 unchecked"); });
    bool wasChecked = g.CheckListBox->Checked(1);
    Check(g, themed, "space on the check list box", g.CheckListBox, [&] { PressKey(VK_SPACE); },
          [&] { return g.CheckListBox->Checked(1) != wasChecked; }, [&] { return std::string("line 1 not toggled"); });
    auto selectedRow = [&] {
        return static_cast<int>(SendMessageA(g.ListView->Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    };
    Check(g, themed, "click on a list view row", g.ListView, [&] {
              RECT r{};
              r.left = LVIR_LABEL;
              SendMessageA(g.ListView->Handle(), LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
              ClickAt(ScreenPoint(g.ListView, r.left + 20, (r.top + r.bottom) / 2));
          },
          [&] { return selectedRow() == 2; }, [&] { return "row " + std::to_string(selectedRow()); });
    Check(g, themed, "down arrow in the list view", g.ListView, [&] { PressKey(VK_DOWN); },
          [&] { return selectedRow() == 3; }, [&] { return "row " + std::to_string(selectedRow()); });
    Check(g, themed, "click on the second tab", g.Pages, [&] {
              POINT p;
              if (TabCenter(g.Pages, 1, p)) ClickAt(p);
          },
          [&] { return g.Pages->ActivePage() == g.OtherSheet && IsWindowVisible(g.OtherSheet->Handle()); },
          [&] { return "page " + std::to_string(g.Pages->ActivePageIndex()); });
    // Told, not checked: the page control offers no Ctrl+Tab of its own (the form
    // leaves Ctrl combinations alone), and the platform's tab control has none either.
    PressKey(VK_TAB, VK_CONTROL);
    WaitFor([&] { return g.Pages->ActivePage() == g.ListSheet; }, 300);
    std::printf("note   Ctrl+Tab %s\n", g.Pages->ActivePage() == g.ListSheet ? "switched to the next sheet"
                                                                            : "does not switch sheets");
    if (g.Pages->ActivePage() == g.ListSheet) g.Pages->SetActivePage(g.OtherSheet);
    Check(g, themed, "left arrow on the focused tabs", g.Pages, [&] {
              if (GetFocus() != g.Pages->Handle()) std::printf("note   the tabs lost the focus\n");
              PressKey(VK_LEFT);
          },
          [&] { return g.Pages->ActivePage() == g.ListSheet && IsWindowVisible(g.ListSheet->Handle()); },
          [&] { return "page " + std::to_string(g.Pages->ActivePageIndex()); });
    int before = g.TrackBar->Position();
    Check(g, themed, "right arrow on the track bar", g.TrackBar, [&] {
              RECT thumb{};
              SendMessageA(g.TrackBar->Handle(), TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
              // A click on the thumb focuses the bar without paging it.
              ClickAt(ScreenPoint(g.TrackBar, (thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2));
              PressKey(VK_RIGHT);
          },
          [&] { return g.TrackBar->Position() == before + 1; },
          [&] { return "position " + std::to_string(g.TrackBar->Position()) + ", was " + std::to_string(before); });
}

// The main manager goes: with themed controls the passive one (whose hook hears of
// it) takes over and subclasses the form again; without, no manager is left.
void MainManagerGoes(EveryKind& g, bool themed, TThemeManager* main, TThemeManager* second)
{
    delete main;
    Settle();
    Report(MainThemeManager() == (themed ? second : nullptr),
           themed ? "the passive manager became main when the main one went" : "no manager is main after the main one went");
    // A passive manager kept the options it copied when it was made: one set through it went to the main one only.
    if (themed && !second->Options().Contains(toSubclassAnimate))
        std::printf("note   the new main manager has the options it was made with: no toSubclassAnimate\n");
    ReportSubclassing(g, themed);
    int clicks = 0;
    g.Button->OnClick = [&](TObject*) { ++clicks; };
    Check(g, themed, "click on the button after the main manager went", g.Button, [&] { ClickControl(g.Button); },
          [&] { return clicks == 1; }, [&] { return std::to_string(clicks) + " clicks"; });
    const std::string typed = "Łódź 12 i dalej";
    Check(g, themed, "typing into the edit after the main manager went", g.Edit, [&] {
              ClickControl(g.Edit);
              PressKey(VK_END);
              TypeText(L" i dalej");
          },
          [&] { return g.Edit->Text() == typed; }, [&] { return "text \"" + g.Edit->Text() + "\""; });
}

void ManagerGallery(const GalleryRun& run)
{
    const bool themed = run.Themed;
    auto* main = NewComponent<TThemeManager>(Application);
    auto* second = NewComponent<TThemeManager>(Application);
    Report(MainThemeManager() == main && second->Passive(), "two managers, the second passive");
    // Through the passive manager: the main one takes the option.
    second->SetOptions(second->Options() + toSubclassAnimate);
    Report(main->Options().Contains(toSubclassAnimate), "an option set through the passive manager reaches the main one");

    EveryKind g;
    g.Build(run.Look);
    g.Form->Show();
    SetForegroundWindow(g.Form->Handle());
    Settle();
    // Without themed controls no manager hooks the application's window, so the
    // queued form waits for nobody: it is themed by name, as a form that asks for it is.
    if (!main->HookInstalled()) {
        std::printf("note   no hook: the form is subclassed through SubclassForms\n");
        main->SubclassForms(g.Form);
        Settle();
    }
    RedrawWindow(g.Form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);

    ReportSubclassing(g, themed);

    if (GetForegroundWindow() != g.Form->Handle()) std::printf("note: the form is not the foreground window\n");

    DriveByInput(g, themed);
    if (main->PendingControlCount() || main->PendingFormCount())
        std::printf("note   the main manager still holds %d pending controls and %d pending forms\n",
                    main->PendingControlCount(), main->PendingFormCount());
    MainManagerGoes(g, themed, main, second);

    SetCursorPos(0, 0);
    // Back to a quiet state for the picture: the list sheet, no hot control.
    RedrawWindow(g.Form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    for (int i = 0; i < 10; ++i) {
        Application->ProcessMessages();
        Sleep(30);
    }
    SavePicture(g.Form->Handle(), run, "manager-gallery");

    delete g.Form;
    delete second;
}

const bool GManagerGallery = AddBand({"manager-gallery", ManagerGallery});

}  // namespace
