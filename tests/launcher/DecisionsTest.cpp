// The launcher's decisions that need no files: quoting, list words and paths, log lines.
#include "Startix.h"
#include "biblStartix.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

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

TEST(UpdateList, ALineGivesItsEntryOrNone)
{
    using namespace std::string_literals;
    struct Row {
        std::string Linia;
        bool Wpis;
        const char* Nazwa;
        TTrybAktualizacji Tryb;
        const char* Opis;
    } const rows[] = {
        {"a.dll", true, "a.dll", taWersja, "a.dll"},  // fewer fields: the last is read again
        {"a.dll;date", true, "a.dll", taData, "date"},
        {"a.dll;date;Biblioteka @FILE_NAME", true, "a.dll", taData, "Biblioteka a.dll"},
        {"a.dll; date; Biblioteka", true, "a.dll", taData, " Biblioteka"},  // the last field as it stands
        {"a.dll; date", true, "a.dll", taWersja, " date"},
        {"a.dll;", true, "a.dll", taWersja, ""},
        {"a.dll;version;Opis;x", true, "a.dll", taWersja, "Opis"},
        {"a.dll;Date;X", true, "a.dll", taWersja, "X"},  // any other word: by version
        {"sub\\a.dll;version;@FILE_NAME", true, "sub\\a.dll", taWersja, "sub\\a.dll"},
        {"a.dll;date;@FILE_NAME (@FILE_NAME)", true, "a.dll", taData, "a.dll (a.dll)"},
        {"  a.dll;date;X  ", true, "a.dll", taData, "X"},
        {"\ta.dll;date;X\r", true, "a.dll", taData, "X"},
        {" a.dll ;date;X", true, "a.dll", taData, "X"},
        {"a.dll;date;X\0;version"s, true, "a.dll", taData, "X"},  // the NUL ends the line
        {"\0a.dll"s, false, "", taBrak, ""},
        {";date;Opis", false, "", taBrak, ""},
        {"// komentarz", false, "", taBrak, ""},
        {"  //a.dll;date", false, "", taBrak, ""},
        {"", false, "", taBrak, ""},
        {" \t ", false, "", taBrak, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Linia);
        const std::optional<TWpisListy> wpis = CzytajWpisListy(row.Linia);
        ASSERT_EQ(wpis.has_value(), row.Wpis);
        if (!wpis) continue;
        EXPECT_EQ(wpis->Nazwa, row.Nazwa);
        EXPECT_EQ(wpis->Tryb, row.Tryb);
        EXPECT_EQ(wpis->Opis, row.Opis);
    }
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

TStanKopii Brak() { return TStanKopii(); }
TStanKopii Wersja(const char* w) { return TStanKopii{true, w, 0}; }
TStanKopii Data(TDateTime d) { return TStanKopii{true, "", d}; }

// Day numbers since 30 December 1899.
const TDateTime Dzien2026_01_01 = 46023, Dzien2026_05_05 = 46147, Dzien1970_01_02 = 25570, Dzien2110_03_04 = 76765;
const TDateTime Sekunda = 1.0 / 86400;

struct DecisionRow {
    const char* what;
    TTrybAktualizacji mode;
    TStanKopii local, shared;
    bool differ;
};

TEST(SingleFileUpdate, TheCopiesDifferByTheirMode)
{
    const DecisionRow rows[] = {
        {"version: local missing", taWersja, Brak(), Wersja("5.1.0.13"), true},
        {"version: equal", taWersja, Wersja("5.1.0.13"), Wersja("5.1.0.13"), false},
        {"version: older shared", taWersja, Wersja("5.1.0.13"), Wersja("5.1.0.12"), true},
        {"version: neither has one", taWersja, Wersja(""), Wersja(""), false},
        {"version: only the shared lacks one", taWersja, Wersja("1.0.0.1"), Wersja(""), true},
        {"version: texts, not numbers", taWersja, Wersja("1.0.0.1"), Wersja("1.0.0.01"), true},
        {"version: dates do not count", taWersja, TStanKopii{true, "1.0", 1}, TStanKopii{true, "1.0", 2}, false},
        {"date: local missing", taData, Brak(), Data(Dzien2026_05_05), true},
        {"date: equal", taData, Data(Dzien2026_05_05), Data(Dzien2026_05_05), false},
        {"date: two seconds apart", taData, Data(Dzien2026_05_05), Data(Dzien2026_05_05 + 2 * Sekunda), true},
        {"date: older shared", taData, Data(Dzien2026_05_05), Data(Dzien2026_01_01), true},
        {"date: outside the DOS range", taData, Data(Dzien1970_01_02), Data(Dzien1970_01_02 + 2 * Sekunda), true},
        {"date: versions do not count", taData, TStanKopii{true, "1", 5}, TStanKopii{true, "2", 5}, false},
        {"none: local missing", taBrak, Brak(), Wersja("1.0"), false},
        {"none: different", taBrak, Wersja("1.0"), Wersja("2.0"), false},
    };
    for (const auto& r : rows) EXPECT_EQ(KopieRozne(r.mode, r.local, r.shared), r.differ) << r.what;
}

struct LogRow {
    const char* what;
    TTrybAktualizacji mode;
    TStanKopii local, shared;
    const char* text;
};

TEST(SingleFileUpdate, TheLogLineShowsBothCopiesByTheMode)
{
    // 14 December 2026 10:15:02; the Polish short date under Wine is d.MM.yyyy.
    const TDateTime now = 46370 + (10 * 3600 + 15 * 60 + 2) * Sekunda;
    const LogRow rows[] = {
        {"version", taWersja, Wersja("5.1.0.12"), Wersja("5.1.0.13"),
         "14.12.2026 10:15:02 - x.dll from [5.1.0.12] to [5.1.0.13]"},
        {"version, local missing", taWersja, Brak(), Wersja("5.1.0.13"),
         "14.12.2026 10:15:02 - x.dll from [brak] to [5.1.0.13]"},
        {"version, none in the shared copy", taWersja, Wersja("1.0.0.1"), Wersja(""),
         "14.12.2026 10:15:02 - x.dll from [1.0.0.1] to []"},
        {"date: the date part only", taData, Data(Dzien2026_01_01 + 0.5), Data(Dzien2026_05_05 + 0.25),
         "14.12.2026 10:15:02 - x.dll from [1.01.2026] to [5.05.2026]"},
        {"date, local missing", taData, Brak(), Data(Dzien2026_05_05),
         "14.12.2026 10:15:02 - x.dll from [30.12.1899] to [5.05.2026]"},
        {"date outside the DOS range", taData, Data(Dzien1970_01_02), Data(Dzien2110_03_04),
         "14.12.2026 10:15:02 - x.dll from [2.01.1970] to [4.03.2110]"},
    };
    for (const auto& r : rows) EXPECT_EQ(TrescLogu(now, "x.dll", r.mode, r.local, r.shared), r.text) << r.what;
    // At midnight the time is left out.
    EXPECT_EQ(TrescLogu(46370, "x.dll", taWersja, Wersja("1"), Wersja("2")), "14.12.2026 - x.dll from [1] to [2]");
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
