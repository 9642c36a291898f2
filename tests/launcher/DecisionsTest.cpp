// The launcher's decisions that need no files: quoting, list words and paths, log lines.
#include "Startix.h"
#include "biblStartix.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <functional>

namespace {

TEST(QuoteArg, OrdinaryArgumentsAreOnlyQuotedOthersSurviveTheCRuntime)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/X", "\"/X\""},
        {"a b", "\"a b\""},
        {"", "\"\""},
        {"C:\\dir\\sub", "\"C:\\dir\\sub\""},           // inner backslashes stay single
        {"C:\\dir\\", "\"C:\\dir\\\\\""},              // a trailing one is doubled
        {"say \"hi\"", "\"say \\\"hi\\\"\""},          // an inner quote is escaped
        {"a\\\"b", "\"a\\\\\\\"b\""},                  // backslash before a quote: doubled, then the escape
    };
    for (const auto& c : cases) EXPECT_EQ(QuoteArg(c.first), c.second) << c.first;
}

TEST(UpdateList, ModeWordsAreExact)
{
    EXPECT_EQ(TrybZeSlowa("version"), taWersja);
    EXPECT_EQ(TrybZeSlowa("date"), taData);
    for (const char* w : {"Date", "VERSION", " date", "date ", "", "a.dll"}) EXPECT_EQ(TrybZeSlowa(w), taBrak) << w;
}

TEST(UpdateList, OnlyNamesBelowTheLocalDirectoryAreAccepted)
{
    const std::pair<const char*, bool> cases[] = {
        {"a.dll", true},
        {"sub\\lib.dll", true},
        {"sub/lib.dll", true},
        {"a..b.dll", true},
        {"..\\x.dll", false},
        {"sub\\..\\..\\x.dll", false},
        {"sub/../x.dll", false},
        {".. \\x.dll", false},
        {"...\\x.dll", false},
        {"..", false},
        {"\\x.dll", false},
        {"/x.dll", false},
        {"\\\\srv\\share\\x.dll", false},
        {"C:\\Windows\\x.dll", false},
        {"C:x.dll", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(WpisWKataloguLokalnym(c.first), c.second) << c.first;
}

TEST(UpdateList, DeviceNamesInAnyCaseAndAnyDisguise)
{
    const std::pair<const char*, bool> cases[] = {
        {"CON", true},        {"prn", true},          {"Aux", true},          {"NUL", true},
        {"COM1", true},       {"com9", true},         {"LPT1", true},         {"lpt9", true},
        {"CONIN$", true},     {"conout$", true},      {"aux.dll", true},      {"com1.txt", true},
        {"nul.tar.gz", true}, {"CON.", true},         {"LPT9. .", true},      {"prn .txt", true},
        {"AUX ", true},       {"sub\\con.log", true}, {"sub/COM2", true},
        {"COM0", false},      {"COM10", false},       {"LPT", false},         {"CONSOLE", false},
        {"aux_x.dll", false}, {"xcon", false},        {"con\\x.dll", false},  {"a.dll", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(NazwaUrzadzenia(c.first), c.second) << c.first;
}

// A reader over a text that gives at most `chunk` bytes a call and fails once `failAt` bytes are read.
struct Reader {
    std::string text;
    size_t chunk;
    size_t failAt;
    size_t at = 0;
    int32_t operator()(char* buffer, int32_t count)
    {
        if (at >= failAt || at >= text.size()) {
            SetLastError(at >= failAt ? ERROR_LOCK_VIOLATION : 0);
            return 0;
        }
        size_t n = std::min({static_cast<size_t>(count), chunk, text.size() - at});
        text.copy(buffer, n, at);
        at += n;
        return static_cast<int32_t>(n);
    }
};

TEST(UpdateList, TheListIsReadWholeOrNotAtAll)
{
    const std::string list = "a.dll;date\r\nb.dll;date\r\n";
    // Short reads are put together.
    Reader pieces{list, 5, SIZE_MAX};
    EXPECT_EQ(CzytajCaly("L", static_cast<int64_t>(list.size()), std::ref(pieces)), list);
    Reader none{"", 5, SIZE_MAX};
    EXPECT_EQ(CzytajCaly("L", 0, std::ref(none)), "");

    struct Failing {
        const char* what;
        Reader reader;
        int64_t size;
    };
    const Failing cases[] = {
        {"the first read fails", {list, 100, 0}, static_cast<int64_t>(list.size())},
        {"a later read fails", {list, 5, 12}, static_cast<int64_t>(list.size())},
        {"the file ends early", {list.substr(0, 12), 100, SIZE_MAX}, static_cast<int64_t>(list.size())},
        {"the size cannot be read", {list, 100, SIZE_MAX}, -1},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        try {
            CzytajCaly("S:\\_updatefiles.set", c.size, std::ref(c.reader));
            ADD_FAILURE() << "no error";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message().rfind("Błąd odczytu pliku \"S:\\_updatefiles.set\".", 0), 0u) << e.Message();
        }
    }
}

TEST(LogLine, LongLinesAreCutToEndWithCrLfWithinTheLimit)
{
    EXPECT_EQ(LiniaLogu("short"), "short\r\n");
    const std::string exact(254, 'x');
    EXPECT_EQ(LiniaLogu(exact), exact + "\r\n");
    const std::string cut = LiniaLogu(std::string(300, 'y'));
    EXPECT_EQ(cut.size(), DlugoscLiniiLogu);
    EXPECT_EQ(cut.substr(cut.size() - 2), "\r\n");
    EXPECT_EQ(cut.substr(0, 254), std::string(254, 'y'));
}

}  // namespace
