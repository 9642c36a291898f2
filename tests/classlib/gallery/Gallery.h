#pragma once
// The classic-look gallery: one form with every kind of control of the class
// library, built in three bands, one per family of controls.
#include "Forms.h"

constexpr int GalleryWidth = 800;
constexpr int GalleryBand = 190;  // height of each band

// Buttons, edits, list boxes, group boxes, static texts, menus.
void AddStandardControls(TForm* form, int top);
// Page control, list view, status bar, track bar, animation, tool bar, cool bar, scroll box, frame.
void AddCommonControls(TForm* form, int top);
// Splitter, shape, panel, grid, the data-aware stand-ins.
void AddOtherControls(TForm* form, int top);

// A control of the form placed in a parent; a height below 0 keeps the one the
// control chose.
template <class T>
T* Place(TForm* form, TWinControl* parent, int left, int top, int width, int height)
{
    auto* c = new T(form);
    c->SetParent(parent);
    c->SetBounds(left, top, width, height < 0 ? c->Height() : height);
    return c;
}
