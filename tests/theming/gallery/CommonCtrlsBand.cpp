// The common controls and other windowed controls under the main manager: list
// views with and without column images, a status bar with its size grip, track
// bars (horizontal, vertical, focused), a beveled splitter, a scroll box, a grid,
// rich edits (one right to left with its scroll bar on the left), coloured static
// texts and a transparent animation: common-controls-<look>.png.
#include <cstdio>
#include <memory>
#include <string>

#include <windows.h>

#include <commctrl.h>

#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Gallery.h"
#include "Grids.h"
#include "Handles.h"
#include "StdCtrls.h"
#include "ThemeMgr.h"

namespace {

constexpr COLORREF Ink = RGB(200, 0, 0);

TListView* PutListView(TForm* form, int left, int top, int imageIndex)
{
    auto* list = Place<TListView>(form, form, left, top, 200, 90);
    list->SetViewStyle(vsReport);
    for (const char* caption : {"Nazwa", "Ilość"}) {
        TListColumn* column = list->Columns().Add();
        column->SetCaption(caption);
        column->SetWidth(90);
        column->SetImageIndex(imageIndex);
    }
    list->Items().Add()->SetCaption("Pierwszy");
    list->Items().Add()->SetCaption("Drugi");
    return list;
}

// One small square image for the header of the list view that shows column images.
HIMAGELIST SquareImages()
{
    HIMAGELIST images = ImageList_Create(12, 12, ILC_COLOR24, 1, 0);
    WindowDC screen;
    MemoryDC dc(screen);
    OwnedBitmap bmp(CreateCompatibleBitmap(screen, 12, 12));
    {
        SelectGuard select(dc, bmp.Get());
        RECT r = {0, 0, 12, 12};
        OwnedBrush brush(CreateSolidBrush(RGB(0, 120, 200)));
        FillRect(dc, &r, brush.Get());
    }
    ImageList_Add(images, bmp.Get(), nullptr);
    return images;
}

int InkPixels(HWND window)
{
    RECT r;
    GetClientRect(window, &r);
    WindowDC dc(window);
    int n = 0;
    for (int y = 0; y < r.bottom; ++y)
        for (int x = 0; x < r.right; ++x) n += GetPixel(dc, x, y) == Ink;
    return n;
}

void CommonControls(const GalleryRun& run)
{
    std::unique_ptr<TThemeManager> manager(NewComponent<TThemeManager>(Application));
    manager->SetOptions(manager->Options() + toSubclassAnimate);
    // Owned by the application, so that the manager hears of it and themes it.
    std::unique_ptr<TForm> form(NewComponent<TForm>(Application));
    form->SetCaption("Kontrolki wspólne (" + run.Look + ")");
    form->SetBounds(20, 20, 700, 470);

    auto* status = Place<TStatusBar>(form.get(), form.get(), 0, 0, 0, 22);
    status->SetAlign(alBottom);
    status->SetSizeGrip(true);
    status->Panels().Add()->SetText("Gotowe");
    status->Panels().Add()->SetText("Wiersz 1");

    auto* left = Place<TListView>(form.get(), form.get(), 0, 0, 0, 0);
    left->SetAlign(alLeft);
    left->SetWidth(10);
    auto* splitter = new TSplitter(form.get());
    splitter->SetParent(form.get());
    splitter->SetAlign(alLeft);
    splitter->SetLeft(20);
    splitter->SetWidth(8);
    splitter->SetBeveled(true);

    PutListView(form.get(), 30, 8, -1);
    TListView* imaged = PutListView(form.get(), 240, 8, 0);

    auto* horizontal = Place<TTrackBar>(form.get(), form.get(), 30, 108, 200, 40);
    auto* focused = Place<TTrackBar>(form.get(), form.get(), 30, 152, 200, 40);
    auto* vertical = Place<TTrackBar>(form.get(), form.get(), 240, 108, 40, 140);
    vertical->SetOrientation(trVertical);
    vertical->SetBounds(240, 108, 40, 140);
    for (TTrackBar* t : {horizontal, focused, vertical}) t->SetPosition(4);

    auto* box = Place<TScrollBox>(form.get(), form.get(), 290, 108, 130, 90);
    auto* inside = Place<TButton>(form.get(), box, 10, 10, 200, 150, "W przewijanym polu");
    (void)inside;

    auto* grid = Place<TDrawGrid>(form.get(), form.get(), 430, 108, 160, 90);
    grid->SetColCount(8);
    grid->SetRowCount(10);

    auto* rich = Place<TRichEdit>(form.get(), form.get(), 450, 8, 220, 90);
    rich->Lines().Add("Pole tekstu sformatowanego");
    rich->Lines().Add("z tłem rodzica dookoła");
    auto* rtl = Place<TRichEdit>(form.get(), form.get(), 430, 208, 240, 90);
    rtl->SetBiDiMode(bdRightToLeft);
    rtl->SetScrollBars(ssVertical);
    for (int i = 1; i <= 12; ++i) rtl->Lines().Add("Wiersz od prawej " + std::to_string(i));

    auto* red = Place<TStaticText>(form.get(), form.get(), 30, 200, 180, 20, "Czerwony tekst statyczny");
    red->Font().SetColor(static_cast<TColor>(Ink));
    auto* blue = Place<TStaticText>(form.get(), form.get(), 30, 224, 180, 20, "Niebieski tekst statyczny");
    blue->Font().SetColor(clNavy);

    auto* animate = Place<TAnimate>(form.get(), form.get(), 30, 250, 80, 60);
    animate->SetTransparent(true);
    animate->SetColor(clBtnFace);

    form->Show();
    SetForegroundWindow(form->Handle());
    HIMAGELIST images = SquareImages();
    ListView_SetImageList(imaged->Handle(), images, LVSIL_SMALL);
    Header_SetImageList(ListView_GetHeader(imaged->Handle()), images);
    // A clip of Wine's shell32 (the file copy), when it has one: without a clip the control paints nothing.
    const bool clip = SendMessageA(animate->Handle(), ACM_OPENA, reinterpret_cast<WPARAM>(LoadLibraryA("shell32.dll")),
                                   161) != 0;
    if (clip) SendMessageA(animate->Handle(), ACM_PLAY, 1, MAKELPARAM(0, 0));
    std::printf("note   animation clip from shell32: %s\n", clip ? "opened, first frame shown" : "none");
    Settle();
    if (!manager->HookInstalled()) {
        std::printf("note   no hook: the form is subclassed through SubclassForms\n");
        manager->SubclassForms(form.get());
        Settle();
    }
    focused->SetFocus();
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Settle();

    auto listed = [&](TThemeManager::TListKind kind, TControl* c) {
        int index;
        return manager->List(kind).FindControl(c, index);
    };
    const bool themed = run.Themed;
    Report(listed(TThemeManager::lkListView, imaged), "the list view is subclassed in both looks");
    const struct {
        const char* What;
        TThemeManager::TListKind Kind;
        TControl* Control;
    } rows[] = {
        {"status bar", TThemeManager::lkStatusBar, status},
        {"track bar", TThemeManager::lkTrackBar, vertical},
        {"splitter", TThemeManager::lkSplitter, splitter},
        {"animation", TThemeManager::lkAnimate, animate},
        {"scroll box", TThemeManager::lkWinControl, box},
        {"grid", TThemeManager::lkWinControl, grid},
        {"right-to-left rich edit", TThemeManager::lkWinControl, rtl},
        {"static text", TThemeManager::lkWinControl, red},
    };
    for (const auto& row : rows)
        Report(listed(row.Kind, row.Control) == themed, std::string(row.What) + " subclassed only when themed");
    Report((GetWindowLongPtrA(rtl->Handle(), GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) != 0,
           "the right-to-left rich edit has its scroll bar on the left");
    const int ink = InkPixels(red->Handle());
    Report(ink > 0, "the red static text keeps its font colour", std::to_string(ink) + " red pixels");

    SetCursorPos(0, 0);
    SavePicture(form->Handle(), run, "common-controls");
    form.reset();
    // The image list is left to the end of the program: Wine's ImageList_Destroy
    // deletes its bitmap while the list's own DC still has it selected.
    manager.reset();
}

const bool GCommonControls = AddBand({"common-controls", CommonControls});

}  // namespace
