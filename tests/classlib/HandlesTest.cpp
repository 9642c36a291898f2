#include "Handles.h"

#include "ExtCtrls.h"
#include "Graphics.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>

namespace {

bool IsEventHandle(HANDLE h) { return WaitForSingleObject(h, 0) != WAIT_FAILED; }

TEST(Handles, AnOwnedHandleIsClosedOnceAndMovesItsOwnership)
{
    HANDLE raw = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    {
        OwnedHandle a(raw);
        OwnedHandle b(std::move(a));
        EXPECT_FALSE(a.Valid());
        EXPECT_EQ(b.Get(), raw);
        EXPECT_TRUE(IsEventHandle(raw));
    }
    EXPECT_FALSE(IsEventHandle(raw));  // closed by b alone

    HANDLE kept = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    {
        OwnedHandle c(kept);
        EXPECT_EQ(c.Release(), kept);
    }
    EXPECT_TRUE(IsEventHandle(kept));  // given up, not closed
    CloseHandle(kept);
    // INVALID_HANDLE_VALUE, what CreateFile fails with, is the empty handle.
    OwnedHandle none(CreateFileA("Z:\\nie\\ma\\takiego", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_FALSE(none);
}

TEST(Handles, ScopeGuardsUndoOnEveryWayOut)
{
    int runs = 0;
    try {
        ScopeExit counted([&]() { ++runs; });
        throw std::runtime_error("x");
    } catch (const std::exception&) {
    }
    {
        ScopeExit dismissed([&]() { ++runs; });
        dismissed.Dismiss();
    }
    EXPECT_EQ(runs, 1);

    bool busy = false;
    try {
        ReentryGuard outer(busy);
        EXPECT_FALSE(outer.Entered());
        ReentryGuard inner(busy);
        EXPECT_TRUE(inner.Entered());
        throw std::runtime_error("y");
    } catch (const std::exception&) {
    }
    EXPECT_FALSE(busy);

    HDC dc = CreateCompatibleDC(nullptr);
    POINT before, inside;
    GetViewportOrgEx(dc, &before);
    {
        SavedDC saved(dc);
        SetViewportOrgEx(dc, 40, 50, nullptr);
        GetViewportOrgEx(dc, &inside);
    }
    POINT after;
    GetViewportOrgEx(dc, &after);
    DeleteDC(dc);
    EXPECT_EQ(inside.x, 40);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
}

TEST(Handles, AScopeGuardsFailingActionLeavesTheScopeUnlessAnotherExceptionIsOnItsWay)
{
    auto failing = [] { throw std::runtime_error("action"); };
    try {
        ScopeExit guard(failing);
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "action");
    }
    try {
        ScopeExit guard(failing);
        throw std::logic_error("first");
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "first");
    } catch (...) {
        ADD_FAILURE() << "the guard's exception replaced the first one";
    }
}

TEST(Handles, AnOwnedMenuIsDestroyedWithItsScopeUnlessReleased)
{
    HMENU freed, kept;
    {
        OwnedMenu a(CreatePopupMenu());
        OwnedMenu b(CreatePopupMenu());
        freed = a.Get();
        kept = b.Release();
        EXPECT_TRUE(IsMenu(freed));
    }
    EXPECT_FALSE(IsMenu(freed));
    EXPECT_TRUE(IsMenu(kept));
    DestroyMenu(kept);
}

// A window with a caption and a border, so that its whole area and its client area differ.
class FramedWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        FWindow = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 100, 120, 300, 200, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(FWindow, nullptr);
    }
    void TearDown() override { DestroyWindow(FWindow); }
    HWND FWindow = nullptr;
};

TEST_F(FramedWindow, TheWholeWindowDCStartsAtTheWindowsCornerTheClientDCInsideTheFrame)
{
    RECT window;
    GetWindowRect(FWindow, &window);
    POINT client = {0, 0};
    ClientToScreen(FWindow, &client);
    int live = GdiObjectsLive();
    POINT wholeOrigin = {}, clientOrigin = {};
    {
        WholeWindowDC whole(FWindow);
        WindowDC inside(FWindow);
        ASSERT_TRUE(whole);
        ASSERT_TRUE(inside);
        EXPECT_EQ(GdiObjectsLive(), live + 2);
        GetDCOrgEx(whole, &wholeOrigin);
        GetDCOrgEx(inside, &clientOrigin);
    }
    EXPECT_EQ(GdiObjectsLive(), live);
    EXPECT_EQ(wholeOrigin.x, window.left);
    EXPECT_EQ(wholeOrigin.y, window.top);
    EXPECT_EQ(clientOrigin.x, client.x);
    EXPECT_EQ(clientOrigin.y, client.y);
    EXPECT_NE(wholeOrigin.y, clientOrigin.y);
}

TEST(GdiCount, MovesByOneWhenAFontIsMadeAndBackWhenItIsFreed)
{
    int live = GdiObjectsLive();
    HFONT handle;
    {
        TFont font;
        handle = font.Handle();
        EXPECT_EQ(GdiObjectsLive(), live + 1);
        font.Handle();
        EXPECT_EQ(GdiObjectsLive(), live + 1);  // made once, kept
        font.SetSize(20);
        EXPECT_EQ(GdiObjectsLive(), live);  // a changed font lets its object go
        EXPECT_EQ(GetObjectType(handle), 0u);
        handle = font.Handle();
        EXPECT_EQ(GdiObjectsLive(), live + 1);
    }
    EXPECT_EQ(GdiObjectsLive(), live);
    EXPECT_EQ(GetObjectType(handle), 0u);
}

TEST(GdiCount, FollowsOwnershipThroughMovesReleasesAndEveryKindOfGuard)
{
    int live = GdiObjectsLive();
    {
        OwnedBrush a(CreateSolidBrush(RGB(1, 2, 3)));
        OwnedBrush b(std::move(a));
        OwnedBitmap none(nullptr);
        EXPECT_EQ(GdiObjectsLive(), live + 1);
        b.Reset(CreateSolidBrush(RGB(4, 5, 6)));
        EXPECT_EQ(GdiObjectsLive(), live + 1);
        HBRUSH given = b.Release();
        EXPECT_EQ(GdiObjectsLive(), live);
        DeleteObject(given);
        MemoryDC memory(nullptr);
        WindowDC screen;
        OwnedPen pen(CreatePen(PS_SOLID, 1, 0));
        EXPECT_EQ(GdiObjectsLive(), live + 3);
    }
    EXPECT_EQ(GdiObjectsLive(), live);
}

TEST(GdiCount, ACanvasThatDrewLeavesNothingBehindWithItsBitmap)
{
    int live = GdiObjectsLive();
    {
        TBitmap bitmap;
        bitmap.SetSize(40, 20);
        TCanvas& canvas = bitmap.Canvas();
        canvas.Brush().SetColor(clRed);
        canvas.Pen().SetColor(clBlue);
        canvas.Font().SetStyle(fsBold);
        canvas.Rectangle(0, 0, 40, 20);
        canvas.TextOut(2, 2, "Ab");
        canvas.Brush().SetColor(clGreen);  // a tool changed while selected
        canvas.FillRect(RECT{0, 0, 10, 10});
        TBitmap copy;
        copy.SetSize(10, 10);
        bitmap.DrawPart(copy.Canvas().Handle(), 0, 0, RECT{0, 0, 10, 10}, true);
        EXPECT_GT(GdiObjectsLive(), live);
    }
    EXPECT_EQ(GdiObjectsLive(), live);
}

TEST(Canvas, PutsBackWhatItSelectedWhenItLeavesTheDCSoItsToolsCanBeFreed)
{
    MemoryDC dc(nullptr);
    HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT), brush = GetCurrentObject(dc, OBJ_BRUSH),
            pen = GetCurrentObject(dc, OBJ_PEN);
    HFONT ours;
    {
        TCanvas canvas;
        {
            CanvasOnDC on(canvas, dc);
            canvas.Rectangle(0, 0, 5, 5);
            ours = canvas.Font().Handle();
            EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), ours);
            EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), canvas.Brush().Handle());
            EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), canvas.Pen().Handle());
        }
        EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
        EXPECT_EQ(GetObjectType(ours), static_cast<DWORD>(OBJ_FONT));
    }
    EXPECT_EQ(GetObjectType(ours), 0u);
}

// ---- objects selected into a DC ----

// Windows refuses to delete an object selected into a DC (DeleteObject fails and
// the object lives on); Wine deletes it later instead. The kit refuses it as
// Windows does for the DCs its guards hold, and counts the refusal.
TEST(GdiDelete, OfAnObjectSelectedIntoAWatchedDCIsRefusedCountedAndLeftAlive)
{
    const int live = GdiObjectsLive(), refused = GdiDeletesRefused();
    MemoryDC dc(nullptr);
    OwnedPen pen(CreatePen(PS_SOLID, 1, RGB(1, 2, 3)));
    const HPEN held = pen.Get();
    {
        SelectGuard selected(dc, held);
        pen.Reset();
        EXPECT_EQ(GdiDeletesRefused(), refused + 1);
        EXPECT_EQ(GetObjectType(held), static_cast<DWORD>(OBJ_PEN)) << "the refused object lives on";
        EXPECT_EQ(GdiObjectsLive(), live + 2) << "a refused delete is no object gone";
    }
    // Out of the DC it can go.
    EXPECT_NE(DeleteObject(held), 0);
    OwnedFont font(CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma"));
    {
        SelectGuard selected(dc, font.Get());
    }
    const HFONT freed = font.Get();
    font.Reset();
    EXPECT_EQ(GetObjectType(freed), 0u);
    EXPECT_EQ(GdiDeletesRefused(), refused + 1);
    EXPECT_EQ(GdiObjectsLive(), live + 2) << "the leaked pen is still counted";
    HandlesDetail::CountGdi(-1);  // the pen deleted by hand above
}

// Whatever put the object into the DC: a raw SelectObject into a DC a guard
// holds is watched too, given or begun.
TEST(GdiDelete, IsWatchedInEveryDCAGuardHoldsAndOnlyWhileItHoldsIt)
{
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 10, 10, 50, 40, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    const int refused = GdiDeletesRefused();
    HDC raw = CreateCompatibleDC(nullptr);
    const HGDIOBJ original = GetCurrentObject(raw, OBJ_BRUSH);
    auto selectAndFree = [&](HDC dc) {
        OwnedBrush brush(CreateSolidBrush(RGB(9, 8, 7)));
        const HGDIOBJ before = SelectObject(dc, brush.Get());
        brush.Reset();
        SelectObject(dc, before);
    };
    const int live = GdiObjectsLive();
    {
        PaintDC given(window, raw);
        EXPECT_EQ(given.DC(), raw);
        EXPECT_EQ(GdiObjectsLive(), live) << "a given DC is not the guard's";
        selectAndFree(raw);
        EXPECT_EQ(GdiDeletesRefused(), refused + 1);
    }
    InvalidateRect(window, nullptr, FALSE);
    {
        const int before = GdiObjectsLive();
        PaintDC begun(window);
        EXPECT_NE(begun.DC(), nullptr);
        EXPECT_EQ(GdiObjectsLive(), before + 1) << "a begun DC is";
        selectAndFree(begun);
        EXPECT_EQ(GdiDeletesRefused(), refused + 2);
        WindowDC client(window);
        selectAndFree(client);
        EXPECT_EQ(GdiDeletesRefused(), refused + 3);
    }
    EXPECT_EQ(GdiObjectsLive(), live + 3) << "three brushes leaked, as on Windows";
    HandlesDetail::CountGdi(-3);
    // A DC no guard holds any more is not watched: the delete goes to the system.
    selectAndFree(raw);
    EXPECT_EQ(GdiDeletesRefused(), refused + 3);
    EXPECT_EQ(GetCurrentObject(raw, OBJ_BRUSH), original);
    DeleteDC(raw);
    DestroyWindow(window);
}

TEST(GdiCount, AnObjectWhoseDeleteFailedStaysCounted)
{
    const int live = GdiObjectsLive();
    OwnedBrush brush(CreateSolidBrush(RGB(1, 1, 1)));
    DeleteObject(brush.Get());  // behind the guard's back: its own delete will fail
    brush.Reset();
    EXPECT_EQ(GdiObjectsLive(), live + 1);
    HandlesDetail::CountGdi(-1);
}

// A canvas's tool that changes while the canvas has it selected is put out of
// the DC before its object is deleted, on every path that frees the object,
// and the next drawing call selects the new one.
TEST(Canvas, PutsAToolOutOfItsDCBeforeAChangeFreesItsObject)
{
    struct Case {
        const char* name;
        DWORD kind;
        std::function<HGDIOBJ(TCanvas&)> handle;
        std::function<void(TCanvas&)> change;
    };
    const auto font = [](TCanvas& c) -> HGDIOBJ { return c.Font().Handle(); };
    const auto brush = [](TCanvas& c) -> HGDIOBJ { return c.Brush().Handle(); };
    const auto pen = [](TCanvas& c) -> HGDIOBJ { return c.Pen().Handle(); };
    TFont bold;
    bold.SetStyle(fsBold);
    TBrush red;
    red.SetColor(clRed);
    TPen wide;
    wide.SetWidth(3);
    const Case cases[] = {
        {"font size", OBJ_FONT, font, [](TCanvas& c) { c.Font().SetSize(14); }},
        {"font height", OBJ_FONT, font, [](TCanvas& c) { c.Font().SetHeight(-20); }},
        {"font name", OBJ_FONT, font, [](TCanvas& c) { c.Font().SetName("Tahoma"); }},
        {"font style", OBJ_FONT, font, [](TCanvas& c) { c.Font().SetStyle(fsItalic); }},
        {"font charset", OBJ_FONT, font, [](TCanvas& c) { c.Font().SetCharset(EASTEUROPE_CHARSET); }},
        {"font pitch", OBJ_FONT, font, [](TCanvas& c) { c.Font().SetPitch(TFontPitch::fpFixed); }},
        {"font assigned", OBJ_FONT, font, [&](TCanvas& c) { c.Font().Assign(bold); }},
        {"brush colour", OBJ_BRUSH, brush, [](TCanvas& c) { c.Brush().SetColor(clBlue); }},
        {"brush assigned", OBJ_BRUSH, brush, [&](TCanvas& c) { c.Brush().Assign(red); }},
        {"pen colour", OBJ_PEN, pen, [](TCanvas& c) { c.Pen().SetColor(clRed); }},
        {"pen width", OBJ_PEN, pen, [](TCanvas& c) { c.Pen().SetWidth(2); }},
        {"pen assigned", OBJ_PEN, pen, [&](TCanvas& c) { c.Pen().Assign(wide); }},
    };
    MemoryDC dc(nullptr);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const int refused = GdiDeletesRefused();
        TCanvas canvas;
        CanvasOnDC on(canvas, dc);
        canvas.TextOut(0, 0, "W");
        canvas.Rectangle(0, 0, 4, 4);
        const HGDIOBJ old = k.handle(canvas);
        ASSERT_EQ(GetCurrentObject(dc, k.kind), old);
        const int live = GdiObjectsLive();
        k.change(canvas);
        EXPECT_EQ(GdiDeletesRefused(), refused);
        EXPECT_EQ(GetObjectType(old), 0u) << "the old object is deleted";
        EXPECT_EQ(GdiObjectsLive(), live - 1);
        canvas.Rectangle(0, 0, 4, 4);
        EXPECT_EQ(GetCurrentObject(dc, k.kind), k.handle(canvas)) << "the new one is selected";
    }
}

// A clear brush is the system's null brush; a solid one made afterwards must
// replace it in the DC although nothing was deleted.
TEST(Canvas, SelectsTheSolidBrushThatReplacesAClearOne)
{
    MemoryDC dc(nullptr);
    TCanvas canvas;
    CanvasOnDC on(canvas, dc);
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    canvas.Rectangle(0, 0, 4, 4);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(NULL_BRUSH));
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    canvas.Rectangle(0, 0, 4, 4);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), canvas.Brush().Handle());
    EXPECT_NE(canvas.Brush().Handle(), GetStockObject(NULL_BRUSH));
}

// Frame3D changes the canvas's pen for every edge while it draws.
TEST(Canvas, Frame3DFreesEveryPenItReplaces)
{
    TBitmap bitmap;
    bitmap.SetSize(40, 30);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Rectangle(0, 0, 1, 1);
    const int live = GdiObjectsLive(), refused = GdiDeletesRefused();
    RECT r{0, 0, 40, 30};
    Frame3D(canvas, r, clBtnHighlight, clBtnShadow, 4);
    Frame3D(canvas, r, clRed, clBlue, 2);
    EXPECT_EQ(GdiDeletesRefused(), refused);
    EXPECT_EQ(GdiObjectsLive(), live) << "one pen before, one pen after";
    EXPECT_EQ(r.left, 6);
    EXPECT_EQ(bitmap.Pixel(0, 0), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(bitmap.Pixel(4, 4), ColorToRGB(clRed));
}

}  // namespace
