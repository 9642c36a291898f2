// Themed forms, frames and tab sheets: the parent's background through a
// top-level or embedded form, a frame and a tab sheet, a form embedded the way
// programs embed one, and the classic look left as the class library paints it.
#include <functional>
#include <memory>
#include <string>

#include "ComCtrls.h"
#include "ContainerFixture.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "SubclassFixture.h"
#include "TestSupport.h"
#include "ThemeMgrDetail.h"

namespace {

constexpr COLORREF Blank = RGB(0, 128, 128);

class FormTest : public SubclassTest {
protected:
    // The fixture's form enters its list; controls placed from now on are judged as they arrive.
    void Watch() { manager->SubclassForms(form); }
    template <class Paint>
    static void PaintInto(TBitmap& bmp, int w, int h, Paint paint)
    {
        Fill(bmp, w, h, Blank);
        paint(bmp.Canvas().Handle());
        GdiFlush();
    }
};

WPARAM AsWParam(TBitmap& bmp) { return reinterpret_cast<WPARAM>(bmp.Canvas().Handle()); }

TEST_F(FormTest, ATopLevelFormsEraseIsPassedOnAndAnswersOne)
{
    TOwnProc own = InstallOwnProc(form, {WM_ERASEBKGND, WM_PRINTCLIENT});
    Watch();
    ASSERT_TRUE(Listed(manager->List(TThemeManager::lkForm), form));
    TBitmap bmp;
    Fill(bmp, 50, 30, Blank);
    EXPECT_EQ(form->Perform(WM_ERASEBKGND, AsWParam(bmp), 0), 1);
    EXPECT_EQ(own.Count(WM_ERASEBKGND), 1);
    GdiFlush();
    EXPECT_EQ(PixelsOf(bmp, Sys(form->Color())), 50 * 30) << "the library's erase";
    LRESULT printed = form->Perform(WM_PRINTCLIENT, AsWParam(bmp), PRF_CLIENT);
    EXPECT_EQ(own.Count(WM_PRINTCLIENT), 1);
    if (!GClassicRun) {
        EXPECT_EQ(printed, 1);
    }
}

// How an embedded form gets its parent's background: the parent's own erase
// (WParam equal to LParam) when one of the two is double-buffered, nothing for
// the system's erase of a double-buffered form, the platform's parent-background
// call otherwise (it asks the parent with an erase and a print). The classic
// run passes every request on.
TEST_F(FormTest, AnEmbeddedFormShowsItsParentsBackground)
{
    Watch();
    auto* parent = Place<ColourParent>(form, 0, 0, 300, 200);
    auto* inner = NewComponent<TForm>(form);
    TOwnProc own = InstallOwnProc(inner, {WM_ERASEBKGND, WM_PRINTCLIENT});
    inner->SetParent(parent);
    inner->SetBounds(20, 10, 100, 60);
    inner->SetColor(RGBColor(250, 240, 0));
    inner->Show();
    Settle();
    // The classic run subclasses only the forms of the screen's list.
    ASSERT_EQ(Listed(manager->List(TThemeManager::lkForm), inner), !GClassicRun);
    enum TExpect { ParentsOwnErase, Nothing, PlatformCall };
    struct Row {
        const char* Name;
        bool ParentBuffered, FormBuffered;
        UINT Msg;
        bool SameLParam;
        TExpect Expect;
    } const rows[] = {
        {"parent double-buffered, erase", true, false, WM_ERASEBKGND, false, ParentsOwnErase},
        {"parent double-buffered, print", true, false, WM_PRINTCLIENT, false, ParentsOwnErase},
        {"form double-buffered, system's erase", false, true, WM_ERASEBKGND, false, Nothing},
        {"form double-buffered, its buffer's erase", false, true, WM_ERASEBKGND, true, ParentsOwnErase},
        {"form double-buffered, print", false, true, WM_PRINTCLIENT, false, ParentsOwnErase},
        {"neither, erase", false, false, WM_ERASEBKGND, false, PlatformCall},
        {"neither, print", false, false, WM_PRINTCLIENT, false, PlatformCall},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        parent->DoubleBuffered = row.ParentBuffered;
        inner->DoubleBuffered = row.FormBuffered;
        parent->Requests.clear();
        const int before = own.Count(row.Msg);
        TBitmap bmp;
        LRESULT result = 0;
        PaintInto(bmp, 100, 60, [&](HDC dc) {
            WPARAM w = reinterpret_cast<WPARAM>(dc);
            result = inner->Perform(row.Msg, w, row.SameLParam ? static_cast<LPARAM>(w) : 0);
        });
        if (GClassicRun) {
            EXPECT_EQ(own.Count(row.Msg) - before, 1) << "passed on";
            EXPECT_TRUE(parent->Requests.empty());
            continue;
        }
        EXPECT_EQ(own.Count(row.Msg) - before, 0);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(parent->OwnErases(), row.Expect == ParentsOwnErase ? 1 : 0);
        EXPECT_EQ(parent->PlatformRequests(), row.Expect == PlatformCall ? 2 : 0);
        EXPECT_EQ(PixelsOf(bmp, parent->Colour), row.Expect == Nothing ? 0 : 100 * 60);
    }
    parent->DoubleBuffered = inner->DoubleBuffered = false;
}

// ---- a form embedded into another ----

struct TBorderStyleName {
    TFormBorderStyle Style;
    const char* Name;
};
const TBorderStyleName EveryBorderStyle[] = {{bsNone, "bsNone"},           {bsSingle, "bsSingle"},
                                             {bsSizeable, "bsSizeable"},   {bsDialog, "bsDialog"},
                                             {bsToolWindow, "bsToolWindow"}, {bsSizeToolWin, "bsSizeToolWin"}};

// The platform finds a window's parent window only through WS_CHILD: without it
// GetParent answers the owner.
void ExpectChildWindowOf(TWinControl* embedded, TWinControl* host)
{
    const LONG_PTR style = GetWindowLongPtrA(embedded->Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_FALSE(style & WS_POPUP);
    EXPECT_EQ(GetParent(embedded->Handle()), host->Handle());
}

// What a program embedding a form does: a second form on the shown one, on a
// panel or on a group box of it, without a border, shown. Every step returns
// (a watchdog ends the program when one hangs), and through every border style
// and a change of its icons the form stays its host's child window and shows
// its host's background, not its own colour.
TEST_F(FormTest, AFormEmbeddedWithoutBorderShowsOnItsHost)
{
    Watch();
    auto* panel = Place<TPanel>(form, 10, 10, 160, 110);
    auto* box = Place<TGroupBox>(form, 180, 10, 160, 110);
    box->SetCaption("Grupa");
    Settle();
    const COLORREF own = RGB(250, 240, 0);
    for (TWinControl* host : {static_cast<TWinControl*>(form), static_cast<TWinControl*>(panel),
                              static_cast<TWinControl*>(box)}) {
        SCOPED_TRACE("on a " + host->ClassName());
        std::unique_ptr<TForm> embedded(NewComponent<TForm>(Application));
        embedded->SetParent(host);
        // Below the panel and the group box when it lies on the form itself.
        embedded->SetBounds(10, host == form ? 125 : 20, 130, 80);
        embedded->SetColor(RGBColor(250, 240, 0));
        for (const TBorderStyleName& border : EveryBorderStyle) {
            SCOPED_TRACE(border.Name);
            {
                ts::Watchdog watch("SetBorderStyle(" + std::string(border.Name) + ") and Show of a form on a " +
                                   host->ClassName());
                embedded->SetBorderStyle(border.Style);
                embedded->Show();
                Settle();
            }
            ExpectChildWindowOf(embedded.get(), host);
            TBitmap shown;
            {
                ts::Watchdog watch("repainting a form on a " + host->ClassName());
                ScreenOf(embedded->Handle(), shown);
            }
            ASSERT_GT(shown.Width() * shown.Height(), 0);
            EXPECT_EQ(PixelsOf(shown, own), GClassicRun ? shown.Width() * shown.Height() : 0);
            {
                ts::Watchdog watch("a change of BorderIcons of a form on a " + host->ClassName());
                embedded->SetBorderIcons(embedded->BorderIcons() == biSystemMenu ? TBorderIcons{biSystemMenu, biMinimize}
                                                                                 : biSystemMenu);
                Settle();
            }
            ExpectChildWindowOf(embedded.get(), host);
        }
        EXPECT_EQ(Listed(manager->List(TThemeManager::lkForm), embedded.get()), !GClassicRun);
    }
}

// A window that has no parent window (WS_CHILD taken away from outside): the
// platform's parent-background call would send the erase to the window itself.
// The form asks for no parent background then; the erase and the print return.
TEST_F(FormTest, AnEmbeddedFormWithoutParentWindowAsksNoParentBackground)
{
    Watch();
    auto* host = Place<ColourParent>(form, 0, 0, 300, 200);
    auto* embedded = NewComponent<TForm>(form);
    embedded->SetParent(host);
    embedded->SetBounds(20, 10, 100, 60);
    embedded->Show();
    Settle();
    HWND window = embedded->Handle();
    const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    SetWindowLongPtrA(window, GWL_STYLE, (style & ~static_cast<LONG_PTR>(WS_CHILD)) | WS_POPUP);
    ASSERT_EQ(GetParent(window), nullptr);
    for (UINT msg : {UINT(WM_ERASEBKGND), UINT(WM_PRINTCLIENT)}) {
        SCOPED_TRACE(msg == WM_ERASEBKGND ? "erase" : "print");
        host->Requests.clear();
        auto seen = Spy(embedded, msg);
        TBitmap bmp;
        Fill(bmp, 100, 60, Blank);
        {
            ts::Watchdog watch("the erase of a form without a parent window");
            EXPECT_EQ(embedded->Perform(msg, AsWParam(bmp), 0), GClassicRun && msg == WM_PRINTCLIENT ? 0 : 1);
        }
        EXPECT_EQ(seen->size(), 1u) << "nothing came back to the form";
        EXPECT_TRUE(host->Requests.empty());
    }
    SetWindowLongPtrA(window, GWL_STYLE, style);
}

// A host whose erase and print ask its windowed children to erase again, as a
// host that paints its children into its own background might. Its echoes stop
// at a depth, so that a control that asks again every time still ends.
class EchoingHost : public ColourParent {
public:
    using ColourParent::ColourParent;

protected:
    void WndProc(TMessage& m) override
    {
        ColourParent::WndProc(m);
        if ((m.Msg != WM_ERASEBKGND && m.Msg != WM_PRINTCLIENT) || FDepth >= 6) return;
        ++FDepth;
        for (int i = 0; i < ControlCount(); ++i)
            if (auto* child = dynamic_cast<TWinControl*>(Controls(i))) child->Perform(WM_ERASEBKGND, m.WParam, 0);
        --FDepth;
    }

private:
    int FDepth = 0;
};

// A request for the parent's background that comes back to a control while it
// is painting its parent's background paints nothing more: the host is asked
// once (its own erase) or twice (the platform's erase and print), for every
// container that takes its parent's background, by either way.
TEST_F(FormTest, ARequestThatComesBackWhilePaintingTheParentsBackgroundPaintsNothingMore)
{
    if (GClassicRun) GTEST_SKIP() << "the classic run asks for no parent background";
    Watch();
    struct Row {
        const char* Name;
        std::function<TWinControl*(TWinControl* host)> Make;
        // Its erase runs the class library's first, so the echoed erase paints its own colour.
        bool OwnEraseFirst = false;
    } const rows[] = {
        {"embedded form",
         [](TWinControl* host) {
             auto* f = NewComponent<TForm>(host);
             f->SetParent(host);
             f->Show();
             return f;
         }},
        {"frame",
         [](TWinControl* host) {
             auto* f = new TFrame(host);
             f->SetParent(host);
             return f;
         }},
        {"panel",
         [](TWinControl* host) {
             auto* p = new TPanel(host);
             p->SetParent(host);
             p->SetParentColor(true);
             return p;
         }},
        {"scroll box",
         [](TWinControl* host) {
             auto* b = new TScrollBox(host);
             b->SetParent(host);
             return b;
         },
         true},
    };
    for (const Row& row : rows)
        for (bool buffered : {false, true}) {
            SCOPED_TRACE(std::string(row.Name) + (buffered ? ", host double-buffered" : ", host plain"));
            ts::Watchdog watch(std::string("a ") + row.Name + " on a host that echoes its erase");
            std::unique_ptr<EchoingHost> host(new EchoingHost(nullptr));
            host->SetParent(form);
            host->SetBounds(0, 0, 300, 200);
            TWinControl* child = row.Make(host.get());
            child->SetBounds(20, 10, 100, 60);
            Settle();
            ASSERT_TRUE(Listed(manager->List(ThemeMgrDetail::KindOf(child)), child));
            host->DoubleBuffered = buffered;
            host->Requests.clear();
            TBitmap bmp;
            LRESULT result = 0;
            PaintInto(bmp, 100, 60,
                      [&](HDC dc) { result = child->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0); });
            EXPECT_EQ(result, 1);
            EXPECT_EQ(host->Requests.size(), buffered ? 1u : 2u);
            EXPECT_EQ(host->OwnErases(), buffered ? 1 : 0);
            if (!row.OwnEraseFirst) {
                EXPECT_EQ(PixelsOf(bmp, host->Colour), 100 * 60);
            }
        }
}

TEST_F(FormTest, AFramePaintsOnlyItsGraphicChildrenOverItsParentsBackground)
{
    Watch();
    auto* parent = Place<ColourParent>(form, 0, 0, 300, 200);
    auto* frame = Place<TFrame>(parent, 10, 10, 100, 60);
    frame->SetColor(RGBColor(250, 240, 0));
    auto* shape = new TShape(form);
    shape->SetParent(frame);
    shape->SetBounds(10, 10, 20, 20);
    shape->Brush().SetColor(RGBColor(220, 0, 0));
    Settle();
    EXPECT_EQ(Listed(manager->List(TThemeManager::lkFrame), frame), !GClassicRun);

    TBitmap bmp;
    PaintInto(bmp, 100, 60, [&](HDC dc) {
        EXPECT_EQ(frame->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0), 0);
    });
    EXPECT_EQ(bmp.Pixel(20, 20), RGB(220, 0, 0)) << "the shape, in the given DC";
    EXPECT_EQ(PixelsOf(bmp, Blank), 100 * 60 - 20 * 20) << "nothing but the shape";
    if (GClassicRun) return;

    for (bool buffered : {false, true}) {
        SCOPED_TRACE(buffered ? "parent double-buffered" : "parent plain");
        parent->DoubleBuffered = buffered;
        parent->Requests.clear();
        ThemeRecorder rec;
        TBitmap erased;
        PaintInto(erased, 100, 60, [&](HDC dc) {
            EXPECT_EQ(frame->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
        });
        EXPECT_EQ(PixelsOf(erased, parent->Colour), 100 * 60);
        auto calls = rec.Of(TThemeCall::opDrawParentBackground);
        EXPECT_EQ(parent->OwnErases(), buffered ? 1 : 0);
        ASSERT_EQ(calls.size(), buffered ? 0u : 1u);
        if (buffered) continue;
        EXPECT_EQ(calls[0].Window, frame->Handle());
        EXPECT_TRUE(calls[0].HasElement);
        EXPECT_EQ(calls[0].Details, ElementDetails(tbGroupBoxNormal));
        EXPECT_EQ(calls[0].Flags2, 0u);
        EXPECT_FALSE(calls[0].HasRect);
    }
    parent->DoubleBuffered = false;
}

class TabSheetTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        Watch();
        pages = Place<TPageControl>(form, 10, 10, 300, 200);
        sheet = new TTabSheet(form);
        own = InstallOwnProc(sheet, {WM_ERASEBKGND, WM_PRINTCLIENT, WM_NCPAINT});
        sheet->SetPageControl(pages);
        sheet->SetCaption("Strona");
        sheet->SetColor(RGBColor(220, 0, 0));
        Settle();
        EXPECT_EQ(Listed(manager->List(TThemeManager::lkTabSheet), sheet), !GClassicRun);
    }
    TPageControl* pages = nullptr;
    TTabSheet* sheet = nullptr;
    TOwnProc own;
};

TEST_F(TabSheetTest, TheSheetShowsThePageControlsBodyOrDrawsTheTabBody)
{
    if (GClassicRun) GTEST_SKIP() << "the classic run subclasses no tab sheet";
    const RECT client = sheet->ClientRect();
    for (bool alternate : {false, true}) {
        manager->SetOptions(alternate ? DefaultThemeOptions + toAlternateTabSheetDraw
                                      : DefaultThemeOptions);
        Settle();
        for (UINT msg : {UINT(WM_ERASEBKGND), UINT(WM_PRINTCLIENT)}) {
            SCOPED_TRACE(std::string(alternate ? "alternate drawing, " : "") +
                         (msg == WM_ERASEBKGND ? "erase" : "print"));
            ThemeRecorder rec;
            TBitmap bmp;
            Fill(bmp, client.right, client.bottom, Blank);
            const int before = own.Count(msg);
            EXPECT_EQ(sheet->Perform(msg, AsWParam(bmp), 0), 1);
            EXPECT_EQ(own.Count(msg), before) << "not passed on";
            ASSERT_EQ(rec.Calls.size(), 1u);
            const TThemeCall& call = rec.Calls[0];
            EXPECT_TRUE(call.HasRect);
            EXPECT_TRUE(EqualRect(&call.Rect, &client));
            if (alternate) {
                EXPECT_EQ(call.Operation, TThemeCall::opDrawElement);
                EXPECT_EQ(call.Details, ElementDetails(ttBody));
                EXPECT_FALSE(call.HasClip);
            } else {
                EXPECT_EQ(call.Operation, TThemeCall::opDrawParentBackground);
                EXPECT_FALSE(call.HasElement);
                EXPECT_EQ(call.Window, sheet->Handle());
                EXPECT_EQ(call.Flags2, 0u);
            }
        }
    }
}

// The border that BorderWidth adds around the sheet shows the page control's
// background, never the sheet's own colour that the class library would fill it with.
TEST_F(TabSheetTest, TheSheetsBorderShowsThePageControlsBackground)
{
    for (int border : {0, 6}) {
        SCOPED_TRACE("BorderWidth " + std::to_string(border));
        sheet->SetBorderWidth(border);
        Settle();
        ThemeRecorder rec;
        const int before = own.Count(WM_NCPAINT);
        TBitmap whole;
        ScreenOf(sheet->Handle(), whole, true);
        EXPECT_EQ(SendMessageA(sheet->Handle(), WM_NCPAINT, 1, 0), 0);
        const RECT client = sheet->ClientRect();
        ASSERT_EQ(whole.Width(), client.right + 2 * border);
        int red = 0;
        for (int y = 0; y < whole.Height(); ++y)
            for (int x = 0; x < whole.Width(); ++x) {
                const bool ring = x < border || y < border || x >= whole.Width() - border || y >= whole.Height() - border;
                red += ring && whole.Pixel(x, y) == RGB(220, 0, 0);
            }
        if (GClassicRun) {
            EXPECT_GT(own.Count(WM_NCPAINT), before) << "passed on";
            EXPECT_EQ(red, 2 * border * (whole.Width() + whole.Height() - 2 * border)) << "the library's border";
            continue;
        }
        EXPECT_EQ(own.Count(WM_NCPAINT), before) << "never passed on";
        EXPECT_EQ(red, 0);
        auto calls = rec.Of(TThemeCall::opDrawParentBackground);
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back().Window, sheet->Handle());
        EXPECT_EQ(calls.back().Details, ElementDetails(ttBody));
        EXPECT_EQ(calls.back().Flags2, 0u);
        EXPECT_FALSE(calls.back().HasRect);
    }
}

// A page control whose background differs at every place: each pixel's colour
// comes from its position in the page control's client area.
class PatternPages : public TPageControl {
public:
    explicit PatternPages(TComponent* owner) : TPageControl(owner) { Fill(FPattern, 400, 300, 0); }
    void MakePattern()
    {
        for (int y = 0; y < FPattern.Height(); ++y)
            for (int x = 0; x < FPattern.Width(); ++x) SetPixelV(FPattern.Canvas().Handle(), x, y, At(x, y));
    }
    static COLORREF At(int x, int y) { return RGB((x * 7) & 0xFF, (y * 5) & 0xFF, 0x80); }

protected:
    void WndProc(TMessage& m) override
    {
        if (m.Msg != WM_ERASEBKGND && m.Msg != WM_PRINTCLIENT) return TPageControl::WndProc(m);
        BitBlt(reinterpret_cast<HDC>(m.WParam), 0, 0, FPattern.Width(), FPattern.Height(), FPattern.Canvas().Handle(),
               0, 0, SRCCOPY);
        m.Result = 1;
    }

private:
    TBitmap FPattern;
};

// The ring that BorderWidth adds shows the page control's pixels of the very
// places it covers (the window's origin moved by the border), and the sheet's
// client area is left as it was (excluded from the painting).
TEST_F(FormTest, ATabSheetsBorderRingShowsThePageControlThereAndLeavesItsClientAlone)
{
    if (GClassicRun) GTEST_SKIP() << "the classic run subclasses no tab sheet";
    Watch();
    auto* pages = Place<PatternPages>(form, 10, 10, 300, 200);
    pages->MakePattern();
    auto* sheet = new TTabSheet(form);
    sheet->SetPageControl(pages);
    constexpr int border = 6;
    sheet->SetBorderWidth(border);
    Settle();
    ASSERT_TRUE(Listed(manager->List(TThemeManager::lkTabSheet), sheet));
    UpdateWindow(form->Handle());
    RECT window;
    GetWindowRect(sheet->Handle(), &window);
    POINT origin{window.left, window.top};
    ScreenToClient(pages->Handle(), &origin);
    const int w = window.right - window.left, h = window.bottom - window.top;
    const RECT client{border, border, w - border, h - border};
    constexpr COLORREF Marker = RGB(250, 240, 0);
    TBitmap shown;
    {
        WholeWindowDC dc(sheet->Handle());
        OwnedBrush brush(CreateSolidBrush(Marker));
        FillRect(dc, &client, brush.Get());
        EXPECT_EQ(SendMessageA(sheet->Handle(), WM_NCPAINT, 1, 0), 0);
        GdiFlush();
        shown.SetSize(w, h);
        BitBlt(shown.Canvas().Handle(), 0, 0, w, h, dc, 0, 0, SRCCOPY);
    }
    int ring = 0, unlike = 0, kept = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (PtInRect(&client, POINT{x, y})) {
                kept += shown.Pixel(x, y) == Marker;
                continue;
            }
            ++ring;
            unlike += shown.Pixel(x, y) != PatternPages::At(origin.x + x, origin.y + y);
        }
    EXPECT_EQ(ring, 2 * border * (w + h - 2 * border));
    EXPECT_EQ(unlike, 0) << "ring pixels unlike the page control's at their places";
    EXPECT_EQ(kept, (w - 2 * border) * (h - 2 * border)) << "the client area was painted over";
}

// ---- the classic look ----

// Every container of the themed run, as the class library paints them.
struct Containers {
    explicit Containers(TForm* form)
    {
        auto place = [&](TWinControl* c, TWinControl* parent, int l, int t, int w, int h) {
            c->SetParent(parent);
            c->SetBounds(l, t, w, h);
            Windows.push_back(c);
        };
        auto* panel = new TPanel(form);
        place(panel, form, 4, 4, 110, 40);
        panel->SetCaption("Panel");
        panel->SetBevelInner(bvLowered);
        auto* single = new TPanel(form);
        place(single, form, 120, 4, 100, 40);
        single->SetBorderStyle(bsSingle);
        auto* box = new TGroupBox(form);
        place(box, form, 226, 4, 120, 60);
        box->SetCaption("Grupa");
        auto* pages = new TPageControl(form);
        place(pages, form, 4, 70, 200, 130);
        auto* sheet = new TTabSheet(form);
        sheet->SetPageControl(pages);
        sheet->SetCaption("Strona");
        sheet->SetBorderWidth(4);
        Windows.push_back(sheet);
        // The frame and the embedded form on parents that paint quickly: a page
        // control's own painting, which every parent-background call on a sheet
        // asks for, costs milliseconds under Wine.
        auto* frame = new TFrame(form);
        place(frame, form, 210, 70, 60, 60);
        auto* shape = new TShape(form);
        shape->SetParent(frame);
        shape->SetBounds(10, 10, 30, 30);
        auto* holder = new TPanel(form);
        place(holder, form, 275, 70, 75, 70);
        auto* inner = NewComponent<TForm>(form);
        place(inner, holder, 4, 4, 65, 60);
        inner->Show();
    }
    std::vector<TWinControl*> Windows;
};

class ClassicLook : public ManagerForm {};

TEST_F(ClassicLook, ContainersLookAsWithoutAManager)
{
    if (!GClassicRun) GTEST_SKIP() << "themed containers look themed";
    Containers all(form);
    Pump();
    TBitmap before, after;
    ScreenOf(form->Handle(), before);
    {
        Manager manager = NewManager();
        manager->SubclassForms(form);
        for (int i = 0; i < 3; ++i) {
            Pump();
            SendMessageA(Application->Handle(), WM_NULL, 0, 0);
        }
        EXPECT_TRUE(Listed(*manager, TThemeManager::lkForm, form));
        ScreenOf(form->Handle(), after);
    }
    ASSERT_EQ(after.Width(), before.Width());
    EXPECT_EQ(DifferentPixels(before, after), 0);
}

// With themed controls off (the classic run, or switched off in the themed
// one) the containers' painting messages reach their own procedures once and
// nothing is drawn through the theme.
TEST_F(FormTest, WithoutThemedControlsContainersPassEveryPaintingMessageOn)
{
    std::unique_ptr<ThemedControlsOff> off;
    if (ThemedNow()) off = std::make_unique<ThemedControlsOff>();
    ASSERT_FALSE(ThemedNow());
    auto* pages = Place<TPageControl>(form, 4, 4, 160, 100);
    auto* sheet = new TTabSheet(form);
    sheet->SetPageControl(pages);
    sheet->SetBorderWidth(4);
    auto* holder = Place<TPanel>(form, 170, 4, 120, 90);
    auto* inner = NewComponent<TForm>(form);
    inner->SetParent(holder);
    inner->SetBounds(4, 4, 100, 60);
    inner->Show();
    struct Row {
        const char* Name;
        TThemeManager::TListKind List;
        TWinControl* Control;
    } const rows[] = {
        {"frame", TThemeManager::lkFrame, Place<TFrame>(form, 4, 110, 100, 60)},
        {"tab sheet", TThemeManager::lkTabSheet, sheet},
        {"group box", TThemeManager::lkGroupBox, Place<TGroupBox>(form, 110, 110, 120, 60)},
        {"embedded form", TThemeManager::lkForm, inner},
    };
    const std::vector<UINT> messages = {WM_PAINT, WM_ERASEBKGND, WM_PRINTCLIENT, WM_NCPAINT};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        TOwnProc own = InstallOwnProc(row.Control, messages);
        ASSERT_GE(manager->List(row.List).AddControl(row.Control), 0);
        ThemeRecorder rec;
        for (UINT msg : messages) {
            SCOPED_TRACE("message " + std::to_string(msg));
            TBitmap bmp;
            Fill(bmp, row.Control->Width(), row.Control->Height(), Blank);
            const int before = own.Count(msg);
            if (msg == WM_NCPAINT) SendMessageA(row.Control->Handle(), msg, 1, 0);
            else row.Control->Perform(msg, AsWParam(bmp), msg == WM_PRINTCLIENT ? PRF_CLIENT : 0);
            EXPECT_EQ(own.Count(msg), before + 1);
        }
        EXPECT_TRUE(rec.Calls.empty());
    }
}

// ---- what a repaint leaves behind ----

TEST_F(FormTest, AThousandRepaintsLeaveTheLiveGdiCountUnchanged)
{
    Containers all(form);
    Watch();
    Settle();
    EXPECT_EQ(Listed(manager->List(TThemeManager::lkPanel), all.Windows[0]), !GClassicRun);
    TBitmap bmp;
    Fill(bmp, 320, 140, Blank);
    const WPARAM dc = AsWParam(bmp);
    // A window's repaint costs tens of milliseconds under Wine: a few whole ones
    // take the paths of the screen (BeginPaint, the window's DC), the rest are the
    // same messages to each container, into a bitmap.
    const auto repaint = [&](int i) {
        if (i % 100 == 0) {
            RedrawWindow(form->Handle(), nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
            return;
        }
        for (TWinControl* c : all.Windows) {
            c->Perform(WM_ERASEBKGND, dc, 0);
            c->Perform(WM_PAINT, dc, 0);
            c->Perform(WM_PRINTCLIENT, dc, PRF_CLIENT);
            SendMessageA(c->Handle(), WM_NCPAINT, 1, 0);
        }
    };
    // The first one makes what lasts: fonts, canvases' handles.
    repaint(0);
    repaint(1);
    const int live = GdiObjectsLive(), refused = GdiDeletesRefused();
    for (int i = 0; i < 1000; ++i) repaint(i);
    EXPECT_EQ(GdiObjectsLive(), live);
    EXPECT_EQ(GdiDeletesRefused(), refused) << "an object was deleted while selected into a DC";
}

}  // namespace
