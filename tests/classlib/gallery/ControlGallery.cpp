// Shows every kind of control of the class library on one form in the classic
// look and saves it as controls-classic.png: ControlGallery <folder>.
// scripts/screenshot-controls runs it. Exit code 1 when the picture could not be saved.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include "Gallery.h"
#include "PngWriter.h"
#include "TestSupport.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    std::string out = ParamCount() >= 1 ? ParamStr(1) : ts::ExeDir();
    std::unique_ptr<TForm> form(new TForm(nullptr));
    form->SetCaption("Kontrolki (classic)");
    form->SetBounds(10, 10, GalleryWidth, 3 * GalleryBand + 40);
    AddStandardControls(form.get(), 0);
    AddCommonControls(form.get(), GalleryBand);
    AddOtherControls(form.get(), 2 * GalleryBand);
    form->Show();
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    for (int i = 0; i < 14; ++i) {
        Application->ProcessMessages();
        Sleep(50);
    }
    std::string error, path = out + "\\controls-classic.png";
    if (!ts::SaveWindowPng(form->Handle(), path, &error)) {
        std::fprintf(stderr, "ControlGallery: no picture %s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    return 0;
}
