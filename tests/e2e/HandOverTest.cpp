// The hand-over to the self-update program when the shared launcher copy has another version.
#include "Workstation.h"

#include <gtest/gtest.h>

#include <regex>

using e2e::Workstation;

namespace {

struct HandOverCase {
    const char* name;
    const char* sharedLauncher;  // fixture for SHARED\_Talveron.exe; "" for a copy of the launcher, nullptr for none
    bool handOver;
};

TEST(HandOver, OnlyAnotherVersionOfTheSharedLauncherHandsOver)
{
    const HandOverCase cases[] = {
        {"no shared copy", nullptr, false},
        {"same version", "", false},
        {"newer shared copy", "StandIn_1_0_0_1", true},
        {"older shared copy", "StandIn_0_9_0_0", true},
        {"shared copy without a version", "StandIn", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Workstation ws;
        ws.Put(ws.LocalFile("Talveron.exe"), "StandIn_5_1_0_12");
        ws.Put(ws.SharedFile("Talveron.exe"), "StandIn_5_1_0_13");
        ws.Put(ws.LocalFile("__Startix.exe"), "StandIn");
        if (c.sharedLauncher && *c.sharedLauncher) ws.Put(ws.SharedFile("_Talveron.exe"), c.sharedLauncher);
        if (c.sharedLauncher && !*c.sharedLauncher) CopyFileA(ws.Launcher().c_str(), ws.SharedFile("_Talveron.exe").c_str(), FALSE);
        const std::string launcherBefore = ts::ReadFileBytes(ws.Launcher());

        EXPECT_EQ(ws.Run({"/X", "a b"}).exitCode, 0u);
        // The launcher never copies its own file.
        EXPECT_EQ(ts::ReadFileBytes(ws.Launcher()), launcherBefore);
        if (c.handOver) {
            auto s = Workstation::WaitStarted(ws.LocalFile("__Startix.exe"));
            ASSERT_TRUE(s.ran);
            EXPECT_EQ(s.args, (std::vector<std::string>{"_Talveron.exe", "/X", "a b"}));
            EXPECT_NE(s.commandLine.find("\"_Talveron.exe\" \"/X\" \"a b\""), std::string::npos) << s.commandLine;
            EXPECT_TRUE(Workstation::NeverStarted(ws.LocalFile("Talveron.exe"), 300));
            // The target is not even compared.
            EXPECT_EQ(ts::ReadFileBytes(ws.LocalFile("Talveron.exe")), ts::ReadFileBytes(e2e::Fixture("StandIn_5_1_0_12")));
        } else {
            EXPECT_TRUE(Workstation::WaitStarted(ws.LocalFile("Talveron.exe")).ran);
            EXPECT_TRUE(Workstation::NeverStarted(ws.LocalFile("__Startix.exe"), 300));
        }
    }
}

TEST(HandOver, SelfUpdateProgramIsRefreshedWithoutProgressWindowThenStarted)
{
    Workstation ws;
    ws.Put(ws.SharedFile("_Talveron.exe"), "StandIn_1_0_0_1");
    ws.Put(ws.LocalFile("__Startix.exe"), "StandIn_1_0_0_1");
    ws.Put(ws.SharedFile("__Startix.exe"), "StandIn_1_0_0_2");
    e2e::Answer progress;
    EXPECT_EQ(ws.Run({}, e2e::AnswerWindow(progress, "Aktualizacja", "", 2000)).exitCode, 0u);
    EXPECT_FALSE(progress.seen);
    EXPECT_EQ(ts::ReadFileBytes(ws.LocalFile("__Startix.exe")), ts::ReadFileBytes(e2e::Fixture("StandIn_1_0_0_2")));
    EXPECT_EQ(ts::ReadFileBytes(ws.LocalFile("__Startix.exeOLD")), ts::ReadFileBytes(e2e::Fixture("StandIn_1_0_0_1")));
    auto lines = e2e::LogLines(ws.LocalFile("_updatefiles.LOG"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(" - __Startix.exe from [1.0.0.1] to [1.0.0.2]\r\n"), std::string::npos) << lines[0];
    auto s = Workstation::WaitStarted(ws.LocalFile("__Startix.exe"));
    ASSERT_TRUE(s.ran);
    EXPECT_EQ(s.args, (std::vector<std::string>{"_Talveron.exe"}));
}

TEST(HandOver, WithoutASharedSelfUpdateProgramTheLocalOneIsStartedUnchanged)
{
    Workstation ws;
    ws.Put(ws.SharedFile("_Talveron.exe"), "StandIn_1_0_0_1");
    ws.Put(ws.LocalFile("__Startix.exe"), "StandIn_0_9_0_0");
    EXPECT_EQ(ws.Run({}).exitCode, 0u);
    EXPECT_TRUE(Workstation::WaitStarted(ws.LocalFile("__Startix.exe")).ran);
    EXPECT_EQ(ts::ReadFileBytes(ws.LocalFile("__Startix.exe")), ts::ReadFileBytes(e2e::Fixture("StandIn_0_9_0_0")));
    EXPECT_FALSE(ts::Exists(ws.LocalFile("_updatefiles.LOG")));
}

TEST(HandOver, WithNoSelfUpdateProgramAnywhereNothingStarts)
{
    Workstation ws;
    ws.Put(ws.LocalFile("Talveron.exe"), "StandIn");
    ws.Put(ws.SharedFile("_Talveron.exe"), "StandIn_1_0_0_1");
    EXPECT_EQ(ws.Run({}).exitCode, 0u);
    EXPECT_TRUE(Workstation::NeverStarted(ws.LocalFile("Talveron.exe")));
}

TEST(HandOver, TwoArgumentFormComparesTheLaunchersOwnFile)
{
    // The launcher runs from elsewhere; its own name is looked up in the configured directory.
    e2e::TwoArgumentSettings clean;
    Workstation ws;
    std::string runner = ws.Root() + "\\elsewhere\\Startix.exe";
    ts::MakeDirs(ws.Root() + "\\elsewhere");
    CopyFileA(ws.Launcher().c_str(), runner.c_str(), FALSE);
    ws.Put(ws.LocalFile("Startix.exe"), "StandIn");
    ws.Put(ws.SharedFile("Startix.exe"), "StandIn");  // both without a version: equal
    ws.Put(ws.LocalFile("Talveron.exe"), "StandIn");
    SetEnvironmentVariableA("VEXLOR_SQL_APPS_DIR", ws.Local().c_str());
    EXPECT_EQ(ws.RunAt(runner, {"_Talveron.exe", "_SystemZQ.exe"}).exitCode, 0u);
    EXPECT_TRUE(Workstation::WaitStarted(ws.LocalFile("Talveron.exe")).ran);

    // Another version of the own file in the shared directory hands over.
    ws.Put(ws.SharedFile("Startix.exe"), "StandIn_1_0_0_1");
    ws.Put(ws.LocalFile("__Startix.exe"), "StandIn");
    EXPECT_EQ(ws.RunAt(runner, {"_Talveron.exe", "_SystemZQ.exe"}).exitCode, 0u);
    auto s = Workstation::WaitStarted(ws.LocalFile("__Startix.exe"));
    ASSERT_TRUE(s.ran);
    EXPECT_EQ(s.args, (std::vector<std::string>{"Startix.exe", "_Talveron.exe", "_SystemZQ.exe"})) << s.commandLine;
}

}  // namespace
