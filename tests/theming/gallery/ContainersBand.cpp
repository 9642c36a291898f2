// The containers under the main manager: panels with each bevel and colour,
// group boxes (enabled, disabled, without caption, right to left), a page
// control with a frame and an embedded form on its sheet, and a control grid
// with a panel and a group box in its rows: containers-<look>.png.
#include <memory>
#include <string>

#include "ComCtrls.h"
#include "DBCGrids.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Gallery.h"
#include "StdCtrls.h"
#include "ThemeMgr.h"

namespace {

COLORREF ScreenPixel(TWinControl* control, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(control->Handle(), &p);
    HDC screen = GetDC(nullptr);
    COLORREF c = GetPixel(screen, p.x, p.y);
    ReleaseDC(nullptr, screen);
    return c;
}

bool InList(TThemeManager& m, TThemeManager::TListKind kind, TControl* c)
{
    int index;
    return m.List(kind).FindControl(c, index);
}

void Containers(const GalleryRun& run)
{
    std::unique_ptr<TThemeManager> manager(NewComponent<TThemeManager>(Application));
    std::unique_ptr<TForm> form(new TForm(nullptr));
    TForm* f = form.get();
    f->SetCaption("Kontenery (" + run.Look + ")");
    f->SetBounds(20, 20, 660, 470);

    struct PanelRow {
        const char* Caption;
        TBevelCut Outer, Inner;
        int Border;
    } const panelRows[] = {
        {"wypukły", bvRaised, bvNone, 0},   {"wklęsły", bvLowered, bvNone, 0},
        {"odstęp", bvSpace, bvNone, 0},     {"wypukły/wklęsły", bvRaised, bvLowered, 3},
    };
    TPanel* firstPanel = nullptr;
    for (int i = 0; i < 4; ++i) {
        auto* p = Place<TPanel>(f, f, 8 + i * 160, 8, 150, 44, panelRows[i].Caption);
        p->SetBevelOuter(panelRows[i].Outer);
        p->SetBevelInner(panelRows[i].Inner);
        p->SetBorderWidth(panelRows[i].Border);
        p->SetBevelWidth(2);
        if (!firstPanel) firstPanel = p;
    }
    auto* parentColour = Place<TPanel>(f, f, 8, 58, 150, 44, "kolor rodzica");
    parentColour->SetParentColor(true);
    auto* ownColour = Place<TPanel>(f, f, 168, 58, 150, 44, "własny kolor");
    ownColour->SetColor(RGBColor(255, 255, 200));
    auto* single = Place<TPanel>(f, f, 328, 58, 150, 44, "pojedyncza ramka");
    single->SetBorderStyle(bsSingle);
    auto* left = Place<TPanel>(f, f, 488, 58, 150, 44, "do lewej");
    left->SetAlignment(taLeftJustify);

    TGroupBox* boxes[4];
    const char* boxCaptions[] = {"Włączona", "Wyłączona", "", "Od prawej"};
    for (int i = 0; i < 4; ++i) {
        boxes[i] = Place<TGroupBox>(f, f, 8 + i * 160, 110, 150, 70, boxCaptions[i]);
        Place<TLabel>(f, boxes[i], 12, 30, 100, 16, "etykieta");
    }
    boxes[1]->SetEnabled(false);
    boxes[3]->SetBiDiMode(bdRightToLeft);

    auto* pages = Place<TPageControl>(f, f, 8, 188, 310, 240);
    auto* sheet = new TTabSheet(f);
    sheet->SetPageControl(pages);
    sheet->SetCaption("Strona");
    sheet->SetBorderWidth(4);
    auto* frame = Place<TFrame>(f, sheet, 4, 4, 140, 90);
    Place<TLabel>(f, frame, 8, 8, 120, 16, "ramka");
    auto* shape = Place<TShape>(f, frame, 8, 32, 40, 40);
    shape->Brush().SetColor(RGBColor(200, 0, 0));
    auto* inner = NewComponent<TForm>(f);
    inner->SetParent(sheet);
    inner->SetBounds(150, 4, 140, 90);
    inner->SetBorderStyle(bsNone);
    Place<TLabel>(f, inner, 8, 8, 120, 16, "formularz w środku");
    inner->Show();

    auto* grid = Place<TDBCtrlGrid>(f, f, 328, 188, 310, 240);
    grid->SetRowCount(3);
    auto* rowPanel = Place<TPanel>(f, grid->Panel(), 6, 6, 120, 40, "wiersz");
    auto* rowBox = Place<TGroupBox>(f, grid->Panel(), 140, 4, 150, 66, "grupa");

    f->Show();
    SetForegroundWindow(f->Handle());
    manager->SubclassForms(f);
    Settle();
    RedrawWindow(f->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Settle();

    const bool themed = run.Themed;
    using M = TThemeManager;
    Report(InList(*manager, M::lkPanel, firstPanel) == themed && InList(*manager, M::lkGroupBox, boxes[0]) == themed &&
               InList(*manager, M::lkFrame, frame) == themed && InList(*manager, M::lkTabSheet, sheet) == themed &&
               InList(*manager, M::lkPanel, rowPanel) == themed && InList(*manager, M::lkGroupBox, rowBox) == themed,
           "containers subclassed as the theme state asks");
    Report(InList(*manager, M::lkForm, f), "the form in its list");
    const COLORREF light = static_cast<COLORREF>(ColorToRGB(clBtnHighlight));
    Report(ScreenPixel(firstPanel, 20, 0) == light && ScreenPixel(firstPanel, 20, 1) == light,
           "a raised panel's bevel on the screen");
    Report(ScreenPixel(ownColour, 70, 6) == RGB(255, 255, 200), "a panel of its own colour keeps it");
    const int rowHeight = grid->PanelHeight();
    bool rowsShow = true;
    for (int row = 1; row < 3; ++row) rowsShow &= ScreenPixel(grid, 20, row * rowHeight + 6) == light;
    Report(rowsShow, "every row of the control grid shows its panel");

    SavePicture(f->Handle(), run, "containers");
    manager.reset();
}

const bool GContainers = AddBand({"containers", Containers});

}  // namespace
