// BmpToPng <picture.bmp> <picture.png>
// Writes the picture again as a PNG file (the demo's screenshots). Exit code 1 with the
// reason on stderr when it cannot be read or written, 2 for a wrong command line.
#include <windows.h>

#include <cstdio>
#include <string>

#include "Graphics.h"
#include "PngWriter.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: BmpToPng <picture.bmp> <picture.png>\n");
        return 2;
    }
    GdiObject bitmap(LoadImageA(nullptr, argv[1], IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!bitmap.Get()) {
        std::fprintf(stderr, "BmpToPng: %s cannot be read (error %lu)\n", argv[1], GetLastError());
        return 1;
    }
    std::string error;
    if (!ts::SavePng(static_cast<HBITMAP>(bitmap.Get()), argv[2], &error)) {
        std::fprintf(stderr, "BmpToPng: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
