// The themed check list box: each item's check box as the theme's element,
// the text area beside it, and what is left alone.
#include <algorithm>
#include <string>
#include <vector>

#include "CheckLst.h"
#include "Handles.h"
#include "SubclassFixture.h"
#include "TestSupport.h"

#include <vsstyle.h>

using TM = TThemeManager;

namespace {

constexpr int KWidth = 150, KHeight = 20;
// What lay in the picture before the item was drawn.
constexpr COLORREF KStale = RGB(255, 0, 255);

int PixelsIn(TBitmap& bmp, const RECT& r, COLORREF colour)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += bmp.Pixel(x, y) == colour;
    return n;
}

int Area(const RECT& r) { return (r.right - r.left) * (r.bottom - r.top); }

using ts::Text;

class ThemedCheckList : public SubclassTest {
protected:
    void SetUp() override
    {
        SubclassTest::SetUp();
        if (GClassicRun) GTEST_SKIP() << "themed drawing";
        list = Place<TCheckListBox>(form, 10, 10, KWidth + 20, 100);
        list->SetColor(RGB(255, 255, 224));
        own = InstallOwnProc(list, {CN_DRAWITEM});
        ASSERT_GE(manager->List(TM::lkCheckListBox).AddControl(list), 0);
        checkWidth = list->GetCheckWidth();
    }
    void Items(std::initializer_list<const char*> lines)
    {
        for (const char* s : lines) list->Items().Add(s);
    }
    // A made-up owner-draw request for one item into a picture of the stale
    // colour; result, when given, is the request's Result before and after.
    DRAWITEMSTRUCT Draw(int itemID, UINT itemState, TBitmap& bmp, bool fresh = true, LRESULT* result = nullptr)
    {
        if (fresh) Fill(bmp, KWidth, KHeight, KStale);
        DRAWITEMSTRUCT item = ts::DrawRequest(ODT_LISTBOX, list->Handle(), bmp.Canvas().Handle(),
                                              RECT{0, 0, KWidth, KHeight}, itemID, itemState);
        TMessage m{CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item), result ? *result : 0};
        list->WindowProc(m);
        if (result) *result = m.Result;
        return item;
    }
    // The check column of an item, on the left or, right to left, on the right.
    RECT Column(bool rightToLeft = false) const
    {
        return rightToLeft ? RECT{KWidth - checkWidth, 0, KWidth, KHeight} : RECT{0, 0, checkWidth, KHeight};
    }
    RECT TextArea(bool rightToLeft = false) const
    {
        return rightToLeft ? RECT{0, 0, KWidth - checkWidth, KHeight} : RECT{checkWidth, 0, KWidth, KHeight};
    }
    // The check box centred in a column.
    static RECT Box(const RECT& column)
    {
        int left = column.left + (column.right - column.left - CheckBoxWidth) / 2;
        int top = column.top + (column.bottom - column.top - CheckBoxHeight) / 2;
        return RECT{left, top, left + CheckBoxWidth, top + CheckBoxHeight};
    }
    TCheckListBox* list = nullptr;
    TOwnProc own;
    int checkWidth = 0;
};

}  // namespace

// An empty list box asks to draw its focus: nothing is drawn, and the class
// library's own drawing does not run either.
TEST_F(ThemedCheckList, EmptyListDrawsNothing)
{
    for (int itemID : {-1, 0}) {
        SCOPED_TRACE(itemID);
        ThemeRecorder rec;
        TBitmap bmp;
        Draw(itemID, ODS_FOCUS, bmp);
        EXPECT_TRUE(rec.Calls.empty());
        EXPECT_EQ(PixelsOf(bmp, KStale), KWidth * KHeight);
    }
    EXPECT_EQ(own.Count(CN_DRAWITEM), 0);
}

// The check box's element by the item's state and whether it is enabled (the
// item and the control), centred in the column and clipped to itself; the
// text area starts after the column; a disabled item's text is grey.
TEST_F(ThemedCheckList, CheckElementByStateAndEnabled)
{
    Items({"WWWW"});
    const COLORREF gray = ColorToRGB(clGrayText);
    struct Case {
        TCheckBoxState State;
        bool ItemEnabled, ControlEnabled;
        int Element;
    } const cases[] = {
        {cbUnchecked, true, true, CBS_UNCHECKEDNORMAL},   {cbChecked, true, true, CBS_CHECKEDNORMAL},
        {cbGrayed, true, true, CBS_MIXEDNORMAL},          {cbUnchecked, false, true, CBS_UNCHECKEDDISABLED},
        {cbChecked, false, true, CBS_CHECKEDDISABLED},    {cbGrayed, false, true, CBS_MIXEDDISABLED},
        {cbChecked, true, false, CBS_CHECKEDDISABLED},    {cbGrayed, true, false, CBS_MIXEDDISABLED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.State) + (c.ItemEnabled ? "" : " item disabled") +
                     (c.ControlEnabled ? "" : " control disabled"));
        list->SetState(0, c.State);
        list->SetItemEnabled(0, c.ItemEnabled);
        list->SetEnabled(c.ControlEnabled);
        ThemeRecorder rec;
        TBitmap bmp;
        DRAWITEMSTRUCT item = Draw(0, 0, bmp);
        EXPECT_EQ(Text(item.rcItem), Text(TextArea())) << "the text area, written back";
        auto drawn = rec.Of(TThemeCall::opDrawElement);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(Narrow(ThemeClassName(drawn[0].Details.Element)), "button");
        EXPECT_EQ(drawn[0].Details.Part, BP_CHECKBOX);
        EXPECT_EQ(drawn[0].Details.State, c.Element);
        EXPECT_EQ(Text(drawn[0].Rect), Text(Box(Column())));
        ASSERT_TRUE(drawn[0].HasClip);
        EXPECT_EQ(Text(drawn[0].Clip), Text(Box(Column())));
        bool enabled = c.ItemEnabled && c.ControlEnabled;
        EXPECT_EQ(PixelsIn(bmp, TextArea(), gray) > 0, !enabled) << "grey text";
    }
    EXPECT_EQ(own.Count(CN_DRAWITEM), 0);
}

// A header item has no check box, the header's colours and the full width.
TEST_F(ThemedCheckList, HeaderItemHasNoCheckBoxAndTheFullWidth)
{
    Items({"Nagłówek", "pozycja"});
    list->SetHeader(0, true);
    list->SetHeaderBackgroundColor(RGB(0, 160, 0));
    list->SetHeaderColor(RGB(255, 255, 255));
    ThemeRecorder rec;
    TBitmap bmp;
    DRAWITEMSTRUCT item = Draw(0, 0, bmp);
    EXPECT_EQ(Text(item.rcItem), Text(RECT{0, 0, KWidth, KHeight}));
    EXPECT_TRUE(rec.Of(TThemeCall::opDrawElement).empty());
    EXPECT_EQ(PixelsOf(bmp, KStale), 0);
    RECT edge = {0, 0, 2, KHeight};
    EXPECT_EQ(PixelsIn(bmp, edge, RGB(0, 160, 0)), Area(edge)) << "the header's background";
    EXPECT_GT(PixelsIn(bmp, Column(), RGB(255, 255, 255)), 0) << "the header's text, where a check box would lie";
}

// A selected item is filled with the highlight in its text area only; the
// check column keeps the list's colour.
TEST_F(ThemedCheckList, SelectionFillsTheTextAreaOnly)
{
    Items({"pozycja"});
    const COLORREF highlight = ColorToRGB(clHighlight);
    TBitmap bmp;
    Draw(0, ODS_SELECTED, bmp);
    EXPECT_GT(PixelsIn(bmp, TextArea(), highlight), Area(TextArea()) * 3 / 4);
    EXPECT_EQ(PixelsIn(bmp, Column(), highlight), 0);
    RECT box = Box(Column());
    RECT aboveBox = {0, 0, checkWidth, box.top};
    EXPECT_EQ(PixelsIn(bmp, aboveBox, RGB(255, 255, 224)), Area(aboveBox)) << "the list's colour";
}

// The check column is erased before the check box, which is partly
// transparent: drawn again over itself the item stays as it was.
TEST_F(ThemedCheckList, CheckColumnErasedBeforeTheCheck)
{
    Items({"pozycja"});
    list->SetState(0, cbChecked);
    TBitmap bmp, once;
    Draw(0, 0, bmp);
    EXPECT_EQ(PixelsIn(bmp, Column(), KStale), 0);
    Draw(0, 0, once);
    for (int i = 0; i < 3; ++i) Draw(0, 0, bmp, false);
    EXPECT_EQ(DifferentPixels(bmp, once), 0);
}

// With OnDrawItem and an owner-draw style the themed check box is still drawn;
// the text area is left to the event.
TEST_F(ThemedCheckList, OwnerDrawEventGetsTheTextAreaAfterTheThemedCheck)
{
    Items({"jeden", "dwa"});
    list->SetStyle(lbOwnerDrawFixed);
    struct Call {
        int Index;
        RECT Rect;
        TOwnerDrawState State;
    };
    std::vector<Call> calls;
    list->OnDrawItem = [&](TWinControl* sender, int index, RECT r, TOwnerDrawState state) {
        EXPECT_EQ(sender, list);
        calls.push_back({index, r, state});
    };
    ThemeRecorder rec;
    TBitmap bmp;
    Draw(1, ODS_SELECTED | ODS_FOCUS, bmp);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Index, 1);
    EXPECT_EQ(Text(calls[0].Rect), Text(TextArea()));
    EXPECT_EQ(calls[0].State, static_cast<TOwnerDrawState>(ODS_SELECTED | ODS_FOCUS));
    EXPECT_EQ(rec.Of(TThemeCall::opDrawElement).size(), 1u);
    RECT inside = TextArea();
    InflateRect(&inside, -1, -1);  // the focus rectangle lies on its edge
    EXPECT_EQ(PixelsIn(bmp, inside, KStale), Area(inside)) << "the handler leaves the text area to the event";
}

// Right to left, the check column lies right of the text.
TEST_F(ThemedCheckList, RightToLeftPutsTheCheckColumnOnTheRight)
{
    Items({"pozycja"});
    list->SetBiDiMode(bdRightToLeft);
    ASSERT_TRUE(list->UseRightToLeftAlignment());
    ThemeRecorder rec;
    TBitmap bmp;
    DRAWITEMSTRUCT item = Draw(0, 0, bmp);
    EXPECT_EQ(Text(item.rcItem), Text(TextArea(true)));
    auto drawn = rec.Of(TThemeCall::opDrawElement);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(Text(drawn[0].Rect), Text(Box(Column(true))));
    EXPECT_EQ(PixelsOf(bmp, KStale), 0);
}

// The focus rectangle lies on the item's rectangle less the check column, on
// either side; the request's Result stays as the sender left it.
TEST_F(ThemedCheckList, FocusRectangleOnTheTextAreaAndResultLeftAlone)
{
    Items({"pozycja"});
    for (bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        list->SetBiDiMode(rightToLeft ? bdRightToLeft : bdLeftToRight);
        TBitmap focused, plain;
        Draw(0, 0, plain);
        LRESULT result = 0x5A;
        Draw(0, ODS_FOCUS, focused, true, &result);
        EXPECT_EQ(result, 0x5A);
        // Where the two pictures differ: the focus rectangle's dotted edges.
        RECT bounds{KWidth, KHeight, -1, -1};
        for (int y = 0; y < KHeight; ++y)
            for (int x = 0; x < KWidth; ++x)
                if (focused.Pixel(x, y) != plain.Pixel(x, y)) {
                    bounds.left = std::min<LONG>(bounds.left, x), bounds.top = std::min<LONG>(bounds.top, y);
                    bounds.right = std::max<LONG>(bounds.right, x + 1), bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
                }
        EXPECT_EQ(Text(bounds), Text(TextArea(rightToLeft)));
    }
    EXPECT_EQ(own.Count(CN_DRAWITEM), 0);
}

// The text starts 2 pixels inside the text area on its reading side: after the
// left edge, or right to left before the right edge.
TEST_F(ThemedCheckList, TextInsetByTwoPixelsOnItsSide)
{
    Items({"W"});
    const COLORREF text = ColorToRGB(clWindowText);
    for (bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        list->SetBiDiMode(rightToLeft ? bdRightToLeft : bdLeftToRight);
        TBitmap drawn, flush;
        Draw(0, 0, drawn);
        // The same text drawn flush against the area's edge, as a ruler.
        Fill(flush, KWidth, KHeight, KStale);
        {
            RECT area = TextArea(rightToLeft);
            SelectGuard font(flush.Canvas().Handle(), list->Font().Handle());
            SetBkMode(flush.Canvas().Handle(), TRANSPARENT);
            SetTextColor(flush.Canvas().Handle(), text);
            DrawTextA(flush.Canvas().Handle(), "W", 1, &area,
                      list->DrawTextBiDiModeFlags(DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX));
        }
        auto extent = [&](const TBitmap& bmp, int& first, int& last) {
            first = KWidth, last = -1;
            for (int y = 0; y < KHeight; ++y)
                for (int x = 0; x < KWidth; ++x)
                    if (bmp.Pixel(x, y) == text) first = std::min(first, x), last = std::max(last, x);
        };
        int first = 0, last = 0, flushFirst = 0, flushLast = 0;
        extent(drawn, first, last);
        extent(flush, flushFirst, flushLast);
        ASSERT_GE(flushLast, flushFirst);
        EXPECT_EQ(first, flushFirst + (rightToLeft ? -2 : 2));
        EXPECT_EQ(last, flushLast + (rightToLeft ? -2 : 2));
    }
}

// A virtual list box holds no lines; its count and its data give the items.
TEST_F(ThemedCheckList, VirtualListBoxDrawsItsChecks)
{
    list->SetStyle(lbVirtual);
    list->OnData = [](TWinControl*, int index, std::string& text) { text = "WWWW " + std::to_string(index); };
    list->SetCount(3);
    ASSERT_EQ(list->Items().Count(), 0);
    list->SetState(2, cbChecked);
    ThemeRecorder rec;
    TBitmap bmp;
    Draw(2, 0, bmp);
    auto drawn = rec.Of(TThemeCall::opDrawElement);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].Details.State, CBS_CHECKEDNORMAL);
    EXPECT_GT(PixelsIn(bmp, TextArea(), ColorToRGB(clWindowText)), 0) << "the text from OnData";
}

// A request without an item (itemID -1) in a list that has items fills the
// area and draws no check box; no item's data is read for it.
TEST_F(ThemedCheckList, RequestWithoutAnItemFillsTheArea)
{
    Items({"jeden"});
    ThemeRecorder rec;
    TBitmap bmp;
    DRAWITEMSTRUCT item{};
    EXPECT_NO_THROW(item = Draw(-1, ODS_FOCUS, bmp));
    EXPECT_EQ(Text(item.rcItem), Text(RECT{0, 0, KWidth, KHeight}));
    EXPECT_TRUE(rec.Of(TThemeCall::opDrawElement).empty());
    EXPECT_EQ(PixelsOf(bmp, KStale), 0);
}
