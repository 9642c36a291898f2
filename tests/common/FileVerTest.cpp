#include "FileVer.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

namespace {

std::string Fixture(const std::string& name) { return ts::ExeDir() + "\\fixtures\\" + name + ".exe"; }

struct VersionCase {
    const char* fixture;
    const char* key;
    std::string value;
};

TEST(GetVersionValue, ReadsTheFixedPartOrTheStringTable)
{
    const VersionCase cases[] = {
        // The fixed part wins over the string table's own FileVersion text.
        {"VerFixedNote", "FileVersion", "1.0.0.0"},
        {"VerFixedNote", "ProductVersion", "1.0.0.0"},
        // Other case is no fixed-part key: the string table answers.
        {"VerFixedNote", "fileversion", "1.00 build note"},
        {"VerFixedNote", "productversion", "1.00"},
        {"VerProduct", "FileVersion", "2.3.40000.5"},
        {"VerProduct", "ProductVersion", "7.0.65535.1"},
        // One translation is read under its own language, not under 040904E4.
        {"VerPolish", "Opis", "Zażółć gęślą jaźń"},
        {"VerPolish", "Brak", ""},
        // Two translations always fall back to 040904E4.
        {"VerTwoLang", "Opis", "english"},
        {"VerLong", "Len1024", std::string(1023, 'x')},
        {"VerLong", "Len1025", ""},
        {"StandIn", "FileVersion", ""},
        {"StandIn", "ProductVersion", ""},
        {"StandIn", "Opis", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(GetVersionValue(Fixture(c.fixture), c.key), c.value) << c.fixture << " " << c.key;
}

TEST(GetVersionValue, MissingFileOrDirectoryGivesEmptyText)
{
    ts::TempDir dir;
    ts::MakeDirs(dir / "Talveron.exe");
    EXPECT_EQ(GetVersionValue(dir / "Talveron.exe", "FileVersion"), "");
    EXPECT_EQ(GetVersionValue(dir / "missing.exe", "FileVersion"), "");
    EXPECT_EQ(GetVersionValue("", "FileVersion"), "");
}

TEST(ReadVersionValue, ReadsABlockAlreadyInMemory)
{
    std::string file = Fixture("VerPolish");
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(file.c_str(), &handle);
    ASSERT_GT(size, 0u);
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoA(file.c_str(), 0, size, block.data()));
    EXPECT_EQ(ReadVersionValue(block.data(), "FileVersion"), "3.0.0.1");
    EXPECT_EQ(ReadVersionValue(block.data(), "Opis"), "Zażółć gęślą jaźń");
}

}  // namespace
