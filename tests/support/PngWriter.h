#pragma once
// PNG pictures of bitmaps and windows, written by the Windows Imaging Component
// (windowscodecs), so that no converter outside Windows is needed.
#include <windows.h>

#include <string>

namespace ts {

// Saves the bitmap (not selected into any DC) as a 24-bit PNG file. On failure no
// file is left behind and, when error is given, it receives the step that failed.
bool SavePng(HBITMAP bitmap, const std::string& path, std::string* error = nullptr);

// Saves what the screen shows of the window, frame included.
bool SaveWindowPng(HWND window, const std::string& path, std::string* error = nullptr);

}  // namespace ts
