// The launcher's decisions that need no files: quoting, list words and paths, log lines.
#include "Startix.h"
#include "biblStartix.h"

#include <gtest/gtest.h>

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
