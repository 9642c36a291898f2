#pragma once
// The theming gallery: one program, ThemingGallery, made of bands. A band is one
// source file here that builds its own form, drives and checks what it shows
// (Report), and saves it as <band>-<look>.png. It puts itself in the gallery's
// table when the program starts, so a new band is a new file and nothing else:
//   void MyBand(const GalleryRun& run) { ... SavePicture(form->Handle(), run, "my-band"); }
//   const bool GMyBand = AddBand({"my-band", MyBand});
// The program runs every band of the table in name order, or the ones named:
//   ThemingGallery [folder|-] [themed|classic] [band ...]
// and exits with 1 when a check of any band failed.
#include <windows.h>

#include <functional>
#include <string>

#include "Controls.h"
#include "Place.h"

// What the run asked for and what it found.
struct GalleryRun {
    std::string Folder;  // where the pictures go
    std::string Look;    // "themed" or "classic", the end of every picture's name
    bool Themed;         // themed controls are on (the theme kit's answer)
};

struct GalleryBand {
    const char* Name;
    void (*Run)(const GalleryRun& run);
};

// Adds a band to the table; returns true, so that a band's file can do it at start-up.
bool AddBand(const GalleryBand& band);

// Prints one check ("ok" or "FAILED", what, and why); a failed one fails the run.
void Report(bool ok, const std::string& what, const std::string& detail = "");
// Saves the window as <folder>\<name>-<look>.png and reports it.
void SavePicture(HWND window, const GalleryRun& run, const std::string& name);

// Messages handled and a little time given, for the windows to follow the input.
void Settle();
// Handles messages until done() holds; false when it did not within the time.
bool WaitFor(const std::function<bool()>& done, int timeoutMs = 2000);

// Real input, through SendInput: it goes to whatever window is under the cursor or focused.
POINT ScreenPoint(TControl* control, int x, int y);  // a graphic control's point lies in its parent's window
void ClickAt(POINT p);
void ClickControl(TControl* control);  // in its middle
void PressKey(WORD vk, WORD modifier = 0);
void TypeText(const std::wstring& text);  // as characters, so it needs no keyboard layout

// Controls are placed the tests' way: owner, parent, bounds, caption.
using ts::Place;
