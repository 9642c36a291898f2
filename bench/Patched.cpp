// The launcher with the candidate GetVersionValue in place of the real one
// (linked first, so it wins), to measure what the proposal gives.
// A prototype for the benchmark, not a deliverable.
#include "Candidates.h"
#include "FileVer.h"
#include "Startix.h"
#include "SysUtils.h"

#include <windows.h>

std::string GetVersionValue(const std::string& fileName, const std::string& key)
{
    return VersionValueByReads(fileName, key);
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return RunProgram(StartixMain); }
