#include "Workstation.h"

#include <sstream>

namespace e2e {

std::string BinDir() { return ts::ExeDir(); }

std::string Fixture(const std::string& name) { return BinDir() + "\\fixtures\\" + name + ".exe"; }

Workstation::Workstation(const std::string& launcherName)
    : FLauncherName(launcherName), FLocal(FTmp / "apps"), FShared(FTmp / "apps\\SHARED")
{
    ts::MakeDirs(FShared);
    CopyFileA((BinDir() + "\\Startix.exe").c_str(), Launcher().c_str(), FALSE);
}

void Workstation::Put(const std::string& path, const std::string& fixture) const
{
    ts::MakeDirs(path.substr(0, path.find_last_of('\\')));
    CopyFileA(Fixture(fixture).c_str(), path.c_str(), FALSE);
}

void Workstation::Write(const std::string& path, const std::string& bytes) const
{
    ts::MakeDirs(path.substr(0, path.find_last_of('\\')));
    ts::WriteFileBytes(path, bytes);
}

ts::ProcessResult Workstation::Run(const std::vector<std::string>& args,
                                   const std::function<void(DWORD)>& whileRunning) const
{
    return RunAt(Launcher(), args, whileRunning);
}

ts::ProcessResult Workstation::RunAt(const std::string& exe, const std::vector<std::string>& args,
                                     const std::function<void(DWORD)>& whileRunning) const
{
    std::string cmd = "\"" + exe + "\"";
    for (const auto& a : args) cmd += " \"" + a + "\"";
    // The started programs inherit the working folder: the test's root, not the local directory.
    return ts::RunProcess(cmd, Root(), whileRunning);
}

Started Workstation::WaitStarted(const std::string& path, int timeoutMs)
{
    Started s;
    std::string record = path + ".started";
    for (int waited = 0; waited <= timeoutMs; waited += 20) {
        if (ts::Exists(record)) {
            std::istringstream in(ts::ReadFileBytes(record));
            std::getline(in, s.commandLine);
            std::getline(in, s.workDir);
            for (std::string line; std::getline(in, line);) s.args.push_back(line);
            s.ran = true;
            return s;
        }
        Sleep(20);
    }
    return s;
}

bool Workstation::NeverStarted(const std::string& path, int graceMs)
{
    return !WaitStarted(path, graceMs).ran;
}

}  // namespace e2e
