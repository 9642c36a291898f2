#include "komunikaty.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(DlugoscZTabulatorami, CountsTheLongestRunOfTabsOnly)
{
    const struct {
        const char* line;
        int length;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"a\tb", 3 + 8},
        {"a\t\tb", 4 + 16},
        {"a\t\t\tb", 5 + 24},
        {"a\t\t\t\t\tb", 7 + 24},
        {"a\tb\tc\td", 7 + 8},
        {"a\tb\t\tc", 6 + 16},
    };
    for (const auto& c : cases) EXPECT_EQ(DlugoscZTabulatorami(c.line), c.length) << c.line;
    // Twenty characters with three TABs in a row outweigh forty plain ones.
    EXPECT_GT(DlugoscZTabulatorami("abcdefgh\t\t\tijklmnop"), DlugoscZTabulatorami(std::string(40, 'x')));
}

TEST(MarginesBoczny, ShareOfTheScreenByButtonCountRoundedHalfToEven)
{
    const struct {
        int screen, buttons, margin;
    } cases[] = {
        {1024, 0, 205}, {1024, 1, 205}, {1024, 2, 184}, {1024, 3, 164}, {1024, 4, 143}, {1024, 9, 143},
        {800, 4, 112},  {25, 2, 4},     {75, 2, 14},    {25, 4, 4},     {75, 4, 10},    {1025, 3, 164},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MarginesBoczny(c.screen, c.buttons), c.margin) << c.screen << " / " << c.buttons;
}

TEST(SzerokoscPolaTekstu, WidensOnlyWhenTheLineNeedsItUpToTheScreenLimit)
{
    const struct {
        int width, left, w, screen, buttons, result;
    } cases[] = {
        {245, 55, 220, 1024, 1, 245},    // the line fits
        {245, 55, 245, 1024, 1, 245},
        {245, 55, 270, 1024, 1, 275},    // widened to the line and 5 more
        {200, 10, 250, 1024, 1, 200},    // narrower than the line, but within the base width: stays
        {245, 55, 620, 1024, 1, 549},    // capped: the text will wrap
        {245, 55, 10000, 1024, 2, 591},
        {245, 55, 10000, 1024, 3, 631},
        {245, 55, 10000, 1024, 4, 673},
        {550, 55, 10000, 800, 4, 511},   // even narrower than it was
        {245, 55, 320, 1024, 1, 325},    // the fallback width when measuring failed
        {245, 55, 20, 1024, 1, 245},     // an empty text
        {245, 200, 120, 1024, 1, 245},   // wider than needed anyway
    };
    for (const auto& c : cases)
        EXPECT_EQ(SzerokoscPolaTekstu(c.width, c.left, c.w, c.screen, c.buttons), c.result)
            << c.width << " " << c.left << " " << c.w << " " << c.screen << " " << c.buttons;
}

// Gives fixed widths, records what it was asked and fails where told to.
class FakeMeasure : public TMiaraLinii {
public:
    int height = 13, charWidth = 5, failAt = -1;
    bool failHeight = false;
    std::vector<int32_t> asked;
    int WysokoscLinii() override
    {
        if (failHeight) throw Exception("brak czcionki");
        return height;
    }
    int SzerokoscZnaku(int32_t pos) override
    {
        if (static_cast<int>(asked.size()) == failAt) throw std::runtime_error("zaznaczenie");
        asked.push_back(pos);
        return charWidth;
    }
};

TEST(ZmierzLinie, SumsTheCharactersAddsTheTabAllowanceAndKeepsWhatWasReachedOnFailure)
{
    FakeMeasure m;
    TWymiaryLinii w = ZmierzLinie(m, "ab\t\tc", 17);
    EXPECT_EQ(w.Wysokosc, 13);
    EXPECT_EQ(w.Szerokosc, 5 * 5 + 80);
    EXPECT_EQ(m.asked, (std::vector<int32_t>{17, 18, 19, 20, 21}));

    FakeMeasure noFont;
    noFont.failHeight = true;
    w = ZmierzLinie(noFont, "ab\tc", 0);
    EXPECT_EQ(w.Wysokosc, 12);
    EXPECT_EQ(w.Szerokosc, 300);
    EXPECT_TRUE(noFont.asked.empty());

    FakeMeasure midway;
    midway.failAt = 2;
    w = ZmierzLinie(midway, "a\t\t\tbcd", 0);
    EXPECT_EQ(w.Wysokosc, 13);
    EXPECT_EQ(w.Szerokosc, 10);  // two characters, no tab allowance

    FakeMeasure empty;
    w = ZmierzLinie(empty, "", 0);
    EXPECT_EQ(w.Szerokosc, 0);
    EXPECT_EQ(w.Wysokosc, 13);
}

struct TextArea : ::testing::Test {
    std::unique_ptr<TForm> form{new TForm(nullptr)};
    TRichEdit* edit = nullptr;
    void SetUp() override
    {
        auto* panel = new TPanel(form.get());
        panel->SetParent(form.get());
        panel->SetBounds(0, 0, 1000, 700);
        edit = new TRichEdit(form.get());
        edit->SetParent(panel);
        edit->SetLeft(55);
        edit->SetTop(10);
        edit->SetWidth(245);
        edit->SetWordWrap(false);
        edit->SetBorderStyle(bsNone);
    }
    int BoldLineHeight()
    {
        TBitmap b;
        b.Canvas().Font().Assign(edit->Font());
        b.Canvas().Font().SetStyle(fsBold);
        return b.Canvas().TextHeight("MYy");
    }
    int WidthFor(const std::string& text)
    {
        edit->SetWordWrap(false);
        edit->SetWidth(245);
        UstawTekstKomunikatu(edit, text, 1);
        return edit->Width();
    }
};

TEST_F(TextArea, ShortTextKeepsTheWidthAndGetsOneFreeLineBelow)
{
    UstawTekstKomunikatu(edit, "Krótko.\rDwie linie.", 1);
    EXPECT_EQ(edit->Width(), 245);
    EXPECT_TRUE(edit->WordWrap());
    EXPECT_EQ(edit->Lines().Count(), 2);
    EXPECT_EQ(edit->Height(), 3 * BoldLineHeight());
    UstawTekstKomunikatu(edit, "", 1);
    EXPECT_EQ(edit->Width(), 245);
    EXPECT_EQ(edit->Height(), BoldLineHeight());
}

TEST_F(TextArea, ALongerLineWidensTheAreaAndBoldIsMeasuredWiderThanPlainOrColoured)
{
    std::string words = "WWWWWWWWWWWWWWWWWWWW Zażółć gęślą jaźń";
    int plain = WidthFor(words);
    int bold = WidthFor("<B>" + words + "</B>");
    int coloured = WidthFor("<C:clRed>" + words + "<C:clBlack>");
    EXPECT_GT(plain, 245);
    EXPECT_GT(bold, plain);
    EXPECT_EQ(coloured, plain);
    // Only the longest line is measured: a short bold line changes nothing.
    EXPECT_EQ(WidthFor("<B>Ab</B>^" + words), plain);
}

TEST_F(TextArea, ALineWiderThanTheScreenAllowsIsCappedAndWraps)
{
    std::string line;
    for (int i = 0; i < 40; ++i) line += "słowo ";
    UstawTekstKomunikatu(edit, line + "\rkoniec", 1);
    int screen = GetSystemMetrics(SM_CXSCREEN);
    EXPECT_EQ(edit->Width(), screen - 2 * MarginesBoczny(screen, 1) - 55 - 10);
    int lines = edit->Lines().Count();
    EXPECT_GT(lines, 2);
    EXPECT_EQ(edit->Height(), (lines + 1) * BoldLineHeight());
}

}  // namespace
