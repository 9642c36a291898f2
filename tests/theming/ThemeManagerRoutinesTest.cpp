// What the manager's handlers share (the parent's background behind a control,
// the keyboard cues), the manager's questions to derived managers, and the
// pure functions the unit starts from.
#include <memory>
#include <vector>

#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Grids.h"
#include "CheckLst.h"
#include "ManagerFixture.h"
#include "ThemeMgrDetail.h"
#include "StdCtrls.h"

namespace {

using Manager = std::unique_ptr<TThemeManager>;

constexpr COLORREF Ground = RGB(255, 255, 255);
constexpr COLORREF Stripe = RGB(200, 0, 0);
constexpr COLORREF Band = RGB(0, 0, 200);

// Erases itself white with a red stripe at x 50..53 and a blue band at y 30..32
// of its own coordinates, so where they land tells the offset used.
class StripedParent : public TWinControl {
public:
    using TWinControl::TWinControl;
    std::vector<TMessage> Erases;

protected:
    void WndProc(TMessage& m) override
    {
        if (m.Msg != WM_ERASEBKGND) return TWinControl::WndProc(m);
        Erases.push_back(m);
        HDC dc = reinterpret_cast<HDC>(m.WParam);
        Paint(dc, {0, 0, 400, 300}, Ground);
        Paint(dc, {50, 0, 54, 300}, Stripe);
        Paint(dc, {0, 30, 400, 33}, Band);
        m.Result = 1;
    }

private:
    static void Paint(HDC dc, RECT r, COLORREF colour)
    {
        GdiObject brush(CreateSolidBrush(colour));
        FillRect(dc, &r, static_cast<HBRUSH>(brush.Get()));
    }
};

TEST_F(ManagerForm, PaintParentBackgroundPutsTheParentsPixelsUnderTheControl)
{
    auto* parent = Place<StripedParent>(form, 0, 0, 300, 200);
    auto* control = new TLabel(form);
    control->SetParent(parent);
    control->SetBounds(40, 20, 30, 20);  // the stripe at x 10, the band at y 10 of the control
    Manager manager(NewComponent<TThemeManager>(Application));
    const POINT origins[] = {{0, 0}, {5, 7}, {-3, 2}};
    for (POINT origin : origins) {
        SCOPED_TRACE(std::to_string(origin.x) + "," + std::to_string(origin.y));
        TBitmap bmp;
        Fill(bmp, 30, 20, RGB(0, 128, 128));
        HDC dc = bmp.Canvas().Handle();
        SetWindowOrgEx(dc, origin.x, origin.y, nullptr);
        parent->Erases.clear();

        manager->PaintParentBackground(control, dc);

        POINT after{};
        GetWindowOrgEx(dc, &after);
        EXPECT_EQ(after.x, origin.x);
        EXPECT_EQ(after.y, origin.y);
        SetWindowOrgEx(dc, 0, 0, nullptr);
        ASSERT_EQ(parent->Erases.size(), 1u);
        EXPECT_EQ(parent->Erases[0].WParam, static_cast<WPARAM>(parent->Erases[0].LParam));
        // Device x = parent x - (control's left + the origin it had).
        const int stripe = 10 - origin.x, band = 10 - origin.y;
        const int clearX = stripe > 3 ? 0 : 29, clearY = band > 3 ? 0 : 19;
        EXPECT_EQ(bmp.Pixel(stripe, clearY), Stripe);
        EXPECT_EQ(bmp.Pixel(stripe + 3, clearY), Stripe);
        EXPECT_EQ(bmp.Pixel(stripe - 1, clearY), Ground);
        EXPECT_EQ(bmp.Pixel(stripe + 4, clearY), Ground);
        EXPECT_EQ(bmp.Pixel(clearX, band), Band);
        EXPECT_EQ(bmp.Pixel(clearX, band - 1), Ground);
        EXPECT_EQ(PixelsOf(bmp, RGB(0, 128, 128)), 0) << "the whole area is the parent's";
    }
}

TEST_F(ManagerForm, PaintParentBackgroundOfADoubleBufferedPanelIsItsColour)
{
    auto* panel = Place<TPanel>(form, 0, 0, 200, 100);
    panel->SetColor(RGBColor(0, 160, 0));
    panel->DoubleBuffered = true;
    auto* control = new TLabel(form);
    control->SetParent(panel);
    control->SetBounds(150, 60, 30, 20);
    Manager manager(NewComponent<TThemeManager>(Application));
    TBitmap bmp;
    Fill(bmp, 30, 20, RGB(0, 128, 128));
    manager->PaintParentBackground(control, bmp.Canvas().Handle());
    EXPECT_EQ(PixelsOf(bmp, RGB(0, 160, 0)), 30 * 20);
}

TEST_F(ManagerForm, PaintParentBackgroundOfAControlWithoutParentPaintsNothing)
{
    auto* loose = new TLabel(form);
    Manager manager(NewComponent<TThemeManager>(Application));
    TBitmap bmp;
    Fill(bmp, 10, 10, RGB(0, 128, 128));
    manager->PaintParentBackground(loose, bmp.Canvas().Handle());
    EXPECT_EQ(PixelsOf(bmp, RGB(0, 128, 128)), 100);
}

// ---- keyboard cues ----

class KeyboardCues : public ManagerForm {
protected:
    void SetUp() override
    {
        ManagerForm::SetUp();
        auto* panel = Place<TPanel>(form, 10, 10, 300, 150);
        button = new TButton(form);
        button->SetParent(panel);
        button->SetBounds(10, 10, 80, 24);
        text = new TStaticText(form);
        text->SetParent(panel);  // found below the top level
        text->SetBounds(10, 50, 100, 20);
        text->SetCaption("&Tekst");
        TWndMethod next = form->WindowProc;
        form->WindowProc = [this, next](TMessage& m) {
            if (m.Msg == WM_CHANGEUISTATE) uiState.push_back(m.WParam);
            next(m);
        };
        manager.reset(NewComponent<TThemeManager>(Application));
    }
    void TearDown() override
    {
        manager.reset();
        ManagerForm::TearDown();
    }
    // Whether the static text has something to repaint, after it was all painted.
    bool TextInvalid()
    {
        RECT r;
        return GetUpdateRect(text->Handle(), &r, FALSE) != 0;
    }
    void PaintAll()
    {
        text->Update();
        form->Update();
    }
    TButton* button = nullptr;
    TStaticText* text = nullptr;
    std::vector<WPARAM> uiState;
    Manager manager;
};

TEST_F(KeyboardCues, KeysShowFocusOrAcceleratorsOnTheControlsForm)
{
    struct Row {
        WORD Key;
        WPARAM Expected;  // 0: no message
    };
    const Row rows[] = {
        {VK_TAB, 0x10002},   {VK_LEFT, 0x10002},  {VK_UP, 0x10002}, {VK_RIGHT, 0x10002},
        {VK_DOWN, 0x10002},  {VK_MENU, 0x20002},  {VK_HOME, 0},     {VK_SELECT, 0},
        {VK_RETURN, 0},      {VK_SHIFT, 0},       {'A', 0},         {VK_F10, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Key);
        PaintAll();
        ASSERT_FALSE(TextInvalid());
        uiState.clear();

        manager->UpdateKeyboardCues(button, row.Key);

        if (row.Expected) {
            ASSERT_EQ(uiState.size(), 1u);
            EXPECT_EQ(uiState[0], row.Expected);
        } else {
            EXPECT_TRUE(uiState.empty());
        }
        EXPECT_EQ(TextInvalid(), row.Key == VK_MENU) << "Alt repaints the static texts";
    }
}

TEST_F(KeyboardCues, ControlOnNoFormChangesNothing)
{
    auto* loosePanel = new TPanel(form);
    auto* loose = new TButton(form);
    loose->SetParent(loosePanel);
    PaintAll();
    for (WORD key : {WORD(VK_TAB), WORD(VK_MENU)}) {
        manager->UpdateKeyboardCues(loose, key);
        manager->UpdateKeyboardCues(loosePanel, key);
    }
    EXPECT_TRUE(uiState.empty());
    EXPECT_FALSE(TextInvalid());
    delete loosePanel;
}

// ---- the manager's questions ----

TEST_F(ManagerForm, NeedsBorderPaintForScrollingControlsGridsAndRichEdits)
{
    Manager manager(NewComponent<TThemeManager>(Application));
    struct Row {
        const char* Name;
        TControl* Control;
        bool Expected;
    };
    const Row rows[] = {
        {"TScrollBox", new TScrollBox(form), true},
        {"TFrame", new TFrame(form), true},
        {"TDrawGrid", new TDrawGrid(form), true},
        {"TRichEdit", new TRichEdit(form), true},
        {"TButton", new TButton(form), false},
        {"TPanel", new TPanel(form), false},
        {"TEdit", new TEdit(form), false},
        {"TLabel", new TLabel(form), false},
    };
    for (const Row& row : rows) EXPECT_EQ(manager->NeedsBorderPaint(row.Control), row.Expected) << row.Name;
    EXPECT_TRUE(manager->NeedsParentBackground());
}

TEST_F(ManagerForm, AllowQuestionsStartFromTheirDefaultsAndAskTheEvents)
{
    // Option changes write the application's theme properties: put them back.
    const DWORD saved = GlobalThemeServices().GetAppProperties();
    ScopeExit restore([saved] {
        GlobalThemeServices().SetAppProperties(saved);
        GlobalThemeServices().RefreshThemeState();
    });
    Manager manager(NewComponent<TThemeManager>(Application));
    auto* label = Place<TLabel>(form, 10, 10, 50, 16);
    EXPECT_TRUE(manager->DoAllowSubclassing(label));

    std::vector<bool> offered;
    manager->OnAllowSubclassing = [&](TThemeManager* m, TControl* c, bool& allow) {
        EXPECT_EQ(m, manager.get());
        EXPECT_EQ(c, label);
        offered.push_back(allow);
        allow = false;
    };
    EXPECT_FALSE(manager->DoAllowSubclassing(label));
    EXPECT_EQ(offered, std::vector<bool>{true});

    enum Event { none, grant, refuse };
    struct Row {
        bool Option;
        Event Ask;
        bool Expected;
    };
    const Row rows[] = {
        {true, none, true},  {false, none, false}, {false, grant, true},
        {true, refuse, false}, {true, grant, true}, {false, refuse, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.Option) + " " + std::to_string(row.Ask));
        TThemeOptions options = manager->Options() - toSetTransparency;
        manager->SetOptions(row.Option ? options + toSetTransparency : options);
        offered.clear();
        manager->OnAllowSetTransparency = nullptr;
        if (row.Ask != none)
            manager->OnAllowSetTransparency = [&](TThemeManager*, TControl* c, bool& allow) {
                EXPECT_EQ(c, label);
                offered.push_back(allow);
                allow = row.Ask == grant;
            };
        EXPECT_EQ(manager->DoAllowSetTransparency(label), row.Expected);
        if (row.Ask != none) {
            EXPECT_EQ(offered, std::vector<bool>{row.Option}) << "the event sees the option";
        }
    }
}

// ---- the unit's pure functions ----

TEST(ThemeManagerUnit, WindowsXPFromTheVersion)
{
    struct Row {
        DWORD Major, Minor;
        bool Expected;
    };
    const Row rows[] = {
        {4, 0, false}, {4, 90, false}, {5, 0, false}, {5, 1, true},
        {5, 2, true},  {6, 0, true},   {6, 1, true},  {10, 0, true},
    };
    for (const Row& row : rows)
        EXPECT_EQ(IsWindowsXPVersion(row.Major, row.Minor), row.Expected) << row.Major << "." << row.Minor;

    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    ASSERT_TRUE(GetVersionExA(&version));
    EXPECT_EQ(IsWindowsXP, IsWindowsXPVersion(version.dwMajorVersion, version.dwMinorVersion));
}

TEST(ThemeManagerUnit, CheckBoxSizeIsOneImageOfTheBitmap)
{
    struct Row {
        int Width, Height, ImageWidth, ImageHeight;
    };
    const Row rows[] = {{52, 39, 13, 13}, {56, 39, 14, 13}, {0, 0, 0, 0}, {55, 41, 13, 13}, {3, 2, 0, 0}};
    for (const Row& row : rows) {
        SIZE size = CheckBoxSizeOf(row.Width, row.Height);
        EXPECT_EQ(size.cx, row.ImageWidth) << row.Width << "x" << row.Height;
        EXPECT_EQ(size.cy, row.ImageHeight) << row.Width << "x" << row.Height;
    }

    HBITMAP system = LoadBitmapA(nullptr, MAKEINTRESOURCEA(32759));  // OBM_CHECKBOXES
    ASSERT_NE(system, nullptr);
    BITMAP info{};
    GetObjectA(system, sizeof info, &info);
    DeleteObject(system);
    EXPECT_EQ(CheckBoxWidth, info.bmWidth / 4);
    EXPECT_EQ(CheckBoxHeight, info.bmHeight / 3);
    EXPECT_GT(CheckBoxWidth, 0);
}

}  // namespace

// ---- the handlers' two painting rules ----

// A WM_PAINT that brings a DC is painted into it and leaves the window's update
// region alone; one without begins and ends the window's own painting.
TEST_F(ManagerForm, PaintDCTakesTheGivenDCOrBeginsPainting)
{
    auto* panel = Place<TPanel>(form, 10, 10, 120, 60);
    HWND window = panel->Handle();
    Pump();
    TBitmap bmp;
    Fill(bmp, 30, 20, RGB(0, 128, 128));
    HDC given = bmp.Canvas().Handle();
    RECT pending{};

    InvalidateRect(window, nullptr, FALSE);
    {
        PaintDC paint(window, ThemeMgrDetail::GivenDC(TMessage{WM_PAINT, reinterpret_cast<WPARAM>(given), 0, 0}));
        EXPECT_EQ(paint.DC(), given);
        EXPECT_EQ(paint.PaintRect().right, 30);
        EXPECT_EQ(paint.PaintRect().bottom, 20);
    }
    EXPECT_TRUE(GetUpdateRect(window, &pending, FALSE)) << "a given DC must not validate the window";

    {
        PaintDC paint(window, ThemeMgrDetail::GivenDC(TMessage{WM_PAINT, 0, 0, 0}));
        EXPECT_NE(paint.DC(), nullptr);
        EXPECT_NE(paint.DC(), given);
    }
    EXPECT_FALSE(GetUpdateRect(window, &pending, FALSE)) << "BeginPaint and EndPaint validate it";
}

// The parent's background: the parent's own erase (WParam equal to LParam) when
// the control or its parent is double-buffered, the kit's call otherwise.
TEST_F(ManagerForm, BackgroundUnderAControlFollowsDoubleBuffering)
{
    auto* parent = Place<StripedParent>(form, 0, 0, 300, 200);
    auto* control = new TPanel(form);
    control->SetParent(parent);
    control->SetBounds(40, 20, 30, 20);
    Manager manager(NewComponent<TThemeManager>(Application));
    struct Case {
        const char* Name;
        bool ParentBuffered, ControlBuffered, ThroughParent;
    } const cases[] = {
        {"neither", false, false, false},
        {"parent double-buffered", true, false, true},
        {"control double-buffered", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        parent->DoubleBuffered = c.ParentBuffered;
        control->DoubleBuffered = c.ControlBuffered;
        parent->Erases.clear();
        ThemeRecorder rec;
        TBitmap bmp;
        Fill(bmp, 30, 20, RGB(0, 128, 128));
        ThemeMgrDetail::PaintBackgroundUnder(*manager, control, bmp.Canvas().Handle(), control->Handle());
        int ownErases = 0;
        for (const TMessage& m : parent->Erases) ownErases += m.WParam == static_cast<WPARAM>(m.LParam);
        auto kit = rec.Of(TThemeCall::opDrawParentBackground);
        EXPECT_EQ(ownErases, c.ThroughParent ? 1 : 0);
        ASSERT_EQ(kit.size(), c.ThroughParent ? 0u : 1u);
        if (!c.ThroughParent) {
            EXPECT_EQ(kit[0].Window, control->Handle());
        }
    }
}
