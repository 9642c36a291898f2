#include "DBCGrids.h"
#include "DBCtrls.h"
#include "ExtCtrls.h"
#include "Gallery.h"
#include "Grids.h"
#include "StdCtrls.h"

#include <string>

void AddOtherControls(TForm* form, int top)
{
    // Panels split by a bevelled splitter, with bevels and captions of their own.
    auto* frame = Place<TPanel>(form, form, 8, top + 8, 250, 110);
    frame->SetBevelOuter(bvLowered);
    auto* left = Place<TPanel>(form, frame, 0, 0, 90, 0);
    left->SetAlign(alLeft);
    left->SetCaption("Lewy");
    auto* splitter = Place<TSplitter>(form, frame, 90, 0, 5, 0);
    splitter->SetAlign(alLeft);
    splitter->SetBeveled(true);
    auto* right = Place<TPanel>(form, frame, 100, 0, 100, 0);
    right->SetAlign(alClient);
    right->SetBevelInner(bvLowered);
    right->SetBorderWidth(3);
    right->SetAlignment(taLeftJustify);
    right->SetCaption("Prawy (obramowanie)");

    // Shapes in their own pens and brushes.
    const TShapeType shapes[] = {stRectangle, stRoundRect, stEllipse, stCircle};
    const TColor fills[] = {clYellow, clAqua, clLime, clFuchsia};
    for (int i = 0; i < 4; ++i) {
        auto* s = Place<TShape>(form, form, 8 + i * 62, top + 126, 56, 56);
        s->SetShape(shapes[i]);
        s->Brush().SetColor(fills[i]);
        s->Pen().SetWidth(i + 1);
        s->Pen().SetColor(i == 3 ? clSilver : clNavy);
    }

    // A grid larger than its window: both scroll bars, fixed headings.
    auto* grid = Place<TDrawGrid>(form, form, 268, top + 8, 250, 174);
    grid->SetColCount(8);
    grid->SetRowCount(12);
    grid->SetDefaultColWidth(48);
    grid->SetDefaultRowHeight(18);
    grid->OnDrawCell = [grid](TObject*, int col, int row, RECT r, TGridDrawState state) {
        std::string text = state.Contains(gdFixed) ? (row == 0 ? (col == 0 ? "" : std::string(1, static_cast<char>('A' + col - 1)))
                                                         : std::to_string(row))
                                             : std::to_string(col * row);
        InflateRect(&r, -2, 0);
        grid->Canvas().Brush().SetStyle(TBrushStyle::bsClear);
        grid->Canvas().TextRect(r, text, DT_SINGLELINE | DT_VCENTER | (state.Contains(gdFixed) ? DT_CENTER : DT_RIGHT));
    };
    grid->SetRow(2);
    grid->SetCol(2);

    // Lookup combo boxes: one with its lookup rows and a choice, one whose lookup list is not active.
    auto* lookup = Place<TDBLookupComboBox>(form, form, 528, top + 8, 130, -1);
    for (const char* city : {"Gdańsk", "Kraków", "Łódź", "Poznań", "Wrocław"}) lookup->ListItems().Add(city);
    lookup->SetItemIndex(2);
    auto* inactive = Place<TDBLookupComboBox>(form, form, 664, top + 8, 128, -1);
    inactive->SetAlignment(taRightJustify);

    // A control grid: its panel in the first row, pictures of it in the others.
    auto* ctrlGrid = Place<TDBCtrlGrid>(form, form, 528, top + 40, 264, 142);
    ctrlGrid->SetRowCount(3);
    auto* label = Place<TLabel>(form, ctrlGrid->Panel(), 8, 12, 60, 16);
    label->SetCaption("Miasto:");
    auto* rowLookup = Place<TDBLookupComboBox>(form, ctrlGrid->Panel(), 70, 8, 150, -1);
    rowLookup->ListItems().Add("Szczecin");
    rowLookup->SetItemIndex(0);
}
