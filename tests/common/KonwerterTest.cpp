#include "zqKonwerterTextToRtf.h"

#include "Forms.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A hidden form with a rich edit, read back through the control's own messages.
struct Target : ::testing::Test {
    std::unique_ptr<TForm> form{new TForm(nullptr)};
    TRichEdit* edit = nullptr;
    void SetUp() override
    {
        edit = new TRichEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(0, 0, 500, 300);
        edit->SetWordWrap(false);
    }
    void Convert(const std::string& text)
    {
        TzqKonwerterTextToRtf writer(nullptr, edit);
        writer.Konwertuj(text);
    }
    // Paragraphs separated by CR, as the control keeps them.
    std::string Shown()
    {
        int n = edit->GetTextLen();
        std::string buf(static_cast<size_t>(n) + 1, '\0');
        TEXTRANGEA r = {{0, n}, &buf[0]};
        SendMessageA(edit->Handle(), EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&r));
        buf.resize(static_cast<size_t>(n));
        return buf;
    }
    CHARFORMAT2A FormatAt(int pos)
    {
        CHARRANGE r = {pos, pos + 1};
        SendMessageA(edit->Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
        CHARFORMAT2A f;
        std::memset(&f, 0, sizeof f);
        f.cbSize = sizeof f;
        SendMessageA(edit->Handle(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&f));
        return f;
    }
    std::string Alignments()
    {
        std::string out;
        std::string text = Shown();
        int start = 0;
        for (;;) {
            CHARRANGE r = {start, start};
            SendMessageA(edit->Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
            PARAFORMAT2 p;
            std::memset(&p, 0, sizeof p);
            p.cbSize = sizeof p;
            SendMessageA(edit->Handle(), EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&p));
            out += p.wAlignment == PFA_CENTER ? 'C' : p.wAlignment == PFA_RIGHT ? 'R' : 'L';
            size_t cr = text.find('\r', static_cast<size_t>(start));
            if (cr == std::string::npos) break;
            start = static_cast<int>(cr) + 1;
        }
        return out;
    }
};

constexpr DWORD kStyles = CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT;
constexpr COLORREF kAuto = 0xFFFFFFFF;

struct Piece {
    const char* text;  // a piece of what is shown, found from the left
    DWORD effects;     // CFE_ style flags every character of it has
    COLORREF color;    // its colour, or kAuto for the control's automatic colour
};

struct Case {
    const char* input;
    const char* shown;
    const char* alignments;  // one letter per paragraph
    std::vector<Piece> pieces;
};

TEST_F(Target, WritesTextStylesColoursAndLinesAsTheMarkupSays)
{
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    const Case cases[] = {
        {"Ala\rma kota", "Ala\rma kota", "LL", {{"Ala", 0, kAuto}, {"ma kota", 0, kAuto}}},
        {"Ala\r\nma", "Ala\rma", "LL", {}},
        {"Ala\nma", "Alama", "L", {}},
        {"Ala^ma", "Ala\rma", "LL", {}},
        {"<B>Ala</B> ma kota", "Ala ma kota", "L", {{"Ala", CFE_BOLD, kAuto}, {" ma kota", 0, kAuto}}},
        {"< b >Ala< /b>ma", "Alama", "L", {{"Ala", CFE_BOLD, kAuto}, {"ma", 0, kAuto}}},
        {"<I><U>a</U><S>b</I>c</S>", "abc", "L",
         {{"a", CFE_ITALIC | CFE_UNDERLINE, kAuto}, {"b", CFE_ITALIC | CFE_STRIKEOUT, kAuto}, {"c", CFE_STRIKEOUT, kAuto}}},
        // Style and colour go on across line breaks.
        {"<B>Ala\rma", "Ala\rma", "LL", {{"Ala", CFE_BOLD, kAuto}, {"ma", CFE_BOLD, kAuto}}},
        {"<C:clRed>Ala^ma", "Ala\rma", "LL", {{"Ala", 0, red}, {"ma", 0, red}}},
        {"<C:clred>x", "x", "L", {{"x", 0, red}}},
        {"<COLOR:255>x", "x", "L", {{"x", 0, red}}},
        {"<C:$FF0000>x", "x", "L", {{"x", 0, blue}}},
        {"<C: clRed >x", "x", "L", {{"x", 0, red}}},
        {"<C:clRed>a<C:red>x", "ax", "L", {{"a", 0, red}, {"x", 0, kAuto}}},
        {"<C:clRed>a<C:clNone>x", "ax", "L", {{"a", 0, red}, {"x", 0, kAuto}}},
        {"<C :clRed>x", "<C :clRed>x", "L", {{"<C :clRed>x", 0, kAuto}}},
        // Every alignment tag starts a new line, even at the start and the end.
        {"<A:CENTER>Ala", "\rAla", "LC", {}},
        {"Ala<ALIGN:right>", "Ala\r", "LR", {}},
        {"a<A:RIGHT>b<A:center>c<A:LEFT>d<A:nowhere>e", "a\rb\rc\rd\re", "LRCLL", {}},
        {"<B>a<A:CENTER>b", "a\rb", "LC", {{"b", CFE_BOLD, kAuto}}},
        // Tags that are none are shown as written.
        {"<>x", "<>x", "L", {}},
        {"<Nie ma  takiego>x", "<Nie ma  takiego>x", "L", {}},
        {"a>b", "a>b", "L", {}},
        {"a<b bez końca", "a<b bez końca", "L", {}},
        {"x <<B>y", "x <y", "L", {{"x <", 0, kAuto}, {"y", CFE_BOLD, kAuto}}},
        {"Ala < b > ma", "Ala  ma", "L", {{"Ala ", 0, kAuto}, {" ma", CFE_BOLD, kAuto}}},
        {"< FONT:Arial>x", "< FONT:Arial>x", "L", {}},
        {"\r<F:Arial>x", "\r<F:Arial>x", "LL", {}},
        {"<F:Arial><S:10><F:Courier New>x", "<F:Courier New>x", "L", {}},
        {"Zażółć <B>gęślą</B> jaźń", "Zażółć gęślą jaźń", "L", {{"gęślą", CFE_BOLD, kAuto}, {" jaźń", 0, kAuto}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        Convert(c.input);
        std::string shown = Shown();
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(Alignments(), c.alignments);
        size_t from = 0;
        for (const Piece& p : c.pieces) {
            size_t at = shown.find(p.text, from);
            ASSERT_NE(at, std::string::npos) << p.text;
            for (size_t i = at; i < at + std::strlen(p.text); ++i) {
                CHARFORMAT2A f = FormatAt(static_cast<int>(i));
                EXPECT_EQ(f.dwEffects & kStyles, p.effects) << p.text << " at " << i;
                if (p.color == kAuto) EXPECT_TRUE(f.dwEffects & CFE_AUTOCOLOR) << p.text << " at " << i;
                else {
                    EXPECT_FALSE(f.dwEffects & CFE_AUTOCOLOR) << p.text << " at " << i;
                    EXPECT_EQ(f.crTextColor, p.color) << p.text << " at " << i;
                }
            }
            from = at + std::strlen(p.text);
        }
    }
}

struct HeaderCase {
    const char* input;
    const char* shown;
    const char* font;
    int size;
};

TEST_F(Target, HeaderTagsSetTheFontOfTheWholeText)
{
    const HeaderCase cases[] = {
        {"Ala", "Ala", "MS Sans Serif", 8},
        {"<FONT:Courier New><SIZE:10>Ala", "Ala", "Courier New", 10},
        {"<f:Courier New><s:10>Ala", "Ala", "Courier New", 10},
        {"<S:12><F:Arial>Ala", "Ala", "Arial", 12},
        {"<F:Arial><F:Courier New>Ala", "Ala", "Courier New", 8},
        {"<SIZE:10 >Ala", "Ala", "MS Sans Serif", 8},
        {"<SIZE:$C>Ala", "Ala", "MS Sans Serif", 12},
        {"<F:Arial><B>Ala", "Ala", "Arial", 8},
        {"", "", "MS Sans Serif", 8},
        {"<F:Arial><S:12>", "", "Arial", 12},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.input);
        Convert(c.input);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(edit->DefAttributes().Name(), c.font);
        EXPECT_EQ(edit->DefAttributes().Size(), c.size);
        EXPECT_EQ(edit->Font().Name(), c.font);
        EXPECT_EQ(edit->Font().Size(), c.size);
        if (*c.shown) {
            CHARFORMAT2A f = FormatAt(0);
            EXPECT_STREQ(f.szFaceName, c.font);
            EXPECT_EQ((f.yHeight + 10) / 20, c.size);  // the font's own pixel height, in twips
        }
    }
}

TEST_F(Target, ASecondTextReplacesTheFirstOneEntirely)
{
    Convert("<F:Courier New><S:14><B>pierwszy^tekst<A:RIGHT>koniec");
    Convert("drugi");
    EXPECT_EQ(Shown(), "drugi");
    EXPECT_EQ(Alignments(), "L");
    EXPECT_EQ(FormatAt(0).dwEffects & kStyles, 0u);
    EXPECT_EQ(edit->DefAttributes().Name(), "MS Sans Serif");
    EXPECT_EQ(edit->DefAttributes().Size(), 8);
}

TEST(NazwaNaKolor, IntegersAsTheyAreNamesFromTheListAnythingElseDefault)
{
    const struct {
        const char* value;
        TColor color;
    } cases[] = {
        {"clRed", RGBColor(255, 0, 0)},
        {" CLRED ", RGBColor(255, 0, 0)},
        {"clCream", RGBColor(255, 251, 240)},
        {"clMedGray", RGBColor(160, 160, 164)},
        {"clMoneyGreen", RGBColor(192, 220, 192)},
        {"clSkyBlue", RGBColor(166, 202, 240)},
        {"clLtGray", RGBColor(192, 192, 192)},
        {"clBtnFace", static_cast<TColor>(0x8000000F)},
        {"clGradientInactiveCaption", static_cast<TColor>(0x8000001C)},
        {"cl3DDkShadow", static_cast<TColor>(0x80000015)},
        {"clDefault", 0x20000000},
        {"255", 255},
        {"-1", -1},
        {"$FF0000", 0xFF0000},
        {"0x80000005", static_cast<TColor>(0x80000005)},
        {"xFFFFFFFF", -1},
        {"12abc", clDefault},
        {"red", clDefault},
        {"", clDefault},
        {"clScrollBar", clDefault},
        {"clHotLight", clDefault},
        {"clMenuHighlight", clDefault},
        {"clMenuBar", clDefault},
        {"clNone", clDefault},
        {"+", clDefault},
        {"$", clDefault},
        {"2147483648", clDefault},
    };
    for (const auto& c : cases) EXPECT_EQ(NazwaNaKolor(c.value), c.color) << c.value;
}

TEST(NazwaNaWyrownanie, RightAndCenterElseLeft)
{
    EXPECT_EQ(NazwaNaWyrownanie(" right "), taRightJustify);
    EXPECT_EQ(NazwaNaWyrownanie("Center"), taCenter);
    EXPECT_EQ(NazwaNaWyrownanie("LEFT"), taLeftJustify);
    EXPECT_EQ(NazwaNaWyrownanie(""), taLeftJustify);
    EXPECT_EQ(NazwaNaWyrownanie("CENTRE"), taLeftJustify);
}

}  // namespace
