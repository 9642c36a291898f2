#include "Workstation.h"

#include <algorithm>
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
        // Under load Wine may show the record's name before a read of it succeeds:
        // a whole record holds at least the command line and the folder, each ended.
        std::string text = ts::Exists(record) ? ts::ReadFileBytes(record) : std::string();
        if (std::count(text.begin(), text.end(), '\n') >= 2) {
            std::istringstream in(text);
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

namespace e2e {

std::string WindowContents(HWND w)
{
    std::string all;
    for (HWND c : ts::ChildWindows(w)) all += ts::WindowText(c) + "\n";
    return all;
}

std::function<void(DWORD)> AnswerWindow(Answer& answer, const std::string& captionPrefix, const std::string& button,
                                        int timeoutMs)
{
    return [&answer, captionPrefix, button, timeoutMs](DWORD pid) {
        ts::WindowAnswerer a(pid, captionPrefix, [&answer, button](HWND w) {
            answer.seen = true;
            answer.caption = ts::WindowText(w);
            // The text area may be filled just after the window shows.
            Sleep(100);
            answer.contents = WindowContents(w);
            if (!button.empty()) ts::PressButton(button)(w);
        }, timeoutMs);
    };
}

std::string TempIni()
{
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    return std::string(dir) + "VEXLORsoft.ini";
}

void TwoArgumentSettings::Clear()
{
    DeleteFileA(TempIni().c_str());
    SetEnvironmentVariableA("VEXLOR_SQL_APPS_DIR", nullptr);
}

std::string TodayPolish()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    char buf[16];
    snprintf(buf, sizeof buf, "%u.%02u.%04u", st.wDay, st.wMonth, st.wYear);
    return buf;
}

std::vector<std::string> LogLines(const std::string& path)
{
    std::string bytes = ts::ReadFileBytes(path);
    std::vector<std::string> lines;
    size_t from = 0, at;
    while ((at = bytes.find("\r\n", from)) != std::string::npos) {
        lines.push_back(bytes.substr(from, at + 2 - from));
        from = at + 2;
    }
    if (from < bytes.size()) lines.push_back(bytes.substr(from));
    return lines;
}

}  // namespace e2e
