// Every frame-button type in the four states, the plain speed button (sbNone)
// and the combo box's drop-down button: frame-buttons-<look>.png.
#include <memory>
#include <string>

#include "Forms.h"
#include "Gallery.h"
#include "QVSysBtn.h"
#include "StdCtrls.h"
#include "zqComboBox.h"

namespace {

// The mouse can be over one button only; the gallery shows every button hot at once.
template <class B>
class GalleryButton : public B {
public:
    using B::B;
    void ShowHot()
    {
        this->SetFlat(true);
        this->FMouseInControl = true;
    }
};

enum Row { Normal, Hot, Pressed, Disabled };

template <class B>
B* PutButton(TForm* form, Row row, int left, int top, int width = 21)
{
    auto* b = Place<GalleryButton<B>>(form, form, left, top, width, 21);
    switch (row) {
    case Normal: break;
    case Hot: b->ShowHot(); break;
    case Pressed:
        b->SetGroupIndex(left * 1000 + top);
        b->SetDown(true);
        break;
    case Disabled: b->SetEnabled(false); break;
    }
    return b;
}

void Label(TForm* form, const std::string& text, int left, int top)
{
    auto* l = new TLabel(form);
    l->SetParent(form);
    l->SetLeft(left);
    l->SetTop(top);
    l->SetCaption(text);
}

void FrameButtons(const GalleryRun& run)
{
    std::unique_ptr<TForm> form(new TForm(nullptr));
    form->SetCaption("Przyciski ramek (" + run.Look + ")");
    form->SetBounds(20, 20, 560, 190);
    const char* rows[] = {"zwykły", "pod myszą", "wciśnięty", "wyłączony"};
    TBitmap glyph;
    glyph.SetSize(12, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            glyph.SetPixel(x, y, x > 1 && x < 10 && y > 1 && y < 10 ? RGB(200, 0, 0) : RGB(255, 255, 255));
    for (int row = Normal; row <= Disabled; ++row) {
        int top = 30 + row * 30;
        Label(form.get(), rows[row], 8, top + 4);
        auto* plain = PutButton<TQVSysFrameButton>(form.get(), static_cast<Row>(row), 80, top, 44);
        plain->SetCaption("Ab");
        plain->SetGlyph(glyph);
        for (int type = sbButton3State; type <= sbSizeGrip; ++type)
            PutButton<TQVSysFrameButton>(form.get(), static_cast<Row>(row), 132 + (type - 1) * 26, top)
                ->SetBtnType(static_cast<TSysBtnType>(type));
        PutButton<TSpecCBBtn>(form.get(), static_cast<Row>(row), 132 + 14 * 26 + 10, top, 17);
    }
    Label(form.get(), "sbNone", 80, 8);
    Label(form.get(), "3St Chk Rad Cls Hlp Max Min Rst Cmb Dn Up Lt Rt Grip", 132, 8);
    Label(form.get(), "CB", 132 + 14 * 26 + 10, 8);

    form->Show();
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    for (int i = 0; i < 14; ++i) {
        Application->ProcessMessages();
        Sleep(50);
    }
    SavePicture(form->Handle(), run, "frame-buttons");
}

const bool GFrameButtons = AddBand({"frame-buttons", FrameButtons});

}  // namespace
