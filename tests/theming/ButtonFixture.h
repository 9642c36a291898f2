#pragma once
// A shown form to put speed buttons on, and painting one into a bitmap.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Buttons.h"
#include "Forms.h"
#include "ThemingTests.h"

// A button of class B that counts its paints.
template <class B>
class Counting : public B {
public:
    using B::B;
    int Paints = 0;
    bool MouseInControl() const { return this->FMouseInControl; }
    TButtonState State() const { return this->FState; }

protected:
    void Paint() override
    {
        ++Paints;
        B::Paint();
    }
};

class ButtonForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        form->SetBounds(40, 40, 320, 160);
        form->SetCaption("Przyciski " + std::to_string(GetCurrentProcessId()));
        form->Show();
        form->Update();
        // No real mouse over the form: enter and leave come from the messages the tests send.
        SetCursorPos(1000, 700);
    }
    template <class B>
    B* Place(int left, int top, int width = 21, int height = 21)
    {
        auto* b = new B(form.get());
        b->SetParent(form.get());
        b->SetBounds(left, top, width, height);
        return b;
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
    std::unique_ptr<TForm> form{new TForm(nullptr)};
};

// What the control paints, on a background of the given colour.
inline void Snapshot(TControl* c, TBitmap& bmp, COLORREF background = RGB(0, 128, 128))
{
    Fill(bmp, c->Width(), c->Height(), background);
    c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(bmp.Canvas().Handle()), 0);
}
