// The update list "_updatefiles.set" as the launcher reads it.
#include "Workstation.h"

#include <gtest/gtest.h>

using e2e::Workstation;

namespace {

// Files without version resources: by version two present copies are equal,
// by date they differ; a missing local copy is always replaced.
void PutPair(const Workstation& ws, const std::string& name, bool local)
{
    ws.Write(ws.SharedFile(name), "shared " + name);
    ts::SetFileTimeLocal(ws.SharedFile(name), 2026, 5, 5, 12, 0, 0);
    if (local) {
        ws.Write(ws.LocalFile(name), "local " + name);
        ts::SetFileTimeLocal(ws.LocalFile(name), 2026, 1, 1, 12, 0, 0);
    }
}

bool Replaced(const Workstation& ws, const std::string& name)
{
    return ts::ReadFileBytes(ws.LocalFile(name)) == "shared " + name;
}

TEST(UpdateList, EntriesAreReadByTheirFieldsAndModes)
{
    Workstation ws;
    ws.Put(ws.LocalFile("Talveron.exe"), "StandIn");
    for (const char* n : {"date.dll", "zażółć.dll", "byversion.dll", "upper.dll", "blankdate.dll", "onlyname.dll", "tab.dll",
                          "comment.dll", "twice.dll"})
        PutPair(ws, n, true);
    PutPair(ws, "new.dll", false);
    ts::MakeDirs(ws.LocalFile("sub"));
    PutPair(ws, "sub\\lib.dll", true);
    // The launcher itself, listed in other case, by date: never copied by the list.
    CopyFileA(ws.Launcher().c_str(), ws.SharedFile("_Talveron.exe").c_str(), FALSE);
    ts::SetFileTimeLocal(ws.SharedFile("_Talveron.exe"), 2020, 1, 1, 0, 0, 0);
    ws.Write(ws.SharedFile("_updatefiles.set"),
             "// komentarz\r\n"
             "\r\n"
             "   \r\n"
             "// comment.dll;date\r\n"
             "  date.dll;date;Biblioteka @FILE_NAME  \r\n"
             "zażółć.dll;date\r\n"
             "byversion.dll;version\r\n"
             "upper.dll;Date\r\n"
             "blankdate.dll; date\r\n"
             "onlyname.dll\r\n"
             "\ttab.dll ; date ; X\r\n"
             "_TALVERON.EXE;date\r\n"
             "new.dll;;\r\n"
             "sub\\lib.dll;date;@FILE_NAME (@FILE_NAME)\r\n"
             ";date;no name\r\n"
             "twice.dll;date\n"
             "twice.dll;date\r");

    EXPECT_EQ(ws.Run({}).exitCode, 0u);

    const std::pair<const char*, bool> expected[] = {
        {"date.dll", true},      {"zażółć.dll", true},     {"byversion.dll", false}, {"upper.dll", false}, {"blankdate.dll", false},
        {"onlyname.dll", false}, {"tab.dll", true},      {"comment.dll", false}, {"new.dll", true},
        {"sub\\lib.dll", true},  {"twice.dll", true},
    };
    for (const auto& e : expected) EXPECT_EQ(Replaced(ws, e.first), e.second) << e.first;
    EXPECT_EQ(ts::ReadFileBytes(ws.LocalFile("sub\\lib.dllOLD")), "local sub\\lib.dll");
    EXPECT_FALSE(ts::Exists(ws.LocalFile("new.dllOLD")));
    EXPECT_FALSE(ts::Exists(ws.LocalFile("_Talveron.exeOLD")));
    EXPECT_FALSE(ts::Exists(ws.LocalFile("_TALVERON.EXEOLD")));

    auto lines = e2e::LogLines(ws.LocalFile("_updatefiles.LOG"));
    std::vector<std::string> tails;
    for (auto& l : lines) tails.push_back(l.substr(l.find(" - ")));
    EXPECT_EQ(tails, (std::vector<std::string>{
                         " - date.dll from [1.01.2026] to [5.05.2026]\r\n",
                         " - zażółć.dll from [1.01.2026] to [5.05.2026]\r\n",
                         " - tab.dll from [1.01.2026] to [5.05.2026]\r\n",
                         " - new.dll from [brak] to []\r\n",
                         " - lib.dll from [1.01.2026] to [5.05.2026]\r\n",
                         " - twice.dll from [1.01.2026] to [5.05.2026]\r\n",
                     }));
    EXPECT_TRUE(Workstation::WaitStarted(ws.LocalFile("Talveron.exe")).ran);
}

TEST(UpdateList, EntriesReachingOutsideTheLocalDirectoryAreRefused)
{
    Workstation ws;
    ws.Put(ws.LocalFile("Talveron.exe"), "StandIn");
    ws.Write(ws.Root() + "\\outside.dll", "outside");
    // What "..\outside.dll" names in the shared directory.
    ws.Write(ws.SharedFile("..\\outside.dll"), "x");
    ts::MakeDirs(ws.Root() + "\\abs");
    ws.Write(ws.SharedFile("ok.dll"), "ok");
    ws.Write(ws.SharedFile("_updatefiles.set"),
             "..\\outside.dll;date\r\n"
             "sub\\..\\..\\outside.dll;date\r\n"
             "/outside.dll;date\r\n"
             + ws.Root() + "\\abs\\x.dll;date\r\n"
             "\\\\server\\share\\x.dll;date\r\n"
             "ok.dll;date\r\n");
    EXPECT_EQ(ws.Run({}).exitCode, 0u);
    EXPECT_EQ(ts::ReadFileBytes(ws.Root() + "\\outside.dll"), "outside");
    EXPECT_FALSE(ts::Exists(ws.Root() + "\\outside.dllOLD"));
    EXPECT_FALSE(ts::Exists(ws.Root() + "\\abs\\x.dll"));
    EXPECT_EQ(ts::ReadFileBytes(ws.LocalFile("ok.dll")), "ok");
    EXPECT_TRUE(Workstation::WaitStarted(ws.LocalFile("Talveron.exe")).ran);
}

TEST(UpdateList, FailedCopyStopsTheListAndTheStart)
{
    Workstation ws;
    ws.Put(ws.LocalFile("Talveron.exe"), "StandIn");
    PutPair(ws, "first.dll", true);
    ws.Write(ws.SharedFile("missingdir\\second.dll"), "second");
    PutPair(ws, "third.dll", true);
    ws.Write(ws.SharedFile("_updatefiles.set"), "first.dll;date\r\nmissingdir\\second.dll;date\r\nthird.dll;date\r\n");
    e2e::Answer error;
    EXPECT_EQ(ws.Run({}, e2e::AnswerWindow(error, "Błąd")).exitCode, 0u);
    EXPECT_TRUE(error.seen);
    EXPECT_NE(error.contents.find("second.dll"), std::string::npos) << error.contents;
    EXPECT_TRUE(Replaced(ws, "first.dll"));
    EXPECT_EQ(ts::ReadFileBytes(ws.LocalFile("first.dllOLD")), "local first.dll");
    EXPECT_FALSE(Replaced(ws, "third.dll"));
    EXPECT_EQ(e2e::LogLines(ws.LocalFile("_updatefiles.LOG")).size(), 1u);
    EXPECT_TRUE(Workstation::NeverStarted(ws.LocalFile("Talveron.exe")));
}

TEST(UpdateList, ListHeldOpenByAnotherProgramEndsWithExitCodeOne)
{
    Workstation ws;
    ws.Put(ws.LocalFile("Talveron.exe"), "StandIn");
    ws.Write(ws.SharedFile("_updatefiles.set"), "a.dll;date\r\n");
    HANDLE held = CreateFileA(ws.SharedFile("_updatefiles.set").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    e2e::Answer report;
    auto r = ws.Run({}, e2e::AnswerWindow(report, "_Talveron"));
    CloseHandle(held);
    EXPECT_EQ(r.exitCode, 1u);
    EXPECT_TRUE(report.seen);
    EXPECT_TRUE(Workstation::NeverStarted(ws.LocalFile("Talveron.exe")));
}

}  // namespace

namespace {

TEST(UpdateList, DeviceNamesAreRefusedAndTheRunGoesOn)
{
    Workstation ws;
    ws.Put(ws.LocalFile("Talveron.exe"), "StandIn");
    PutPair(ws, "after.dll", false);
    ws.Write(ws.SharedFile("_updatefiles.set"),
             "COM1;version\r\n"
             "AUX\r\n"
             "aux.dll;version\r\n"
             "com1.txt;version\r\n"
             "sub\\Con.log;date\r\n"
             "LPT9. .;version\r\n"
             "conout$;version\r\n"
             "after.dll;date\r\n");
    auto r = ws.Run({});
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0u);
    EXPECT_TRUE(Replaced(ws, "after.dll"));
    EXPECT_EQ(e2e::LogLines(ws.LocalFile("_updatefiles.LOG")).size(), 1u);
    EXPECT_TRUE(Workstation::WaitStarted(ws.LocalFile("Talveron.exe")).ran);
}

TEST(UpdateList, TheLauncherUnderAnotherSpellingIsPassedOver)
{
    Workstation ws;
    ws.Put(ws.LocalFile("Talveron.exe"), "StandIn");
    PutPair(ws, "after.dll", false);
    const std::string self = ts::ReadFileBytes(ws.Launcher());
    // A shared launcher that differs by date from the running one.
    ws.Write(ws.SharedFile("_Talveron.exe"), self);
    ts::SetFileTimeLocal(ws.SharedFile("_Talveron.exe"), 2020, 1, 1, 0, 0, 0);
    char shortPath[MAX_PATH] = "";
    ASSERT_GT(GetShortPathNameA(ws.Launcher().c_str(), shortPath, MAX_PATH), 0u);
    const std::string shortName = std::string(shortPath).substr(std::string(shortPath).find_last_of('\\') + 1);
    ws.Write(ws.SharedFile(shortName), self);
    ws.Write(ws.SharedFile("_updatefiles.set"),
             ".\\_Talveron.exe;date\r\n"
             "./_talveron.EXE;date\r\n"
             "_Talveron.exe.;date\r\n"
             "_Talveron.exe. . ;date\r\n" +
                 shortName + ";date\r\n"
             "after.dll;date\r\n");
    e2e::Answer error;
    auto r = ws.Run({}, e2e::AnswerWindow(error, "Błąd", "OK", 3000));
    EXPECT_EQ(r.exitCode, 0u);
    EXPECT_FALSE(error.seen) << error.contents;
    EXPECT_EQ(ts::ReadFileBytes(ws.Launcher()), self);
    EXPECT_FALSE(ts::Exists(ws.Launcher() + "OLD"));
    EXPECT_TRUE(Replaced(ws, "after.dll"));
    EXPECT_TRUE(Workstation::WaitStarted(ws.LocalFile("Talveron.exe")).ran);
}

TEST(UpdateList, ALineEndsAtItsFirstNul)
{
    Workstation ws;
    ws.Put(ws.LocalFile("Talveron.exe"), "StandIn");
    PutPair(ws, "zero.dll", true);
    PutPair(ws, "next.dll", true);
    ws.Write(ws.SharedFile("_updatefiles.set"), std::string("zero.dll;date\0;version;X\r\nnext.dll;date\r\n", 41));
    EXPECT_EQ(ws.Run({}).exitCode, 0u);
    EXPECT_TRUE(Replaced(ws, "zero.dll"));
    EXPECT_TRUE(Replaced(ws, "next.dll"));
    auto lines = e2e::LogLines(ws.LocalFile("_updatefiles.LOG"));
    std::vector<std::string> tails;
    for (auto& l : lines) tails.push_back(l.substr(l.find(" - ")));
    EXPECT_EQ(tails, (std::vector<std::string>{
                         " - zero.dll from [1.01.2026] to [5.05.2026]\r\n",
                         " - next.dll from [1.01.2026] to [5.05.2026]\r\n",
                     }));
}

}  // namespace
