// Krendo run as a program against a stand-in host that records what its windows receive.
// Other test programs may run Krendo at the same time, and Krendo posts to every
// matching window on the desktop: each event here carries text of its own, and the
// checks look only at messages with that text.
#include "ChildProcess.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Window {
    std::string cls;
    std::string title;
};

struct Received {
    int window = -1;
    unsigned long long atom = 0;
    long long lParam = 0;
    bool held = false;  // the atom still named the text after this message's delete
    std::string text;
};

std::string Unique()
{
    static int n = 0;
    return std::to_string(GetCurrentProcessId()) + "_" + std::to_string(GetTickCount()) + "_" + std::to_string(n++);
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::string Settings(const std::string& id, const std::string& firma)
{
    return "[CRM]\r\nID_ZdarzenieCrm=" + id + "\r\nFirma=" + firma + "\r\n";
}

struct ForeignSearch {
    DWORD hostPid;
    bool found;
};

BOOL CALLBACK FindForeignHost(HWND h, LPARAM lp)
{
    auto* s = reinterpret_cast<ForeignSearch*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid != s->hostPid && _stricmp(ts::ClassOf(h).c_str(), "TFMNU") == 0) {
        s->found = true;
        return FALSE;
    }
    return TRUE;
}

// Starts the stand-in host with its windows; Drain() ends it and returns what they received.
class Host {
public:
    explicit Host(const std::vector<Window>& windows)
    {
        std::string list;
        for (const auto& w : windows) list += w.cls + "\t" + w.title + "\r\n";
        ts::WriteFileBytes(FDir / "windows.txt", list);
        const std::string id = Unique();
        const std::string readyName = "KrendoHostReady_" + id, drainName = "KrendoHostDrain_" + id;
        FReady = CreateEventA(nullptr, TRUE, FALSE, readyName.c_str());
        FDrain = CreateEventA(nullptr, TRUE, FALSE, drainName.c_str());
        std::string cmd = Quoted(ts::ExeDir() + "\\fixtures\\NotifierHost.exe") + " " + Quoted(FDir / "windows.txt") +
                          " " + Quoted(FDir / "record.txt") + " " + readyName + " " + drainName;
        if (!FProcess.Start(cmd, FDir.Path())) return;
        HANDLE waits[] = {FReady, FProcess.Handle()};
        FReadyOk = WaitForMultipleObjects(2, waits, FALSE, 20000) == WAIT_OBJECT_0;
        if (!FReadyOk) ADD_FAILURE() << "the host is not ready; exit code " << FProcess.ExitCode();
    }

    ~Host()
    {
        CloseHandle(FReady);
        CloseHandle(FDrain);
    }

    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    bool Ready() const { return FReadyOk; }
    const ts::TempDir& Dir() const { return FDir; }

    // Krendo's exit code; a run that hangs (say on a message box) fails the test.
    DWORD RunKrendo(const std::string& arguments, const std::string& workDir = "")
    {
        NoteForeignHosts();
        std::string cmd = Quoted(ts::ExeDir() + "\\Krendo.exe") + (arguments.empty() ? "" : " " + arguments);
        ts::ProcessResult r = ts::RunProcess(cmd, workDir.empty() ? FDir.Path() : workDir, nullptr, 20000);
        EXPECT_FALSE(r.timedOut) << cmd;
        NoteForeignHosts();
        return r.exitCode;
    }

    // Whether a host window of another process existed around the runs: it would
    // hold references of its own on the atoms.
    bool Alone() const { return !FForeign; }

    std::vector<Received> Drain()
    {
        std::vector<Received> all;
        SetEvent(FDrain);
        EXPECT_TRUE(FProcess.Wait(20000));
        EXPECT_EQ(FProcess.ExitCode(), 0u);
        std::string record = ts::ReadFileBytes(FDir / "record.txt");
        size_t pos = 0;
        while (pos < record.size()) {
            size_t end = record.find('\n', pos);
            if (end == std::string::npos) end = record.size();
            std::string line = record.substr(pos, end - pos);
            pos = end + 1;
            size_t t[4] = {};
            size_t from = 0;
            for (size_t& tab : t) {
                tab = line.find('\t', from);
                if (tab == std::string::npos) break;
                from = tab + 1;
            }
            if (t[3] == std::string::npos) {
                ADD_FAILURE() << "bad record line: " << line;
                continue;
            }
            Received r;
            r.window = std::stoi(line.substr(0, t[0]));
            r.atom = std::stoull(line.substr(t[0] + 1, t[1] - t[0] - 1));
            r.lParam = std::stoll(line.substr(t[1] + 1, t[2] - t[1] - 1));
            r.held = line.substr(t[2] + 1, t[3] - t[2] - 1) == "1";
            r.text = line.substr(t[3] + 1);
            all.push_back(r);
        }
        return all;
    }

private:
    void NoteForeignHosts()
    {
        ForeignSearch s{FProcess.Id(), false};
        EnumWindows(FindForeignHost, reinterpret_cast<LPARAM>(&s));
        FForeign = FForeign || s.found;
    }

    ts::TempDir FDir;
    ts::ChildProcess FProcess;
    HANDLE FReady = nullptr;
    HANDLE FDrain = nullptr;
    bool FReadyOk = false;
    bool FForeign = false;
};

std::vector<Window> OneMainWindow() { return {{"TFMNU", "Talveron"}}; }

std::vector<Received> WithText(const std::vector<Received>& all, const std::string& text)
{
    std::vector<Received> r;
    for (const auto& m : all)
        if (m.text == text) r.push_back(m);
    return r;
}

// The messages of one event in the order the host handled them: one atom, and one
// reference for each message, so only the last delete frees it.
void ExpectOneAtomReferencePerMessage(const std::vector<Received>& event, bool alone)
{
    ASSERT_FALSE(event.empty());
    for (size_t i = 0; i < event.size(); ++i) {
        EXPECT_NE(event[i].atom, 0u);
        EXPECT_EQ(event[i].atom, event[0].atom);
        if (i + 1 < event.size()) {
            EXPECT_TRUE(event[i].held) << "message " << i << " of " << event.size();
        }
    }
    if (alone) {
        EXPECT_FALSE(event.back().held) << "a reference left over after " << event.size() << " deletes";
    }
}

void WriteSettings(const std::string& path, const std::string& content)
{
    ts::WriteFileBytes(path, content);
    ts::SetFileTimeLocal(path, 2001, 2, 3, 4, 5, 6);
}

FILETIME LastWrite(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA a = {};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &a);
    return a.ftLastWriteTime;
}

TEST(Krendo, PostsOnlyToWindowsWhoseTitleHoldsTheNameAndWhoseClassIsTheHostsInAnyCase)
{
    const std::vector<Window> windows = {
        {"TfMnu", "Talveron"},
        {"TfMnu", "system talveron 5.1 - Firma"},
        {"TfMnu", std::string(119, 'x') + "TaLvErOn"},  // the name ends at the 127th character
        {"TfMnu", std::string(120, 'x') + "Talveron"},  // the name's last letter is cut off
        {"TfMnu", "Talver on"},
        {"TfMnu", "Notatnik"},
        {"TfMnu", ""},
        {"TFMNU2", "Talveron"},
        {"TFMN", "Talveron"},
        {"TForm1", "Talveron"},
    };
    const std::vector<int> matching = {0, 1, 2};
    Host host(windows);
    ASSERT_TRUE(host.Ready());
    const std::string firma = "Okna " + Unique();
    WriteSettings(host.Dir() / "event.ini", Settings("4711", firma));
    EXPECT_EQ(host.RunKrendo(Quoted(host.Dir() / "event.ini")), 0u);

    const std::string text = "4711;" + firma + ";";
    const auto event = WithText(host.Drain(), text);
    std::vector<int> got(windows.size(), 0);
    for (const auto& m : event) {
        ASSERT_GE(m.window, 0);
        ASSERT_LT(m.window, static_cast<int>(windows.size()));
        ++got[m.window];
        EXPECT_EQ(m.lParam, static_cast<long long>(text.size() + 1));
    }
    for (size_t i = 0; i < windows.size(); ++i) {
        const bool match = std::find(matching.begin(), matching.end(), static_cast<int>(i)) != matching.end();
        EXPECT_EQ(got[i], match ? 1 : 0) << windows[i].cls << " \"" << windows[i].title << "\"";
    }
    ExpectOneAtomReferencePerMessage(event, host.Alone());
}

TEST(Krendo, EachRunPostsOnceToEveryMainWindowWithAReferenceForEachMessage)
{
    Host host({{"TFMNU", "Talveron - okno 1"}, {"TFMNU", "TALVERON - okno 2"}});
    ASSERT_TRUE(host.Ready());
    const std::string firma = "Dwa " + Unique();
    WriteSettings(host.Dir() / "event.ini", Settings("77", firma));
    EXPECT_EQ(host.RunKrendo(Quoted(host.Dir() / "event.ini")), 0u);
    EXPECT_EQ(host.RunKrendo(Quoted(host.Dir() / "event.ini")), 0u);

    const auto event = WithText(host.Drain(), "77;" + firma + ";");
    ASSERT_EQ(event.size(), 4u);
    int perWindow[2] = {0, 0};
    for (const auto& m : event) {
        ASSERT_TRUE(m.window == 0 || m.window == 1) << m.window;
        ++perWindow[m.window];
    }
    EXPECT_EQ(perWindow[0], 2);
    EXPECT_EQ(perWindow[1], 2);
    ExpectOneAtomReferencePerMessage(event, host.Alone());
}

struct SettingsCase {
    const char* what;
    std::string content;
    std::string text;    // the event text expected once; empty: nothing is posted
    std::string marker;  // with nothing posted: no message text may hold this
};

TEST(Krendo, ReadsTheEventNumberAndCompanyAndLeavesTheSettingsFileAlone)
{
    const std::string u = Unique();
    // A number of its own for the case with no company, to tell its text from others.
    const std::string n = std::to_string(100000000u + (GetCurrentProcessId() * 7919u + GetTickCount()) % 1000000000u);
    const std::vector<SettingsCase> cases = {
        {"hexadecimal after 0x", Settings("0x1F", "A" + u), "31;A" + u + ";", ""},
        {"hexadecimal after $", Settings("$1f", "B" + u), "31;B" + u + ";", ""},
        {"leading zeros", Settings("007", "C" + u), "7;C" + u + ";", ""},
        {"largest number", Settings("2147483647", "D" + u), "2147483647;D" + u + ";", ""},
        {"section and keys in other case", "[crm]\r\nid_zdarzeniecrm=5\r\nFIRMA=E" + u + "\r\n", "5;E" + u + ";", ""},
        {"company as written", Settings("6", "F" + u + "; Łódź S.A."), "6;F" + u + "; Łódź S.A.;", ""},
        {"not a number", Settings("12a", "G" + u), "", "G" + u},
        {"zero", Settings("0", "H" + u), "", "H" + u},
        {"negative", Settings("-5", "I" + u), "", "I" + u},
        {"hexadecimal that is negative", Settings("$FFFFFFFF", "J" + u), "", "J" + u},
        {"no number", Settings("", "K" + u), "", "K" + u},
        {"no company", Settings(n, ""), "", n + ";"},
        {"another section", "[CRMX]\r\nID_ZdarzenieCrm=8\r\nFirma=L" + u + "\r\n", "", "L" + u},
    };
    Host host(OneMainWindow());
    ASSERT_TRUE(host.Ready());
    const std::string example = host.Dir() / "example.ini";
    WriteSettings(example, Settings("125", "Firma X"));
    EXPECT_EQ(host.RunKrendo(Quoted(example)), 0u);
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string path = host.Dir() / ("case" + std::to_string(i) + ".ini");
        WriteSettings(path, cases[i].content);
        const FILETIME before = LastWrite(path);
        EXPECT_EQ(host.RunKrendo(Quoted(path)), 0u) << cases[i].what;
        EXPECT_EQ(ts::ReadFileBytes(path), cases[i].content) << cases[i].what;
        const FILETIME after = LastWrite(path);
        EXPECT_TRUE(before.dwLowDateTime == after.dwLowDateTime && before.dwHighDateTime == after.dwHighDateTime)
            << cases[i].what;
    }

    const auto all = host.Drain();
    // Other runs may post this very example, so at least one message carries it.
    const auto fromExample = WithText(all, "125;Firma X;");
    EXPECT_FALSE(fromExample.empty());
    for (const auto& m : fromExample) {
        EXPECT_EQ(m.lParam, 13);
        EXPECT_NE(m.atom, 0u);
    }
    for (const auto& c : cases) {
        if (!c.text.empty()) {
            const auto event = WithText(all, c.text);
            ASSERT_EQ(event.size(), 1u) << c.what;
            EXPECT_EQ(event[0].window, 0) << c.what;
            EXPECT_EQ(event[0].lParam, static_cast<long long>(c.text.size() + 1)) << c.what;
            ExpectOneAtomReferencePerMessage(event, host.Alone());
        } else {
            for (const auto& m : all) EXPECT_EQ(m.text.find(c.marker), std::string::npos) << c.what << ": " << m.text;
        }
    }
}

TEST(Krendo, TakesTheSettingsFileFromTheFirstArgumentOnly)
{
    Host host(OneMainWindow());
    ASSERT_TRUE(host.Ready());
    const std::string u = Unique();
    const std::string dir = host.Dir().Path();
    ts::MakeDirs(host.Dir() / "sub");
    ts::MakeDirs(host.Dir() / "folder.ini");
    WriteSettings(host.Dir() / "second.ini", Settings("21", "Drugi " + u));
    WriteSettings(host.Dir() / "first.ini", Settings("22", "Pierwszy " + u));
    WriteSettings(host.Dir() / "bare.ini", Settings("23", "Sama nazwa " + u));
    WriteSettings(host.Dir() / "sub\\relative.ini", Settings("24", "Względna " + u));

    EXPECT_EQ(host.RunKrendo(""), 0u);
    EXPECT_EQ(host.RunKrendo(Quoted(host.Dir() / "folder.ini")), 0u);
    EXPECT_EQ(host.RunKrendo(Quoted(host.Dir() / "missing.ini") + " " + Quoted(host.Dir() / "second.ini")), 0u);
    EXPECT_EQ(host.RunKrendo(Quoted(host.Dir() / "first.ini") + " " + Quoted(host.Dir() / "second.ini")), 0u);
    // Names without a full path are files in the current folder.
    EXPECT_EQ(host.RunKrendo("bare.ini", dir), 0u);
    EXPECT_EQ(host.RunKrendo("sub\\relative.ini", dir), 0u);

    const auto all = host.Drain();
    EXPECT_TRUE(WithText(all, "21;Drugi " + u + ";").empty());
    EXPECT_EQ(WithText(all, "22;Pierwszy " + u + ";").size(), 1u);
    EXPECT_EQ(WithText(all, "23;Sama nazwa " + u + ";").size(), 1u);
    EXPECT_EQ(WithText(all, "24;Względna " + u + ";").size(), 1u);
}

TEST(Krendo, PostsWithoutAnAtomWhenTheTextIsTooLongForOne)
{
    Host host(OneMainWindow());
    ASSERT_TRUE(host.Ready());
    // The atom table takes at most 255 characters.
    const std::string firma = Unique() + std::string(300, 'Q');
    const std::string text = "9;" + firma + ";";
    WriteSettings(host.Dir() / "event.ini", Settings("9", firma));
    EXPECT_EQ(host.RunKrendo(Quoted(host.Dir() / "event.ini")), 0u);

    int posted = 0;
    for (const auto& m : host.Drain())
        if (m.atom == 0 && m.lParam == static_cast<long long>(text.size() + 1)) {
            EXPECT_EQ(m.window, 0);
            ++posted;
        }
    EXPECT_EQ(posted, 1);
}

}  // namespace
