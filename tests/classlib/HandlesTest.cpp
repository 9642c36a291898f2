#include "Handles.h"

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

}  // namespace
