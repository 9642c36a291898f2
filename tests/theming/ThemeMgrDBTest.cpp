// The data-aware manager: its election, its list of lookup combo boxes, and
// how it paints them.
#include <gtest/gtest.h>

#include "DBCGrids.h"
#include "DBCtrls.h"
#include "ExtCtrls.h"
#include "Handles.h"
#include "StdCtrls.h"
#include "SubclassFixture.h"
#include "ThemeMgrDB.h"

namespace {

using DBManager = std::unique_ptr<TThemeManagerDB>;

DBManager NewDBManager(TComponent* owner = Application) { return DBManager(NewComponent<TThemeManagerDB>(owner)); }

// A lookup combo box on the shown form with rows, so that its lookup list is active.
class LookupTest : public ThemeManagerTest {
protected:
    TDBLookupComboBox* PlaceBox(TWinControl* parent, int top = 10)
    {
        auto* box = Place<TDBLookupComboBox>(parent, 10, top, 160, 21);
        for (const char* row : {"Łódź", "Kraków", "Gdańsk"}) box->ListItems().Add(row);
        box->SetItemIndex(0);
        return box;
    }
};

// ---- the election ----

TEST_F(LookupTest, ADataAwareManagerTakesOverFromAPlainOneAndASecondLeavesTheFirstMain)
{
    auto* button = Place<TButton>(form, 10, 40, 80, 24);
    Manager plain = NewManager();
    plain->SubclassForms(nullptr);
    EXPECT_TRUE(Listed(*plain, TThemeManager::lkForm, form));

    DBManager first = NewDBManager();
    EXPECT_EQ(MainThemeManager(), first.get());
    EXPECT_TRUE(plain->Passive());
    EXPECT_TRUE(EveryListEmpty(*plain)) << "the plain one gave everything back";
    EXPECT_TRUE(Listed(*first, TThemeManager::lkForm, form)) << "the new main one walked every form";
    EXPECT_EQ(Listed(*first, TThemeManager::lkButtonControl, button), !GClassicRun);

    DBManager second = NewDBManager();
    EXPECT_EQ(MainThemeManager(), first.get());
    EXPECT_TRUE(second->Passive());
    EXPECT_EQ(second->Options(), first->Options());

    std::unique_ptr<TComponent> designer(new TComponent(nullptr));
    designer->SetComponentState(csDesigning);
    DBManager designed = NewDBManager(designer.get());
    EXPECT_TRUE(designed->Passive());
    EXPECT_EQ(MainThemeManager(), first.get());
    designed.reset();
    second.reset();
    first.reset();
}

TEST_F(LookupTest, InDesignModeADataAwareManagerDoesNotTakeOverFromAPlainOne)
{
    Manager plain = NewManager();
    std::unique_ptr<TComponent> designer(new TComponent(nullptr));
    designer->SetComponentState(csDesigning);
    DBManager designed = NewDBManager(designer.get());
    EXPECT_EQ(MainThemeManager(), plain.get());
    EXPECT_FALSE(plain->Passive());
    EXPECT_TRUE(designed->Passive());
}

// A plain manager may take the role back (BecomeMainManager is public): the
// boxes must not keep a forwarder into a list that is no longer the main one's.
TEST_F(LookupTest, APlainManagerTakingTheMainRoleGetsEveryBoxItsOwnProcedureBack)
{
    auto* box = PlaceBox(form);
    TOwnProc own = InstallOwnProc(box);
    // One on no form: no form's release takes it along.
    std::unique_ptr<TDBLookupComboBox> loose(new TDBLookupComboBox(nullptr));
    const TWndMethod looseOwn = loose->WindowProc;
    DBManager db = NewDBManager();
    db->SubclassForms(nullptr);
    db->UpdateControlSubclassing(loose.get(), true);
    ASSERT_EQ(Listed(db->DBLookupList(), box), !GClassicRun);
    ASSERT_EQ(Listed(db->DBLookupList(), loose.get()), !GClassicRun);

    Manager plain = NewManager();
    plain->BecomeMainManager();
    EXPECT_EQ(MainThemeManager(), plain.get());
    EXPECT_EQ(db->DBLookupList().Count(), 0);
    EXPECT_EQ(loose->WindowProc, looseOwn);
    // The plain one's walk takes the box by the general rules.
    EXPECT_EQ(Listed(*plain, TThemeManager::lkWinControl, box), !GClassicRun);
    EXPECT_EQ(box->Perform(PM_PROBE, 0, 0), ProbeAnswer);
    plain->ReleaseAllControls();
    EXPECT_EQ(box->WindowProc, own.Proc);
    plain.reset();
}

// The forwarder gets only the control. With a plain main manager a list that
// still holds the box passes its messages on; with none holding it they go nowhere.
TEST_F(LookupTest, TheLookupForwarderFindsTheListThatHoldsTheBoxWhenTheMainManagerIsPlain)
{
    auto* box = PlaceBox(form);
    TOwnProc own = InstallOwnProc(box);
    Manager plain = NewManager();
    // Made bare: it never runs its election and stays passive beside the plain main one.
    DBManager held(new TThemeManagerDB(Application));
    ASSERT_EQ(MainThemeManager(), plain.get());
    ASSERT_GE(held->DBLookupList().AddControl(box), 0);
    EXPECT_EQ(box->Perform(PM_PROBE, 0, 0), ProbeAnswer);
    EXPECT_EQ(own.Probes(), 1);

    const TWndMethod forwarder = box->WindowProc;
    held->DBLookupList().RemoveControl(box);
    box->WindowProc = forwarder;
    EXPECT_EQ(box->Perform(PM_PROBE, 0, 0), 0);
    EXPECT_EQ(own.Probes(), 1) << "no list holds it: the message is dropped";
    box->WindowProc = own.Proc;
}

// ---- which list a box goes into ----

TEST_F(LookupTest, ABoxGoesIntoTheLookupListUnaskedAndUnseenByTheControlMessageEvent)
{
    auto* box = PlaceBox(form);
    auto* other = Place<TEdit>(form, 10, 60, 100, 21);
    TOwnProc own = InstallOwnProc(box);
    Manager plain = NewManager();
    std::vector<TControl*> asked, seen;
    // The plain one's event is copied by nobody: the data-aware manager has its own.
    DBManager db = NewDBManager();
    db->OnAllowSubclassing = [&](TThemeManager*, TControl* c, bool& allow) {
        asked.push_back(c);
        allow = c != other;
    };
    db->OnControlMessage = [&](TThemeManager*, TControl* c, TMessage&, bool&) { seen.push_back(c); };
    db->SubclassForms(nullptr);

    EXPECT_EQ(Listed(db->DBLookupList(), box), !GClassicRun);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), box), 0) << "a lookup box is never put to DoAllowSubclassing";
    for (int k = 0; k < TThemeManager::lkCount; ++k)
        EXPECT_FALSE(Listed(db->List(TThemeManager::TListKind(k)), box)) << k;
    EXPECT_EQ(box->Perform(PM_PROBE, 0, 0), ProbeAnswer);
    EXPECT_EQ(own.Probes(), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), box), 0);
    if (!GClassicRun) {
        EXPECT_EQ(std::count(asked.begin(), asked.end(), other), 1) << "other controls are asked";
    }
    db.reset();
}

TEST_F(LookupTest, WithTheOptionOffTheGeneralRulesServeABoxAndTurningItOnMovesItIntoOneList)
{
    auto* box = PlaceBox(form);
    TOwnProc own = InstallOwnProc(box);
    Manager plain = NewManager();
    plain->SetOptions(Without(DefaultThemeOptions, toSubclassDBLookup));
    DBManager db = NewDBManager();
    ASSERT_FALSE(db->Options().Contains(toSubclassDBLookup));
    db->SubclassForms(nullptr);
    EXPECT_FALSE(Listed(db->DBLookupList(), box));
    EXPECT_EQ(Listed(*db, TThemeManager::lkWinControl, box), !GClassicRun);
    EXPECT_EQ(box->Perform(PM_PROBE, 0, 0), ProbeAnswer);

    // The option on and the form walked again: out of the general list, into the lookup list.
    db->SetOptions(DefaultThemeOptions);
    db->SubclassChildControls(form);
    EXPECT_EQ(Listed(db->DBLookupList(), box), !GClassicRun);
    EXPECT_FALSE(Listed(*db, TThemeManager::lkWinControl, box));
    EXPECT_EQ(box->Perform(PM_PROBE, 0, 0), ProbeAnswer);
    EXPECT_EQ(own.Probes(), 2);

    // A release goes to the lookup list whatever the option.
    db->SetOptions(Without(DefaultThemeOptions, toSubclassDBLookup));
    db->UpdateControlSubclassing(box, false);
    EXPECT_FALSE(Listed(db->DBLookupList(), box));
    EXPECT_EQ(box->WindowProc, own.Proc);
    db.reset();
}

TEST_F(LookupTest, ABoxFreedBeforeItHadAWindowLeavesEveryList)
{
    if (GClassicRun) {
        DBManager db = NewDBManager();
        std::unique_ptr<TDBLookupComboBox> box(new TDBLookupComboBox(nullptr));
        db->UpdateControlSubclassing(box.get(), true);
        EXPECT_EQ(db->DBLookupList().Count(), 0) << "nothing is subclassed while themed controls are off";
        return;
    }
    for (bool lookupOption : {true, false}) {
        SCOPED_TRACE(lookupOption ? "lookup list" : "general list");
        DBManager db = NewDBManager();
        if (!lookupOption) db->SetOptions(Without(DefaultThemeOptions, toSubclassDBLookup));
        auto* box = new TDBLookupComboBox(nullptr);
        db->UpdateControlSubclassing(box, true);
        ASSERT_FALSE(box->HandleAllocated());
        TWindowProcList& list = lookupOption ? db->DBLookupList() : db->List(TThemeManager::lkWinControl);
        ASSERT_TRUE(Listed(list, box));
        delete box;
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(db->DBLookupList().Count() + db->List(TThemeManager::lkWinControl).Count(), 0);
        // A clear afterwards touches nothing freed.
        db->ReleaseAllControls();
    }
}

// Freed, the data-aware manager gives every box its own procedure back: a
// forwarder left behind would drop every message once no list holds the box.
TEST_F(LookupTest, FreeingTheDataAwareManagerGivesEveryBoxItsOwnProcedureBack)
{
    auto* box = PlaceBox(form);
    TOwnProc own = InstallOwnProc(box);
    // One on no form: no form's release takes it along.
    std::unique_ptr<TDBLookupComboBox> loose(new TDBLookupComboBox(nullptr));
    TOwnProc looseOwn = InstallOwnProc(loose.get());
    for (bool plainLeft : {false, true}) {
        SCOPED_TRACE(plainLeft ? "a plain manager stays" : "the only manager");
        Manager plain = plainLeft ? NewManager() : nullptr;
        DBManager db = NewDBManager();
        db->SubclassForms(nullptr);
        db->UpdateControlSubclassing(loose.get(), true);
        ASSERT_EQ(Listed(db->DBLookupList(), box), !GClassicRun);
        ASSERT_EQ(Listed(db->DBLookupList(), loose.get()), !GClassicRun);
        db.reset();
        EXPECT_EQ(loose->WindowProc, looseOwn.Proc);
        // A plain manager that takes the role over walks the form again and takes the box by its own rules.
        if (!plain || plain.get() != MainThemeManager()) {
            EXPECT_EQ(box->WindowProc, own.Proc);
        }
        const int probes = own.Probes(), looseProbes = looseOwn.Probes();
        EXPECT_EQ(box->Perform(PM_PROBE, 0, 0), ProbeAnswer);
        EXPECT_EQ(loose->Perform(PM_PROBE, 0, 0), ProbeAnswer);
        EXPECT_EQ(own.Probes(), probes + 1);
        EXPECT_EQ(looseOwn.Probes(), looseProbes + 1);
        plain.reset();
        EXPECT_EQ(box->WindowProc, own.Proc);
    }
}

// A box whose window goes while the box lives on (taken off its parent) leaves
// the lookup list with it, whether themed controls are on or off by then.
TEST_F(LookupTest, ABoxWhoseWindowGoesLeavesTheLookupList)
{
    if (GClassicRun) GTEST_SKIP() << "nothing is subclassed while themed controls are off";
    DBManager db = NewDBManager();
    for (bool switchedOff : {false, true}) {
        SCOPED_TRACE(switchedOff ? "themed controls switched off" : "themed");
        auto* box = PlaceBox(form);
        TOwnProc own = InstallOwnProc(box, {WM_DESTROY});
        // The form is not subclassed: its list change would release the box before the window goes.
        db->UpdateControlSubclassing(box, true);
        ASSERT_TRUE(Listed(db->DBLookupList(), box));
        ASSERT_TRUE(box->HandleAllocated());
        std::unique_ptr<ThemedControlsOff> off;
        if (switchedOff) off = std::make_unique<ThemedControlsOff>();
        box->SetParent(nullptr);
        EXPECT_FALSE(box->HandleAllocated());
        EXPECT_EQ(own.Count(WM_DESTROY), 1);
        EXPECT_FALSE(Listed(db->DBLookupList(), box));
        EXPECT_EQ(box->WindowProc, own.Proc);
        delete box;
    }
}

TEST_F(LookupTest, ADataAwareManagerAsksForBordersOfLookupControlsToo)
{
    DBManager db = NewDBManager();
    Manager plain(new TThemeManager(nullptr));
    auto* box = PlaceBox(form);
    auto* frame = Place<TFrame>(form, 10, 60, 100, 60);
    auto* button = Place<TButton>(form, 10, 130, 80, 24);
    EXPECT_TRUE(db->NeedsBorderPaint(box));
    EXPECT_FALSE(plain->NeedsBorderPaint(box));
    EXPECT_TRUE(db->NeedsBorderPaint(frame)) << "the inherited answer";
    EXPECT_FALSE(db->NeedsBorderPaint(button));
    plain.reset();
}

// ---- painting ----

TEST(LookupLayout, ButtonStates)
{
    const struct {
        bool Active, Pressed, Hot;
        TThemedComboBox State;
    } rows[] = {
        {false, false, false, tcDropDownButtonDisabled}, {false, true, true, tcDropDownButtonDisabled},
        {true, true, true, tcDropDownButtonPressed},     {true, true, false, tcDropDownButtonPressed},
        {true, false, true, tcDropDownButtonHot},        {true, false, false, tcDropDownButtonNormal},
    };
    for (const auto& r : rows)
        EXPECT_EQ(LookupButtonState(r.Active, r.Pressed, r.Hot), r.State) << r.Active << r.Pressed << r.Hot;
}

// A lookup box subclassed by a data-aware main manager, painted into a bitmap
// through a WM_PAINT with the bitmap's DC, as the control grid paints its copies.
class LookupPaintTest : public LookupTest {
protected:
    void SetUp() override
    {
        LookupTest::SetUp();
        box = PlaceBox(form);
        box->SetColor(BoxColour);
        manager = NewDBManager();
        manager->SubclassForms(nullptr);
        SetCursorPos(0, 0);
        // Not focused: a focused box paints its text selected.
        ::SetFocus(nullptr);
        Pump();
    }
    void TearDown() override
    {
        manager.reset();
        LookupTest::TearDown();
    }
    // The button's recorded element, and the picture in bmp.
    TThemedElementDetails Paint(TBitmap& bmp)
    {
        Fill(bmp, box->ClientWidth(), box->ClientHeight(), Magenta);
        ThemeRecorder rec;
        box->Perform(WM_PAINT, reinterpret_cast<WPARAM>(bmp.Canvas().Handle()), 0);
        auto calls = rec.Of(TThemeCall::opDrawElement);
        EXPECT_EQ(calls.size(), 1u);
        return calls.empty() ? TThemedElementDetails{} : calls[0].Details;
    }
    RECT Button() const { return LookupComboLayout(box->ClientWidth(), box->ClientHeight(), box->ButtonWidth(), 0,
                                                   taLeftJustify, false, false).ButtonRect; }
    static constexpr COLORREF Magenta = RGB(255, 0, 255);
    static constexpr TColor BoxColour = RGBColor(200, 230, 250);
    TDBLookupComboBox* box = nullptr;
    DBManager manager;
};

TEST_F(LookupPaintTest, ThePaintGoesIntoTheDCGivenInWParam)
{
    if (GClassicRun) {
        EXPECT_FALSE(Listed(manager->DBLookupList(), box));
        return;
    }
    ASSERT_TRUE(Listed(manager->DBLookupList(), box));
    TBitmap bmp;
    EXPECT_EQ(Paint(bmp), ElementDetails(tcDropDownButtonNormal));
    // The canvas's part (the text area's colour) and the kit's part (the button) both in the bitmap.
    EXPECT_EQ(bmp.Pixel(box->ClientWidth() - box->ButtonWidth() - 4, box->ClientHeight() / 2),
              ColorToRGB(BoxColour));
    RECT b = Button();
    EXPECT_NE(bmp.Pixel((b.left + b.right) / 2, (b.top + b.bottom) / 2), Magenta);
    EXPECT_NE(bmp.Pixel(0, 0), Magenta) << "the whole client area";
    EXPECT_TRUE(Listed(manager->DBLookupList(), box));
}

TEST_F(LookupPaintTest, TheButtonStateFollowsTheListTheMouseAndThePress)
{
    if (GClassicRun) return;
    TBitmap normal, hot, pressed, disabled;
    EXPECT_EQ(Paint(normal), ElementDetails(tcDropDownButtonNormal));

    RECT b = Button();
    POINT over = {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    ClientToScreen(box->Handle(), &over);
    SetCursorPos(over.x, over.y);
    EXPECT_EQ(Paint(hot), ElementDetails(tcDropDownButtonHot));
    SetCursorPos(0, 0);

    // Held down on the button: the list drops down and the button is pressed.
    POINT in = {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    box->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(in.x, in.y));
    ASSERT_TRUE(box->Pressed());
    EXPECT_EQ(Paint(pressed), ElementDetails(tcDropDownButtonPressed));
    box->Perform(WM_LBUTTONUP, 0, MAKELPARAM(in.x, in.y));
    box->CloseUp(false);
    ASSERT_FALSE(box->Pressed());

    // No rows: the list is not active, and the button is disabled though the box is enabled.
    box->ListItems().Clear();
    ASSERT_TRUE(box->Enabled());
    EXPECT_EQ(Paint(disabled), ElementDetails(tcDropDownButtonDisabled));
    // The states are told apart by the recorder; Light also draws hot unlike normal.
    auto inButton = [&](const TBitmap& x, const TBitmap& y) {
        int n = 0;
        for (int py = b.top; py < b.bottom; ++py)
            for (int px = b.left; px < b.right; ++px) n += x.Pixel(px, py) != y.Pixel(px, py);
        return n;
    };
    std::printf("button pixels unlike normal: hot %d, pressed %d, disabled %d\n", inButton(normal, hot),
                inButton(normal, pressed), inButton(normal, disabled));
    EXPECT_GT(inButton(normal, hot), 0);
}

TEST_F(LookupPaintTest, ADisabledBoxWithAnActiveListShowsGreyTextAndAnEnabledButton)
{
    if (GClassicRun) return;
    TFont big;
    big.SetSize(12);
    box->Font().Assign(big);
    box->Font().SetColor(clBlack);
    TBitmap enabled, disabled;
    Paint(enabled);
    box->SetEnabled(false);
    EXPECT_EQ(Paint(disabled), ElementDetails(tcDropDownButtonNormal));
    const COLORREF grey = ColorToRGB(clGrayText), black = RGB(0, 0, 0);
    EXPECT_GT(PixelsOf(enabled, black), 0);
    EXPECT_EQ(PixelsOf(disabled, black), 0);
    EXPECT_GT(PixelsOf(disabled, grey), PixelsOf(enabled, grey));
}

// Selected (focused, its list not showing, not painted as a copy): the text
// area in the highlight colours with a focus rectangle on it. While the list
// shows the button is not hot, whatever lies under the cursor.
TEST_F(LookupPaintTest, AFocusedBoxIsSelectedUnlessItsListShowsOrItIsACopy)
{
    if (GClassicRun) return;
    const COLORREF highlight = ColorToRGB(clHighlight);
    const RECT button = Button();
    const RECT text = LookupComboLayout(box->ClientWidth(), box->ClientHeight(), box->ButtonWidth(), 0,
                                        taLeftJustify, false, false).TextRect;
    enum Case { NotFocused, Focused, ListShown, Copy };
    struct Row {
        const char* Name;
        Case Case;
        bool Selected;
    } const rows[] = {
        {"not focused", NotFocused, false},
        {"focused", Focused, true},
        {"focused, its list showing, the cursor on the button", ListShown, false},
        {"focused, painted as a copy", Copy, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        if (row.Case != NotFocused) {
            box->SetFocus();
            ASSERT_TRUE(box->Focused());
        }
        if (row.Case == ListShown) {
            box->DropDown();
            ASSERT_TRUE(box->ListVisible());
            POINT over = {(button.left + button.right) / 2, (button.top + button.bottom) / 2};
            ClientToScreen(box->Handle(), &over);
            SetCursorPos(over.x, over.y);
            ASSERT_EQ(WindowFromPoint(over), box->Handle());
        }
        if (row.Case == Copy) box->ControlState += csPaintCopy;
        TBitmap bmp;
        EXPECT_EQ(Paint(bmp), ElementDetails(tcDropDownButtonNormal));
        box->ControlState -= csPaintCopy;
        if (row.Case == ListShown) {
            box->CloseUp(false);
            SetCursorPos(0, 0);
        }
        ::SetFocus(nullptr);
        Pump();
        // The text rectangle's top row: all highlight but for the focus rectangle's dots.
        int rowHighlight = 0;
        for (int x = text.left; x < text.right; ++x) rowHighlight += bmp.Pixel(x, text.top) == highlight;
        const int width = text.right - text.left;
        if (row.Selected) {
            EXPECT_GT(PixelsOf(bmp, highlight), width * (text.bottom - text.top) / 2) << "the highlight";
            EXPECT_GT(rowHighlight, width / 4) << "dots of the focus rectangle between highlight";
            EXPECT_LT(rowHighlight, width * 3 / 4);
        } else {
            EXPECT_EQ(PixelsOf(bmp, highlight), 0);
            EXPECT_GT(PixelsOf(bmp, ColorToRGB(BoxColour)), width * (text.bottom - text.top) / 2);
        }
    }
}

// A right-to-left box exchanges left and right alignment: its text lies at
// the right of the text area, the button stays right where the system's
// locale is not a Middle-East one.
TEST_F(LookupPaintTest, ARightToLeftBoxPutsLeftAlignedTextRight)
{
    if (GClassicRun) return;
    box->Font().SetColor(clBlack);
    const RECT text = LookupComboLayout(box->ClientWidth(), box->ClientHeight(), box->ButtonWidth(), 0,
                                        taLeftJustify, false, false).TextRect;
    const int middle = (text.left + text.right) / 2;
    for (bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        box->SetBiDiMode(rightToLeft ? bdRightToLeft : bdLeftToRight);
        TBitmap bmp;
        Fill(bmp, box->ClientWidth(), box->ClientHeight(), Magenta);
        ThemeRecorder rec;
        box->Perform(WM_PAINT, reinterpret_cast<WPARAM>(bmp.Canvas().Handle()), 0);
        int left = 0, right = 0;
        for (int y = text.top; y < text.bottom; ++y)
            for (int x = text.left; x < text.right; ++x)
                (x < middle ? left : right) += bmp.Pixel(x, y) == RGB(0, 0, 0);
        EXPECT_GT(left + right, 0) << "no text";
        EXPECT_EQ(rightToLeft ? left : right, 0);
        auto buttons = rec.Of(TThemeCall::opDrawElement);
        ASSERT_FALSE(buttons.empty());
        EXPECT_EQ(buttons.back().Rect.left, Button().left);
    }
    box->SetBiDiMode(bdLeftToRight);
}

// Both while the application's properties follow the option (themed controls
// off) and once they allow controls again: the manager's option alone says no.
TEST_F(LookupPaintTest, WithoutAllowControlsTheBoxPaintsClassicallyAndStaysSubclassed)
{
    if (GClassicRun) return;
    manager->UpdateControlSubclassing(box, false);
    TOwnProc own = InstallOwnProc(box, {WM_PAINT});
    manager->UpdateControlSubclassing(box, true);
    const DWORD properties = GlobalThemeServices().GetAppProperties();
    manager->SetOptions(Without(DefaultThemeOptions, toAllowControls));
    for (bool propertiesAllow : {false, true}) {
        SCOPED_TRACE(propertiesAllow ? "the application's properties allow controls" : "themed controls off");
        if (propertiesAllow) {
            GlobalThemeServices().SetAppProperties(properties);
            GlobalThemeServices().RefreshThemeState();
        }
        ASSERT_EQ(Themed(), propertiesAllow);
        EXPECT_TRUE(Listed(manager->DBLookupList(), box));
        TBitmap bmp;
        Fill(bmp, box->ClientWidth(), box->ClientHeight(), Magenta);
        ThemeRecorder rec;
        const int before = own.Count(WM_PAINT);
        box->Perform(WM_PAINT, reinterpret_cast<WPARAM>(bmp.Canvas().Handle()), 0);
        EXPECT_TRUE(rec.Of(TThemeCall::opDrawElement).empty());
        EXPECT_EQ(own.Count(WM_PAINT), before + 1) << "the box's own painting";
        EXPECT_NE(bmp.Pixel(5, 5), Magenta);
    }
}

TEST_F(LookupPaintTest, TheBorderIsThemedAndTheMouseRepaintsTheButton)
{
    if (GClassicRun) return;
    ThemeRecorder rec;
    SendMessageA(box->Handle(), WM_NCPAINT, 1, 0);
    auto borders = rec.Of(TThemeCall::opPaintBorder);
    ASSERT_EQ(borders.size(), 1u);
    EXPECT_EQ(borders[0].Window, box->Handle());
    EXPECT_EQ(borders[0].Flags, 0u) << "the lower-right corner is not filled";

    for (UINT msg : {CM_MOUSEENTER, CM_MOUSELEAVE}) {
        ValidateRect(box->Handle(), nullptr);
        box->Perform(msg, 0, 0);
        RECT update{};
        EXPECT_TRUE(GetUpdateRect(box->Handle(), &update, FALSE)) << msg;
    }
}

// The control grid paints its other rows by sending WM_PAINT with its DC.
TEST_F(LookupTest, TheControlGridsCopiesOfABoxAreThemed)
{
    auto* grid = Place<TDBCtrlGrid>(form, 10, 10, 220, 150);
    grid->SetRowCount(3);
    auto* box = Place<TDBLookupComboBox>(grid->Panel(), 4, 4, 150, 21);
    box->ListItems().Add("Łódź");
    DBManager db = NewDBManager();
    db->SubclassForms(nullptr);
    EXPECT_EQ(Listed(db->DBLookupList(), box), !GClassicRun);
    ThemeRecorder rec;
    RedrawWindow(grid->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    int buttons = 0;
    for (const TThemeCall& c : rec.Of(TThemeCall::opDrawElement))
        buttons += c.Details.Element == teComboBox;
    // The box itself and its two copies.
    EXPECT_EQ(buttons, GClassicRun ? 0 : 3);
}

// The other rows are pictures of the live one: their edits' frames, a lookup
// box's included, are the live frames' pixels, themed or classic.
TEST_F(LookupTest, TheControlGridsCopiesFrameTheirEditsAsTheLiveRowDoes)
{
    auto* grid = Place<TDBCtrlGrid>(form, 10, 10, 220, 150);
    grid->SetRowCount(3);
    auto* edit = Place<TEdit>(grid->Panel(), 4, 4, 150, 21);
    auto* box = PlaceBox(grid->Panel(), 26);
    DBManager db = NewDBManager();
    db->SubclassForms(nullptr);
    EXPECT_EQ(Listed(*db, TThemeManager::lkWinControl, edit), !GClassicRun);
    // No edit has the focus: a copy stands for another row.
    grid->SetFocus();
    Pump();
    RedrawWindow(grid->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    GdiFlush();
    TBitmap shown;
    shown.SetSize(220, 150);
    {
        WindowDC screen;
        POINT corner{0, 0};
        ClientToScreen(grid->Handle(), &corner);
        BitBlt(shown.Canvas().Handle(), 0, 0, 220, 150, screen, corner.x, corner.y, SRCCOPY);
    }
    const int rowHeight = grid->PanelHeight();
    for (TWinControl* c : std::initializer_list<TWinControl*>{edit, box}) {
        SCOPED_TRACE(c->ClassName());
        const RECT r{c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()};
        for (int row = 1; row < 3; ++row) {
            int unlike = 0, ring = 0;
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) {
                    if (x >= r.left + 2 && x < r.right - 2 && y >= r.top + 2 && y < r.bottom - 2) continue;
                    ++ring;
                    unlike += shown.Pixel(x, y) != shown.Pixel(x, y + row * rowHeight);
                }
            EXPECT_EQ(unlike, 0) << "of " << ring << " frame pixels, row " << row;
        }
    }
}

}  // namespace
