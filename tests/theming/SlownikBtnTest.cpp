// The dictionary button: its modes and menu, its events, its fixed size and
// look in both runs, what a form description keeps of it, how its parts are
// freed, and the theme managers passing over it.
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ComCtrls.h"
#include "FormStream.h"
#include "Handles.h"
#include "ManagerFixture.h"
#include "PopupMenuAnswer.h"
#include "ShownForm.h"
#include "SlownikBtn.h"
#include "SubclassFixture.h"
#include "TestSupport.h"
#include "ThemingTests.h"
#include "xptheme.h"

namespace {

using TM = TThemeManager;
constexpr TSlowBtns KAll = TSlowBtns::FromBits(0xFF);

int TextHeight(HFONT font)
{
    WindowDC screen;
    SelectGuard selected(screen, font);
    TEXTMETRICA tm = {};
    GetTextMetricsA(screen, &tm);
    return tm.tmHeight;
}

// The arrow pressed with the mouse, through the control's window.
void ClickArrow(TSlownikBtn* b)
{
    TControl* arrow = b->Button();
    LPARAM at = MAKELPARAM(arrow->Left() + arrow->Width() / 2, arrow->Top() + arrow->Height() / 2);
    b->Perform(WM_LBUTTONDOWN, MK_LBUTTON, at);
    b->Perform(WM_LBUTTONUP, 0, at);
}

// A component in a form designer, to own controls that are in design mode too.
class TDesigner : public TComponent {
public:
    TDesigner() : TComponent(nullptr) { SetComponentState(csDesigning); }
};

class SlownikBtnTest : public ts::ShownForm {
protected:
    SlownikBtnTest() : ts::ShownForm("Słownik", 60, 60, 300, 200) {}
    TSlownikBtn* Make(int left = 10, int top = 10) { return Place<TSlownikBtn>(form.get(), left, top, 20, 20); }
    // Every action event and OnClick write their name into the log, with "!" when the Sender was not the control.
    void Log(TSlownikBtn* b)
    {
        auto note = [this, b](const char* name) {
            return [this, b, name](TObject* sender) { log.push_back(std::string(name) + (sender == b ? "" : "!")); };
        };
        b->OnClick = note("OnClick");
        b->OnDictionaryBtnClick = note("Dictionary");
        b->OnClearBtnClick = note("Clear");
        b->OnShowBtnClick = note("Show");
        b->OnSetDefaultBtnClick = note("SetDefault");
        b->OnCustomBtnClick = note("Custom");
        b->OnF3BtnClick = note("F3");
        b->OnF5BtnClick = note("F5");
        b->OnCtrlPBtnClick = note("CtrlP");
    }
    std::vector<std::string> log;
};

TEST_F(SlownikBtnTest, AfterConstructionSingleActionWithTheDictionaryHintAndTheEditHeight)
{
    auto* b = Make();
    EXPECT_EQ(b->SlowButtons(), btDictionary);
    EXPECT_EQ(b->Button()->Hint(), "Wybierz  (F6)");
    EXPECT_TRUE(b->Button()->ShowHint());
    EXPECT_EQ(b->Button()->BtnType(), sbScrollRight);
    EXPECT_EQ(b->Font().Name(), "Arial");
    EXPECT_EQ(b->Font().Size(), 9);
    EXPECT_FALSE(b->TabStop());
    EXPECT_FALSE(b->ControlStyle.Contains(csAcceptsControls));
    EXPECT_EQ(b->Caption(), "");
    EXPECT_EQ(b->Width(), 20);
    ASSERT_TRUE(NewStyleControls);
    const int text = TextHeight(b->Font().Handle());
    EXPECT_EQ(b->Height(), text + 8 * GetSystemMetrics(SM_CYBORDER)) << "text height " << text;
    for (int a = 0; a < SlowBtnTypeCount; ++a)
        EXPECT_EQ(b->Item(static_cast<TSlowBtnType>(a))->Visible(), a == btDictionary) << a;
}

TEST(SlownikBtnHeight, EditHeightByStyleAndCtl3D)
{
    const struct {
        int font, system;
        bool newStyle, ctl3D;
        int border, height;
    } rows[] = {
        {15, 16, true, true, 1, 23},   {15, 16, true, false, 1, 21}, {15, 16, true, true, 2, 31},
        {15, 16, false, true, 1, 22},  {20, 16, false, true, 1, 28}, {13, 16, false, false, 2, 24},
    };
    for (const auto& r : rows)
        EXPECT_EQ(EditHeightFor(r.font, r.system, r.newStyle, r.ctl3D, r.border), r.height)
            << r.font << " " << r.system << " " << r.newStyle << r.ctl3D << " " << r.border;
}

TEST_F(SlownikBtnTest, ClickByActionsOffered)
{
    const std::string wybierz = "Wybierz\tF6", wyczysc = "Wyczyść\tDel";
    const struct {
        const char* name;
        TSlowBtns set;
        int choose;  // among the shown items; -1 dismisses the menu
        bool events;  // the action events assigned
        std::vector<std::string> menu;  // empty: not compared
        std::vector<std::string> fired;
    } rows[] = {
        {"dictionary alone", btDictionary, 0, true, {}, {"Dictionary", "OnClick"}},
        {"dictionary and clear", {btDictionary, btClear}, 1, true, {wybierz, wyczysc},
         {"Clear", "OnClick"}},
        {"clear alone", btClear, 0, true, {wyczysc}, {"Clear", "OnClick"}},
        {"both F5 items", {btF5, btCtrlP}, 1, true, {"Popraw\tF5", "Pokaż pozycje\tF5"},
         {"CtrlP", "OnClick"}},
        {"show, default, add", {btShow, btSetDefault, btF3}, 1, true,
         {"Pokaż\tF2", "Ustaw wartość domyślną\tF7", "Dodaj\tF3"}, {"SetDefault", "OnClick"}},
        {"add chosen", {btShow, btF3}, 1, true, {"Pokaż\tF2", "Dodaj\tF3"}, {"F3", "OnClick"}},
        {"every action", KAll, 4, true,
         {wybierz, wyczysc, "Pokaż\tF2", "Ustaw wartość domyślną\tF7", "Własna\tCtrl+K", "Dodaj\tF3", "Popraw\tF5",
          "Pokaż pozycje\tF5"},
         {"Custom", "OnClick"}},
        {"F5 chosen", KAll, 6, true, {}, {"F5", "OnClick"}},
        {"show chosen", KAll, 2, true, {}, {"Show", "OnClick"}},
        {"dictionary chosen from the menu", KAll, 0, true, {}, {"Dictionary", "OnClick"}},
        {"no action event assigned", {btDictionary, btClear}, 1, false, {wybierz, wyczysc},
         {"OnClick"}},
        {"menu dismissed", {btDictionary, btClear}, -1, true, {wybierz, wyczysc}, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::unique_ptr<TSlownikBtn> b(Make());
        b->SetCustomItemCaption("Własna");
        b->SetCustomItemShortCut(ShortCut('K', ssCtrl));
        Log(b.get());
        if (!r.events) {
            b->OnDictionaryBtnClick = nullptr;
            b->OnClearBtnClick = nullptr;
        }
        b->SetSlowButtons(r.set);
        EXPECT_EQ(b->Button()->Hint(), r.set == btDictionary ? "Wybierz  (F6)" : "");
        log.clear();
        ts::MenuAnswer answer = ts::AnswerPopupMenu(r.choose, [&] { ClickArrow(b.get()); });
        EXPECT_EQ(answer.seen, r.set != btDictionary);
        if (!r.menu.empty()) {
            EXPECT_EQ(answer.texts, r.menu);
        }
        EXPECT_EQ(log, r.fired);
        if (answer.seen) {
            // To the right of the arrow: level with its top themed, 2 pixels above it classic,
            // which in both looks is the top of the control's window.
            TControl* arrow = b->Button();
            POINT at{arrow->Left() + arrow->Width(), arrow->Top() + (b->Themed() ? 0 : -2)};
            ::ClientToScreen(b->Handle(), &at);
            EXPECT_EQ(answer.window.left, at.x);
            EXPECT_EQ(answer.window.top, at.y);
            RECT control;
            GetWindowRect(b->Handle(), &control);
            EXPECT_EQ(answer.window.top, control.top);
        }
    }
}

TEST_F(SlownikBtnTest, CustomItemWithoutCaptionOrShortCut)
{
    std::unique_ptr<TSlownikBtn> b(Make());
    Log(b.get());
    b->SetSlowButtons({btCustom, btClear});
    ts::MenuAnswer answer = ts::AnswerPopupMenu(1, [&] { ClickArrow(b.get()); });
    EXPECT_EQ(answer.texts, (std::vector<std::string>{"Wyczyść\tDel", ""}));
    EXPECT_EQ(log, (std::vector<std::string>{"Custom", "OnClick"}));
    EXPECT_TRUE(b->Item(btCustom)->Visible());
    EXPECT_EQ(b->Item(btCustom)->ShortCut(), 0);
}

// Only the button's own items count: any other Sender is passed over.
TEST_F(SlownikBtnTest, ItemClickOfAnotherSenderDoesNothing)
{
    auto* b = Make();
    auto* other = Make(40);
    Log(b);
    b->SetSlowButtons(KAll);
    TNotifyEvent handler = b->Item(btClear)->OnClick;
    auto* plain = new TMenuItem(form.get());
    handler(other->Item(btF3));
    handler(plain);
    handler(b);
    handler(nullptr);
    EXPECT_TRUE(log.empty());
    handler(b->Item(btF3));
    EXPECT_EQ(log, (std::vector<std::string>{"F3", "OnClick"}));
}

TEST_F(SlownikBtnTest, EmptySetRefusedInDesignModeAcceptedAtRunTime)
{
    TDesigner designer;
    std::unique_ptr<TSlownikBtn> designed(new TSlownikBtn(&designer));
    designed->SetSlowButtons(btClear);
    designed->SetSlowButtons({});
    EXPECT_EQ(designed->SlowButtons(), btClear);

    auto* b = Make();
    b->SetSlowButtons({});
    EXPECT_TRUE(b->SlowButtons().Empty());
    for (int a = 0; a < SlowBtnTypeCount; ++a) EXPECT_FALSE(b->Item(static_cast<TSlowBtnType>(a))->Visible()) << a;
    EXPECT_EQ(b->Button()->Hint(), "");
    EXPECT_TRUE(b->Button()->Enabled()) << "not recomputed by the set";
    b->SetEnabled(true);
    EXPECT_FALSE(b->Button()->Enabled()) << "no item left to choose";
}

TEST_F(SlownikBtnTest, DisabledReadsFalseWhileTheControlStaysEnabled)
{
    auto* b = Make();
    b->SetEnabled(false);
    EXPECT_FALSE(b->Enabled());
    EXPECT_TRUE(static_cast<TControl*>(b)->Enabled());
    EXPECT_TRUE(IsWindowEnabled(b->Handle()));
    EXPECT_FALSE(b->Button()->Enabled());
    b->SetEnabled(true);
    EXPECT_TRUE(b->Enabled());
    EXPECT_TRUE(b->Button()->Enabled());
}

TEST_F(SlownikBtnTest, EveryResizeSnapsBackAndHintShowHintAutoSizeStayFixed)
{
    auto* b = Make();
    const int height = b->Height();
    b->SetBounds(30, 40, 80, 60);
    EXPECT_EQ(b->Left(), 30);
    EXPECT_EQ(b->Width(), 20);
    EXPECT_EQ(b->Height(), height);
    SetWindowPos(b->Handle(), nullptr, 0, 0, 5, 5, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(b->Width(), 20);
    EXPECT_EQ(b->Height(), height);
    RECT r;
    GetWindowRect(b->Handle(), &r);
    EXPECT_EQ(r.right - r.left, 20);

    TControl* asControl = b;
    asControl->SetHint("Pomoc");
    asControl->SetShowHint(false);
    asControl->SetAutoSize(true);
    EXPECT_EQ(asControl->Hint(), "");
    EXPECT_TRUE(asControl->ShowHint());
    EXPECT_FALSE(asControl->AutoSize());
    EXPECT_TRUE(b->Button()->ShowHint());
}

// A size set on the font object itself, not only through a description, fits the height at once.
TEST_F(SlownikBtnTest, FontChangeInCodeFitsTheHeightAtOnce)
{
    auto* b = Make();
    const int before = b->Height();
    b->Font().SetSize(16);
    const int text = TextHeight(b->Font().Handle());
    EXPECT_EQ(b->Height(), text + 8 * GetSystemMetrics(SM_CYBORDER));
    EXPECT_GT(b->Height(), before);
    EXPECT_EQ(b->Width(), 20);
}

TEST(SlownikArrow, BoundsByLookAndColourScheme)
{
    const struct {
        bool themed;
        int scheme;
        TArrowBounds bounds;
    } rows[] = {
        {true, xcsBlue, {2, 0, 18, 23}},   {true, xcsOliveGreen, {2, 0, 18, 23}}, {true, xcsSilver, {2, 0, 17, 22}},
        {true, xcsOther, {2, 0, 17, 22}},  {false, xcsBlue, {0, 0, 16, 19}},      {false, xcsOther, {0, 0, 16, 19}},
    };
    for (const auto& r : rows) {
        TArrowBounds a = SlowArrowBounds(r.themed, r.scheme, 20, 23);
        EXPECT_EQ((std::vector<int>{a.Left, a.Top, a.Width, a.Height}),
                  (std::vector<int>{r.bounds.Left, r.bounds.Top, r.bounds.Width, r.bounds.Height}))
            << r.themed << " " << r.scheme;
    }
}

class SlownikLayoutTest : public SlownikBtnTest {
protected:
    // The control painted into a bitmap through WM_PAINT with a DC, as a theme manager asks for it.
    static COLORREF PaintedPixel(TSlownikBtn* b, int x, int y)
    {
        TBitmap bmp;
        Fill(bmp, b->Width(), b->Height(), RGB(1, 2, 3));
        b->Perform(WM_PAINT, reinterpret_cast<WPARAM>(bmp.Canvas().Handle()), 0);
        return bmp.Pixel(x, y);
    }
    static void ExpectArrow(TSlownikBtn* b, const TArrowBounds& a)
    {
        const TControl* arrow = b->Button();
        EXPECT_EQ((std::vector<int>{arrow->Left(), arrow->Top(), arrow->Width(), arrow->Height()}),
                  (std::vector<int>{a.Left, a.Top, a.Width, a.Height}));
    }
};

TEST_F(SlownikLayoutTest, ThemedFlatWithItsBorderClassicSunkenWithARaisedArrow)
{
    auto* b = Make();
    const bool themed = !GClassicRun;
    EXPECT_EQ(b->Themed(), themed);
    EXPECT_EQ(b->BorderStyle(), themed ? bsNone : bsSingle);
    EXPECT_EQ((GetWindowLongPtrA(b->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0, !themed);
    EXPECT_EQ(b->Button()->Flat(), themed);
    EXPECT_FALSE(b->Shape()->Visible());
    EXPECT_EQ(b->Color(), clBtnFace);
    ExpectArrow(b, SlowArrowBounds(themed, XPColorScheme(), 20, b->Height()));
    if (themed) {
        // The border's left edge lies in column 1, its right edge in the last one.
        const COLORREF border = ColorToRGB(Txptheme::ThemedBorderColor());
        EXPECT_EQ(PaintedPixel(b, 1, b->Height() / 2), border);
        EXPECT_EQ(PaintedPixel(b, b->Width() - 1, b->Height() / 2), border);
        EXPECT_EQ(PaintedPixel(b, 0, b->Height() / 2), ColorToRGB(clBtnFace));
    }

    // Without themed controls the next theme change brings the classic look.
    if (themed) {
        ThemedControlsOff off;
        b->Perform(WM_THEMECHANGED, 0, 0);
        EXPECT_FALSE(b->Themed());
        EXPECT_EQ(b->BorderStyle(), bsSingle);
        EXPECT_FALSE(b->Button()->Flat());
        ExpectArrow(b, {0, 0, 16, b->Height() - 4});
        EXPECT_NE(PaintedPixel(b, 1, b->Height() / 2), ColorToRGB(Txptheme::ThemedBorderColor()));
    }
    b->Perform(WM_THEMECHANGED, 0, 0);
    EXPECT_EQ(b->Themed(), themed);
}

// The colour scheme is read at every layout; the session's colours go back on every path.
TEST_F(SlownikLayoutTest, SchemeOfTheSessionColoursSetsArrowAndBorder)
{
    if (GClassicRun) GTEST_SKIP() << "the scheme counts only in the themed look";
    auto* b = Make();
    const int h = b->Height();
    {
        InactiveCaptionColors silver(RGB(255, 255, 255), RGB(162, 161, 161));
        b->Perform(WM_THEMECHANGED, 0, 0);
        ExpectArrow(b, {2, 0, 17, h - 1});
        EXPECT_EQ(PaintedPixel(b, 1, h / 2), RGB(165, 172, 178));
    }
    {
        InactiveCaptionColors blue(RGB(122, 150, 223), RGB(216, 228, 248));
        b->Perform(WM_THEMECHANGED, 0, 0);
        ExpectArrow(b, {2, 0, 18, h});
        EXPECT_EQ(PaintedPixel(b, 1, h / 2), RGB(127, 157, 185));
    }
}

TEST(SlownikDesign, DesignModeIsClassic)
{
    TDesigner designer;
    std::unique_ptr<TSlownikBtn> b(new TSlownikBtn(&designer));
    EXPECT_FALSE(b->Themed());
    EXPECT_EQ(b->BorderStyle(), bsSingle);
    EXPECT_FALSE(b->Button()->Flat());
}

// ---- form descriptions ----

std::string Described(const std::function<void(TSlownikBtn*)>& set)
{
    TForm f(nullptr);
    f.SetName("F");
    auto* b = new TSlownikBtn(&f);
    b->SetName("S");
    b->SetParent(&f);
    set(b);
    // The button's own part: the form writes its own font and colours before it.
    std::string text = WriteComponentText(&f);
    return text.substr(text.find("  object S: TSlownikBtn"));
}

TSlownikBtn* ReadBack(const std::string& button, TForm& into)
{
    ReadComponentText("object F: TForm\n" + button, &into);
    return dynamic_cast<TSlownikBtn*>(into.FindComponent("S"));
}

TEST(SlownikStorage, FontStoredUnlessItWhollyEqualsArialNine)
{
    const struct {
        const char* name;
        std::function<void(TFont&)> set;
        bool stored;
    } rows[] = {
        {"Arial 9", [](TFont&) {}, false},
        {"arial 9", [](TFont& f) { f.SetName("arial"); }, true},
        {"Arial 10", [](TFont& f) { f.SetSize(10); }, true},
        {"Arial 9 bold", [](TFont& f) { f.SetStyle(fsBold); }, true},
        {"Arial 9 red", [](TFont& f) { f.SetColor(clRed); }, true},
        {"Arial 9 central European", [](TFont& f) { f.SetCharset(EASTEUROPE_CHARSET); }, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        TFont expected;
        std::string text = Described([&](TSlownikBtn* b) {
            r.set(b->Font());
            expected.Assign(b->Font());
            EXPECT_EQ(b->IsFontStored(), r.stored);
        });
        EXPECT_EQ(text.find("Font.") != std::string::npos, r.stored) << text;
        TForm copy(nullptr);
        TSlownikBtn* b = ReadBack(text, copy);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->Font().Equals(expected)) << b->Font().Name() << " " << b->Font().Size();
    }
}

TEST(SlownikStorage, WhatTheUserSetSurvivesAndWhatTheLayoutSetsIsNotWritten)
{
    std::string plain = Described([](TSlownikBtn*) {});
    for (const char* prop : {"Enabled", "Hint", "ShowHint", "ParentShowHint", "Color", "BorderStyle", "BevelInner",
                             "BevelOuter", "Caption", "Ctl3D", "ParentCtl3D", "TabStop", "SlowButtons", "AutoSize",
                             "CustomItem", "ParentFont"})
        EXPECT_EQ(plain.find(std::string("  ") + prop), std::string::npos) << prop << " in\n" << plain;

    std::string text = Described([](TSlownikBtn* b) {
        b->SetEnabled(false);
        b->SetSlowButtons({btClear, btF5});
        b->SetCustomItemCaption("Własna");
        b->SetCustomItemShortCut(ShortCut(VK_F9, {}));
        // Whatever the themed look set, none of these is written.
        b->SetShowHint(false);
        b->SetParentShowHint(false);
    });
    EXPECT_NE(text.find("Enabled = False"), std::string::npos) << text;
    EXPECT_NE(text.find("SlowButtons = [btClear, btF5]"), std::string::npos) << text;
    for (const char* prop : {"ShowHint", "Color", "BorderStyle", "Ctl3D", "TabStop"})
        EXPECT_EQ(text.find(std::string("  ") + prop), std::string::npos) << prop << " in\n" << text;
    TForm copy(nullptr);
    TSlownikBtn* b = ReadBack(text, copy);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->Enabled());
    EXPECT_FALSE(b->Button()->Enabled());
    EXPECT_EQ(b->SlowButtons(), TSlowBtns({btClear, btF5}));
    EXPECT_EQ(b->SlowButtons().Bits(), 0x42u);
    EXPECT_EQ(b->CustomItemCaption(), "Własna");
    EXPECT_EQ(b->CustomItemShortCut(), VK_F9);
    EXPECT_EQ(b->Item(btCustom)->Caption(), "Własna");
    EXPECT_EQ(b->Width(), 20);
}

// ---- lifetime ----

// Counts the removals it hears of the components it watches.
class TWatcher : public TComponent {
public:
    TWatcher() : TComponent(nullptr) {}
    void Watch(TComponent* c)
    {
        c->FreeNotification(this);
        Gone[c] = 0;
    }
    std::map<TComponent*, int> Gone;

protected:
    void Notification(TComponent* c, TOperation op) override
    {
        TComponent::Notification(c, op);
        if (op == TOperation::opRemove && Gone.count(c)) ++Gone[c];
    }
};

TEST_F(SlownikBtnTest, MenuAndItemsFreedOnceWhicheverGoesFirst)
{
    enum First { Control, Menu, AnItem };
    for (First first : {Control, Menu, AnItem}) {
        SCOPED_TRACE(first);
        TWatcher watcher;
        auto* b = Make();
        b->SetSlowButtons(KAll);
        watcher.Watch(b->Menu());
        watcher.Watch(b->Button());
        watcher.Watch(b->Shape());
        for (int a = 0; a < SlowBtnTypeCount; ++a) watcher.Watch(b->Item(static_cast<TSlowBtnType>(a)));
        if (first == Menu) {
            delete b->Menu();
            EXPECT_EQ(b->Menu(), nullptr);
            EXPECT_EQ(b->Item(btClear), nullptr);
            // Nothing left pointing at them: the control goes on without its menu.
            b->SetSlowButtons(btClear);
            b->SetEnabled(true);
            ClickArrow(b);
        }
        if (first == AnItem) {
            delete b->Item(btClear);
            EXPECT_EQ(b->Item(btClear), nullptr);
            EXPECT_EQ(b->Menu()->Items()->Count(), SlowBtnTypeCount - 1);
            b->SetCustomItemCaption("x");
        }
        delete b;
        for (const auto& [c, n] : watcher.Gone) EXPECT_EQ(n, 1) << c;
    }
}

// ---- events ----

// A handler that clears or replaces its own event while it runs keeps what it
// captured until it returns, and the events after it still fire.
TEST_F(SlownikBtnTest, HandlerThatReplacesItsOwnEventRunsToTheEnd)
{
    struct Case {
        const char* Name;
        TNotifyEvent TSlownikBtn::*Event;
        TSlowBtnType Action;
    };
    const Case cases[] = {
        {"OnClick", &TSlownikBtn::OnClick, btDictionary},
        {"OnDictionaryBtnClick", &TSlownikBtn::OnDictionaryBtnClick, btDictionary},
        {"OnClearBtnClick", &TSlownikBtn::OnClearBtnClick, btClear},
        {"OnShowBtnClick", &TSlownikBtn::OnShowBtnClick, btShow},
        {"OnSetDefaultBtnClick", &TSlownikBtn::OnSetDefaultBtnClick, btSetDefault},
        {"OnCustomBtnClick", &TSlownikBtn::OnCustomBtnClick, btCustom},
        {"OnF3BtnClick", &TSlownikBtn::OnF3BtnClick, btF3},
        {"OnF5BtnClick", &TSlownikBtn::OnF5BtnClick, btF5},
        {"OnCtrlPBtnClick", &TSlownikBtn::OnCtrlPBtnClick, btCtrlP},
    };
    for (const Case& c : cases)
        for (bool replace : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (replace ? " replaced" : " cleared"));
            std::unique_ptr<TSlownikBtn> b(Make());
            Log(b.get());
            // The one action alone: the dictionary runs from the arrow, any other from its item.
            b->SetSlowButtons(c.Action);
            bool running = false, diedWhileRunning = false;
            // What the handler holds goes with the handler's own storage.
            std::shared_ptr<void> held(nullptr, [&](void*) { diedWhileRunning = diedWhileRunning || running; });
            TNotifyEvent& event = b.get()->*c.Event;
            event = [held, replace, &event, &running](TObject*) {
                running = true;
                if (replace) event = [](TObject*) {};
                else event = nullptr;
                running = false;
            };
            held.reset();
            log.clear();
            if (c.Action == btDictionary) {
                ClickArrow(b.get());
            } else {
                TNotifyEvent handler = b->Item(c.Action)->OnClick;
                handler(b->Item(c.Action));
            }
            EXPECT_FALSE(diedWhileRunning);
            EXPECT_EQ(static_cast<bool>(event), replace);
            // OnClick follows an action's event whatever that event did to itself.
            const bool ownClick = c.Event == &TSlownikBtn::OnClick;
            EXPECT_EQ(log, ownClick ? std::vector<std::string>{"Dictionary"} : std::vector<std::string>{"OnClick"});
        }
}

// ---- theme managers ----

TEST_F(SubclassTest, WalkSkipsTheDictionaryButtonAndItsInside)
{
    manager->SetOptions(EveryOption);
    auto* b = new TSlownikBtn(form);
    b->SetParent(form);
    // The same arrow outside a dictionary button is a speed button like any other.
    auto* loose = Place<TSlowSpecBtn>(form, 40, 4, 17, 17);
    manager->SubclassForms(form);
    ExpectOnlyIn(b, TM::lkCount);
    ExpectOnlyIn(b->Button(), TM::lkCount);
    ExpectOnlyIn(loose, ThemedNow() ? TM::lkSpeedButton : TM::lkCount);

    // Inserted into the subclassed form at run time, it is judged and refused.
    auto* later = new TSlownikBtn(form);
    later->SetParent(form);
    Settle();
    ExpectOnlyIn(later, TM::lkCount);
    ExpectOnlyIn(later->Button(), TM::lkCount);
    manager->UpdateControlSubclassing(later, true);
    ExpectOnlyIn(later, TM::lkCount);
}

// ---- theme changes before the window is made ----

// Exceptions that reach the application's handler, kept instead of shown.
class ReportedErrors {
public:
    ReportedErrors()
    {
        Application->OnException = [this](TObject*, const std::exception& e) { Texts.push_back(e.what()); };
    }
    ~ReportedErrors() { Application->OnException = nullptr; }
    ReportedErrors(const ReportedErrors&) = delete;
    ReportedErrors& operator=(const ReportedErrors&) = delete;
    std::vector<std::string> Texts;
};

std::vector<HWND> ChildWindowsOfClass(HWND parent, const char* name)
{
    std::vector<HWND> found;
    for (HWND w = nullptr; (w = FindWindowExA(parent, w, name, nullptr)) != nullptr;) found.push_back(w);
    return found;
}

// Counts the windows of one class made on this thread while it lives.
class WindowsMade {
public:
    explicit WindowsMade(std::string name) : FName(std::move(name))
    {
        GCounting = this;
        FHook = SetWindowsHookExA(WH_CBT, Hook, nullptr, GetCurrentThreadId());
    }
    ~WindowsMade()
    {
        UnhookWindowsHookEx(FHook);
        GCounting = nullptr;
    }
    WindowsMade(const WindowsMade&) = delete;
    WindowsMade& operator=(const WindowsMade&) = delete;
    int Count = 0;
    std::vector<HWND> Windows;
    // Those that still exist, wherever they lie (one whose parent went is in no list of windows).
    std::vector<HWND> Living() const
    {
        std::vector<HWND> living;
        for (HWND w : Windows)
            if (IsWindow(w)) living.push_back(w);
        return living;
    }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM w, LPARAM l)
    {
        if (code == HCBT_CREATEWND && GCounting) {
            char cls[64] = {};
            GetClassNameA(reinterpret_cast<HWND>(w), cls, sizeof cls);
            if (GCounting->FName == cls) {
                ++GCounting->Count;
                GCounting->Windows.push_back(reinterpret_cast<HWND>(w));
            }
        }
        return CallNextHookEx(nullptr, code, w, l);
    }
    static inline WindowsMade* GCounting = nullptr;
    std::string FName;
    HHOOK FHook;
};

// The button and its window in the themed look or the classic one, at its fixed width.
void ExpectLook(TSlownikBtn* b, bool themed)
{
    EXPECT_EQ(b->Themed(), themed);
    EXPECT_EQ(b->BorderStyle(), themed ? bsNone : bsSingle);
    EXPECT_EQ((GetWindowLongPtrA(b->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0, !themed);
    EXPECT_EQ(b->Button()->Flat(), themed);
    EXPECT_EQ(b->Width(), 20);
}

// A button made while the theme state was one thing gets its window after the
// state became another, by whatever makes that window, or the state changes
// while its window is being made or destroyed: it ends with one window, in the
// look of the state then in force, and nothing raises.
TEST_F(ThemeManagerTest, SlownikWindowMadeAfterAThemeChangeHasTheLookOfThatTime)
{
    const TThemeOptions on = DefaultThemeOptions, off = Without(DefaultThemeOptions, toAllowControls);
    const DWORD properties = GlobalThemeServices().GetAppProperties();
    // A form of the application that has no window yet.
    std::unique_ptr<TForm> hidden;
    auto onHiddenForm = [&] {
        hidden.reset(NewComponent<TForm>(Application));
        auto* b = new TSlownikBtn(hidden.get());
        b->SetParent(hidden.get());
        return b;
    };
    // Themed controls go off when the button's window gets the message, and the button hears of it at once.
    auto controlsOffAt = [properties](TSlownikBtn* b, UINT msg) {
        TWndMethod next = b->WindowProc;
        b->WindowProc = [next, properties, b, msg](TMessage& m) {
            next(m);
            if (m.Msg != msg) return;
            GlobalThemeServices().SetAppProperties(properties & ~STAP_ALLOW_CONTROLS);
            GlobalThemeServices().RefreshThemeState();
            b->Perform(WM_THEMECHANGED, 0, 0);
        };
    };
    Manager second;
    // The hidden form served while themed controls are off (no window is made
    // for it then), themed controls on again, and a second manager beside.
    auto servedThenOnAgain = [&](Manager& main) {
        main->SetOptions(off);
        TSlownikBtn* b = onHiddenForm();
        Pump();
        main->SetOptions(on);
        second = NewManager();
        return b;
    };
    struct Path {
        const char* Name;
        bool ControlsAfter;  // themed controls are allowed when the path ends
        int Made;            // windows of the button the path makes: one a placing, one more for a look changed meanwhile
        std::function<void(Manager&, TSlownikBtn*&)> Run;
    };
    const Path paths[] = {
        {"parent set after the options lost toAllowControls", false, 1,
         [&](Manager& main, TSlownikBtn*& b) {
             b = new TSlownikBtn(form);
             main->SetOptions(off);
             b->SetParent(form);
         }},
        {"container shown after the options are on again", true, 1,
         [&](Manager& main, TSlownikBtn*& b) {
             main->SetOptions(off);
             auto* panel = new TPanel(form);
             b = new TSlownikBtn(form);
             b->SetParent(panel);
             main->SetOptions(on);
             panel->SetParent(form);
         }},
        {"the transparency pass after BecomeMainManager", true, 1,
         [&](Manager& main, TSlownikBtn*& b) {
             b = servedThenOnAgain(main);
             second->BecomeMainManager();
         }},
        {"the transparency pass after the main manager is freed", true, 1,
         [&](Manager& main, TSlownikBtn*& b) {
             b = servedThenOnAgain(main);
             main.reset();
         }},
        {"a queued form served at an option change", true, 1,
         [&](Manager& main, TSlownikBtn*& b) {
             main->SetOptions(off);
             b = onHiddenForm();
             main->SetOptions(on);
         }},
        {"the state changed while the window is being made", false, GClassicRun ? 1 : 2,
         [&](Manager&, TSlownikBtn*& b) {
             b = new TSlownikBtn(form);
             controlsOffAt(b, WM_CREATE);
             b->SetParent(form);
         }},
        {"the state changed while the window is being destroyed", false, 2,
         [&](Manager&, TSlownikBtn*& b) {
             b = new TSlownikBtn(form);
             b->SetParent(form);
             controlsOffAt(b, WM_DESTROY);
             b->SetParent(nullptr);
             b->SetParent(form);
         }},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.Name);
        ReportedErrors errors;
        Manager main = NewManager();
        TSlownikBtn* b = nullptr;
        WindowsMade made("TSlownikBtn");
        try {
            path.Run(main, b);
            // Made now if the path made none (the classic run's transparency pass makes no window).
            b->HandleNeeded();
        } catch (const std::exception& e) {
            errors.Texts.push_back(e.what());
        }
        EXPECT_EQ(errors.Texts, std::vector<std::string>{});
        EXPECT_EQ(made.Count, path.Made);
        if (b && b->HandleAllocated()) {
            HWND window = b->Handle();
            EXPECT_EQ(ChildWindowsOfClass(b->Parent()->Handle(), "TSlownikBtn"), std::vector<HWND>{window});
            const bool themed = ThemedNow();
            EXPECT_EQ(themed, !GClassicRun && path.ControlsAfter) << "the state the path leaves";
            ExpectLook(b, themed);
        } else {
            ADD_FAILURE() << "no window";
        }
        if (b) {
            TWinControl* container = b->Parent();
            delete b;
            if (container && container != form && container != hidden.get()) delete container;
        }
        second.reset();
        main.reset();
        hidden.reset();
        GlobalThemeServices().SetAppProperties(properties);
        GlobalThemeServices().RefreshThemeState();
        Pump();
    }
}

// ---- a theme change at each message of the window's making and destroying ----

// A fault while it lives names the step on stderr and ends the program with
// exit code 4: a freed control's window procedure failing must fail the run
// loudly, and the class library's own handler must not get to swallow it.
class FaultNamed {
public:
    explicit FaultNamed(std::string step) : FHandler(AddVectoredExceptionHandler(1, OnFault)) { GStep = std::move(step); }
    ~FaultNamed()
    {
        RemoveVectoredExceptionHandler(FHandler);
        GStep.clear();
    }
    FaultNamed(const FaultNamed&) = delete;
    FaultNamed& operator=(const FaultNamed&) = delete;

private:
    static LONG CALLBACK OnFault(EXCEPTION_POINTERS* e)
    {
        switch (e->ExceptionRecord->ExceptionCode) {
        case EXCEPTION_ACCESS_VIOLATION:
        case EXCEPTION_ILLEGAL_INSTRUCTION:
        case EXCEPTION_PRIV_INSTRUCTION:
        case EXCEPTION_STACK_OVERFLOW:
        case EXCEPTION_INT_DIVIDE_BY_ZERO:
        case STATUS_HEAP_CORRUPTION:
            std::fprintf(stderr, "\nCRASH: %s: exception %08lx at %p; the test program ends here\n", GStep.c_str(),
                         e->ExceptionRecord->ExceptionCode, e->ExceptionRecord->ExceptionAddress);
            std::fflush(stderr);
            TerminateProcess(GetCurrentProcess(), 4);
            return EXCEPTION_CONTINUE_SEARCH;
        default:
            return EXCEPTION_CONTINUE_SEARCH;
        }
    }
    static inline std::string GStep;
    PVOID FHandler;
};

// A shown form of the application under a plain manager of the application,
// with a dictionary button placed on the form itself or on a cool bar.
struct DictionaryScene {
    DictionaryScene(bool onCoolBar, bool controlsOn) : main(NewManager())
    {
        const TThemeOptions o = main->Options();
        main->SetOptions(controlsOn ? o + toAllowControls : o - toAllowControls);
        form.reset(NewComponent<TForm>(Application));
        form->SetBounds(420, 40, 300, 160);
        form->Show();
        container = form.get();
        if (onCoolBar) {
            container = new TCoolBar(form.get());
            container->SetParent(form.get());
            container->SetBounds(8, 8, 240, 40);
        }
        button = new TSlownikBtn(form.get());
        button->SetParent(container);
        button->SetBounds(10, 4, 20, 20);
        Pump();
    }
    // Themed controls on if they were off, off if they were on: the main manager's options.
    void ToggleControls()
    {
        const TThemeOptions o = main->Options();
        main->SetOptions(o.Contains(toAllowControls) ? o - toAllowControls : o + toAllowControls);
    }
    Manager main;
    std::unique_ptr<TForm> form;
    TWinControl* container = nullptr;
    TSlownikBtn* button = nullptr;
};

// While the button's window is being destroyed and made again (taken off its
// parent and placed again, by its own RecreateWnd or by its parent's, on a form
// or on a cool bar, which the theme broadcast recreates), the theme state
// changes at one of the window's messages: the button ends with one window, its
// parent's child, in the look of the state then in force; freeing button and
// form leaves no window of the class and nothing fails.
TEST_F(ThemeManagerTest, SlownikWindowChangedAtEachMessageOfItsMakingAndDestroying)
{
    struct Way {
        const char* Name;
        std::function<void(TSlownikBtn*, TWinControl*)> Run;
    };
    const Way ways[] = {
        {"taken off and placed again",
         [](TSlownikBtn* b, TWinControl* parent) {
             b->SetParent(nullptr);
             b->SetParent(parent);
         }},
        {"its own RecreateWnd", [](TSlownikBtn* b, TWinControl*) { b->RecreateWnd(); }},
        {"its parent's RecreateWnd", [](TSlownikBtn*, TWinControl* parent) { parent->RecreateWnd(); }},
    };
    // The messages a change may come at; each row takes one the way really sends.
    const std::map<UINT, const char*> names = {
        {WM_NCCREATE, "WM_NCCREATE"},
        {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
        {WM_CREATE, "WM_CREATE"},
        {WM_SIZE, "WM_SIZE"},
        {WM_MOVE, "WM_MOVE"},
        {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
        {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
        {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
        {WM_DESTROY, "WM_DESTROY"},
        {WM_NCDESTROY, "WM_NCDESTROY"},
    };
    // The destroy comes first in every way: the making begins at WM_NCCREATE.
    enum Phase { pDestroying, pMaking };
    struct Row {
        const Way* How;
        bool OnCoolBar;
        Phase When;
        UINT Msg;
    };
    const DWORD properties = GlobalThemeServices().GetAppProperties();
    std::vector<Row> rows;
    for (const Way& way : ways)
        for (bool onCoolBar : {false, true}) {
            // The messages the way sends, by phase, without a change.
            std::set<UINT> sent[2];
            {
                DictionaryScene scene(onCoolBar, true);
                auto making = std::make_shared<bool>(false);
                TWndMethod next = scene.button->WindowProc;
                bool running = true;
                scene.button->WindowProc = [next, making, &running, &sent](TMessage& m) {
                    if (m.Msg == WM_NCCREATE) *making = true;
                    if (running) sent[*making ? pMaking : pDestroying].insert(m.Msg);
                    next(m);
                };
                way.Run(scene.button, scene.container);
                running = false;
                delete scene.button;
            }
            Pump();
            for (Phase phase : {pDestroying, pMaking})
                for (const auto& [msg, name] : names)
                    if (sent[phase].count(msg)) rows.push_back({&way, onCoolBar, phase, msg});
            // The rows hold what each way must send at least.
            for (UINT msg : {WM_DESTROY, WM_NCDESTROY}) EXPECT_TRUE(sent[pDestroying].count(msg)) << way.Name << " " << msg;
            for (UINT msg : {WM_NCCREATE, WM_CREATE, WM_SIZE}) EXPECT_TRUE(sent[pMaking].count(msg)) << way.Name << " " << msg;
        }
    // Both directions of the change: themed controls on before, and off before.
    for (bool controlsOn : {true, false})
        for (const Row& row : rows) {
            const std::string name = std::string(row.How->Name) + (row.OnCoolBar ? " on a cool bar" : " on a form") +
                                     (row.When == pMaking ? ", made, at " : ", destroyed, at ") + names.at(row.Msg) +
                                     (controlsOn ? ", controls on before" : ", controls off before");
            SCOPED_TRACE(name);
            ts::Watchdog watchdog(name, 60000);
            FaultNamed fault(name);
            ReportedErrors errors;
            bool changed = false;
            {
                WindowsMade made("TSlownikBtn");
                DictionaryScene scene(row.OnCoolBar, controlsOn);
                TSlownikBtn* b = scene.button;
                auto making = std::make_shared<bool>(false);
                TWndMethod next = b->WindowProc;
                b->WindowProc = [next, making, &row, &scene, &changed](TMessage& m) {
                    if (m.Msg == WM_NCCREATE) *making = true;
                    next(m);
                    if (changed || m.Msg != row.Msg || *making != (row.When == pMaking)) return;
                    changed = true;
                    scene.ToggleControls();
                };
                try {
                    row.How->Run(b, scene.container);
                    Pump();
                } catch (const std::exception& e) {
                    errors.Texts.push_back(e.what());
                }
                EXPECT_TRUE(changed) << "the change came";
                EXPECT_EQ(errors.Texts, std::vector<std::string>{});
                const bool themed = ThemedNow();
                EXPECT_EQ(themed, !GClassicRun && !controlsOn) << "the state the change leaves";
                if (b->HandleAllocated()) {
                    HWND window = b->Handle();
                    EXPECT_EQ(made.Living(), std::vector<HWND>{window}) << "one window";
                    EXPECT_EQ(ChildWindowsOfClass(scene.container->Handle(), "TSlownikBtn"), std::vector<HWND>{window})
                        << "the parent's child";
                    ExpectLook(b, themed);
                } else {
                    ADD_FAILURE() << "no window";
                }
                delete b;
                EXPECT_EQ(made.Living(), std::vector<HWND>{}) << "after the button is freed";
                scene.form.reset();
                EXPECT_EQ(made.Living(), std::vector<HWND>{}) << "after the form is freed";
            }
            GlobalThemeServices().SetAppProperties(properties);
            GlobalThemeServices().RefreshThemeState();
            Pump();
        }
}

}  // namespace
