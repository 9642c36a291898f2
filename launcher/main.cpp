#include "Startix.h"
#include "SysUtils.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return RunProgram(StartixMain); }
