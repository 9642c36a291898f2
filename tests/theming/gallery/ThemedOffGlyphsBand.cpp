// Bit buttons and speed buttons with glyphs, painted by the themed painter and
// then, once the main theme manager's options leave out themed controls at run
// time, by the class library's own: themed-off-glyphs-<look>.png. The first row's
// glyphs are copies set on the buttons, the second row's were drawn by the
// application on each button's glyph canvas. Every glyph shows its red square.
#include <memory>
#include <string>

#include "Buttons.h"
#include "Forms.h"
#include "Gallery.h"
#include "StdCtrls.h"
#include "ThemeMgr.h"

namespace {

const COLORREF KSquare = RGB(220, 0, 0);

// A 16 x 16 glyph: a red square 3 pixels inside a white see-through field.
void SquareGlyph(TBitmap& glyph, bool onCanvas)
{
    glyph.SetSize(16, 16);
    if (onCanvas) {
        TCanvas& canvas = glyph.Canvas();
        canvas.Brush().SetColor(clWhite);
        canvas.FillRect(RECT{0, 0, 16, 16});
        canvas.Brush().SetColor(static_cast<TColor>(KSquare));
        canvas.FillRect(RECT{3, 3, 13, 13});
        return;
    }
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y) glyph.SetPixel(x, y, x > 2 && x < 13 && y > 2 && y < 13 ? KSquare : RGB(255, 255, 255));
}

// The square's pixels in each button's area of the form's client area as the screen shows it.
int SquareShown(TForm* form, TControl* button)
{
    TBitmap shot;
    shot.SetSize(form->ClientWidth(), form->ClientHeight());
    POINT corner{0, 0};
    ClientToScreen(form->Handle(), &corner);
    WindowDC screen;
    BitBlt(shot.Canvas().Handle(), 0, 0, shot.Width(), shot.Height(), screen, corner.x, corner.y, SRCCOPY);
    int n = 0;
    for (int x = button->Left(); x < button->Left() + button->Width(); ++x)
        for (int y = button->Top(); y < button->Top() + button->Height(); ++y) n += shot.Pixel(x, y) == KSquare;
    return n;
}

void ThemedOffGlyphs(const GalleryRun& run)
{
    std::unique_ptr<TThemeManager> manager(NewComponent<TThemeManager>(Application));
    std::unique_ptr<TForm> form(NewComponent<TForm>(Application));
    form->SetCaption("Glify po wyłączeniu motywu (" + run.Look + ")");
    form->SetBounds(20, 20, 420, 150);
    const char* rows[] = {"kopia", "na płótnie"};
    TControl* buttons[2][3];
    for (int row = 0; row < 2; ++row) {
        int top = 20 + row * 50;
        auto* label = Place<TLabel>(form.get(), form.get(), 8, top + 10, 80, 16);
        label->SetCaption(rows[row]);
        auto* bit = Place<TBitBtn>(form.get(), form.get(), 90, top, 100, 36, "TBitBtn");
        auto* speed = Place<TSpeedButton>(form.get(), form.get(), 200, top, 100, 36, "Speed");
        auto* flat = Place<TSpeedButton>(form.get(), form.get(), 310, top, 90, 36, "Flat");
        flat->SetFlat(true);
        TButtonGlyph* glyphs[] = {bit, speed, flat};
        for (TButtonGlyph* g : glyphs) {
            if (row == 0) {
                TBitmap copy;
                SquareGlyph(copy, false);
                g->SetGlyph(copy);
            } else {
                SquareGlyph(g->Glyph(), true);
            }
        }
        buttons[row][0] = bit, buttons[row][1] = speed, buttons[row][2] = flat;
    }

    form->Show();
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Settle();
    int themed = 0;
    for (auto& row : buttons)
        for (TControl* b : row) {
            int index;
            bool bit = dynamic_cast<TBitBtn*>(b) != nullptr;
            themed += manager->List(bit ? TThemeManager::lkButtonControl : TThemeManager::lkSpeedButton).FindControl(b, index);
        }
    Report(themed == (run.Themed ? 6 : 0), "the buttons are the themed painter's before the switch, as the look asks",
           std::to_string(themed) + " of 6");
    // Themed controls off at run time: from here the class library paints the buttons.
    const TThemeOptions before = manager->Options();
    manager->SetOptions(before - toAllowControls);
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Settle();
    for (int row = 0; row < 2; ++row)
        for (TControl* b : buttons[row]) {
            int shown = SquareShown(form.get(), b);
            Report(shown == 100, std::string(rows[row]) + ": the glyph of " + b->ClassName() + " (" + b->Caption() +
                                     ") shows its square after themed controls went off",
                   std::to_string(shown) + " of 100 pixels");
        }
    SavePicture(form->Handle(), run, "themed-off-glyphs");
    // The options set the process's theme properties, which outlive the manager: the later bands want them back.
    manager->SetOptions(before);
    form.reset();
    manager.reset();
}

const bool GThemedOffGlyphs = AddBand({"themed-off-glyphs", ThemedOffGlyphs});

}  // namespace
