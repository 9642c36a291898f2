#pragma once
// Where a button's glyph and caption go: a pure function, reachable by tests.
#include <windows.h>

#include "Buttons.h"

namespace ThemeMgrDetail {

struct TButtonContent {
    TButtonLayout Layout;
    int Margin;   // -1: computed
    int Spacing;  // -1: computed
    int GlyphWidth, GlyphHeight;  // the whole glyph bitmap; 0 for none
    int NumGlyphs;
    RECT TextBounds;  // the caption measured from (0, 0); all zero for none
};

struct TButtonContentPlace {
    POINT GlyphPos;
    RECT TextBounds;
};

// Places glyph and caption in client. DT_RIGHT in biDiFlags (right-to-left
// alignment) swaps glyph-left and glyph-right.
TButtonContentPlace LayoutButtonContent(const TButtonContent& content, const RECT& client, UINT biDiFlags);

}  // namespace ThemeMgrDetail
