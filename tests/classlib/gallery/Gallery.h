#pragma once
// The classic-look gallery: one form with every kind of control of the class
// library, built in three bands, one per family of controls.
#include "Forms.h"
#include "Place.h"

constexpr int GalleryWidth = 800;
constexpr int GalleryBand = 190;  // height of each band

// Buttons, edits, list boxes, group boxes, static texts, menus.
void AddStandardControls(TForm* form, int top);
// Page control, list view, status bar, track bar, animation, tool bar, cool bar, scroll box, frame.
void AddCommonControls(TForm* form, int top);
// Splitter, shape, panel, grid, the data-aware stand-ins.
void AddOtherControls(TForm* form, int top);

// Controls are placed the tests' way: owner, parent, bounds.
using ts::Place;
