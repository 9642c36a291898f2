#pragma once
// A workstation made in a temporary folder: the local applications directory
// with the real launcher under a launcher name, and a shared directory.
#include "TestSupport.h"

#include <string>
#include <vector>

namespace e2e {

std::string BinDir();                        // where Startix.exe is
std::string Fixture(const std::string& name);  // a fixture program by name, e.g. "StandIn_5_1_0_13"

// What a stand-in program recorded when it was started.
struct Started {
    bool ran = false;
    std::string commandLine;  // as the program received it
    std::string workDir;
    std::vector<std::string> args;  // as its C runtime split them
};

class Workstation {
public:
    explicit Workstation(const std::string& launcherName = "_Talveron.exe");
    std::string Root() const { return FTmp.Path(); }
    std::string Local() const { return FLocal; }
    std::string Shared() const { return FShared; }
    std::string LocalFile(const std::string& name) const { return FLocal + "\\" + name; }
    std::string SharedFile(const std::string& name) const { return FShared + "\\" + name; }
    std::string Launcher() const { return LocalFile(FLauncherName); }

    void Put(const std::string& path, const std::string& fixture) const;  // copy a fixture program
    void Write(const std::string& path, const std::string& bytes) const;

    // Runs the launcher with the arguments (each given to CreateProcess in quotes);
    // `whileRunning` answers its windows.
    ts::ProcessResult Run(const std::vector<std::string>& args,
                          const std::function<void(DWORD)>& whileRunning = nullptr) const;
    // Runs a launcher at another path (the two-argument form needs no local copy).
    ts::ProcessResult RunAt(const std::string& exe, const std::vector<std::string>& args,
                            const std::function<void(DWORD)>& whileRunning = nullptr) const;

    // Waits for the stand-in at `path` to record its start; `ran` false when it did not within the time.
    static Started WaitStarted(const std::string& path, int timeoutMs = 10000);
    // True when nothing recorded a start at `path` within a short grace time.
    static bool NeverStarted(const std::string& path, int graceMs = 1500);

private:
    ts::TempDir FTmp;
    std::string FLauncherName;
    std::string FLocal;
    std::string FShared;
};

}  // namespace e2e

namespace e2e {

// The texts of every child window, one a line: enough to find a message's text in it.
std::string WindowContents(HWND w);

// The user's answer to one window of the launcher: what it showed, whether it came.
struct Answer {
    bool seen = false;
    std::string caption;
    std::string contents;
};
// Waits for a window whose caption begins with the prefix, records it and presses the button.
std::function<void(DWORD)> AnswerWindow(Answer& answer, const std::string& captionPrefix,
                                        const std::string& button = "OK", int timeoutMs = 15000);

// The settings file of the launcher's two-argument form, in the temporary directory.
std::string TempIni();
// Removes what the two-argument form reads (that file, the environment variable), before and after a test.
struct TwoArgumentSettings {
    TwoArgumentSettings() { Clear(); }
    ~TwoArgumentSettings() { Clear(); }
    static void Clear();
};

// Today's date as the Polish locale writes a short date (d.MM.yyyy under Wine).
std::string TodayPolish();
// A file's bytes split into lines ending with CR LF (the ending kept).
std::vector<std::string> LogLines(const std::string& path);

}  // namespace e2e
