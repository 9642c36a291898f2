// The update-in-progress window, and the captions the update list gives it.
#include "Startix.h"
#include "TestSupport.h"
#include "biblStartix.h"
#include "oTrwaAktualizacja.h"

#include <gtest/gtest.h>

namespace {

// Frees the window and the directory context after each test.
struct RunState {
    ~RunState()
    {
        delete fTrwaAktualizacja;
        fTrwaAktualizacja = nullptr;
        KatalogLokalny.clear();
        KatalogWspoldzielony.clear();
        NazwaWywolania.clear();
    }
};

TEST(ProgressWindow, OneWindowFromItsDescriptionNamesEachComponentAndPauses)
{
    RunState state;
    ASSERT_EQ(fTrwaAktualizacja, nullptr);
    DWORD start = GetTickCount();
    PokazPostep("TALVERON.EXE");
    DWORD first = GetTickCount() - start;
    ASSERT_NE(fTrwaAktualizacja, nullptr);
    TfTrwaAktualizacja* window = fTrwaAktualizacja;
    EXPECT_GE(first, 490u);
    EXPECT_TRUE(window->Visible());
    EXPECT_TRUE(IsWindowVisible(window->Handle()));
    EXPECT_EQ(window->Caption(), "Aktualizacja");
    EXPECT_EQ(window->ClientWidth(), 326);
    EXPECT_EQ(window->ClientHeight(), 59);
    EXPECT_EQ(window->BorderStyle(), bsDialog);
    EXPECT_EQ(window->L_NazwaSkl->Caption(), "TALVERON.EXE");
    EXPECT_EQ(window->Label1->Caption(), "Trwa aktualizacja składnika ...");
    EXPECT_EQ(window->L_NazwaSkl->Width(), 255);
    EXPECT_EQ(window->Image1->Width(), 32);
    EXPECT_EQ(window->Image1->Height(), 32);
    // The window has no close box and no system menu.
    EXPECT_EQ(GetWindowLongPtrA(window->Handle(), GWL_STYLE) & WS_SYSMENU, 0);

    // A long name is cut by the label; the window does not grow.
    const int width = window->Width();
    PokazPostep(std::string(200, 'W'));
    EXPECT_EQ(fTrwaAktualizacja, window);
    EXPECT_EQ(window->L_NazwaSkl->Caption(), std::string(200, 'W'));
    EXPECT_EQ(window->Width(), width);
    EXPECT_EQ(window->L_NazwaSkl->Width(), 255);
}

struct CaptionCase {
    const char* line;
    const char* file;     // the entry's file, missing locally so that it is replaced
    const char* caption;  // what the window shows
};

TEST(ProgressWindow, ListCaptionsAsTheEntriesGiveThem)
{
    const CaptionCase cases[] = {
        {"a.dll;date;@FILE_NAME (@FILE_NAME)", "a.dll", "a.dll (a.dll)"},
        {"a.dll;date;Biblioteka", "a.dll", "Biblioteka"},
        {"a.dll; date; Biblioteka", "a.dll", " Biblioteka"},
        {"a.dll;", "a.dll", "A.DLL"},
        {"a.dll;date", "a.dll", "date"},
        {"sub\\b.dll;version;@FILE_NAME", "sub\\b.dll", "sub\\b.dll"},
        {"sub\\b.dll;version", "sub\\b.dll", "version"},
        {"sub\\b.dll;;", "sub\\b.dll", "B.DLL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        RunState state;
        ts::TempDir tmp;
        KatalogLokalny = tmp / "local";
        KatalogWspoldzielony = tmp / "shared";
        NazwaWywolania = "_Talveron.exe";
        ts::MakeDirs(KatalogLokalny + "\\sub");
        ts::MakeDirs(KatalogWspoldzielony + "\\sub");
        ts::WriteFileBytes(KatalogWspoldzielony + "\\" + c.file, "new");
        ts::WriteFileBytes(KatalogWspoldzielony + "\\_updatefiles.set", std::string(c.line) + "\r\n");
        AktualizujZListy();
        ASSERT_NE(fTrwaAktualizacja, nullptr);
        EXPECT_EQ(fTrwaAktualizacja->L_NazwaSkl->Caption(), c.caption);
        EXPECT_EQ(ts::ReadFileBytes(KatalogLokalny + "\\" + c.file), "new");
    }
}

}  // namespace
