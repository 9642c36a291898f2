// The main manager's handler of every other windowed control: the parent's
// background behind scrolling controls, the themed border, static texts.
#include "CommonCtrlsFixture.h"
#include "Forms.h"
#include "ExtCtrls.h"
#include "Grids.h"
#include "StdCtrls.h"

using TM = TThemeManager;

namespace {

LRESULT Send(TControl* c, UINT msg, WPARAM w, LPARAM l)
{
    TMessage m{msg, w, l, 0};
    c->WindowProc(m);
    return m.Result;
}

// Answers that scrolling controls need no parent's background.
class NoBackgroundManager : public TThemeManager {
public:
    using TThemeManager::TThemeManager;
    bool NeedsParentBackground() override { return false; }
};

constexpr COLORREF BoxColour = RGB(200, 200, 0);

}  // namespace

// The scroll box's own erase runs first; then, when the manager asks for it,
// the parent's background covers it: through the parent's own erase when the
// box or its parent is double-buffered (the platform's erase would be ignored).
TEST_F(ManagerForm, ScrollBoxEraseShowsTheParentsBackgroundWhenTheManagerAsks)
{
    auto* ground = Place<ColourParent>(form, 0, 0, 300, 200);
    auto* box = new TScrollBox(form);
    box->SetParent(ground);
    box->SetBounds(20, 20, 120, 80);
    box->SetColor(static_cast<TColor>(BoxColour));
    struct Case {
        const char* Name;
        bool NeedsBackground, ParentBuffered, BoxBuffered;
    } const cases[] = {
        {"neither double-buffered", true, false, false},
        {"parent double-buffered", true, true, false},
        {"box double-buffered", true, false, true},
        {"manager needs no background", false, false, false},
        {"manager needs no background, parent double-buffered", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Manager manager(c.NeedsBackground ? NewComponent<TThemeManager>(Application)
                                          : NewComponent<NoBackgroundManager>(Application));
        TOwnProc own = InstallOwnProc(box, {WM_ERASEBKGND});
        if (!Listed(*manager, TM::lkWinControl, box)) {
            ASSERT_GE(manager->List(TM::lkWinControl).AddControl(box), 0);
        }
        ground->DoubleBuffered = c.ParentBuffered;
        box->DoubleBuffered = c.BoxBuffered;
        ground->Requests.clear();
        const RECT client = box->ClientRect();
        TBitmap bmp;
        Fill(bmp, client.right, client.bottom, Sentinel);
        // The box's own buffered erase passes its DC in both parameters.
        const WPARAM dc = reinterpret_cast<WPARAM>(bmp.Canvas().Handle());
        const LPARAM l = c.BoxBuffered ? static_cast<LPARAM>(dc) : 0;
        ThemeRecorder rec;
        LRESULT result = Send(box, WM_ERASEBKGND, dc, l);
        const int all = client.right * client.bottom;
        EXPECT_EQ(own.Count(WM_ERASEBKGND), 1) << "passed on first";
        EXPECT_EQ(result, 1);
        const bool themed = !GClassicRun;
        const bool background = themed && c.NeedsBackground;
        EXPECT_EQ(PixelsOf(bmp, background ? ParentColour : BoxColour), all);
        const bool throughParent = background && (c.ParentBuffered || c.BoxBuffered);
        EXPECT_EQ(ground->OwnErases(), throughParent ? 1 : 0);
        auto kit = rec.Of(TThemeCall::opDrawParentBackground);
        ASSERT_EQ(kit.size(), background && !throughParent ? 1u : 0u);
        if (!kit.empty()) {
            EXPECT_EQ(kit[0].Window, box->Handle());
            EXPECT_FALSE(kit[0].HasElement);
            EXPECT_FALSE(kit[0].HasRect);
        }
    }
    ground->DoubleBuffered = false;
}

namespace {

// The client area in the window's own coordinates.
RECT ClientInWindow(HWND w)
{
    RECT window, client;
    GetWindowRect(w, &window);
    GetClientRect(w, &client);
    MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&client), 2);
    OffsetRect(&client, -window.left, -window.top);
    return client;
}

}  // namespace

// The themed edit border over the client edge after the control's own
// non-client painting, left to right and right to left (scroll bar on the
// left): the client area is never painted over, and a grid's square between
// its scroll bars is filled on the side where the bars meet.
TEST_F(HandlerTest, BorderOnlyWithAClientEdgeAndAGridsCornerFilled)
{
    struct Case {
        const char* Name;
        bool Grid, ClientEdge, RightToLeft;
    } const cases[] = {
        {"grid", true, true, false},
        {"grid, right to left", true, true, true},
        {"scroll box", false, true, false},
        {"scroll box, right to left", false, true, true},
        {"scroll box without a client edge", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TWinControl* control;
        if (c.Grid) {
            auto* grid = Place<TDrawGrid>(form, 10, 10, 150, 110);
            grid->SetColCount(12);
            grid->SetRowCount(12);
            control = grid;
        } else {
            auto* box = Place<TScrollBox>(form, 10, 10, 150, 110);
            box->SetBorderStyle(c.ClientEdge ? bsSingle : bsNone);
            auto* inside = new TPanel(form);
            inside->SetParent(box);
            inside->SetBounds(0, 0, 400, 300);
            control = box;
        }
        if (c.RightToLeft) control->SetBiDiMode(bdRightToLeft);
        TOwnProc own = InstallOwnProc(control, {WM_NCPAINT});
        Enlist(TM::lkWinControl, control);
        HWND w = control->Handle();
        Pump();
        const LONG_PTR style = GetWindowLongPtrA(w, GWL_STYLE), ex = GetWindowLongPtrA(w, GWL_EXSTYLE);
        ASSERT_TRUE((style & WS_HSCROLL) && (style & WS_VSCROLL)) << "both scroll bars";
        ASSERT_EQ((ex & WS_EX_CLIENTEDGE) != 0, c.ClientEdge);
        ASSERT_EQ((ex & WS_EX_LEFTSCROLLBAR) != 0, c.RightToLeft);
        const RECT client = ClientInWindow(w);
        RECT window;
        GetWindowRect(w, &window);
        const int width = window.right - window.left, middle = (window.bottom - window.top) / 2;
        PaintWindow(w, Sentinel);
        ThemeRecorder rec;
        SendMessageA(w, WM_NCPAINT, 1, 0);
        EXPECT_EQ(own.Count(WM_NCPAINT), 1);
        const bool themed = ThemedNow();
        auto border = rec.Of(TThemeCall::opPaintBorder);
        ASSERT_EQ(border.size(), themed && c.ClientEdge ? 1u : 0u);
        if (!border.empty()) {
            EXPECT_EQ(border[0].Flags, c.Grid ? 1u : 0u) << "the corner only for a grid";
        }
        // Inside the client area along both of its sides.
        EXPECT_EQ(WindowPixel(w, client.left + 1, client.top + 20), Sentinel) << "client area, left";
        EXPECT_EQ(WindowPixel(w, client.right - 2, client.top + 20), Sentinel) << "client area, right";
        if (!c.ClientEdge) continue;
        // The edge itself: the theme's border, which the classic edge does not draw.
        if (themed) {
            const COLORREF classic = GetSysColor(COLOR_BTNSHADOW);
            EXPECT_NE(WindowPixel(w, 0, middle), classic) << "left edge";
            EXPECT_NE(WindowPixel(w, width - 1, middle), classic) << "right edge";
        }
        // The square between the bars, on the scroll bar's side.
        const int cy = client.bottom + GetSystemMetrics(SM_CYHSCROLL) / 2;
        const int cx = c.RightToLeft ? client.left - GetSystemMetrics(SM_CXVSCROLL) / 2
                                     : client.right + GetSystemMetrics(SM_CXVSCROLL) / 2;
        if (c.Grid) {
            EXPECT_EQ(WindowPixel(w, cx, cy), GetSysColor(COLOR_BTNFACE)) << "corner";
        }
        delete control;
    }
}

// A static text is drawn over its parent's background in its own font colour;
// whatever the parent's painting put into the DC is gone afterwards.
TEST_F(HandlerTest, StaticTextOverTheParentsBackgroundKeepsItsFontColour)
{
    ColourParent* ground = Ground(0, 0, 300, 200);
    auto* text = new TStaticText(form);
    text->SetParent(ground);
    text->SetBounds(10, 10, 120, 24);
    text->SetCaption("WWWWWWWW");
    constexpr COLORREF Ink = RGB(220, 0, 0);
    constexpr COLORREF OwnColour = RGB(0, 0, 220);
    text->Font().SetColor(static_cast<TColor>(Ink));
    text->Font().SetSize(14);
    text->SetColor(static_cast<TColor>(OwnColour));
    TOwnProc own = InstallOwnProc(text, {CN_CTLCOLORSTATIC});
    Enlist(TM::lkWinControl, text);
    const bool themed = ThemedNow();

    const RECT client = text->ClientRect();
    TBitmap bmp;
    Fill(bmp, client.right, client.bottom, Sentinel);
    SendMessageA(text->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(bmp.Canvas().Handle()), PRF_CLIENT);
    EXPECT_GT(PixelsOf(bmp, Ink), 0) << "the text in its font colour";
    EXPECT_EQ(PixelsOf(bmp, ParentColour) > 0, themed) << "the parent's background";
    EXPECT_EQ(PixelsOf(bmp, OwnColour) > 0, !themed) << "the static text's own colour";
    EXPECT_EQ(own.Count(CN_CTLCOLORSTATIC), 1);

    // The DC afterwards: the text's colours, transparent, and nothing of the parent's litter.
    ground->Litter = true;
    TBitmap probe;
    Fill(probe, 20, 20, Sentinel);
    HDC dc = probe.Canvas().Handle();
    SetTextAlign(dc, TA_TOP | TA_LEFT);
    LRESULT brush = Send(text, CN_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(text->Handle()));
    EXPECT_EQ(own.Count(CN_CTLCOLORSTATIC), 2) << "passed on";
    EXPECT_EQ(GetTextColor(dc), Ink);
    if (!themed) return;
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(brush), GetStockObject(NULL_BRUSH));
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(GetTextAlign(dc), UINT(TA_TOP | TA_LEFT)) << "the parent's litter stays in the DC";
    EXPECT_GT(ground->Erases(), 0);
}
