#pragma once
// What the theme manager's benchmarks share: a clock, how they give up, and the
// state they need (the manager subclasses controls only with themed controls on).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ThemeMgr.h"
#include "ThemeSrv.h"

namespace bench {

// Ends the program with exit code 2, naming it: its figures would not be those it promises.
[[noreturn]] inline void Fail(const std::string& what)
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string name = path;
    name = name.substr(name.find_last_of('\\') + 1);
    std::fprintf(stderr, "%s: %s\n", name.substr(0, name.rfind('.')).c_str(), what.c_str());
    std::exit(2);
}

// Seconds, from QueryPerformanceCounter.
inline double Now()
{
    static const LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

inline void RequireThemedControls()
{
    if (!IsWindowsXP) Fail("Windows before 5.1: the manager subclasses forms only");
    if (!GlobalThemeServices().ThemedControlsEnabled())
        Fail("themed controls are off (no version-6 common controls, or no active theme): nothing would be subclassed");
}

}  // namespace bench
