// The launcher with the two candidate routines in place of FileAge and
// GetVersionValue (linked first, so they win), to measure what the proposal gives.
// A prototype for the benchmark, not a deliverable.
#include "Candidates.h"
#include "FileVer.h"
#include "Startix.h"
#include "SysUtils.h"

#include <windows.h>

int32_t FileAge(const std::string& path) { return FileAgeByAttributes(path); }

std::string GetVersionValue(const std::string& fileName, const std::string& key)
{
    return VersionValueByReads(fileName, key);
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return RunProgram(StartixMain); }
