#include "FileVer.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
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

// A node of a 16-bit version block: length, value length, key, value, children,
// each part starting on a four-byte boundary.
std::string Node16(const std::string& key, const std::string& value, const std::string& children)
{
    std::string node(4, '\0');
    node += key + '\0';
    node.resize((node.size() + 3) & ~size_t(3), '\0');
    node += value;
    node.resize((node.size() + 3) & ~size_t(3), '\0');
    node += children;
    const WORD length = static_cast<WORD>(node.size()), valueLength = static_cast<WORD>(value.size());
    std::memcpy(&node[0], &length, 2);
    std::memcpy(&node[2], &valueLength, 2);
    return node;
}

TEST(ReadVersionValue, AValueEndsWithinTheLengthTheQueryGives)
{
    // "Cut" claims four bytes and has no zero among them; the next node follows at once.
    const std::string table = Node16("Cut", "ABCD", "") + Node16("Whole", std::string("XY\0", 3), "") +
                              Node16("Last", std::string("Z\0", 2), "");
    const std::string text =
        Node16("VS_VERSION_INFO", "", Node16("StringFileInfo", "", Node16("040904E4", "", table)));
    std::vector<char> block(text.begin(), text.end());
    EXPECT_EQ(ReadVersionValue(block.data(), "Cut"), "ABCD");
    EXPECT_EQ(ReadVersionValue(block.data(), "Whole"), "XY");
    EXPECT_EQ(ReadVersionValue(block.data(), "Last"), "Z");
}

}  // namespace
