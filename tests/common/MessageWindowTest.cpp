#include "komunikaty.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

namespace {

const DWORD kPid = GetCurrentProcessId();

struct ButtonSeen {
    HWND window;
    std::string caption;
    RECT rect;  // in the form's client coordinates
    bool glyph;
    int numGlyphs;
};

// What a shown message window holds, read by the answering thread.
struct Seen {
    std::string caption;
    RECT window = {};
    RECT text = {};
    int clientWidth = 0;
    LONG_PTR textStyle = 0;
    std::vector<ButtonSeen> buttons;
    bool checkbox = false;
    HICON icon = nullptr, picture = nullptr;
    HWND active = nullptr;
};

int W(const RECT& r) { return r.right - r.left; }
int H(const RECT& r) { return r.bottom - r.top; }

// The control the window holds active: it has the focus whenever the window has it
// (in a parallel test run another program's window may be in front).
HWND Active(HWND w)
{
    auto* form = dynamic_cast<TCustomForm*>(TWinControl::FindControl(w));
    TWinControl* c = form ? form->ActiveControl() : nullptr;
    return c && c->HandleAllocated() ? c->Handle() : nullptr;
}

Seen Inspect(HWND w)
{
    Seen s;
    s.caption = ts::WindowText(w);
    GetWindowRect(w, &s.window);
    RECT client;
    GetClientRect(w, &client);
    s.clientWidth = client.right;
    HWND text = ts::FindChildByClass(w, "TRichEdit");
    GetWindowRect(text, &s.text);
    s.textStyle = GetWindowLongPtrA(text, GWL_STYLE);
    for (HWND c : ts::ChildWindows(w)) {
        if (ts::ClassOf(c) == "TCheckBox") s.checkbox = IsWindowVisible(c);
        if (ts::ClassOf(c) != "TBitBtnKom") continue;
        auto* b = dynamic_cast<TBitBtnKom*>(TWinControl::FindControl(c));
        ButtonSeen bs{c, ts::WindowText(c), {}, !b->Glyph().Empty(), b->NumGlyphs()};
        GetWindowRect(c, &bs.rect);
        MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&bs.rect), 2);
        s.buttons.push_back(bs);
    }
    std::sort(s.buttons.begin(), s.buttons.end(),
              [](const ButtonSeen& a, const ButtonSeen& b) { return a.rect.left < b.rect.left; });
    auto* form = dynamic_cast<TOknoKomunikat*>(TWinControl::FindControl(w));
    s.icon = form->Icon().Handle();
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* img = dynamic_cast<TImage*>(form->Components(i))) s.picture = img->Picture().Icon().Handle();
    s.active = Active(w);
    return s;
}

HWND Button(HWND w, const std::string& text) { return ts::FindChildByText(w, text); }
void Press(HWND button) { SendMessageA(button, BM_CLICK, 0, 0); }

// A negative check: the window is still shown after a while.
bool StaysOpen(HWND w, int ms = 400)
{
    for (int t = 0; t < ms; t += 20) {
        if (!IsWindowVisible(w)) return false;
        Sleep(20);
    }
    return IsWindowVisible(w);
}

template <class F>
bool WaitFor(F condition, int ms = 5000)
{
    for (int t = 0; t < ms; t += 10) {
        if (condition()) return true;
        Sleep(10);
    }
    return condition();
}

struct Shown {
    Seen seen;
    TKomPrzycisk result;
    bool found;
};

// Shows the window, lets the action look at it and answer it.
Shown Show(const std::string& caption, const std::function<void(HWND, Seen&)>& action, const std::string& text,
           const std::vector<TKomPrzycisk>& buttons, TKomPrzycisk def, TKomTyp kind,
           const std::string& customCaptions = "", const std::string& check = "", int seconds = 0,
           const TArrayKDodIkony& icons = {})
{
    Shown out;
    ts::WindowAnswerer a(kPid, caption, [&](HWND w) {
        out.seen = Inspect(w);
        action(w, out.seen);
    });
    out.result = PokazKomunikat(text, buttons, def, kind, customCaptions, check, seconds, icons);
    a.Join();
    out.found = a.Found();
    return out;
}

int CaptionWidth(const std::string& caption)
{
    TBitmap b;
    b.Canvas().Font().SetName("MS Sans Serif");
    b.Canvas().Font().SetHeight(-11);
    return b.Canvas().TextWidth(caption);
}

TEST(MessageWindow, AnEmptyButtonListAnswersCancelWithoutAWindow)
{
    ts::WindowAnswerer a(kPid, "Pytanie", [](HWND) {}, 300);
    EXPECT_EQ(PokazKomunikat("Nic", {}, kpOK, ktPytanie, "", "", 5, {}), kpAnuluj);
    a.Join();
    EXPECT_FALSE(a.Found());
}

TEST(MessageWindow, InformationAndErrorWindowsHaveTheirCaptionIconAndSizes)
{
    const struct {
        void (*show)(const std::string&);
        const char* caption;
        LPCSTR icon;
    } cases[] = {{PokazInformacje, "Informacja", IDI_ASTERISK}, {PokazBlad, "Błąd", IDI_HAND}};
    for (const auto& c : cases) {
        Seen seen;
        ts::WindowAnswerer a(kPid, c.caption, [&](HWND w) {
            seen = Inspect(w);
            Press(Button(w, "&OK"));
        });
        c.show("Krótki tekst.");
        a.Join();
        ASSERT_TRUE(a.Found()) << c.caption;
        EXPECT_EQ(seen.caption, c.caption);
        EXPECT_EQ(seen.icon, LoadIconA(nullptr, c.icon));
        EXPECT_EQ(seen.picture, LoadIconA(nullptr, c.icon));
        EXPECT_EQ(W(seen.window), 315);
        EXPECT_EQ(W(seen.text), 245);
        EXPECT_FALSE(seen.checkbox);
        ASSERT_EQ(seen.buttons.size(), 1u);
        EXPECT_EQ(seen.buttons[0].caption, "&OK");
        EXPECT_EQ(W(seen.buttons[0].rect), 65);
        EXPECT_EQ(seen.buttons[0].rect.left, (seen.clientWidth - 65) / 2);
        EXPECT_TRUE(seen.buttons[0].glyph);
        EXPECT_EQ(seen.active, seen.buttons[0].window);
    }
}

TEST(MessageWindow, FourWideButtonsSetTheRowTextAreaAndWindowWidths)
{
    Shown s = Show("Pytanie", [](HWND w, Seen&) { Press(Button(w, "Nie na &wszystkie")); }, "Co zrobić?",
                   {kpTakNaWszystkie, kpNieNaWszystkie, kpAnulujWszystko, kpTakNaWszystkie}, kpAnulujWszystko,
                   ktPytanie);
    ASSERT_TRUE(s.found);
    EXPECT_EQ(s.result, kpNieNaWszystkie);
    EXPECT_EQ(W(s.seen.text), 550);
    EXPECT_EQ(W(s.seen.window), 620);
    ASSERT_EQ(s.seen.buttons.size(), 4u);
    int first = s.seen.buttons[0].rect.left;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(W(s.seen.buttons[i].rect), 130);
        EXPECT_EQ(s.seen.buttons[i].rect.left - first, i * 140);
    }
    EXPECT_EQ(first, (s.seen.clientWidth - 550) / 2);
    EXPECT_EQ(s.seen.buttons[2].caption, "A&nuluj wszystko");
    EXPECT_EQ(s.seen.active, s.seen.buttons[2].window);
}

struct CheckCase {
    std::vector<TKomPrzycisk> buttons;
    const char* check;
    bool shown;
    const char* steps;  // "tick", or a button caption; "!" after it: the press is refused
    TKomPrzycisk result;
};

TEST(MessageWindow, ConfirmationCheckboxDecidesWhetherYesMayClose)
{
    const CheckCase cases[] = {
        {{kpTak, kpNie}, "Na pewno", true, "&Tak! tick &Tak", kpTak},
        {{kpTak, kpNie}, "Na pewno", true, "&Nie", kpNie},
        {{kpTak, kpNie}, "Na pewno", true, "tick &Nie", kpNie},
        {{kpTak, kpNie}, "Na pewno", true, "tick tick &Tak! &Nie", kpNie},
        {{kpOK}, "Na pewno", true, "tick &OK", kpTak},
        {{kpOK}, "Na pewno", true, "&OK", kpOK},
        {{kpOK, kpAnuluj}, "Na pewno", false, "&OK", kpOK},
        {{kpTak, kpNie}, "", false, "&Tak", kpTak},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.steps);
        std::vector<std::string> refusedOpen;
        Shown s = Show("Pytanie", [&](HWND w, Seen&) {
            std::istringstream steps(c.steps);
            std::string step;
            while (steps >> step) {
                if (step == "tick") {
                    Press(ts::FindChildByClass(w, "TCheckBox"));
                    continue;
                }
                bool refused = step.back() == '!';
                if (refused) step.pop_back();
                Press(Button(w, step));
                if (refused && !StaysOpen(w)) refusedOpen.push_back(step);
            }
        }, "Czy usunąć?", c.buttons, kpAnuluj, ktPytanie, "", c.check);
        ASSERT_TRUE(s.found);
        EXPECT_EQ(s.seen.checkbox, c.shown);
        EXPECT_EQ(s.result, c.result);
        EXPECT_TRUE(refusedOpen.empty()) << "closed on " << refusedOpen[0];
    }
}

// Records the captions the window shows until it goes.
std::vector<std::string> WatchCaptions(HWND w, int ms)
{
    std::vector<std::string> seen;
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (IsWindowVisible(w) && std::chrono::steady_clock::now() < until) {
        std::string c = ts::WindowText(w);
        if (seen.empty() || seen.back() != c) seen.push_back(c);
        Sleep(5);
    }
    return seen;
}

TEST(MessageWindow, CountdownShowsTheSecondsAndAnswersTheDefaultAtZero)
{
    std::vector<std::string> captions;
    Shown s = Show("Pytanie", [&](HWND w, Seen&) { captions = WatchCaptions(w, 8000); }, "Odliczanie",
                   {kpTak, kpNie}, kpNie, ktPytanie, "", "", 3);
    ASSERT_TRUE(s.found);
    EXPECT_EQ(s.result, kpNie);
    ASSERT_GE(captions.size(), 3u);
    EXPECT_EQ(captions[0], "Pytanie 3s");
    EXPECT_EQ(captions[1], "Pytanie 2s");
    EXPECT_EQ(captions[2], "Pytanie 1s");

    // No button carries the default code: the answer at zero is yes.
    s = Show("Informacja", [&](HWND w, Seen&) { captions = WatchCaptions(w, 5000); }, "Odliczanie",
             {kpTak, kpNie}, kpAnuluj, ktInformacja, "", "", 1);
    EXPECT_EQ(s.result, kpTak);
    EXPECT_EQ(captions.front(), "Informacja 1s");
}

TEST(MessageWindow, CountdownEndingOnAnUnconfirmedYesWaitsForAPress)
{
    bool waited = false;
    std::string captionAfter;
    Shown s = Show("Uwaga", [&](HWND w, Seen&) {
        WaitFor([w] { return ts::WindowText(w) == "Uwaga 0s"; });
        waited = StaysOpen(w, 1500);
        captionAfter = ts::WindowText(w);
        Press(ts::FindChildByClass(w, "TCheckBox"));
        Press(Button(w, "&Tak"));
    }, "Odliczanie", {kpTak, kpNie}, kpTak, ktUwaga, "", "Potwierdzam", 1);
    EXPECT_TRUE(waited);
    EXPECT_EQ(captionAfter, "Uwaga 0s");  // the countdown stops at zero
    EXPECT_EQ(s.result, kpTak);
}

TEST(MessageWindow, CustomButtonsTakeCaptionsAndIconsInTheirOrderAndAnswerTheirCode)
{
    for (const char* press : {"Pierwszy", "Drugi"}) {
        Shown s = Show("Uwaga", [&](HWND w, Seen&) { Press(Button(w, press)); }, "Wybierz",
                       {kpDodatkowy2, kpOK, kpDodatkowy1}, kpOK, ktUwaga, "Pierwszy;Drugi", "", 0, {kiOk});
        ASSERT_EQ(s.seen.buttons.size(), 3u);
        const ButtonSeen& first = s.seen.buttons[0];
        const ButtonSeen& last = s.seen.buttons[2];
        EXPECT_EQ(first.caption, "Pierwszy");
        EXPECT_TRUE(first.glyph);
        EXPECT_EQ(W(first.rect), CaptionWidth("Pierwszy") + 32 + 10);
        EXPECT_EQ(last.caption, "Drugi");
        EXPECT_FALSE(last.glyph);
        EXPECT_EQ(W(last.rect), CaptionWidth("Drugi") + 20);
        EXPECT_EQ(s.result, std::string(press) == "Pierwszy" ? kpDodatkowy2 : kpDodatkowy1);
    }
    std::string wide(60, 'W');
    Shown s = Show("Uwaga", [&](HWND w, Seen&) { Press(Button(w, "&OK")); }, "Szerokości",
                   {kpDodatkowy1, kpDodatkowy2, kpDodatkowy3, kpOK}, kpOK, ktUwaga, "Jeden;" + wide, "", 0,
                   {kiBrak, kiRetry});
    ASSERT_EQ(s.seen.buttons.size(), 4u);
    EXPECT_EQ(W(s.seen.buttons[0].rect), CaptionWidth("Jeden") + 20);  // kiBrak: no glyph
    EXPECT_FALSE(s.seen.buttons[0].glyph);
    EXPECT_EQ(W(s.seen.buttons[1].rect), 300);
    EXPECT_TRUE(s.seen.buttons[1].glyph);
    EXPECT_EQ(s.seen.buttons[2].caption, "");  // the list is used up
    EXPECT_EQ(W(s.seen.buttons[2].rect), 20);
    EXPECT_EQ(s.result, kpOK);
}

TEST(MessageWindow, ArchiveAndHelpButtonsAnswerTheirCodes)
{
    TBitmap floppy;
    floppy.LoadFromResourceName(GetModuleHandleA(nullptr), "NBARCHIW");
    for (const char* press : {"A&rchiwizuj", "&Pomoc"}) {
        bool sameGlyph = false;
        Shown s = Show("Pytanie", [&](HWND w, Seen&) {
            auto* b = dynamic_cast<TBitBtn*>(TWinControl::FindControl(Button(w, "A&rchiwizuj")));
            sameGlyph = b->Glyph().Width() == 32 && b->Glyph().Pixel(5, 8) == floppy.Pixel(5, 8) &&
                        b->Glyph().Pixel(20, 3) == floppy.Pixel(20, 3);
            Press(Button(w, press));
        }, "Archiwum", {kpArchiwizuj, kpPomoc}, kpPomoc, ktPytanie);
        ASSERT_EQ(s.seen.buttons.size(), 2u);
        EXPECT_EQ(W(s.seen.buttons[0].rect), 100);
        EXPECT_EQ(s.seen.buttons[0].numGlyphs, 2);
        EXPECT_TRUE(sameGlyph);
        EXPECT_EQ(W(s.seen.buttons[1].rect), 70);
        EXPECT_EQ(s.result, std::string(press) == "&Pomoc" ? kpPomoc : kpArchiwizuj);
    }
}

TEST(MessageWindow, TheLaterOfTwoDefaultButtonsHasTheFocus)
{
    Shown s = Show("Pytanie", [](HWND, Seen& seen) { Press(seen.buttons[0].window); }, "Dwa razy nie",
                   {kpNie, kpNie}, kpNie, ktPytanie);
    ASSERT_EQ(s.seen.buttons.size(), 2u);
    EXPECT_EQ(s.seen.active, s.seen.buttons[1].window);
    EXPECT_EQ(s.result, kpNie);
}

TEST(MessageWindow, TallInformationIsCappedAtTheScreenAndScrollsOtherKindsAreNot)
{
    std::string tall;
    for (int i = 0; i < 80; ++i) tall += "Linia " + std::to_string(i) + "\r";
    int screen = GetSystemMetrics(SM_CYSCREEN);
    Shown info = Show("Informacja", [](HWND w, Seen&) { Press(Button(w, "&OK")); }, tall, {kpOK}, kpOK,
                      ktInformacja);
    EXPECT_EQ(H(info.seen.window), screen - 100);
    EXPECT_TRUE(info.seen.textStyle & WS_VSCROLL);
    Shown error = Show("Błąd", [](HWND w, Seen&) { Press(Button(w, "&OK")); }, tall, {kpOK}, kpOK, ktBlad);
    EXPECT_GT(H(error.seen.window), screen - 100);
    EXPECT_FALSE(error.seen.textStyle & WS_VSCROLL);
}

TEST(MessageWindow, NothingClosesItBeforeAPress)
{
    bool stayed = false;
    Shown s = Show("Uwaga", [&](HWND w, Seen& seen) {
        PostMessageA(w, WM_CLOSE, 0, 0);
        PostMessageA(seen.active, WM_KEYDOWN, VK_ESCAPE, 0);
        PostMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0);
        stayed = StaysOpen(w);
        Press(Button(w, "&Anuluj"));
    }, "Zostaję", {kpOK, kpAnuluj}, kpOK, ktUwaga);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(s.result, kpAnuluj);
}

TEST(MessageWindow, EnterInTheTextMovesToTheDefaultButtonAndASecondEnterPressesIt)
{
    HWND activeInText = nullptr, activeAfterEnter = nullptr, textArea = nullptr;
    Shown s = Show("Pytanie", [&](HWND w, Seen& seen) {
        textArea = ts::FindChildByClass(w, "TRichEdit");
        // The text area gets the focus as a click gives it.
        SendMessageA(textArea, WM_SETFOCUS, 0, 0);
        activeInText = Active(w);
        PostMessageA(textArea, WM_KEYDOWN, VK_RETURN, 0);
        WaitFor([&] { return Active(w) == seen.buttons[1].window; });
        activeAfterEnter = Active(w);
        PostMessageA(activeAfterEnter, WM_KEYDOWN, VK_RETURN, 0);
    }, "Tekst z Enterem", {kpTak, kpNie}, kpNie, ktPytanie);
    ASSERT_EQ(s.seen.buttons.size(), 2u);
    EXPECT_EQ(s.seen.active, s.seen.buttons[1].window);
    EXPECT_EQ(activeInText, textArea);
    EXPECT_EQ(activeAfterEnter, s.seen.buttons[1].window);
    EXPECT_EQ(s.result, kpNie);

    // The underlined letter presses its button.
    s = Show("Pytanie", [](HWND, Seen& seen) { PostMessageA(seen.active, WM_CHAR, 'n', 0); }, "Litera",
             {kpTak, kpNie}, kpTak, ktPytanie);
    EXPECT_EQ(s.result, kpNie);
}

TEST(GlifPrzycisku, LoadsEachKindOnceAndLeavesCustomEmpty)
{
    for (int k = bkOK; k <= bkAll; ++k) {
        TBitmap* g = GlifPrzycisku(static_cast<TBitBtnKind>(k));
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->Width(), 32) << k;
        EXPECT_EQ(g->Height(), 16) << k;
        EXPECT_EQ(g->TransparentColor(), RGBColor(236, 233, 216)) << k;
        EXPECT_EQ(GlifPrzycisku(static_cast<TBitBtnKind>(k)), g);
    }
    EXPECT_TRUE(GlifPrzycisku(bkCustom)->Empty());
    TBitBtn b(nullptr);
    UstawPrzycisk(&b, bkRetry);
    EXPECT_EQ(b.Kind(), bkRetry);
    EXPECT_EQ(b.Glyph().Pixel(8, 1), GlifPrzycisku(bkRetry)->Pixel(8, 1));
    EXPECT_NE(&b.Glyph(), GlifPrzycisku(bkRetry));  // the button holds a copy
}

TEST(PobierzDoSrednika, CutsTheFirstPieceOffTheList)
{
    std::string list = "a;;b c;";
    EXPECT_EQ(PobierzDoSrednika(list), "a");
    EXPECT_EQ(list, ";b c;");
    EXPECT_EQ(PobierzDoSrednika(list), "");
    EXPECT_EQ(PobierzDoSrednika(list), "b c");
    EXPECT_EQ(list, "");
    EXPECT_EQ(PobierzDoSrednika(list), "");
    list = "ostatni";
    EXPECT_EQ(PobierzDoSrednika(list), "ostatni");
    EXPECT_EQ(list, "");
}

TEST(IkonaNaRodzaj, MapsEveryIconToItsKind)
{
    const TBitBtnKind expected[] = {bkCustom, bkCancel, bkAll, bkClose, bkHelp, bkIgnore, bkNo, bkOK, bkRetry};
    for (int i = kiBrak; i <= kiRetry; ++i)
        EXPECT_EQ(IkonaNaRodzaj(static_cast<TKomKDodIkona>(i)), expected[i]) << i;
}

}  // namespace
