// Times a whole repaint of one form of 200 controls of every kind the theme
// manager serves, on the desktop's theme, under the main theme manager (every
// list filled) against the same form with no manager.
//   BenchRepaint ROUNDS REPAINTS
// prints "paint CASE ROUND MS" (milliseconds a repaint) for CASE plain (no manager)
// and managed; each figure is the fastest of REPAINTS repaints in its round:
//   RedrawWindow(form, 0, 0, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW)
// The rounds take turns at going first, and one round is warm-up. In a managed
// round a new manager subclasses the form before the repaints and gives every
// control back after them, both checked and not timed.
// Exit code 2 when themed controls are off or a list stayed empty: then the
// figures would not be those of the themed path.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Buttons.h"
#include "CheckLst.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "ThemeMgr.h"
#include "ThemedBench.h"
#include "../tests/support/Place.h"

namespace {

constexpr int ControlCount = 200;
constexpr int Columns = 12, CellWidth = 84, CellHeight = 40;

const char* const ListNames[TThemeManager::lkCount] = {
    "ListView", "TabSheet", "GroupBox", "ButtonControl", "SpeedButton", "Splitter", "TrackBar",
    "Animate",  "StatusBar", "CheckListBox", "Form", "Frame", "Panel", "WinControl",
};

using bench::Fail;
using bench::Now;
using ts::Place;

void Pump()
{
    MSG msg;
    for (int i = 0; i < 10000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// One cell of the form's grid: makes one control (or a container with what it
// holds) in it and returns how many controls it made.
using TCellMaker = std::function<int(TForm* form, int left, int top, int n)>;

std::vector<TCellMaker> Kinds()
{
    const int w = CellWidth - 4, h = CellHeight - 6;
    return {
        [=](TForm* f, int x, int y, int n) { Place<TButton>(f, f, x, y, w, 26, "Przycisk " + std::to_string(n)); return 1; },
        [=](TForm* f, int x, int y, int n) { Place<TCheckBox>(f, f, x, y, w, 20, "Pole " + std::to_string(n)); return 1; },
        [=](TForm* f, int x, int y, int n) { Place<TRadioButton>(f, f, x, y, w, 20, "Opcja " + std::to_string(n)); return 1; },
        [=](TForm* f, int x, int y, int n) { Place<TBitBtn>(f, f, x, y, w, 26, "Bit " + std::to_string(n)); return 1; },
        [=](TForm* f, int x, int y, int n) { Place<TGroupBox>(f, f, x, y, w, h, "Grupa " + std::to_string(n)); return 1; },
        [=](TForm* f, int x, int y, int n) { Place<TPanel>(f, f, x, y, w, h, "Panel " + std::to_string(n)); return 1; },
        [=](TForm* f, int x, int y, int n) { Place<TSpeedButton>(f, f, x, y, w, 26, "Szybki " + std::to_string(n)); return 1; },
        [=](TForm* f, int x, int y, int) {
            // A splitter aligns itself; in a panel of its own it stays in its cell.
            auto* panel = Place<TPanel>(f, f, x, y, w, h);
            panel->SetBevelOuter(bvNone);
            Place<TSplitter>(f, panel, 0, 0, 6, h)->SetBeveled(true);
            return 2;
        },
        [=](TForm* f, int x, int y, int) {
            auto* bar = Place<TTrackBar>(f, f, x, y, w, h);
            bar->SetMax(10);
            bar->SetPosition(3);
            return 1;
        },
        [=](TForm* f, int x, int y, int) {
            auto* box = Place<TCheckListBox>(f, f, x, y, w, h);
            for (const char* s : {"jabłka", "gruszki", "śliwki"}) box->Items().Add(s);
            box->SetChecked(0, true);
            return 1;
        },
        [=](TForm* f, int x, int y, int n) {
            auto* view = Place<TListView>(f, f, x, y, w, h);
            view->SetViewStyle(vsReport);
            TListColumn* column = view->Columns().Add();
            column->SetCaption("Nazwa");
            column->SetWidth(60);
            view->Items().Add()->SetCaption("wiersz " + std::to_string(n));
            return 1;
        },
        [=](TForm* f, int x, int y, int) {
            auto* pages = Place<TPageControl>(f, f, x, y, w, h);
            auto* sheet = new TTabSheet(f);
            sheet->SetPageControl(pages);
            sheet->SetCaption("Strona");
            pages->SetActivePage(sheet);
            return 2;
        },
        [=](TForm* f, int x, int y, int) {
            auto* frame = Place<TFrame>(f, f, x, y, w, h);
            Place<TLabel>(f, frame, 2, 2, w - 4, 14, "W ramce");
            return 2;
        },
        [=](TForm* f, int x, int y, int n) { Place<TEdit>(f, f, x, y, w, 22)->SetText("Tekst " + std::to_string(n)); return 1; },
        [=](TForm* f, int x, int y, int n) {
            auto* memo = Place<TRichEdit>(f, f, x, y, w, h);
            memo->Lines().Add("Notatka " + std::to_string(n));
            return 1;
        },
        [=](TForm* f, int x, int y, int) {
            auto* list = Place<TListBox>(f, f, x, y, w, h);
            for (const char* s : {"pierwszy", "drugi"}) list->Items().Add(s);
            return 1;
        },
        [=](TForm* f, int x, int y, int n) {
            Place<TStaticText>(f, f, x, y, w, 18, "Statyczny " + std::to_string(n))->SetBorderStyle(sbsSunken);
            return 1;
        },
        [=](TForm* f, int x, int y, int n) { Place<TLabel>(f, f, x, y, w, 16, "Etykieta " + std::to_string(n)); return 1; },
        [=](TForm* f, int x, int y, int) { Place<TAnimate>(f, f, x, y, w, h); return 1; },
    };
}

struct Bench {
    TForm* Form = nullptr;
    int Repaints = 0;
    std::vector<TControl*> Controls;
    std::vector<TWndMethod> Own;

    void Build()
    {
        Form = NewComponent<TForm>(Application);
        Form->SetCaption("BenchRepaint");
        Form->SetBounds(0, 0, Columns * CellWidth + 24, 18 * CellHeight + 60);
        int made = 1;  // the status bar
        auto* status = Place<TStatusBar>(Form, Form, 0, 0, 100, 22);
        status->SetAlign(alBottom);
        status->Panels().Add()->SetText("Pasek stanu");
        std::vector<TCellMaker> kinds = Kinds();
        for (int cell = 0; made < ControlCount; ++cell)
            made += kinds[cell % kinds.size()](Form, 4 + (cell % Columns) * CellWidth, 4 + (cell / Columns) * CellHeight,
                                               cell);
        Collect(Form);
        if (static_cast<int>(Controls.size()) != made + 1) Fail("the form holds " + std::to_string(Controls.size()) + " controls");
    }
    void Collect(TControl* control)
    {
        Controls.push_back(control);
        if (auto* container = dynamic_cast<TWinControl*>(control))
            for (int i = 0; i < container->ControlCount(); ++i) Collect(container->Controls(i));
    }
    void Record()
    {
        Own.clear();
        for (TControl* c : Controls) Own.push_back(c->WindowProc);
    }
    // The fastest of the round's repaints: the rest of the machine only ever adds time.
    double Repaint()
    {
        double best = 0;
        for (int i = 0; i < Repaints; ++i) {
            Pump();
            double start = Now();
            RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            double ms = (Now() - start) * 1e3;
            if (i == 0 || ms < best) best = ms;
        }
        Pump();
        return best;
    }
    void Print(const char* name, int round, double ms)
    {
        if (round > 0) std::printf("paint %s %d %.3f\n", name, round, ms);
    }
    void Plain(int round)
    {
        if (MainThemeManager()) Fail("a manager is left");
        Print("plain", round, Repaint());
    }
    void Managed(int round)
    {
        auto* manager = NewComponent<TThemeManager>(Application);
        if (MainThemeManager() != manager) Fail("the manager did not become the main manager");
        manager->SetOptions(DefaultThemeOptions + toSubclassAnimate);
        manager->SubclassForms(nullptr);
        Pump();
        for (int k = 0; k < TThemeManager::lkCount; ++k)
            if (manager->List(static_cast<TThemeManager::TListKind>(k)).Count() == 0)
                Fail(std::string("the manager's list ") + ListNames[k] + " is empty");
        if (round == 0) {
            std::printf("lists");
            for (int k = 0; k < TThemeManager::lkCount; ++k)
                std::printf(" %s=%d", ListNames[k], manager->List(static_cast<TThemeManager::TListKind>(k)).Count());
            std::printf("\n");
        }
        Print("managed", round, Repaint());
        delete manager;
        Pump();
        for (size_t i = 0; i < Controls.size(); ++i)
            if (Controls[i]->WindowProc != Own[i]) Fail("control " + std::to_string(i) + " was not given back");
    }
};

}  // namespace

int main(int argc, char** argv)
{
    int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
    int repaints = argc > 2 ? std::atoi(argv[2]) : 5;
    if (rounds < 1 || repaints < 1) Fail("usage: BenchRepaint ROUNDS REPAINTS");
    bench::RequireThemedControls();

    Bench b;
    b.Repaints = repaints;
    b.Build();
    b.Form->Show();
    Pump();
    b.Record();
    std::printf("controls %d repaints %d rounds %d\n", static_cast<int>(b.Controls.size()) - 1, repaints, rounds);
    // Round 0 warms up and prints nothing.
    for (int round = 0; round <= rounds; ++round) {
        if (round % 2) {
            b.Plain(round);
            b.Managed(round);
        } else {
            b.Managed(round);
            b.Plain(round);
        }
        std::fflush(stdout);
    }
    delete b.Form;
    return 0;
}
