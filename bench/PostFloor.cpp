// The floor for the notifier's start-up cost: a GUI program that only posts one
// event message, with its atom, to the host's main window, the way the notifier
// hands over an event, and ends.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    const char text[] = "1;Floor;";
    HWND host = FindWindowA("TFMnu", "Talveron");
    if (!host) return 1;
    PostMessageA(host, WM_USER + 10, GlobalAddAtomA(text), sizeof text);
    return 0;
}
