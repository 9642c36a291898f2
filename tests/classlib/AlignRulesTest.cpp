#include "AlignRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

std::string Rects(const std::vector<TPlacement>& placed)
{
    std::string s;
    for (const TPlacement& p : placed)
        s += std::to_string(p.Index) + ":" + std::to_string(p.Bounds.left) + "," + std::to_string(p.Bounds.top) + "," +
             std::to_string(p.Bounds.right) + "," + std::to_string(p.Bounds.bottom) + " ";
    return s;
}

TEST(AlignRules, AlignedItemsTakeTheirStripsInStackingOrder)
{
    struct Row {
        const char* what;
        std::vector<TAlignItem> items;
        const char* placed;
        RECT left;
    };
    const Row rows[] = {
        {"tops by their top, the client fills the rest",
         {{alTop, true, 0, 30, 10, 20}, {alTop, true, 0, 0, 10, 15}, {alClient, true, 0, 0, 1, 1}},
         "1:0,0,100,15 0:0,15,100,35 2:0,35,100,80 ", RECT{0, 35, 100, 80}},
        {"bottoms stack upwards from the lowest",
         {{alBottom, true, 0, 10, 5, 10}, {alBottom, true, 0, 50, 5, 20}},
         "1:0,60,100,80 0:0,50,100,60 ", RECT{0, 0, 100, 50}},
        {"left and right share what top and bottom leave",
         {{alRight, true, 0, 0, 30, 5}, {alLeft, true, 0, 0, 20, 5}, {alTop, true, 0, 0, 5, 10}},
         "2:0,0,100,10 1:0,10,20,80 0:70,10,100,80 ", RECT{20, 10, 70, 80}},
        {"hidden and unaligned items stay where they are",
         {{alTop, false, 0, 0, 5, 10}, {alNone, true, 3, 4, 5, 6}},
         "", RECT{0, 0, 100, 80}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        RECT area = {0, 0, 100, 80};
        EXPECT_EQ(Rects(AlignItems(r.items, area)), r.placed);
        EXPECT_TRUE(EqualRect(&area, &r.left));
    }
}

TEST(AlignRules, ANewlyAlignedItemGoesToTheEndOfItsStack)
{
    std::vector<TAlignItem> items = {{alTop, true, 0, 0, 10, 20}, {alTop, true, 0, 20, 10, 30},
                                     {alTop, false, 0, 90, 10, 5}, {alBottom, true, 0, 70, 10, 10},
                                     {alTop, true, 0, 0, 10, 8}, {alBottom, true, 0, 0, 10, 6},
                                     {alRight, true, 0, 0, 7, 1}, {alClient, true, 0, 0, 1, 1}};
    EXPECT_EQ(StackEnd(items, 4, alTop), std::optional<int>(50));     // below the visible tops
    EXPECT_EQ(StackEnd(items, 5, alBottom), std::optional<int>(64));  // above the bottom one
    EXPECT_EQ(StackEnd(items, 6, alRight), std::nullopt);             // first of its side
    EXPECT_EQ(StackEnd(items, 7, alClient), std::nullopt);
}

TEST(AlignRules, AutoSizeCountsAlignedItemsAcrossTheirStackOnly)
{
    struct Row {
        const char* what;
        std::vector<TAlignItem> items;
        std::optional<int> width, height;
    };
    const Row rows[] = {
        {"tops add up their heights", {{alTop, true, 0, 0, 999, 20}, {alBottom, true, 0, 0, 999, 15}}, {}, 35},
        {"lefts add up their widths", {{alLeft, true, 0, 0, 12, 999}, {alRight, true, 0, 0, 8, 999}}, 20, {}},
        {"free items by their far edges", {{alNone, true, 10, 5, 30, 20}, {alTop, true, 0, 0, 0, 10}}, 40, 25},
        {"hidden and client items do not count", {{alClient, true, 0, 0, 50, 50}, {alNone, false, 0, 0, 9, 9}}, {}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TAutoSize s = AutoSizeClient(r.items);
        EXPECT_EQ(s.ClientWidth, r.width);
        EXPECT_EQ(s.ClientHeight, r.height);
    }
}

}  // namespace
