// The launcher's run as a whole: command-line forms, directories and the start of the target.
#include "Workstation.h"

#include <gtest/gtest.h>

using e2e::Workstation;

namespace {

TEST(LauncherRun, NothingToUpdateStartsTheTargetWithEveryArgumentQuoted)
{
    Workstation ws;
    ws.Put(ws.LocalFile("Talveron.exe"), "StandIn");
    auto r = ws.Run({"/X", "a b"});
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0u);
    auto s = Workstation::WaitStarted(ws.LocalFile("Talveron.exe"));
    ASSERT_TRUE(s.ran);
    EXPECT_EQ(s.args, (std::vector<std::string>{"/X", "a b"}));
    // Each argument in double quotes, preceded by a blank.
    EXPECT_NE(s.commandLine.find(" \"/X\" \"a b\""), std::string::npos) << s.commandLine;
    // The target inherits the launcher's working folder.
    EXPECT_EQ(s.workDir, ws.Root());
}

TEST(LauncherRun, WithoutArgumentsTheTargetGetsNone)
{
    Workstation ws;
    ws.Put(ws.LocalFile("Talveron.exe"), "StandIn");
    EXPECT_EQ(ws.Run({}).exitCode, 0u);
    auto s = Workstation::WaitStarted(ws.LocalFile("Talveron.exe"));
    ASSERT_TRUE(s.ran);
    EXPECT_TRUE(s.args.empty());
}

TEST(LauncherRun, ArgumentsEndingInABackslashOrHoldingQuotesArriveUnchanged)
{
    Workstation ws;
    ws.Put(ws.LocalFile("Talveron.exe"), "StandIn");
    // C:\dir\ and say "hi" (written for the C runtime's splitting).
    std::string cmd = "\"" + ws.Launcher() + "\" \"C:\\dir\\\\\" \"say \\\"hi\\\"\" plain";
    auto r = ts::RunProcess(cmd, ws.Root());
    EXPECT_EQ(r.exitCode, 0u);
    auto s = Workstation::WaitStarted(ws.LocalFile("Talveron.exe"));
    ASSERT_TRUE(s.ran);
    EXPECT_EQ(s.args, (std::vector<std::string>{"C:\\dir\\", "say \"hi\"", "plain"}));
}

TEST(LauncherRun, TheTargetIsTheCalledNameWithoutItsFirstCharacter)
{
    Workstation ws("xProgram.exe");
    ws.Put(ws.LocalFile("Program.exe"), "StandIn");
    EXPECT_EQ(ws.Run({}).exitCode, 0u);
    EXPECT_TRUE(Workstation::WaitStarted(ws.LocalFile("Program.exe")).ran);
}

TEST(LauncherRun, LowerCaseSwitchIsAnOrdinaryArgument)
{
    Workstation ws;
    ws.Put(ws.LocalFile("Talveron.exe"), "StandIn");
    EXPECT_EQ(ws.Run({"/d"}).exitCode, 0u);
    auto s = Workstation::WaitStarted(ws.LocalFile("Talveron.exe"));
    ASSERT_TRUE(s.ran);
    EXPECT_EQ(s.args, (std::vector<std::string>{"/d"}));
}

TEST(LauncherRun, TwoArgumentFormTakesTheDirectoryFromTheTemporarySettingsFile)
{
    e2e::TwoArgumentSettings clean;
    Workstation ws;
    std::string configured = ws.Root() + "\\configured";
    ws.Put(configured + "\\Talveron.exe", "StandIn");
    ws.Put(ws.LocalFile("Talveron.exe"), "StandIn");
    ts::WriteFileBytes(e2e::TempIni(), "[MAIN]\r\nVEXLOR_SQL_APPS_DIR=" + configured + "\r\n");
    // The environment variable is only a fallback.
    SetEnvironmentVariableA("VEXLOR_SQL_APPS_DIR", ws.Local().c_str());

    auto r = ws.Run({"_Talveron.exe", "_SystemZQ.exe"});
    EXPECT_EQ(r.exitCode, 0u);
    auto s = Workstation::WaitStarted(configured + "\\Talveron.exe");
    ASSERT_TRUE(s.ran);
    EXPECT_EQ(s.args, (std::vector<std::string>{"_Talveron.exe", "_SystemZQ.exe"}));
    EXPECT_TRUE(Workstation::NeverStarted(ws.LocalFile("Talveron.exe"), 300));
}

TEST(LauncherRun, TwoArgumentFormFallsBackToTheEnvironmentVariable)
{
    e2e::TwoArgumentSettings clean;
    Workstation ws;
    std::string configured = ws.Root() + "\\fromenv";
    ws.Put(configured + "\\Program.exe", "StandIn");
    ts::WriteFileBytes(e2e::TempIni(), "[MAIN]\r\nVEXLOR_SQL_APPS_DIR=\r\n");
    SetEnvironmentVariableA("VEXLOR_SQL_APPS_DIR", configured.c_str());

    // Argument 1 names the launcher; its first character is dropped for the target.
    auto r = ws.Run({"xProgram.exe", "_SystemZQ.exe"});
    EXPECT_EQ(r.exitCode, 0u);
    auto s = Workstation::WaitStarted(configured + "\\Program.exe");
    ASSERT_TRUE(s.ran);
    EXPECT_EQ(s.args, (std::vector<std::string>{"xProgram.exe", "_SystemZQ.exe"}));
}

TEST(LauncherRun, OtherArgumentCountsOrCaseMeanTheNormalForm)
{
    e2e::TwoArgumentSettings clean;
    Workstation ws;
    std::string configured = ws.Root() + "\\configured";
    ws.Put(configured + "\\Talveron.exe", "StandIn");
    ws.Put(ws.LocalFile("Talveron.exe"), "StandIn");
    SetEnvironmentVariableA("VEXLOR_SQL_APPS_DIR", configured.c_str());

    const std::vector<std::vector<std::string>> normal = {
        {"_Talveron.exe", "_systemzq.exe"},
        {"_Talveron.exe", "_SystemZQ.exe", "x"},
    };
    for (const auto& args : normal) {
        DeleteFileA((ws.LocalFile("Talveron.exe") + ".started").c_str());
        EXPECT_EQ(ws.Run(args).exitCode, 0u);
        auto s = Workstation::WaitStarted(ws.LocalFile("Talveron.exe"));
        EXPECT_TRUE(s.ran) << args[1];
        EXPECT_EQ(s.args, args);
    }
    EXPECT_TRUE(Workstation::NeverStarted(configured + "\\Talveron.exe", 300));
}

// Paths beyond MAX_PATH need the wide calls; the ANSI ones refuse them under Wine.
std::wstring Wide(const std::string& s)
{
    std::wstring w(s.size(), L'\0');
    w.resize(static_cast<size_t>(
        MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), &w[0], static_cast<int>(w.size()))));
    return w;
}

// Nested folders of long names under the root, removed at the end.
struct LongFolder {
    std::vector<std::string> levels;
    std::string path;
    LongFolder(const std::string& root, size_t depth) : path(root)
    {
        for (size_t i = 0; i < depth; ++i) {
            path += "\\" + std::string(200, static_cast<char>('a' + i));
            levels.push_back(path);
            CreateDirectoryW(Wide(path).c_str(), nullptr);
        }
    }
    ~LongFolder()
    {
        for (const char* name : {"\\Talveron.exe", "\\Talveron.exe.started"}) DeleteFileW(Wide(path + name).c_str());
        for (auto l = levels.rbegin(); l != levels.rend(); ++l) RemoveDirectoryW(Wide(*l).c_str());
    }
};

TEST(LauncherRun, TwoArgumentFormWithALocalDirectoryBeyondMaxPathStartsNothingAndEndsCleanly)
{
    e2e::TwoArgumentSettings clean;
    Workstation ws;
    // About 1,400 characters: enough for Wine's shell to overrun its buffers.
    LongFolder folder(ws.Root(), 7);
    ASSERT_GT(folder.path.size(), size_t(MAX_PATH));
    ASSERT_TRUE(CopyFileW(Wide(e2e::Fixture("StandIn")).c_str(), Wide(folder.path + "\\Talveron.exe").c_str(), FALSE));
    ts::WriteFileBytes(e2e::TempIni(), "[MAIN]\r\nVEXLOR_SQL_APPS_DIR=" + folder.path + "\r\n");
    e2e::Answer report;
    auto r = ws.Run({"_Talveron.exe", "_SystemZQ.exe"}, e2e::AnswerWindow(report, "", "OK", 3000));
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0u);
    EXPECT_FALSE(report.seen) << report.caption << "\n" << report.contents;
    EXPECT_EQ(GetFileAttributesW(Wide(folder.path + "\\Talveron.exe.started").c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
