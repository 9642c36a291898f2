#pragma once
// Where aligned controls go and what size a container takes for AutoSize:
// decisions over plain records, apart from windows, so they can be tested alone.
#include <optional>
#include <utility>
#include <vector>

#include <windows.h>

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// A control as the rules see it.
struct TAlignItem {
    TAlign Align = alNone;
    bool Visible = true;
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

// New bounds for the visible aligned items inside the area, in the order they are
// placed: top ones by their top, bottom ones from the bottom edge up, then left,
// right and client-aligned ones; each takes its strip off the area.
struct TPlacement {
    size_t Index;
    RECT Bounds;
};
std::vector<TPlacement> AlignItems(const std::vector<TAlignItem>& items, RECT& area);

// Where an item newly aligned to a side goes: at the end of the stack of visible
// items aligned to the same side (Left or Top as the side decides); nothing when
// it is the first of that side. `self` is the item's own index, left out.
std::optional<int> StackEnd(const std::vector<TAlignItem>& items, size_t self, TAlign align);

// The client size an AutoSize container takes, without its own insets: aligned
// items count only across their stacking direction; empty for a direction with
// nothing to fit.
struct TAutoSize {
    std::optional<int> ClientWidth, ClientHeight;
};
TAutoSize AutoSizeClient(const std::vector<TAlignItem>& items);
