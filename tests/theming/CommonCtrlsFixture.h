#pragma once
// What the tests of the common controls' and other windowed controls'
// handlers share: a parent in one colour on the form, controls put into a list
// of the main manager behind a recording procedure, a procedure that answers
// one message itself, and the bounding box of one colour in a bitmap.
#include <vector>

#include "SubclassFixture.h"
#include "TestSupport.h"

constexpr COLORREF Sentinel = RGB(255, 0, 255);

// The smallest rectangle holding every pixel of the colour; empty when there is none.
inline RECT BoundsOf(const TBitmap& bmp, COLORREF colour)
{
    RECT r = {bmp.Width(), bmp.Height(), 0, 0};
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            if (bmp.Pixel(x, y) == colour) {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
    if (r.right == 0) r = RECT{};
    return r;
}

inline bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != 0; }

using ts::Text;

// Answers one message with a fixed result instead of the control, and counts it.
struct TAnswer {
    std::shared_ptr<int> Count = std::make_shared<int>(0);
};
inline TAnswer AnswerWith(TControl* control, UINT msg, LRESULT answer)
{
    TAnswer a;
    TWndMethod next = control->WindowProc;
    auto count = a.Count;
    control->WindowProc = TWndMethod([=](TMessage& m) {
        if (m.Msg != msg) return next(m);
        ++*count;
        m.Result = answer;
    });
    return a;
}

// The shown form with a main manager; controls are put into the list a test names.
class HandlerTest : public SubclassTest {
protected:
    // Into the list of the kind, unless the manager's walk put it there already.
    void Enlist(TThemeManager::TListKind kind, TControl* control)
    {
        if (!Listed(manager->List(kind), control)) {
            ASSERT_GE(manager->List(kind).AddControl(control), 0);
        }
    }
    ColourParent* Ground(int left, int top, int width, int height)
    {
        return Place<ColourParent>(form, left, top, width, height);
    }
};
