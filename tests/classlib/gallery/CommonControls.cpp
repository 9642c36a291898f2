#include "ComCtrls.h"
#include "Gallery.h"
#include "StdCtrls.h"

namespace {

// Placed where the band wants it: bars that align themselves by default do not here.
template <class T>
T* PlaceUnaligned(TForm* form, TWinControl* parent, int left, int top, int width, int height)
{
    auto* c = new T(form);
    c->SetAlign(alNone);
    c->SetBounds(left, top, width, height);
    c->SetParent(parent);
    return c;
}

TToolButton* AddButton(TForm* form, TToolBar* bar, const char* caption, TToolButtonStyle style)
{
    auto* b = new TToolButton(form);
    b->SetCaption(caption);
    b->SetStyle(style);
    b->SetParent(bar);
    return b;
}

}  // namespace

void AddCommonControls(TForm* form, int top)
{
    // A page control whose first sheet holds a track bar.
    auto* pages = PlaceUnaligned<TPageControl>(form, form, 8, top + 8, 220, 174);
    auto* general = PlaceUnaligned<TTabSheet>(form, pages, 0, 0, 0, 0);
    general->SetCaption("Ogólne");
    general->SetBorderWidth(4);
    auto* details = PlaceUnaligned<TTabSheet>(form, pages, 0, 0, 0, 0);
    details->SetCaption("Szczegóły");
    auto* volume = PlaceUnaligned<TTrackBar>(form, general, 8, 8, 180, 40);
    volume->SetMax(20);
    volume->SetFrequency(2);
    volume->SetPosition(12);
    // A frame with its own label on the sheet, under the track bar.
    auto* frame = PlaceUnaligned<TFrame>(form, general, 8, 56, 190, 56);
    frame->SetColor(clInfoBk);
    auto* inFrame = PlaceUnaligned<TLabel>(form, frame, 8, 20, 170, 17);
    inFrame->SetCaption("Ramka (TFrame) z etykietą");
    pages->SetActivePage(general);

    // A report list view over a status bar with three panels.
    auto* list = PlaceUnaligned<TListView>(form, form, 236, top + 8, 250, 146);
    list->SetViewStyle(vsReport);
    struct {
        const char* caption;
        int width;
        TAlignment alignment;
    } columns[] = {{"Nazwa", 110, taLeftJustify}, {"Rozmiar", 70, taRightJustify}, {"Typ", 60, taLeftJustify}};
    for (const auto& c : columns) {
        TListColumn* col = list->Columns().Add();
        col->SetCaption(c.caption);
        col->SetWidth(c.width);
        col->SetAlignment(c.alignment);
    }
    const char* rows[][3] = {{"Talveron.exe", "2 048 KB", "Program"},
                             {"Talveron.chm", "512 KB", "Pomoc"},
                             {"_updatefiles.set", "1 KB", "Lista"}};
    for (const auto& r : rows) {
        TListItem* item = list->Items().Add();
        item->SetCaption(r[0]);
        item->AddSubItem(r[1]);
        item->AddSubItem(r[2]);
    }
    auto* status = PlaceUnaligned<TStatusBar>(form, form, 236, top + 160, 250, 22);
    status->SetSizeGrip(false);
    const char* panels[] = {"Gotowy", "3 pliki", "2,5 MB"};
    int widths[] = {90, 80, 80};
    for (int i = 0; i < 3; ++i) {
        TStatusPanel* p = status->Panels().Add();
        p->SetWidth(widths[i]);
        p->SetText(panels[i]);
    }

    // A cool bar with a tool bar in its band: a plain, a drop-down and a check button.
    auto* cool = PlaceUnaligned<TCoolBar>(form, form, 494, top + 8, 298, 34);
    auto* tools = PlaceUnaligned<TToolBar>(form, cool, 0, 0, 240, 24);
    tools->SetShowCaptions(true);
    AddButton(form, tools, "Nowy", tbsButton);
    AddButton(form, tools, "Otwórz", tbsDropDown);
    AddButton(form, tools, "", tbsSeparator);
    AddButton(form, tools, "Pogrubienie", tbsCheck);

    // A vertical track bar, a scroll box with more than it shows, an animation.
    auto* vertical = PlaceUnaligned<TTrackBar>(form, form, 494, top + 50, 45, 132);
    vertical->SetOrientation(trVertical);
    vertical->SetBounds(494, top + 50, 45, 132);
    vertical->SetPosition(3);
    // The animation shows the first frame of a system clip (shell32's AVI resource 161).
    auto* animate = PlaceUnaligned<TAnimate>(form, form, 545, top + 120, 247, 62);
    SendMessageA(animate->Handle(), ACM_OPENA, reinterpret_cast<WPARAM>(LoadLibraryA("shell32.dll")),
                 reinterpret_cast<LPARAM>(MAKEINTRESOURCEA(161)));
    // Played from frame 0 to frame 0 once: the first frame stays shown.
    SendMessageA(animate->Handle(), ACM_PLAY, 1, MAKELPARAM(0, 0));
    auto* box = PlaceUnaligned<TScrollBox>(form, form, 545, top + 50, 247, 64);
    auto* caption = PlaceUnaligned<TLabel>(form, box, 8, 8, 140, 17);
    caption->SetCaption("Przewijana zawartość");
    PlaceUnaligned<TTrackBar>(form, box, 8, 28, 280, 40);
}
