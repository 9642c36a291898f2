// Shows the message windows one after another and saves each as a PNG
// (what the screen shows of it), for looking at them by eye.
// Exit code 1 when a picture could not be saved.
#include <windows.h>

#include <cstdio>
#include <string>

#include "PngWriter.h"
#include "TestSupport.h"
#include "komunikaty.h"

namespace {

std::string GOutDir;
bool GAllSaved = true;

// Waits for the window, lets it paint, saves it, then answers it.
std::function<void(HWND)> Shoot(const std::string& name, std::function<void(HWND)> answer)
{
    return [name, answer](HWND w) {
        RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Sleep(700);
        std::string error;
        if (!ts::SaveWindowPng(w, GOutDir + "\\" + name + ".png", &error)) {
            std::fprintf(stderr, "MessageShots: no picture of %s: %s\n", name.c_str(), error.c_str());
            GAllSaved = false;
        }
        answer(w);
    };
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    GOutDir = ParamCount() >= 1 ? ParamStr(1) : ts::ExeDir();
    DWORD pid = GetCurrentProcessId();
    {
        ts::WindowAnswerer a(pid, "Informacja", Shoot("informacja", ts::PressButton("&OK")));
        PokazInformacje("Zaktualizowano składnik TALVERON.EXE.\rWersja lokalna:\t5.1.0.12\rWersja wspólna:\t5.1.0.13");
    }
    {
        std::string dlugi =
            "Błąd kopiowania pliku: \\\\serwer\\wspólne\\Talveron\\Talveron.EXE\r\r"
            "Nie można utworzyć pliku, ponieważ dysk docelowy jest pełny albo zapisany tylko do odczytu; "
            "zamknij inne programy, zwolnij miejsce na dysku i spróbuj ponownie. Zażółć gęślą jaźń. "
            "ZAŻÓŁĆ GĘŚLĄ JAŹŃ.\rKolejna linia opisu błędu, która także jest dość długa, aby się zawinąć.";
        ts::WindowAnswerer a(pid, "Błąd", Shoot("blad", ts::PressButton("&OK")));
        PokazBlad(dlugi);
    }
    {
        ts::WindowAnswerer a(pid, "Pytanie", Shoot("pytanie", [](HWND w) {
            ts::Click(ts::FindChildByText(w, "Nie na &wszystkie"));
        }));
        PokazKomunikat("<B>Plik już istnieje.</B>^Czy zastąpić <C:clRed>Talveron.EXE<C:clBlack> nowszą wersją?",
                       {kpTak, kpNie, kpTakNaWszystkie, kpNieNaWszystkie}, kpTak, ktPytanie, "",
                       "Potwierdzam zastąpienie plików", 0, {});
    }
    return GAllSaved ? 0 : 1;
}
