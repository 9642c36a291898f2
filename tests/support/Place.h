#pragma once
// Placing a control, one way for the tests, the galleries and the benchmarks:
// the parent first, then the bounds.
#include <string>

#include "Controls.h"

namespace ts {

// A control owned by owner, in parent, at those bounds, with a caption when one
// is given; a height below 0 keeps the one the control chose.
template <class C>
C* Place(TComponent* owner, TWinControl* parent, int left, int top, int width, int height,
         const std::string& caption = "")
{
    auto* c = new C(owner);
    c->SetParent(parent);
    c->SetBounds(left, top, width, height < 0 ? c->Height() : height);
    if (!caption.empty()) c->SetCaption(caption);
    return c;
}

}  // namespace ts
