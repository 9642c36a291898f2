// The floor for the launcher's start-up cost: a GUI program that only starts
// Talveron.exe beside itself through the shell, the way the launcher does, and ends.
// Built once more with FLOOR_WITH_LAUNCHER_UNITS: the launcher's libraries and
// resources linked in, so their unit initialisations run before WinMain, though
// nothing of them is called; that splits the launcher's start-up from its steps.
#include <windows.h>

#include <shellapi.h>

#include <string>

#ifdef FLOOR_WITH_LAUNCHER_UNITS
#include "Startix.h"
// Keeps the launcher's units, and so their initialisations, in the program.
void (*volatile keepLauncher)() = StartixMain;
#endif

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    char self[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string path(self, n);
    path = path.substr(0, path.find_last_of("\\/:") + 1) + "Talveron.exe";
    ShellExecuteA(GetDesktopWindow(), "open", path.c_str(), "", nullptr, SW_SHOW);
    return 0;
}
