// "/D": the diagnostic window and nothing else.
#include "Workstation.h"

#include <gtest/gtest.h>

using e2e::Workstation;

namespace {

// The text area's text with paragraph ends written as the launcher wrote its line breaks.
std::string DiagnosticText(const std::string& contents)
{
    size_t at = contents.find("Plik:");
    if (at == std::string::npos) return contents;
    std::string text = contents.substr(at);
    text = text.substr(0, text.find('\n', text.find("współdzielonym")));
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i] == '\n' ? '\r' : text[i];
    }
    return out;
}

struct DiagnosticCase {
    const char* name;
    const char* local;   // fixture or nullptr
    const char* shared;  // fixture or nullptr
    const char* localVersion;
    const char* sharedVersion;
};

TEST(Diagnostics, ShowsTheTargetItsDirectoriesAndVersions)
{
    const DiagnosticCase cases[] = {
        {"both present", "StandIn_5_1_0_12", "StandIn_5_1_0_13", "5.1.0.12", "5.1.0.13"},
        {"missing locally", nullptr, "StandIn_5_1_0_13", "brak pliku", "5.1.0.13"},
        {"no version resource", "StandIn", nullptr, "", "brak pliku"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Workstation ws;
        if (c.local) ws.Put(ws.LocalFile("Talveron.exe"), c.local);
        if (c.shared) ws.Put(ws.SharedFile("Talveron.exe"), c.shared);
        e2e::Answer info;
        auto r = ws.Run({"/D"}, e2e::AnswerWindow(info, "Informacja"));
        EXPECT_EQ(r.exitCode, 0u);
        ASSERT_TRUE(info.seen);
        EXPECT_EQ(DiagnosticText(info.contents),
                  "Plik:\t\tTalveron.exe\r\rKatalog lokalny:\t\t\t" + ws.Local() +
                      "\rWersja w katalogu lokalnym: \t[" + c.localVersion + "]\r\rKatalog współdzielony:\t\t\t" +
                      ws.Shared() + "\rWersja w katalogu współdzielonym: \t[" + c.sharedVersion + "]");
        EXPECT_TRUE(Workstation::NeverStarted(ws.LocalFile("Talveron.exe"), 300));
        if (c.local) {
            EXPECT_EQ(ts::ReadFileBytes(ws.LocalFile("Talveron.exe")), ts::ReadFileBytes(e2e::Fixture(c.local)));
        }
        EXPECT_FALSE(ts::Exists(ws.LocalFile("_Talveron.LOG")));
    }
}

TEST(Diagnostics, ACaretInADirectoryBreaksTheLine)
{
    Workstation ws;
    std::string odd = ws.Root() + "\\a^b";
    ws.Write(ws.LocalFile("baza.set"), "[MAIN]\r\nSHARED_DIR=" + odd + "\r\n");
    e2e::Answer info;
    EXPECT_EQ(ws.Run({"x", "/D"}, e2e::AnswerWindow(info, "Informacja")).exitCode, 0u);
    ASSERT_TRUE(info.seen);
    const std::string text = DiagnosticText(info.contents);
    EXPECT_NE(text.find("Katalog współdzielony:\t\t\t" + ws.Root() + "\\a\rb\r"), std::string::npos) << text;
}

}  // namespace
