#pragma once
// The shown form with speed buttons on it, and painting one into a bitmap.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Buttons.h"
#include "Forms.h"
#include "Pixels.h"
#include "ShownForm.h"

namespace ts {

// A button of class B that counts its paints.
template <class B>
class Counting : public B {
public:
    using B::B;
    int Paints = 0;

protected:
    void Paint() override
    {
        ++Paints;
        B::Paint();
    }
};

class ButtonForm : public ShownForm {
protected:
    ButtonForm() : ShownForm("Przyciski", 40, 40, 320, 160) {}
    void SetUp() override
    {
        ShownForm::SetUp();
        // No real mouse over the form: enter and leave come from the messages the tests send.
        SetCursorPos(1000, 700);
    }
    // A button in parent, of a frame button's size unless told otherwise.
    template <class B>
    B* Place(TWinControl* parent, int left, int top, int width = 21, int height = 21)
    {
        return ShownForm::Place<B>(parent, left, top, width, height);
    }
    // A mouse message to the form at a point of the control.
    void Mouse(UINT msg, TControl* c, int x, int y)
    {
        SendMessageA(form->Handle(), msg, msg == WM_MOUSEMOVE ? 0 : MK_LBUTTON,
                     MAKELPARAM(c->Left() + x, c->Top() + y));
    }
    void ClickOn(TControl* c)
    {
        Mouse(WM_LBUTTONDOWN, c, 5, 5);
        Mouse(WM_LBUTTONUP, c, 5, 5);
    }
};

// What the control paints, on a background of the given colour.
inline void Snapshot(TControl* c, TBitmap& bmp, COLORREF background = RGB(0, 128, 128))
{
    Fill(bmp, c->Width(), c->Height(), background);
    c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(bmp.Canvas().Handle()), 0);
}

}  // namespace ts
