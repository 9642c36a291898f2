// The main manager's handlers of animations, list views, splitters, status bars
// and track bars, driven with the messages their windows and parents send.
#include <map>

#include <windows.h>

#include <commctrl.h>

#include "CommonCtrlsFixture.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Grids.h"
#include "StdCtrls.h"

using TM = TThemeManager;

namespace {

// A bitmap of the given size filled with the sentinel colour, to paint into.
struct Canvas {
    TBitmap Bmp;
    Canvas(int w, int h) { Fill(Bmp, w, h, Sentinel); }
    HDC DC() { return Bmp.Canvas().Handle(); }
};

LRESULT Send(TControl* c, UINT msg, WPARAM w, LPARAM l, LRESULT start = 0)
{
    TMessage m{msg, w, l, start};
    c->WindowProc(m);
    return m.Result;
}

}  // namespace

// ---- animation ----

TEST_F(HandlerTest, TransparentAnimationAnswersWithItsColoursBrush)
{
    struct Case {
        const char* Name;
        TColor Color;
        bool Transparent;
    } const cases[] = {
        {"system colour", clWindow, true},
        {"another system colour", clBtnFace, true},
        {"RGB colour", RGBColor(10, 120, 30), true},
        {"opaque", RGBColor(10, 120, 30), false},
    };
    Canvas canvas(4, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* animate = Place<TAnimate>(form, 10, 10, 60, 40);
        animate->SetTransparent(c.Transparent);
        animate->SetColor(c.Color);
        TOwnProc own = InstallOwnProc(animate, {CN_CTLCOLORSTATIC, WM_ERASEBKGND});
        Enlist(TM::lkAnimate, animate);
        HWND window = animate->Handle();
        const int colours = own.Count(CN_CTLCOLORSTATIC), erases = own.Count(WM_ERASEBKGND);
        LRESULT brush = Send(animate, CN_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(canvas.DC()),
                             reinterpret_cast<LPARAM>(window));
        const bool themed = ThemedNow();
        EXPECT_EQ(own.Count(CN_CTLCOLORSTATIC) - colours, themed && c.Transparent ? 0 : 1);
        LRESULT erased = Send(animate, WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.DC()), 0);
        EXPECT_EQ(own.Count(WM_ERASEBKGND) - erases, themed ? 0 : 1);
        if (themed) {
        EXPECT_EQ(erased, 1);
    }
        if (themed && c.Transparent) {
            HBRUSH expected = (c.Color & 0x80000000) ? GetSysColorBrush(c.Color & 0xFF) : animate->Brush().Handle();
            EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), expected);
        } else if (c.Transparent) {
            // The class library's answer: the parent's brush.
            EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), form->Brush().Handle());
        }
        delete animate;
    }
}

// ---- list view ----

TEST_F(HandlerTest, ListViewColumnWithoutImageLosesTheImageFlagInBothRuns)
{
    auto* list = Place<TListView>(form, 10, 10, 200, 100);
    list->SetViewStyle(vsReport);
    TOwnProc own = InstallOwnProc(list, {LVM_SETCOLUMNA, LVM_INSERTCOLUMNA, WM_NOTIFY});
    Enlist(TM::lkListView, list);
    HWND header = ListView_GetHeader(list->Handle());
    ASSERT_NE(header, nullptr);
    std::map<UINT, int> sent = {{LVM_INSERTCOLUMNA, own.Count(LVM_INSERTCOLUMNA)}, {LVM_SETCOLUMNA, own.Count(LVM_SETCOLUMNA)}};
    auto send = [&](UINT msg, LVCOLUMNA& column) {
        ++sent[msg];
        SendMessageA(list->Handle(), msg, 0, reinterpret_cast<LPARAM>(&column));
        EXPECT_EQ(own.Count(msg), sent[msg]) << "passed on";
    };
    char text[] = "Kolumna";
    for (UINT msg : {UINT(LVM_INSERTCOLUMNA), UINT(LVM_SETCOLUMNA)})
        for (int image : {-1, 0}) {
            SCOPED_TRACE((msg == LVM_INSERTCOLUMNA ? "insert, image " : "set, image ") + std::to_string(image));
            LVCOLUMNA column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.cx = 60;
            column.pszText = text;
            // A column set is first inserted without an image.
            if (msg == LVM_SETCOLUMNA) send(LVM_INSERTCOLUMNA, column);
            column.mask |= LVCF_IMAGE;
            column.iImage = image;
            send(msg, column);
            EXPECT_EQ(column.mask & LVCF_IMAGE, image == -1 ? 0u : UINT(LVCF_IMAGE)) << "the caller's structure";
            if (msg == LVM_SETCOLUMNA) continue;
            HDITEMA item{};
            item.mask = HDI_FORMAT;
            ASSERT_TRUE(SendMessageA(header, HDM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
            EXPECT_EQ((item.fmt & HDF_IMAGE) != 0, image != -1) << "room for an image in the header";
        }
    // Header display-info requests never reach the control; other notifications do.
    const int notified = own.Count(WM_NOTIFY);
    NMHDR request = {nullptr, 0, static_cast<UINT>(HDN_GETDISPINFOW)};
    EXPECT_EQ(Send(list, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request), 0x77), 0x77);
    EXPECT_EQ(own.Count(WM_NOTIFY), notified);
    NMHDR other = {nullptr, 0, static_cast<UINT>(HDN_GETDISPINFOA)};
    Send(list, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&other));
    EXPECT_EQ(own.Count(WM_NOTIFY), notified + 1);
}

// ---- notifications without a header ----

// A notification whose LParam is 0 has no header to read: it reaches the
// control's own procedure as it came, in both runs.
TEST_F(HandlerTest, NotificationWithoutAHeaderGoesToTheSavedProcedure)
{
    struct Case {
        const char* Name;
        TM::TListKind List;
        TControl* Control;
        UINT Msg;
    };
    const Case cases[] = {
        {"list view WM_NOTIFY", TM::lkListView, Place<TListView>(form, 10, 10, 120, 80), WM_NOTIFY},
        {"track bar CN_NOTIFY", TM::lkTrackBar, Place<TTrackBar>(form, 10, 100, 150, 40), CN_NOTIFY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TAnswer answer = AnswerWith(c.Control, c.Msg, 0x66);
        Enlist(c.List, c.Control);
        ASSERT_EQ(c.Control->WindowProc.Data(), c.Control) << "the handler runs before the answer";
        EXPECT_EQ(Send(c.Control, c.Msg, 0, 0, 0x11), 0x66);
        EXPECT_EQ(*answer.Count, 1);
    }
}

// ---- splitter ----

TEST_F(HandlerTest, BeveledSplitterShowsOnlyItsParentsBackground)
{
    ColourParent* ground = Ground(0, 0, 200, 120);
    auto* splitter = new TSplitter(form);
    splitter->SetParent(ground);
    splitter->SetAlign(alLeft);
    splitter->SetBounds(20, 0, 8, 120);
    splitter->SetBeveled(true);
    Enlist(TM::lkSplitter, splitter);
    Canvas canvas(splitter->Width(), splitter->Height());
    EXPECT_EQ(Send(splitter, WM_PAINT, reinterpret_cast<WPARAM>(canvas.DC()), 0), 0);
    const int all = splitter->Width() * splitter->Height();
    if (ThemedNow())
        EXPECT_EQ(PixelsOf(canvas.Bmp, ParentColour), all);
    else
        EXPECT_GT(PixelsOf(canvas.Bmp, GetSysColor(COLOR_BTNSHADOW)), 0) << "the class library's bevel";
}

// A splitter paints only into the DC its parent prepared: a WM_PAINT without
// one goes on to the splitter's own procedure (here one that answers it
// instead of the class library), and nothing is drawn.
TEST_F(HandlerTest, SplitterPaintWithoutADCIsPassedOn)
{
    ColourParent* ground = Ground(0, 0, 200, 120);
    auto* splitter = new TSplitter(form);
    splitter->SetParent(ground);
    splitter->SetAlign(alLeft);
    TAnswer paint = AnswerWith(splitter, WM_PAINT, 0x77);
    Enlist(TM::lkSplitter, splitter);
    ThemeRecorder rec;
    const int erases = ground->Erases();
    EXPECT_EQ(Send(splitter, WM_PAINT, 0, 0), 0x77);
    EXPECT_EQ(*paint.Count, 1);
    EXPECT_TRUE(rec.Calls.empty());
    EXPECT_EQ(ground->Erases(), erases) << "the parent was asked for its background";
}

// ---- status bar ----

TEST_F(HandlerTest, StatusBarEraseDrawsItsElementAndSizeChangesRedrawTheWholeBar)
{
    auto* bar = Place<TStatusBar>(form, 0, 0, 200, 22);
    bar->SetSizeGrip(true);
    TOwnProc own = InstallOwnProc(bar, {WM_ERASEBKGND});
    constexpr LRESULT Saved = WVR_ALIGNTOP;
    TAnswer calc = AnswerWith(bar, WM_NCCALCSIZE, Saved);
    Enlist(TM::lkStatusBar, bar);
    const bool themed = ThemedNow();

    Canvas canvas(200, 22);
    ThemeRecorder rec;
    LRESULT erased = Send(bar, WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.DC()), 0);
    if (themed) {
        EXPECT_EQ(erased, 1);
    }
    auto drawn = rec.Of(TThemeCall::opDrawElement);
    EXPECT_EQ(own.Count(WM_ERASEBKGND), themed ? 0 : 1);
    ASSERT_EQ(drawn.size(), themed ? 1u : 0u);
    if (themed) {
        EXPECT_TRUE(drawn[0].Details == ElementDetails(tsStatusRoot));
        EXPECT_TRUE(SameRect(drawn[0].Rect, bar->ClientRect())) << Text(drawn[0].Rect);
        EXPECT_FALSE(drawn[0].HasClip);
    }

    NCCALCSIZE_PARAMS params{};
    RECT r{};
    EXPECT_EQ(Send(bar, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params)),
              themed ? Saved | WVR_HREDRAW | WVR_VREDRAW : Saved);
    EXPECT_EQ(Send(bar, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r)), Saved);
    EXPECT_EQ(*calc.Count, 2) << "passed on first, both times";
}

// ---- track bar ----

namespace {

NMCUSTOMDRAW Draw(TTrackBar* bar, DWORD stage, DWORD_PTR item, HDC dc)
{
    NMCUSTOMDRAW d{};
    d.hdr = {bar->Handle(), 0, static_cast<UINT>(NM_CUSTOMDRAW)};
    d.dwDrawStage = stage;
    d.dwItemSpec = item;
    d.hdc = dc;
    return d;
}

RECT Shrunk(RECT r, int dx, int dy)
{
    InflateRect(&r, -dx, -dy);
    return r;
}

}  // namespace

class TrackBarDraw : public HandlerTest {
protected:
    void SetUp() override
    {
        HandlerTest::SetUp();
        if (!ThemedNow()) GTEST_SKIP() << "the classic run passes custom drawing on (see the classic test)";
        ground = Ground(0, 0, 320, 200);
        UINT w = 0, h = 0;
        SystemParametersInfoA(SPI_GETFOCUSBORDERWIDTH, 0, &w, 0);
        SystemParametersInfoA(SPI_GETFOCUSBORDERHEIGHT, 0, &h, 0);
        border = {LONG(w), LONG(h)};
        ASSERT_GT(border.cx + border.cy, 0) << "a focus border to leave out";
    }
    TTrackBar* Bar(TTrackBarOrientation orientation)
    {
        auto* bar = new TTrackBar(form);
        bar->SetParent(ground);
        bar->SetOrientation(orientation);
        if (orientation == trHorizontal) bar->SetBounds(10, 10, 200, 45);
        else bar->SetBounds(230, 10, 45, 170);
        // Wine keeps no keyboard-cue state (its answer is always 0): the bar answers for itself.
        TWndMethod next = bar->WindowProc;
        bar->WindowProc = TWndMethod([this, next](TMessage& m) {
            if (m.Msg != WM_QUERYUISTATE) return next(m);
            m.Result = cuesHidden ? UISF_HIDEFOCUS : 0;
        });
        return bar;
    }
    LRESULT Stage(TTrackBar* bar, DWORD stage, DWORD_PTR item, HDC dc)
    {
        NMCUSTOMDRAW d = Draw(bar, stage, item, dc);
        return Send(bar, CN_NOTIFY, 0, reinterpret_cast<LPARAM>(&d));
    }
    void Focus(TTrackBar* bar, bool focused, bool cuesShown)
    {
        if (focused) {
            bar->SetFocus();
            Pump();
            ASSERT_TRUE(bar->Focused());
        } else {
            form->SetFocus();
            ASSERT_FALSE(bar->Focused());
        }
        cuesHidden = !cuesShown;
        ASSERT_EQ((SendMessageA(bar->Handle(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) == 0, cuesShown);
    }
    ColourParent* ground = nullptr;
    SIZE border{};
    bool cuesHidden = false;
};

TEST_F(TrackBarDraw, PrepaintAsksForItemsAndOtherStagesDrawByDefault)
{
    TTrackBar* bar = Bar(trHorizontal);
    TOwnProc own = InstallOwnProc(bar, {CN_NOTIFY});
    Enlist(TM::lkTrackBar, bar);
    Canvas canvas(200, 45);
    ThemeRecorder rec;
    EXPECT_EQ(Stage(bar, CDDS_PREPAINT, 0, canvas.DC()), CDRF_NOTIFYITEMDRAW);
    EXPECT_EQ(Stage(bar, CDDS_POSTPAINT, 0, canvas.DC()), CDRF_DODEFAULT);
    EXPECT_EQ(Stage(bar, CDDS_PREERASE, 0, canvas.DC()), CDRF_DODEFAULT);
    EXPECT_EQ(Stage(bar, CDDS_ITEMPREPAINT, TBCD_THUMB, canvas.DC()), CDRF_DODEFAULT);
    EXPECT_TRUE(rec.Calls.empty()) << "the thumb and the other stages paint nothing";
    EXPECT_EQ(PixelsOf(canvas.Bmp, Sentinel), 200 * 45);
    // Another notification is swallowed with the answer it came with.
    NMHDR other = {bar->Handle(), 0, static_cast<UINT>(NM_RELEASEDCAPTURE)};
    EXPECT_EQ(Send(bar, CN_NOTIFY, 0, reinterpret_cast<LPARAM>(&other), 0x55), 0x55);
    EXPECT_EQ(own.Count(CN_NOTIFY), 0);
}

// Behind the tick marks: the whole bar, less the focus border only while a focus rectangle shows.
TEST_F(TrackBarDraw, TicsGetTheParentsBackgroundOutsideAShownFocusBorder)
{
    TTrackBar* bar = Bar(trHorizontal);
    Enlist(TM::lkTrackBar, bar);
    const RECT client = bar->ClientRect();
    struct Case {
        const char* Name;
        bool Focused, CuesShown;
        RECT Expected;
    } const cases[] = {
        {"not focused", false, true, client},
        {"focused, focus rectangles hidden", true, false, client},
        {"focused, focus rectangles shown", true, true, Shrunk(client, border.cx, border.cy)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Focus(bar, c.Focused, c.CuesShown);
        Canvas canvas(client.right, client.bottom);
        ThemeRecorder rec;
        EXPECT_EQ(Stage(bar, CDDS_ITEMPREPAINT, TBCD_TICS, canvas.DC()), CDRF_DODEFAULT);
        auto parent = rec.Of(TThemeCall::opDrawParentBackground);
        ASSERT_EQ(parent.size(), 1u);
        EXPECT_EQ(parent[0].Window, bar->Handle());
        EXPECT_FALSE(parent[0].HasElement);
        EXPECT_EQ(parent[0].Flags2, 0u);
        ASSERT_TRUE(parent[0].HasRect);
        EXPECT_TRUE(SameRect(parent[0].Rect, c.Expected)) << Text(parent[0].Rect);
        EXPECT_TRUE(SameRect(BoundsOf(canvas.Bmp, ParentColour), c.Expected)) << Text(BoundsOf(canvas.Bmp, ParentColour));
        // Wine draws the channel before the tick marks: its strip is left as it was.
        RECT channel{};
        SendMessageA(bar->Handle(), TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
        EXPECT_EQ(canvas.Bmp.Pixel((channel.left + channel.right) / 2, (channel.top + channel.bottom) / 2), Sentinel);
    }
}

// The channel strip: across the bar as wide as the control's real channel,
// along it the whole bar, less the focus border when focused (hidden cues or not).
TEST_F(TrackBarDraw, ChannelStripFollowsTheRealChannelAndTheFocus)
{
    for (TTrackBarOrientation orientation : {trHorizontal, trVertical}) {
        TTrackBar* bar = Bar(orientation);
        Enlist(TM::lkTrackBar, bar);
        const RECT client = bar->ClientRect();
        RECT channel{};
        SendMessageA(bar->Handle(), TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
        RECT thumb{};
        SendMessageA(bar->Handle(), TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
        const bool horizontal = orientation == trHorizontal;
        // Across the bar the channel and the thumb must differ, or the test could not tell them apart.
        ASSERT_NE(horizontal ? channel.top : channel.left, horizontal ? thumb.top : thumb.left);
        for (bool focused : {false, true})
            for (bool cuesShown : {false, true}) {
                SCOPED_TRACE(std::string(horizontal ? "horizontal" : "vertical") + (focused ? ", focused" : "") +
                             (cuesShown ? ", cues shown" : ", cues hidden"));
                Focus(bar, focused, cuesShown);
                const int ax = focused && horizontal ? border.cx : 0, ay = focused && !horizontal ? border.cy : 0;
                const RECT expected = horizontal ? RECT{client.left + ax, channel.top, client.right - ax, channel.bottom}
                                                 : RECT{channel.left, client.top + ay, channel.right, client.bottom - ay};
                Canvas canvas(client.right, client.bottom);
                // The caller's own clip: everything but a one-pixel column at the far right.
                OwnedRegion callerClip(CreateRectRgn(0, 0, client.right - 1, client.bottom));
                SelectClipRgn(canvas.DC(), callerClip.Get());
                ThemeRecorder rec;
                EXPECT_EQ(Stage(bar, CDDS_ITEMPREPAINT, TBCD_CHANNEL, canvas.DC()), CDRF_DODEFAULT);
                auto parent = rec.Of(TThemeCall::opDrawParentBackground);
                ASSERT_EQ(parent.size(), 1u);
                EXPECT_EQ(parent[0].Window, bar->Handle());
                EXPECT_TRUE(parent[0].HasElement && parent[0].Details == ElementDetails(ttbrTics));
                EXPECT_FALSE(parent[0].HasRect);
                RECT painted = BoundsOf(canvas.Bmp, ParentColour);
                RECT clipped = expected;
                clipped.right = std::min<LONG>(clipped.right, client.right - 1);
                EXPECT_TRUE(SameRect(painted, clipped)) << Text(painted) << " expected " << Text(clipped);
                OwnedRegion after(CreateRectRgn(0, 0, 0, 0));
                ASSERT_EQ(GetClipRgn(canvas.DC(), after.Get()), 1) << "the caller's clip region is kept";
                EXPECT_TRUE(EqualRgn(after.Get(), callerClip.Get()));
            }
        delete bar;
    }
}

// The real control under Wine sends the item stages once prepaint asks for them.
TEST_F(TrackBarDraw, WineSendsTheItemStagesToASubclassedBar)
{
    TTrackBar* bar = Bar(trHorizontal);
    Settle();
    Enlist(TM::lkTrackBar, bar);
    std::vector<std::pair<DWORD, DWORD_PTR>> stages;
    manager->OnControlMessage = [&](TThemeManager*, TControl* c, TMessage& m, bool&) {
        if (c != bar || m.Msg != CN_NOTIFY) return;
        const auto* d = reinterpret_cast<const NMCUSTOMDRAW*>(m.LParam);
        if (d->hdr.code == static_cast<UINT>(NM_CUSTOMDRAW)) stages.emplace_back(d->dwDrawStage, d->dwItemSpec);
    };
    RedrawWindow(bar->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    manager->OnControlMessage = nullptr;
    auto seen = [&](DWORD stage, DWORD_PTR item) {
        return std::count(stages.begin(), stages.end(), std::make_pair(stage, item)) > 0;
    };
    EXPECT_TRUE(seen(CDDS_PREPAINT, 0));
    EXPECT_TRUE(seen(CDDS_ITEMPREPAINT, TBCD_CHANNEL));
    EXPECT_TRUE(seen(CDDS_ITEMPREPAINT, TBCD_TICS));
    EXPECT_TRUE(seen(CDDS_ITEMPREPAINT, TBCD_THUMB));
}

// ---- the classic look ----

// With themed controls off every message these handlers serve reaches the
// control's own procedure once, and the kit draws nothing.
TEST_F(HandlerTest, WithoutThemedControlsEveryServedMessageIsPassedOn)
{
    std::unique_ptr<ThemedControlsOff> off;
    if (ThemedNow()) off = std::make_unique<ThemedControlsOff>();
    ASSERT_FALSE(ThemedNow());
    ColourParent* ground = Ground(0, 0, 320, 220);
    Canvas canvas(40, 40);
    const WPARAM dc = reinterpret_cast<WPARAM>(canvas.DC());
    NMCUSTOMDRAW draw{};
    draw.hdr.code = static_cast<UINT>(NM_CUSTOMDRAW);
    draw.dwDrawStage = CDDS_PREPAINT;
    draw.hdc = canvas.DC();
    NCCALCSIZE_PARAMS params{};
    struct Row {
        const char* Name;
        TM::TListKind List;
        TControl* Control;
        UINT Msg;
        WPARAM W;
        LPARAM L;
    };
    auto* splitter = new TSplitter(form);
    splitter->SetParent(ground);
    splitter->SetAlign(alLeft);
    auto* text = Place<TStaticText>(ground, 10, 10, 60, 16);
    const Row rows[] = {
        {"animation erase", TM::lkAnimate, Place<TAnimate>(ground, 10, 40, 40, 40), WM_ERASEBKGND, dc, 0},
        {"splitter paint", TM::lkSplitter, splitter, WM_PAINT, dc, 0},
        {"status bar erase", TM::lkStatusBar, Place<TStatusBar>(ground, 0, 0, 100, 20), WM_ERASEBKGND, dc, 0},
        {"track bar custom draw", TM::lkTrackBar, Place<TTrackBar>(ground, 60, 60, 150, 40), CN_NOTIFY, 0,
         reinterpret_cast<LPARAM>(&draw)},
        {"scroll box erase", TM::lkWinControl, Place<TScrollBox>(ground, 60, 110, 80, 60), WM_ERASEBKGND, dc, 0},
        {"grid border", TM::lkWinControl, Place<TDrawGrid>(ground, 150, 110, 80, 60), WM_NCPAINT, 1, 0},
        {"static text colour", TM::lkWinControl, text, CN_CTLCOLORSTATIC, dc, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        if (row.Msg == CN_NOTIFY) draw.hdr.hwndFrom = static_cast<TWinControl*>(row.Control)->Handle();
        TOwnProc own = InstallOwnProc(row.Control, {row.Msg});
        Enlist(row.List, row.Control);
        ThemeRecorder rec;
        Send(row.Control, row.Msg, row.W, row.L);
        EXPECT_EQ(own.Count(row.Msg), 1);
        EXPECT_TRUE(rec.Calls.empty());
    }
    auto* bar = Place<TStatusBar>(ground, 0, 190, 100, 20);
    TAnswer calc = AnswerWith(bar, WM_NCCALCSIZE, WVR_ALIGNTOP);
    Enlist(TM::lkStatusBar, bar);
    EXPECT_EQ(Send(bar, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params)), WVR_ALIGNTOP);
    EXPECT_EQ(*calc.Count, 1);
}

// ---- leaks ----

// A thousand repaints of a form with every control these handlers serve leave
// as many GDI objects and DCs held as the first repaint did.
TEST_F(HandlerTest, RepaintsLeaveTheLiveGdiCountUnchanged)
{
    manager->SetOptions(manager->Options() + toSubclassAnimate);
    auto* status = Place<TStatusBar>(form, 0, 0, 0, 22);
    status->SetAlign(alBottom);
    auto* splitter = new TSplitter(form);
    splitter->SetParent(form);
    splitter->SetAlign(alLeft);
    splitter->SetBeveled(true);
    auto* list = Place<TListView>(form, 10, 4, 150, 60);
    list->SetViewStyle(vsReport);
    list->Columns().Add()->SetCaption("Kolumna");
    auto* vertical = Place<TTrackBar>(form, 170, 4, 40, 100);
    vertical->SetOrientation(trVertical);
    auto* horizontal = Place<TTrackBar>(form, 10, 70, 150, 40);
    auto* animate = Place<TAnimate>(form, 220, 4, 60, 40);
    animate->SetColor(RGBColor(10, 120, 30));
    Place<TAnimate>(form, 220, 50, 60, 40)->SetColor(clBtnFace);
    auto* box = Place<TScrollBox>(form, 10, 115, 80, 60);
    Place<TButton>(box, 0, 0, 200, 200);
    Place<TDrawGrid>(form, 100, 115, 100, 60);
    auto* rich = Place<TRichEdit>(form, 210, 100, 100, 60);
    rich->SetBiDiMode(bdRightToLeft);
    rich->SetScrollBars(ssVertical);
    Place<TStaticText>(form, 10, 180, 120, 18)->Font().SetColor(clRed);
    Settle();
    if (!manager->HookInstalled()) manager->SubclassForms(form);
    Settle();
    if (ThemedNow()) {
        for (TControl* c : {static_cast<TControl*>(status), static_cast<TControl*>(splitter),
                            static_cast<TControl*>(horizontal), static_cast<TControl*>(animate),
                            static_cast<TControl*>(box), static_cast<TControl*>(rich)})
            ASSERT_NE(manager->ListOfClass(c), nullptr) << c->ClassName() << " subclassed";
    }
    horizontal->SetFocus();
    auto repaint = [&] {
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    };
    repaint();
    Pump();
    const int live = GdiObjectsLive(), refused = GdiDeletesRefused();
    for (int i = 0; i < 1000; ++i) repaint();
    Pump();
    EXPECT_EQ(GdiObjectsLive(), live);
    EXPECT_EQ(GdiDeletesRefused(), refused) << "an object was deleted while selected into a DC";
}
