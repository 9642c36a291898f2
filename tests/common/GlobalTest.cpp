#include "Global.h"
#include "ProgParamsScaner.h"
#include "SysUtils.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

struct JoinCase {
    const char* dir;
    const char* name;
    const char* joined;
};

TEST(JoinPath, ChoosesTheDelimiterByTheDirectorysFirstCharacter)
{
    const JoinCase cases[] = {
        {"", "a.txt", "a.txt"},
        {"C:\\dir", "a.txt", "C:\\dir\\a.txt"},
        {"C:\\dir\\", "a.txt", "C:\\dir\\a.txt"},
        {"C:", "a.txt", "C:\\a.txt"},
        {"/srv/share", "a.txt", "/srv/share/a.txt"},
        {"\\\\srv\\share\\", "a.txt", "\\\\srv\\share\\a.txt"},
        {"C:\\dir/", "a.txt", "C:\\dir/\\a.txt"},
        {"/srv/dir\\", "a.txt", "/srv/dir\\/a.txt"},
        {"C:\\dir", "", "C:\\dir\\"},
        {"C:\\dir", "\\a.txt", "C:\\dir\\\\a.txt"},
    };
    for (const auto& c : cases) EXPECT_EQ(JoinPath(c.dir, c.name), c.joined) << c.dir << " + " << c.name;
}

struct ReplaceCase {
    const char* pattern;
    const char* replacement;
    const char* text;
    const char* result;
    int count;
};

TEST(ReplaceAll, ReplacesLeftToRightWithoutSearchingInsertedText)
{
    const ReplaceCase cases[] = {
        {"@FILE_NAME", "X.DLL", "@FILE_NAME (@FILE_NAME)", "X.DLL (X.DLL)", 2},
        {"aa", "b", "aaa", "ba", 1},
        {"a", "aa", "aa", "aaaa", 2},
        {"a", "a", "aaa", "aaa", 0},
        {"ABC", "x", "abc", "abc", 0},
        {"", "x", "abc", "abc", 0},
        {"b", "", "abcb", "ac", 2},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(ReplaceAll(c.pattern, c.replacement, text), c.count) << c.pattern << " in " << c.text;
        EXPECT_EQ(text, c.result) << c.pattern << " in " << c.text;
    }
}

TEST(TextHelpers, CompareAndSearchIgnoringCase)
{
    EXPECT_TRUE(TextEquals("launcher.exe", "LAUNCHER.EXE"));
    EXPECT_TRUE(TextEquals("", ""));
    EXPECT_FALSE(TextEquals("launcher.exe", "launcher.ex"));
    // Polish letters in code page 1250 compare without case too.
    EXPECT_TRUE(TextEquals("żółć.dll", "ŻÓŁĆ.DLL"));
    EXPECT_EQ(PosNoCase("a", "Abc"), 1);
    EXPECT_EQ(PosNoCase("C", "abc"), 3);
    EXPECT_EQ(PosNoCase("", "abc"), 0);
    EXPECT_EQ(PosNoCase("x", "abc"), 0);
}

TEST(TextHelpers, NthCharGivesZeroPastTheEnd)
{
    EXPECT_EQ(NthChar("abc", 3), 'c');
    EXPECT_EQ(NthChar("abc", 1), 'a');
    EXPECT_EQ(NthChar("abc", 4), '\0');
    EXPECT_EQ(NthChar("", 1), '\0');
}

struct FieldCase {
    const char* text;
    int n;
    char delimiter;
    const char* field;
};

TEST(TextHelpers, NthFieldPicksOneDelimitedField)
{
    const FieldCase cases[] = {
        {"a;b;c", 0, ';', "a"}, {"a;b;c", 1, ';', "a"}, {"a;b;c", 2, ';', "b"},
        {"a;b;c", 3, ';', "c"}, {"a;b;c", 4, ';', ""},  {"a;b;c", -1, ';', ""},
        {"a;;c", 2, ';', ""},   {"a;", 2, ';', ""},     {"", 1, ';', ""},
        {"\\\\srv\\share\\dir", 3, '\\', "srv"},       {"\\\\srv\\share\\dir", 4, '\\', "share"},
    };
    for (const auto& c : cases) EXPECT_EQ(NthField(c.text, c.n, c.delimiter), c.field) << c.text << " #" << c.n;
}

TEST(ParentDirPart, CutsAfterTheLastDelimiterOfThePathsOwnSet)
{
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\a\\b", "C:\\a\\"}, {"C:file", "C:"},    {"/srv/x", "/srv/"},
        {"\\\\srv\\share", "\\\\srv\\"}, {"C:/a/b", "C:"}, {"name", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ParentDirPart(c.first), c.second) << c.first;
}

std::string ExceptionText(void (*f)(const std::string&), const std::string& arg)
{
    try {
        f(arg);
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(none)";
}

TEST(ForceDirChecked, CreatesEveryMissingLevelTopDown)
{
    ts::TempDir tmp;
    std::string deep = tmp / "a\\b\\c";
    ForceDirChecked(deep);
    EXPECT_TRUE(DirectoryExists(tmp / "a"));
    EXPECT_TRUE(DirectoryExists(tmp / "a\\b"));
    EXPECT_TRUE(DirectoryExists(deep));
    // An existing directory is left alone.
    EXPECT_EQ(ExceptionText(ForceDirChecked, deep), "(none)");
}

TEST(ForceDirChecked, LeavesFloppyAndOddPathsAloneAndReportsFailures)
{
    EXPECT_EQ(ExceptionText(ForceDirChecked, "A:\\new"), "(none)");
    EXPECT_EQ(ExceptionText(ForceDirChecked, "1dir"), "(none)");
    EXPECT_EQ(ExceptionText(ForceDirChecked, ""), "(none)");
    EXPECT_FALSE(DirectoryExists("A:\\new"));
    // A relative path whose first level is missing runs out of parents.
    EXPECT_EQ(ExceptionText(ForceDirChecked, "data_missing_x\\x"), "Błąd tworzenia katalogu.");
    EXPECT_EQ(ExceptionText(ForceDirChecked, "\\\\nosuchserver\\share\\dir"),
              "Nie można utworzyć katalogu: \\\\nosuchserver\\share\\dir");
}

TEST(CreateDirTree, RootsCountAsDoneAndAnEmptyNameRaises)
{
    EXPECT_TRUE(CreateDirTree("C:"));
    EXPECT_TRUE(CreateDirTree("C:\\"));
    EXPECT_THROW(CreateDirTree(""), Exception);
    try {
        CreateDirTree("");
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Błąd tworzenia katalogu.");
    }
}

TEST(CreateDirTree, SlashPathTriesOnlyItsLastLevel)
{
    ts::TempDir tmp;
    // Written with "/": the missing parent keeps its trailing "/" and counts as done.
    std::string unix = "/" + tmp.Path().substr(3);
    for (char& c : unix)
        if (c == '\\') c = '/';
    EXPECT_FALSE(CreateDirTree(unix + "/x/y"));
    EXPECT_FALSE(DirectoryExists(tmp / "x"));
}

TEST(Environment, TempDirAndVariables)
{
    std::string t = GetTempDir();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.back(), '\\');
    EXPECT_TRUE(DirectoryExists(t));

    SetEnvironmentVariableA("STX_UNSET", nullptr);
    EXPECT_EQ(GetEnvVar("STX_UNSET"), "");
    std::string v260(260, 'v');
    SetEnvironmentVariableA("STX_LONG", v260.c_str());
    EXPECT_EQ(GetEnvVar("STX_LONG"), v260);
    SetEnvironmentVariableA("STX_SHORT", "abc");
    EXPECT_EQ(GetEnvVar("STX_SHORT"), "abc");
}

TEST(Environment, SystemErrorTexts)
{
    std::string missing = SysErrorText(ERROR_FILE_NOT_FOUND);
    ASSERT_GE(missing.size(), 2u);
    EXPECT_EQ(missing.substr(missing.size() - 2), "\r\n");
    std::string none = SysErrorText(0x7ABCDEF);
    EXPECT_EQ(none.rfind("Error in GetErrorString(" + std::to_string(0x7ABCDEF) + ") : ", 0), 0u) << none;

    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_EQ(LastErrorText(), SysErrorText(ERROR_ACCESS_DENIED));

    // The class library's text is the same one; it has none for an unknown code.
    EXPECT_EQ(SysErrorMessage(ERROR_FILE_NOT_FOUND), missing);
    EXPECT_EQ(SysErrorMessage(0x7ABCDEF), "");
}

// The expectations a child run of this test checks: one "1switch" or "0switch" a line.
const char* const HasParamExpect = "STARTIX_HASPARAM_EXPECT";

TEST(HasParam, ComparesArgumentsExactly)
{
    char expect[512];
    DWORD n = GetEnvironmentVariableA(HasParamExpect, expect, sizeof expect);
    if (n > 0 && n < sizeof expect) {
        // The child: this process was started with the arguments under test.
        std::string lines(expect, n);
        for (size_t at = 0; at < lines.size();) {
            size_t end = lines.find('\n', at);
            const std::string line = lines.substr(at, end - at);
            EXPECT_EQ(HasParam(line.substr(1)), line[0] == '1') << line.substr(1);
            at = end == std::string::npos ? lines.size() : end + 1;
        }
        // Proof for the parent that the checks ran here.
        if (GetEnvironmentVariableA("STARTIX_HASPARAM_DONE", expect, sizeof expect)) ts::WriteFileBytes(expect, "ran");
        return;
    }
    // This process itself has no arguments.
    EXPECT_FALSE(HasParam("/D"));
    EXPECT_FALSE(HasParam(""));
    struct Run {
        const char* args;
        const char* expect;
    };
    const Run runs[] = {
        {"x /d \"/D \" /DD", "1x\n1/d\n1/DD\n0/D\n0\n0D\n0/"},
        {"\"\" a \"/D\"", "1/D\n1\n1a\n0/d"},
        {"/D", "1/D\n0/d"},
    };
    ts::TempDir dir;
    const std::string done = dir / "done";
    for (const Run& r : runs) {
        SCOPED_TRACE(r.args);
        DeleteFileA(done.c_str());
        SetEnvironmentVariableA("STARTIX_HASPARAM_DONE", done.c_str());
        SetEnvironmentVariableA(HasParamExpect, r.expect);
        SetEnvironmentVariableA("GTEST_FILTER", "HasParam.ComparesArgumentsExactly");
        char self[MAX_PATH];
        GetModuleFileNameA(nullptr, self, MAX_PATH);
        auto result = ts::RunProcess("\"" + std::string(self) + "\" " + r.args, "");
        SetEnvironmentVariableA("GTEST_FILTER", nullptr);
        SetEnvironmentVariableA(HasParamExpect, nullptr);
        SetEnvironmentVariableA("STARTIX_HASPARAM_DONE", nullptr);
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.exitCode, 0u);
        EXPECT_TRUE(ts::Exists(done));
    }
}

}  // namespace

namespace {

TEST(InterfaceProperties, TheProcessWideDefaultsExistFromTheStart)
{
    ASSERT_NE(InterfaceProperties, nullptr);
    const TInterfaceProperties& p = *InterfaceProperties;
    EXPECT_EQ(p.Color1, static_cast<TColor>(170 + 213 * 256 + 170 * 65536));
    EXPECT_EQ(p.Color2, clBtnFace);
    EXPECT_EQ(p.Color3, clWhite);
    EXPECT_EQ(p.Color4, clWhite);
    EXPECT_EQ(p.Font1->Name(), "MS Sans Serif");
    EXPECT_EQ(p.Font1->Size(), 8);
    EXPECT_EQ(p.Font1->Color(), clNavy);
    EXPECT_EQ(p.Font2->Name(), "MS Sans Serif");
    EXPECT_EQ(p.Font2->Size(), 10);
    EXPECT_EQ(p.Font2->Color(), clBlack);
    EXPECT_TRUE(p.Flag1);
    EXPECT_FALSE(p.Flag2);
}

}  // namespace
