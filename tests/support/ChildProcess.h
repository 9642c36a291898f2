#pragma once
// A program a test starts, waits for and ends.
#include <windows.h>

#include <string>

#include "Handles.h"

namespace ts {

class ChildProcess {
public:
    ChildProcess() = default;
    // Ends the program when it still runs.
    ~ChildProcess() { End(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts a command line (as given) in a working folder (this process's when
    // empty); false when it did not start.
    bool Start(const std::string& commandLine, const std::string& workDir = "");
    bool Started() const { return FProcess.Valid(); }
    DWORD Id() const { return FId; }
    // The process, for a wait on it beside other objects; 0 when not started.
    HANDLE Handle() const { return Started() ? FProcess.Get() : nullptr; }
    // Waits for its end; one still running after the time is ended. True when it
    // ended by itself within the time.
    bool Wait(int timeoutMs);
    // Ends it with exit code 99 when it still runs, and waits until it has.
    void End();
    // Its exit code; STILL_ACTIVE while it runs, 0xFFFFFFFF when it never started.
    DWORD ExitCode() const;

private:
    OwnedHandle FProcess;
    OwnedHandle FThread;
    DWORD FId = 0;
};

}  // namespace ts
