#include "ChildProcess.h"

namespace ts {

bool ChildProcess::Start(const std::string& commandLine, const std::string& workDir)
{
    End();
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    std::string cmd = commandLine;
    if (!CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr,
                        workDir.empty() ? nullptr : workDir.c_str(), &si, &pi))
        return false;
    FProcess.Reset(pi.hProcess);
    FThread.Reset(pi.hThread);
    FId = pi.dwProcessId;
    return true;
}

bool ChildProcess::Wait(int timeoutMs)
{
    if (!Started()) return false;
    if (WaitForSingleObject(FProcess.Get(), static_cast<DWORD>(timeoutMs)) == WAIT_OBJECT_0) return true;
    End();
    return false;
}

void ChildProcess::End()
{
    if (!Started() || WaitForSingleObject(FProcess.Get(), 0) != WAIT_TIMEOUT) return;
    TerminateProcess(FProcess.Get(), 99);
    WaitForSingleObject(FProcess.Get(), 5000);
}

DWORD ChildProcess::ExitCode() const
{
    DWORD code = 0xFFFFFFFF;
    if (Started()) GetExitCodeProcess(FProcess.Get(), &code);
    return code;
}

}  // namespace ts
