// Whole update runs of the real launcher: the host program by version, help files by date,
// backups, log lines, the progress window, and what stops a run.
#include "Workstation.h"

#include <gtest/gtest.h>

#include <regex>

using e2e::Answer;
using e2e::Workstation;

namespace {

const char* const Time = "\\d{1,2}:\\d{2}:\\d{2}";

std::regex LineOf(const std::string& rest)
{
    return std::regex(std::regex_replace(e2e::TodayPolish(), std::regex("\\."), "\\.") + " " + Time + " - " + rest);
}

// Escapes the brackets and dots of a log line's fixed part.
std::string Lit(const std::string& s) { return std::regex_replace(s, std::regex(R"([.\[\]()^$|*+?{}\\])"), "\\$&"); }

struct VersionCase {
    const char* name;
    const char* local;   // fixture, or nullptr for no local file
    const char* shared;
    bool replaced;
    const char* logLine;  // after the time, when replaced
};

TEST(UpdateRun, HostProgramByVersion)
{
    const VersionCase cases[] = {
        {"newer shared", "StandIn_5_1_0_12", "StandIn_5_1_0_13", true, "Talveron.EXE from [5.1.0.12] to [5.1.0.13]"},
        {"older shared", "StandIn_5_1_0_13", "StandIn_5_1_0_12", true, "Talveron.EXE from [5.1.0.13] to [5.1.0.12]"},
        {"missing local", nullptr, "StandIn_5_1_0_13", true, "Talveron.EXE from [brak] to [5.1.0.13]"},
        {"no version in shared", "StandIn_5_1_0_12", "StandIn", true, "Talveron.EXE from [5.1.0.12] to []"},
        {"equal versions", "StandIn_5_1_0_13", "StandIn_5_1_0_13", false, nullptr},
        {"neither has a version", "StandIn", "StandIn", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Workstation ws;
        if (c.local) ws.Put(ws.LocalFile("Talveron.exe"), c.local);
        ws.Put(ws.SharedFile("Talveron.exe"), c.shared);
        const std::string before = ts::ReadFileBytes(ws.LocalFile("Talveron.exe"));
        Answer progress;
        auto r = ws.Run({"/X"}, e2e::AnswerWindow(progress, "Aktualizacja", "", c.replaced ? 15000 : 1500));
        EXPECT_EQ(r.exitCode, 0u);
        EXPECT_EQ(progress.seen, c.replaced);
        const std::string log = ws.LocalFile("_Talveron.LOG");
        if (c.replaced) {
            EXPECT_EQ(ts::ReadFileBytes(ws.LocalFile("Talveron.exe")), ts::ReadFileBytes(e2e::Fixture(c.shared)));
            EXPECT_EQ(ts::Exists(ws.LocalFile("Talveron.EXEOLD")), c.local != nullptr);
            if (c.local) {
                EXPECT_EQ(ts::ReadFileBytes(ws.LocalFile("Talveron.EXEOLD")), before);
            }
            auto lines = e2e::LogLines(log);
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_TRUE(std::regex_match(lines[0], LineOf(Lit(c.logLine) + "\r\n"))) << lines[0];
        } else {
            EXPECT_EQ(ts::ReadFileBytes(ws.LocalFile("Talveron.exe")), before);
            EXPECT_FALSE(ts::Exists(ws.LocalFile("Talveron.EXEOLD")));
            EXPECT_FALSE(ts::Exists(log));
        }
        auto s = Workstation::WaitStarted(ws.LocalFile("Talveron.exe"));
        EXPECT_TRUE(s.ran);
        EXPECT_EQ(s.args, (std::vector<std::string>{"/X"}));
    }
}

TEST(UpdateRun, EqualVersionsWithDifferentContentsAreNotReplaced)
{
    Workstation ws;
    ws.Put(ws.LocalFile("Talveron.exe"), "StandIn_1_0_0_1");
    ws.Put(ws.SharedFile("Talveron.exe"), "StandIn_1_0_0_1");
    // Same version resource, other bytes after the image.
    ts::WriteFileBytes(ws.SharedFile("Talveron.exe"), ts::ReadFileBytes(ws.SharedFile("Talveron.exe")) + "padding");
    const std::string before = ts::ReadFileBytes(ws.LocalFile("Talveron.exe"));
    EXPECT_EQ(ws.Run({}).exitCode, 0u);
    EXPECT_EQ(ts::ReadFileBytes(ws.LocalFile("Talveron.exe")), before);
    EXPECT_TRUE(Workstation::WaitStarted(ws.LocalFile("Talveron.exe")).ran);
}

TEST(UpdateRun, SecondReplacementOverwritesTheBackupAndAppendsToTheLog)
{
    Workstation ws;
    ws.Put(ws.LocalFile("Talveron.exe"), "StandIn_1_0_0_1");
    ws.Put(ws.SharedFile("Talveron.exe"), "StandIn_1_0_0_2");
    EXPECT_EQ(ws.Run({}).exitCode, 0u);
    ws.Put(ws.SharedFile("Talveron.exe"), "StandIn_5_1_0_13");
    // The log may be read-only: its attribute is cleared and the line appended.
    SetFileAttributesA(ws.LocalFile("_Talveron.LOG").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(ws.Run({}).exitCode, 0u);
    EXPECT_EQ(ts::ReadFileBytes(ws.LocalFile("Talveron.EXEOLD")), ts::ReadFileBytes(e2e::Fixture("StandIn_1_0_0_2")));
    EXPECT_EQ(ts::ReadFileBytes(ws.LocalFile("Talveron.exe")), ts::ReadFileBytes(e2e::Fixture("StandIn_5_1_0_13")));
    auto lines = e2e::LogLines(ws.LocalFile("_Talveron.LOG"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(std::regex_match(lines[0], LineOf(Lit("Talveron.EXE from [1.0.0.1] to [1.0.0.2]\r\n")))) << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], LineOf(Lit("Talveron.EXE from [1.0.0.2] to [5.1.0.13]\r\n")))) << lines[1];
    EXPECT_FALSE(GetFileAttributesA(ws.LocalFile("_Talveron.LOG").c_str()) & FILE_ATTRIBUTE_READONLY);
}

struct Stamp {
    int y, mo, d, h, mi, s;
};

// One help file of a run: its local copy's time (none when y is 0), the shared copy's,
// and the dates its log line shows when it is replaced (nullptr: not replaced).
struct DateRow {
    const char* ext;
    Stamp local;
    Stamp shared;
    const char* logDates;
};

TEST(UpdateRun, HelpFilesByDateInTwoSecondSteps)
{
    // Each group of three is one run; the log lines follow the order .HLP, .CNT, .CHM.
    const DateRow runs[][3] = {
        {
            {"HLP", {2026, 3, 1, 10, 0, 0}, {2026, 3, 1, 10, 0, 2}, "[1.03.2026] to [1.03.2026]"},
            {"CNT", {2026, 3, 1, 10, 0, 0}, {2026, 3, 1, 10, 0, 1}, nullptr},  // the same two-second step
            {"CHM", {0, 0, 0, 0, 0, 0}, {2025, 12, 24, 8, 30, 0}, "[30.12.1899] to [24.12.2025]"},
        },
        {
            // Before 1980 the DOS date format cannot hold the time: the real dates count.
            {"HLP", {1970, 1, 2, 12, 0, 0}, {1975, 6, 1, 12, 0, 0}, "[2.01.1970] to [1.06.1975]"},
            {"CNT", {2020, 1, 2, 12, 0, 0}, {1978, 6, 1, 12, 0, 0}, "[2.01.2020] to [1.06.1978]"},
            {"CHM", {1975, 6, 1, 10, 0, 0}, {1975, 6, 1, 10, 0, 1}, nullptr},
        },
    };
    for (const auto& run : runs) {
        Workstation ws;
        ws.Put(ws.LocalFile("Talveron.exe"), "StandIn");
        std::vector<std::string> expected;
        for (const DateRow& row : run) {
            const std::string name = std::string("Talveron.") + row.ext;
            ws.Write(ws.SharedFile(name), "new " + name);
            ts::SetFileTimeLocal(ws.SharedFile(name), row.shared.y, row.shared.mo, row.shared.d, row.shared.h,
                                 row.shared.mi, row.shared.s);
            if (row.local.y) {
                ws.Write(ws.LocalFile(name), "old " + name);
                ts::SetFileTimeLocal(ws.LocalFile(name), row.local.y, row.local.mo, row.local.d, row.local.h,
                                     row.local.mi, row.local.s);
            }
            if (row.logDates) expected.push_back(name + " from " + row.logDates + "\r\n");
        }
        EXPECT_EQ(ws.Run({}).exitCode, 0u);
        for (const DateRow& row : run) {
            const std::string name = std::string("Talveron.") + row.ext;
            SCOPED_TRACE(name + " " + std::to_string(row.local.y) + " / " + std::to_string(row.shared.y));
            EXPECT_EQ(ts::ReadFileBytes(ws.LocalFile(name)), (row.logDates || !row.local.y ? "new " : "old ") + name);
            EXPECT_EQ(ts::ReadFileBytes(ws.LocalFile(name + "OLD")), row.logDates && row.local.y ? "old " + name : "");
        }
        auto lines = e2e::LogLines(ws.LocalFile("_Talveron.LOG"));
        ASSERT_EQ(lines.size(), expected.size());
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(std::regex_match(lines[i], LineOf(Lit(expected[i])))) << lines[i];
        EXPECT_TRUE(Workstation::WaitStarted(ws.LocalFile("Talveron.exe")).ran);
    }
}

TEST(UpdateRun, FailedCopyShowsTheReasonAndStartsNothing)
{
    Workstation ws;
    ws.Put(ws.LocalFile("Talveron.exe"), "StandIn_5_1_0_12");
    ws.Put(ws.SharedFile("Talveron.exe"), "StandIn_5_1_0_13");
    const std::string before = ts::ReadFileBytes(ws.LocalFile("Talveron.exe"));
    // The backup's place is taken by a folder, so the backup copy fails.
    CreateDirectoryA(ws.LocalFile("Talveron.EXEOLD").c_str(), nullptr);
    Answer error;
    auto r = ws.Run({}, e2e::AnswerWindow(error, "Błąd"));
    EXPECT_EQ(r.exitCode, 0u);
    EXPECT_TRUE(error.seen);
    EXPECT_NE(error.contents.find("Błąd kopiowania pliku: Talveron.EXE"), std::string::npos) << error.contents;
    EXPECT_EQ(ts::ReadFileBytes(ws.LocalFile("Talveron.exe")), before);
    EXPECT_FALSE(ts::Exists(ws.LocalFile("_Talveron.LOG")));
    EXPECT_TRUE(Workstation::NeverStarted(ws.LocalFile("Talveron.exe")));
}

TEST(UpdateRun, LogHeldOpenByAnotherProgramEndsTheRunWithExitCodeOne)
{
    Workstation ws;
    ws.Put(ws.LocalFile("Talveron.exe"), "StandIn_5_1_0_12");
    ws.Put(ws.SharedFile("Talveron.exe"), "StandIn_5_1_0_13");
    ws.Write(ws.LocalFile("_Talveron.LOG"), "");
    HANDLE held = CreateFileA(ws.LocalFile("_Talveron.LOG").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    Answer report;
    auto r = ws.Run({}, e2e::AnswerWindow(report, "_Talveron"));
    CloseHandle(held);
    EXPECT_EQ(r.exitCode, 1u);
    EXPECT_TRUE(report.seen);
    // The file was replaced before the log failed; the target is not started.
    EXPECT_EQ(ts::ReadFileBytes(ws.LocalFile("Talveron.exe")), ts::ReadFileBytes(e2e::Fixture("StandIn_5_1_0_13")));
    EXPECT_TRUE(Workstation::NeverStarted(ws.LocalFile("Talveron.exe")));
}

TEST(UpdateRun, SharedDirectoryFromBazaSet)
{
    Workstation ws;
    std::string elsewhere = ws.Root() + "\\server\\apps";
    ws.Put(ws.LocalFile("Talveron.exe"), "StandIn_5_1_0_12");
    ws.Put(elsewhere + "\\Talveron.exe", "StandIn_5_1_0_13");
    ws.Put(ws.SharedFile("Talveron.exe"), "StandIn_1_0_0_1");
    ws.Write(ws.LocalFile("baza.set"), "[MAIN]\r\nSHARED_DIR=" + elsewhere + "\r\n");
    EXPECT_EQ(ws.Run({}).exitCode, 0u);
    EXPECT_EQ(ts::ReadFileBytes(ws.LocalFile("Talveron.exe")), ts::ReadFileBytes(e2e::Fixture("StandIn_5_1_0_13")));
}

}  // namespace
