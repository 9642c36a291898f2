#include "Handles.h"

#include "Graphics.h"

#include <gtest/gtest.h>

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

}  // namespace
