#include "AlignRules.h"

#include <algorithm>

std::vector<TPlacement> AlignItems(const std::vector<TAlignItem>& items, RECT& r)
{
    std::vector<TPlacement> out;
    auto take = [&](TAlign a, auto less) {
        std::vector<size_t> list;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].Align == a && items[i].Visible) list.push_back(i);
        std::stable_sort(list.begin(), list.end(), [&](size_t x, size_t y) { return less(items[x], items[y]); });
        return list;
    };
    for (size_t i : take(alTop, [](const TAlignItem& a, const TAlignItem& b) { return a.Top < b.Top; })) {
        out.push_back({i, RECT{r.left, r.top, r.right, r.top + items[i].Height}});
        r.top += items[i].Height;
    }
    for (size_t i : take(alBottom, [](const TAlignItem& a, const TAlignItem& b) {
             return a.Top + a.Height > b.Top + b.Height;
         })) {
        out.push_back({i, RECT{r.left, r.bottom - items[i].Height, r.right, r.bottom}});
        r.bottom -= items[i].Height;
    }
    for (size_t i : take(alLeft, [](const TAlignItem& a, const TAlignItem& b) { return a.Left < b.Left; })) {
        out.push_back({i, RECT{r.left, r.top, r.left + items[i].Width, r.bottom}});
        r.left += items[i].Width;
    }
    for (size_t i : take(alRight, [](const TAlignItem& a, const TAlignItem& b) {
             return a.Left + a.Width > b.Left + b.Width;
         })) {
        out.push_back({i, RECT{r.right - items[i].Width, r.top, r.right, r.bottom}});
        r.right -= items[i].Width;
    }
    for (size_t i : take(alClient, [](const TAlignItem&, const TAlignItem&) { return false; }))
        out.push_back({i, r});
    return out;
}

std::optional<int> StackEnd(const std::vector<TAlignItem>& items, size_t self, TAlign align)
{
    if (align == alNone || align == alClient) return std::nullopt;
    std::optional<int> edge;
    for (size_t i = 0; i < items.size(); ++i) {
        const TAlignItem& c = items[i];
        if (i == self || c.Align != align || !c.Visible) continue;
        int e = align == alTop      ? c.Top + c.Height
                : align == alBottom ? c.Top
                : align == alLeft   ? c.Left + c.Width
                                    : c.Left;
        if (!edge) edge = e;
        else if (align == alTop || align == alLeft) edge = std::max(*edge, e);
        else edge = std::min(*edge, e);
    }
    if (!edge) return std::nullopt;
    const TAlignItem& me = items[self];
    switch (align) {
    case alTop: return *edge;
    case alBottom: return *edge - me.Height;
    case alLeft: return *edge;
    default: return *edge - me.Width;
    }
}

TAutoSize AutoSizeClient(const std::vector<TAlignItem>& items)
{
    int stackH = 0, stackW = 0, maxBottom = 0, maxRight = 0;
    bool anyH = false, anyW = false;
    for (const TAlignItem& c : items) {
        if (!c.Visible) continue;
        switch (c.Align) {
        case alTop:
        case alBottom:
            stackH += c.Height;
            anyH = true;
            break;
        case alLeft:
        case alRight:
            stackW += c.Width;
            anyW = true;
            break;
        case alNone:
            maxBottom = std::max(maxBottom, c.Top + c.Height);
            maxRight = std::max(maxRight, c.Left + c.Width);
            anyH = anyW = true;
            break;
        case alClient:
            break;
        }
    }
    TAutoSize s;
    if (anyW) s.ClientWidth = std::max(stackW, maxRight);
    if (anyH) s.ClientHeight = std::max(stackH, maxBottom);
    return s;
}
