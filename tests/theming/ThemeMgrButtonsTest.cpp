// The themed button family: which element and state a bit button or a speed
// button paints, the glyph image and caption it shows, what standard buttons get
// from their colour requests, and how every handler stands back when controls
// are not themed.
#include <memory>
#include <string>

#include "ButtonFixture.h"
#include "Buttons.h"
#include "CheckLst.h"
#include "ForeignForm.h"
#include "StdCtrls.h"
#include "SubclassFixture.h"
#include "TestSupport.h"

#include <vsstyle.h>

using TM = TThemeManager;

namespace {

using ts::Snapshot;

// One colour per glyph image, none of which a theme draws.
const COLORREF KImageColours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 0, 255)};
constexpr int KImageSize = 10, KImageInside = 6;

// n images side by side, each a square of its colour inside a white (see-through) border.
void ImagesGlyph(TBitmap& glyph, int n)
{
    Fill(glyph, n * KImageSize, KImageSize, RGB(255, 255, 255));
    for (int i = 0; i < n; ++i) {
        int border = (KImageSize - KImageInside) / 2;
        RECT r = {i * KImageSize + border, border, i * KImageSize + border + KImageInside, border + KImageInside};
        GdiObject brush(CreateSolidBrush(KImageColours[i]));
        FillRect(glyph.Canvas().Handle(), &r, static_cast<HBRUSH>(brush.Get()));
    }
}

// The one image the picture shows whole, -1 when it shows none or more than one.
int ShownImage(const TBitmap& bmp)
{
    int shown = -1;
    for (int i = 0; i < 4; ++i) {
        int n = PixelsOf(bmp, KImageColours[i]);
        if (n == 0) continue;
        if (n != KImageInside * KImageInside || shown >= 0) return -1;
        shown = i;
    }
    return shown;
}

// The smallest rectangle holding every pixel in which two pictures differ.
RECT DifferenceBounds(TBitmap& a, TBitmap& b)
{
    RECT r = {a.Width(), a.Height(), -1, -1};
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) {
                r.left = std::min<LONG>(r.left, x), r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1), r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
    return r;
}

using ts::Text;

bool IsElement(const TThemeCall& c, const char* cls, int part, int state)
{
    return c.Operation == TThemeCall::opDrawElement && Narrow(ThemeClassName(c.Details.Element)) == cls &&
           c.Details.Part == part && c.Details.State == state;
}

class ThemedButtons : public SubclassTest {
protected:
    void SetUp() override
    {
        SubclassTest::SetUp();
        CursorAway();
    }
    void TearDown() override
    {
        CursorAway();
        SubclassTest::TearDown();
    }
    template <class C>
    C* Subclassed(TM::TListKind kind, int left, int top, int width, int height)
    {
        auto* c = Place<C>(form, left, top, width, height);
        EXPECT_GE(manager->List(kind).AddControl(c), 0);
        return c;
    }
    // With a procedure of its own in front that records the messages named, then subclassed.
    template <class C>
    C* Recorded(TM::TListKind kind, int left, int top, int width, int height, std::vector<UINT> record, TOwnProc& own)
    {
        auto* c = Place<C>(form, left, top, width, height);
        own = InstallOwnProc(c, record);
        EXPECT_GE(manager->List(kind).AddControl(c), 0);
        return c;
    }
    TBitBtn* BitBtn(int width = 80, int height = 26) { return Subclassed<TBitBtn>(TM::lkButtonControl, 10, 10, width, height); }
    TSpeedButton* SpeedButton(int width = 40, int height = 30)
    {
        return Subclassed<TSpeedButton>(TM::lkSpeedButton, 120, 10, width, height);
    }
    // A made-up owner-draw request into a fresh picture of the button's size.
    DRAWITEMSTRUCT DrawItem(TWinControl* b, UINT itemState, TBitmap& bmp)
    {
        Fill(bmp, b->Width(), b->Height(), RGB(0, 128, 128));
        DRAWITEMSTRUCT item = ts::DrawRequest(ODT_BUTTON, b->Handle(), bmp.Canvas().Handle(),
                                              RECT{0, 0, b->Width(), b->Height()}, 0, itemState);
        b->Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
        return item;
    }
    void CursorOver(TControl* c)
    {
        POINT p = c->ClientToScreen({c->Width() / 2, c->Height() / 2});
        SetCursorPos(p.x, p.y);
    }
    void CursorAway() { SetCursorPos(1000, 700); }
    // A mouse message to the form at a point of the control.
    void Mouse(UINT msg, TControl* c, int x, int y)
    {
        SendMessageA(form->Handle(), msg, msg == WM_MOUSEMOVE ? 0 : MK_LBUTTON, MAKELPARAM(c->Left() + x, c->Top() + y));
    }
};

}  // namespace

// ---- bit buttons ----

// The first state that holds: disabled, pressed, hot under the cursor, defaulted
// by Default or by focus, normal. The cursor's hot light is written back into
// the request; the parent's background goes first, only where the face is
// partly transparent.
TEST_F(ThemedButtons, BitBtnStateFromTheRequestAndTheCursor)
{
    if (GClassicRun) GTEST_SKIP() << "themed drawing";
    // A disabled window is not the one under the cursor: its request brings the hot light.
    struct Case {
        const char* Name;
        bool Enabled, Default;
        UINT ItemState;
        bool CursorOver, Hot;
        int State;
    } const cases[] = {
        {"disabled", false, true, ODS_SELECTED | ODS_FOCUS | ODS_HOTLIGHT, true, true, PBS_DISABLED},
        {"pressed", true, true, ODS_SELECTED | ODS_FOCUS, true, true, PBS_PRESSED},
        {"hot", true, true, ODS_FOCUS, true, true, PBS_HOT},
        {"defaulted by Default", true, true, 0, false, false, PBS_DEFAULTED},
        {"defaulted by focus", true, false, ODS_FOCUS, false, false, PBS_DEFAULTED},
        {"normal", true, false, 0, false, false, PBS_NORMAL},
    };
    TBitBtn* b = BitBtn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        b->SetEnabled(c.Enabled);
        b->SetDefault(c.Default);
        if (c.CursorOver) CursorOver(b);
        else CursorAway();
        ThemeRecorder rec;
        TBitmap bmp;
        DRAWITEMSTRUCT item = DrawItem(b, c.ItemState, bmp);
        EXPECT_EQ((item.itemState & ODS_HOTLIGHT) != 0, c.Hot);
        ASSERT_GE(rec.Calls.size(), 2u);
        const TThemeCall& background = rec.Calls[0];
        EXPECT_EQ(background.Operation, TThemeCall::opDrawParentBackground);
        EXPECT_TRUE(background.HasElement && background.Details == ElementDetails(tbPushButtonNormal));
        EXPECT_EQ(background.Flags2, 1u) << "only where the face is partly transparent";
        EXPECT_EQ(background.Window, b->Handle());
        EXPECT_FALSE(background.HasRect);
        auto drawn = rec.Of(TThemeCall::opDrawElement);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_TRUE(IsElement(drawn[0], "button", BP_PUSHBUTTON, c.State)) << drawn[0].Details.State;
        EXPECT_EQ(Text(drawn[0].Rect), Text(item.rcItem));
        EXPECT_FALSE(drawn[0].HasClip);
    }
}

// The focus rectangle lies on the content rectangle of the face.
TEST_F(ThemedButtons, BitBtnFocusRectangleIsTheContentRectangle)
{
    if (GClassicRun) GTEST_SKIP() << "themed drawing";
    TBitBtn* b = BitBtn(90, 30);
    b->SetDefault(true);
    TBitmap focused, plain;
    DrawItem(b, ODS_FOCUS, focused);
    DrawItem(b, 0, plain);
    RECT content = GlobalThemeServices().ContentRect(plain.Canvas().Handle(), ElementDetails(tbPushButtonDefaulted),
                                                     RECT{0, 0, 90, 30});
    ASSERT_LT(content.right - content.left, 90) << "the theme's face has a margin";
    EXPECT_EQ(Text(DifferenceBounds(focused, plain)), Text(content));
}

// Each image count in each state shows one image whole: the second when
// disabled (with more than one), the third pressed or held (more than two),
// the fourth for a speed button that is down (four); otherwise the first,
// unchanged, also when a one-image button is disabled.
TEST_F(ThemedButtons, GlyphImageForEachImageCountAndState)
{
    if (GClassicRun) GTEST_SKIP() << "themed drawing";
    enum Look { Normal, Disabled, Pressed, Down };
    const char* const names[] = {"normal", "disabled", "pressed or held", "down"};
    auto expected = [](Look look, int n, bool speed) {
        if (look == Disabled) return n > 1 ? 1 : 0;
        if (look == Pressed) return n > 2 ? 2 : 0;
        if (look == Down) return speed && n > 3 ? 3 : 0;
        return 0;
    };
    for (int n = 1; n <= 4; ++n) {
        TBitmap glyph;
        ImagesGlyph(glyph, n);
        for (Look look : {Normal, Disabled, Pressed}) {
            SCOPED_TRACE("bit button, " + std::to_string(n) + " images, " + names[look]);
            TBitBtn* b = BitBtn();
            b->SetGlyph(glyph);
            ASSERT_EQ(b->NumGlyphs(), n);
            b->SetEnabled(look != Disabled);
            TBitmap bmp;
            DrawItem(b, look == Pressed ? ODS_SELECTED : 0, bmp);
            EXPECT_EQ(ShownImage(bmp), expected(look, n, false));
            delete b;
        }
        for (Look look : {Normal, Disabled, Pressed, Down}) {
            SCOPED_TRACE("speed button, " + std::to_string(n) + " images, " + names[look]);
            TSpeedButton* b = SpeedButton();
            b->SetGlyph(glyph);
            b->SetGroupIndex(1);
            if (look == Down) b->SetDown(true);
            if (look == Disabled) b->SetEnabled(false);
            if (look == Pressed) Mouse(WM_LBUTTONDOWN, b, 5, 5);
            TBitmap bmp;
            Snapshot(b, bmp);
            EXPECT_EQ(ShownImage(bmp), expected(look, n, true));
            Mouse(WM_LBUTTONUP, b, 500, 500);
            delete b;
        }
    }
}

// A disabled caption is drawn in clGrayText, not in the font's colour.
TEST_F(ThemedButtons, DisabledCaptionInGrayText)
{
    if (GClassicRun) GTEST_SKIP() << "themed drawing";
    const COLORREF gray = ColorToRGB(clGrayText);
    TBitBtn* b = BitBtn();
    b->Font().SetColor(RGB(255, 0, 0));
    auto paint = [&](bool enabled, const char* caption, TBitmap& bmp) {
        b->SetEnabled(enabled);
        b->SetCaption(caption);
        DrawItem(b, 0, bmp);
    };
    TBitmap enabledText, disabledText, disabledEmpty;
    paint(true, "HHHH", enabledText);
    paint(false, "HHHH", disabledText);
    paint(false, "", disabledEmpty);
    EXPECT_GT(PixelsOf(enabledText, RGB(255, 0, 0)), 0);
    EXPECT_EQ(PixelsOf(disabledText, RGB(255, 0, 0)), 0);
    EXPECT_GT(PixelsOf(disabledText, gray), PixelsOf(disabledEmpty, gray));
}

// ---- standard buttons ----

// The common controls paint standard buttons themselves: behind them the
// parent's background, on their colour requests a null brush, and their own
// erase does nothing.
TEST_F(ThemedButtons, StandardButtonsGetTheParentsBackgroundAndANullBrush)
{
    if (GClassicRun) GTEST_SKIP() << "themed drawing";
    const COLORREF ground = RGB(200, 40, 0);
    form->SetColor(ground);
    const std::vector<UINT> record = {CN_CTLCOLORBTN, CN_CTLCOLORSTATIC, WM_ERASEBKGND};
    TOwnProc own[4];
    struct Kind {
        const char* Name;
        TButtonControl* Control;
        TOwnProc& Own;
    } const kinds[] = {
        {"button", Recorded<TButton>(TM::lkButtonControl, 10, 10, 80, 26, record, own[0]), own[0]},
        {"check box", Recorded<TCheckBox>(TM::lkButtonControl, 10, 40, 80, 20, record, own[1]), own[1]},
        {"radio button", Recorded<TRadioButton>(TM::lkButtonControl, 10, 70, 80, 20, record, own[2]), own[2]},
        {"bit button", Recorded<TBitBtn>(TM::lkButtonControl, 10, 100, 80, 26, record, own[3]), own[3]},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.Name);
        TButtonControl* c = k.Control;
        for (UINT msg : {CN_CTLCOLORBTN, CN_CTLCOLORSTATIC}) {
            SCOPED_TRACE(msg == CN_CTLCOLORBTN ? "CN_CTLCOLORBTN" : "CN_CTLCOLORSTATIC");
            ThemeRecorder rec;
            TBitmap bmp;
            Fill(bmp, c->Width(), c->Height(), RGB(0, 128, 128));
            LRESULT brush = c->Perform(msg, reinterpret_cast<WPARAM>(bmp.Canvas().Handle()),
                                       reinterpret_cast<LPARAM>(c->Handle()));
            EXPECT_EQ(brush, reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH)));
            ASSERT_EQ(rec.Calls.size(), 1u);
            EXPECT_EQ(rec.Calls[0].Operation, TThemeCall::opDrawParentBackground);
            EXPECT_EQ(rec.Calls[0].Window, c->Handle());
            EXPECT_FALSE(rec.Calls[0].HasElement);
            EXPECT_FALSE(rec.Calls[0].HasRect);
            EXPECT_EQ(PixelsOf(bmp, ground), c->Width() * c->Height()) << "the form's colour behind the control";
        }
        TBitmap bmp;
        Fill(bmp, c->Width(), c->Height(), RGB(0, 128, 128));
        EXPECT_EQ(c->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(bmp.Canvas().Handle()), 0), 1);
        EXPECT_EQ(PixelsOf(bmp, RGB(0, 128, 128)), c->Width() * c->Height()) << "nothing erased";
        EXPECT_EQ(k.Own.Record->Seen.size(), 0u) << "none of them reaches the control";
    }
}

// A bit button repaints on mouse enter and leave, to decide at its paint whether it is hot.
TEST_F(ThemedButtons, BitBtnRepaintsOnMouseEnterAndLeave)
{
    if (GClassicRun) GTEST_SKIP() << "themed drawing";
    TOwnProc own;
    auto* b = Recorded<TBitBtn>(TM::lkButtonControl, 10, 10, 80, 26, {CM_MOUSEENTER, CM_MOUSELEAVE}, own);
    for (UINT msg : {CM_MOUSEENTER, CM_MOUSELEAVE}) {
        b->Update();
        RECT pending;
        ASSERT_FALSE(GetUpdateRect(b->Handle(), &pending, FALSE));
        b->Perform(msg, 0, 0);
        EXPECT_TRUE(GetUpdateRect(b->Handle(), &pending, FALSE));
    }
    EXPECT_EQ(own.Count(CM_MOUSEENTER), 1);
    EXPECT_EQ(own.Count(CM_MOUSELEAVE), 1);
}

// A standard button's draw request reaches the control after the parent's
// background; a bit button's is the handler's alone. Only a bit button is
// repainted when the mouse comes and goes; all of them hear of it.
TEST_F(ThemedButtons, OnlyABitBtnKeepsItsDrawRequestAndRepaintsOnMouseMoves)
{
    if (GClassicRun) GTEST_SKIP() << "themed drawing";
    ThemeRecorder rec;
    struct Kind {
        const char* Name;
        TButtonControl* Control;
        bool BitBtn;
    } const kinds[] = {
        {"bit button", Place<TBitBtn>(form, 10, 10, 80, 26), true},
        {"button", Place<TButton>(form, 10, 40, 80, 26), false},
        {"check box", Place<TCheckBox>(form, 10, 70, 80, 20), false},
        {"radio button", Place<TRadioButton>(form, 10, 100, 80, 20), false},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.Name);
        TButtonControl* c = k.Control;
        // What reached the control, and how many drawing calls the kit had seen by then.
        std::vector<std::pair<UINT, size_t>> reached;
        TWndMethod base = c->WindowProc;
        c->WindowProc = [&reached, &rec, base](TMessage& m) {
            if (m.Msg == CN_DRAWITEM || m.Msg == CM_MOUSEENTER || m.Msg == CM_MOUSELEAVE)
                reached.emplace_back(m.Msg, rec.Calls.size());
            base(m);
        };
        ASSERT_GE(manager->List(TM::lkButtonControl).AddControl(c), 0);
        rec.Calls.clear();
        TBitmap bmp;
        DrawItem(c, 0, bmp);
        ASSERT_FALSE(rec.Calls.empty());
        EXPECT_EQ(rec.Calls[0].Operation, TThemeCall::opDrawParentBackground);
        if (k.BitBtn) {
            EXPECT_TRUE(reached.empty()) << "not passed on";
        } else {
            ASSERT_EQ(reached.size(), 1u) << "passed on";
            EXPECT_EQ(reached[0].second, 1u) << "after the background, before anything else";
            EXPECT_EQ(rec.Calls.size(), 1u);
        }
        reached.clear();
        for (UINT msg : {CM_MOUSEENTER, CM_MOUSELEAVE}) {
            c->Update();
            RECT pending;
            ASSERT_FALSE(GetUpdateRect(c->Handle(), &pending, FALSE));
            c->Perform(msg, 0, 0);
            EXPECT_EQ(GetUpdateRect(c->Handle(), &pending, FALSE) != 0, k.BitBtn)
                << (msg == CM_MOUSEENTER ? "enter" : "leave");
        }
        ASSERT_EQ(reached.size(), 2u) << "passed on";
        EXPECT_EQ(reached[0].first, static_cast<UINT>(CM_MOUSEENTER));
        EXPECT_EQ(reached[1].first, static_cast<UINT>(CM_MOUSELEAVE));
        manager->List(TM::lkButtonControl).RemoveControl(c);
        c->WindowProc = base;
    }
}

// ---- speed buttons ----

// A flat button is a tool-bar button, any other a push button. Hot: a flat
// one when the class library saw the mouse come in, any other when the cursor
// is over it. The parent's own erase paints behind it.
TEST_F(ThemedButtons, SpeedButtonElementAndState)
{
    if (GClassicRun) GTEST_SKIP() << "themed drawing";
    enum Look { Up, CursorOverIt, MouseCameIn, Disabled, Held, Down };
    struct Case {
        const char* Name;
        bool Flat;
        Look Look;
        const char* Cls;
        int State;
    } const cases[] = {
        {"up", false, Up, "button", PBS_NORMAL},
        {"cursor over it", false, CursorOverIt, "button", PBS_HOT},
        {"disabled under the cursor", false, Disabled, "button", PBS_DISABLED},
        {"held", false, Held, "button", PBS_PRESSED},
        {"down", false, Down, "button", PBS_PRESSED},
        {"flat, up", true, Up, "toolbar", TS_NORMAL},
        {"flat, mouse came in", true, MouseCameIn, "toolbar", TS_HOT},
        {"flat, disabled", true, Disabled, "toolbar", TS_DISABLED},
        {"flat, held", true, Held, "toolbar", TS_PRESSED},
        {"flat, down", true, Down, "toolbar", TS_PRESSED},
    };
    auto erases = Spy(form, WM_ERASEBKGND);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TSpeedButton* b = SpeedButton();
        b->SetFlat(c.Flat);
        b->SetGroupIndex(1);
        switch (c.Look) {
        case Up: break;
        case CursorOverIt: CursorOver(b); break;
        case MouseCameIn:
            CursorOver(b);
            Mouse(WM_MOUSEMOVE, b, 5, 5);
            break;
        case Disabled:
            CursorOver(b);
            b->SetEnabled(false);
            break;
        case Held: Mouse(WM_LBUTTONDOWN, b, 5, 5); break;
        case Down: b->SetDown(true); break;
        }
        erases->clear();
        ThemeRecorder rec;
        TBitmap bmp;
        Fill(bmp, b->Width(), b->Height(), RGB(0, 128, 128));
        EXPECT_EQ(b->Perform(WM_PAINT, reinterpret_cast<WPARAM>(bmp.Canvas().Handle()), 0), 0);
        auto drawn = rec.Of(TThemeCall::opDrawElement);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_TRUE(IsElement(drawn[0], c.Cls, 1, c.State))
            << Narrow(ThemeClassName(drawn[0].Details.Element)) << " " << drawn[0].Details.State;
        EXPECT_EQ(Text(drawn[0].Rect), Text(RECT{0, 0, b->Width(), b->Height()}));
        EXPECT_TRUE(rec.Of(TThemeCall::opDrawParentBackground).empty());
        ASSERT_EQ(erases->size(), 1u) << "the parent's own erase";
        EXPECT_EQ((*erases)[0].WParam, static_cast<WPARAM>((*erases)[0].LParam));
        Mouse(WM_LBUTTONUP, b, 500, 500);
        CursorAway();
        delete b;
    }
}

// The mouse came in, then went onto another program's form or its panel: the
// button is not hot, however the other program's windows are read (a flat one
// by the mouse's leave, any other by the control under the cursor).
TEST_F(ThemedButtons, SpeedButtonNotHotOverAnotherProgramsForm)
{
    if (GClassicRun) GTEST_SKIP() << "themed drawing";
    ts::ForeignForm other(480, 300, 300, 200);
    ASSERT_TRUE(other.Window()) << "the other program's form did not come";
    ASSERT_TRUE(other.Panel());
    for (bool flat : {false, true}) {
        for (HWND target : {other.Window(), other.Panel()}) {
            SCOPED_TRACE(std::string(flat ? "flat" : "not flat") + (target == other.Panel() ? ", panel" : ", form"));
            TSpeedButton* b = SpeedButton();
            b->SetFlat(flat);
            ASSERT_TRUE(ts::MoveCursorOnto(form->Handle(), b->ClientToScreen(POINT{5, 5})));
            ASSERT_EQ(b->MouseInControl(), flat);
            POINT p = ts::ForeignForm::Middle(target);
            SetCursorPos(p.x, p.y);
            ASSERT_EQ(WindowFromPoint(p), target);
            EXPECT_TRUE(ts::PumpUntilLeft(form->Handle(), [b] { return !b->MouseInControl(); }));
            ThemeRecorder rec;
            TBitmap bmp;
            Fill(bmp, b->Width(), b->Height(), RGB(0, 128, 128));
            b->Perform(WM_PAINT, reinterpret_cast<WPARAM>(bmp.Canvas().Handle()), 0);
            auto drawn = rec.Of(TThemeCall::opDrawElement);
            ASSERT_EQ(drawn.size(), 1u);
            EXPECT_TRUE(IsElement(drawn[0], flat ? "toolbar" : "button", 1, flat ? int(TS_NORMAL) : int(PBS_NORMAL)))
                << Narrow(ThemeClassName(drawn[0].Details.Element)) << " " << drawn[0].Details.State;
            CursorAway();
            delete b;
        }
    }
    EXPECT_EQ(other.Close(), 0u) << "the other program did not end on the signal";
}

// A button that is not flat repaints on mouse enter and leave while it is enabled.
TEST_F(ThemedButtons, SpeedButtonNotFlatRepaintsOnMouseEnterAndLeave)
{
    if (GClassicRun) GTEST_SKIP() << "themed drawing";
    for (bool flat : {false, true}) {
        for (bool enabled : {true, false}) {
            SCOPED_TRACE(std::string(flat ? "flat" : "not flat") + (enabled ? "" : ", disabled"));
            TSpeedButton* b = SpeedButton();
            b->SetFlat(flat);
            b->SetEnabled(enabled);
            // A flat button repaints itself: at once on entering, later on leaving.
            for (UINT msg : {CM_MOUSEENTER, CM_MOUSELEAVE}) {
                form->Update();
                RECT pending;
                ASSERT_FALSE(GetUpdateRect(form->Handle(), &pending, FALSE));
                b->Perform(msg, 0, 0);
                bool repaints = enabled && (!flat || msg == CM_MOUSELEAVE);
                EXPECT_EQ(GetUpdateRect(form->Handle(), &pending, FALSE) != 0, repaints)
                    << (msg == CM_MOUSEENTER ? "enter" : "leave");
            }
            delete b;
        }
    }
}

// ---- not themed ----

// Without themed controls (the classic run, or switched off in the themed
// one) every message of these handlers reaches the control unchanged and
// nothing is drawn through the theme.
TEST_F(ThemedButtons, WithoutThemedControlsEveryMessageIsPassedOn)
{
    std::unique_ptr<ThemedControlsOff> off;
    if (!GClassicRun) off = std::make_unique<ThemedControlsOff>();
    ASSERT_FALSE(ThemedNow());
    const std::vector<UINT> messages = {WM_ERASEBKGND, CN_CTLCOLORBTN, CN_CTLCOLORSTATIC, CN_DRAWITEM,
                                        WM_PAINT,      CM_MOUSEENTER,  CM_MOUSELEAVE,     WM_KEYDOWN};
    struct Kind {
        const char* Name;
        TM::TListKind List;
        TControl* Control;
    } const kinds[] = {
        {"bit button", TM::lkButtonControl, Place<TBitBtn>(form, 10, 10, 80, 26)},
        {"check box", TM::lkButtonControl, Place<TCheckBox>(form, 10, 40, 80, 20)},
        {"speed button", TM::lkSpeedButton, Place<TSpeedButton>(form, 120, 10, 40, 30)},
        {"check list box", TM::lkCheckListBox, Place<TCheckListBox>(form, 180, 10, 120, 60)},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.Name);
        TOwnProc own = InstallOwnProc(k.Control, messages);
        ASSERT_GE(manager->List(k.List).AddControl(k.Control), 0);
        ThemeRecorder rec;
        for (UINT msg : messages) {
            TBitmap bmp;
            Fill(bmp, 40, 20, RGB(0, 128, 128));
            HDC dc = bmp.Canvas().Handle();
            DRAWITEMSTRUCT item{};
            item.itemID = static_cast<UINT>(-1);
            item.hDC = dc;
            item.rcItem = RECT{0, 0, 40, 20};
            LPARAM lParam = msg == CN_DRAWITEM ? reinterpret_cast<LPARAM>(&item) : 0;
            WPARAM wParam = msg == WM_KEYDOWN ? VK_TAB : reinterpret_cast<WPARAM>(dc);
            // The control's own handling may bring more of them (a button's paint asks for its colours).
            int before = own.Count(msg);
            k.Control->Perform(msg, wParam, lParam);
            EXPECT_EQ(own.Count(msg), before + 1) << "message " << msg;
        }
        EXPECT_TRUE(rec.Calls.empty());
    }
}

namespace {

// What the window shows on the screen, after a full repaint.
void Grab(TWinControl* c, TBitmap& bmp)
{
    RedrawWindow(c->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Fill(bmp, c->Width(), c->Height(), RGB(0, 0, 0));
    HDC screen = GetWindowDC(c->Handle());
    BitBlt(bmp.Canvas().Handle(), 0, 0, c->Width(), c->Height(), screen, 0, 0, SRCCOPY);
    ReleaseDC(c->Handle(), screen);
}

}  // namespace

// Without themed controls a subclassed control paints exactly as it did before.
TEST_F(ThemedButtons, WithoutThemedControlsSubclassedControlsPaintAsBefore)
{
    std::unique_ptr<ThemedControlsOff> off;
    if (!GClassicRun) off = std::make_unique<ThemedControlsOff>();
    TBitmap glyph;
    ImagesGlyph(glyph, 2);
    auto* bitBtn = Place<TBitBtn>(form, 10, 10, 90, 28);
    bitBtn->SetCaption("Zapisz");
    bitBtn->SetGlyph(glyph);
    bitBtn->SetDefault(true);
    auto* check = Place<TCheckBox>(form, 10, 50, 90, 20);
    check->SetCaption("Pole");
    check->SetChecked(true);
    auto* speed = Place<TSpeedButton>(form, 120, 10, 60, 28);
    speed->SetCaption("Ab");
    speed->SetGlyph(glyph);
    auto* list = Place<TCheckListBox>(form, 120, 50, 150, 80);
    for (const char* s : {"jeden", "dwa", "trzy"}) list->Items().Add(s);
    list->SetState(0, cbChecked);
    list->SetState(2, cbGrayed);
    list->SetHeader(1, true);
    Pump();

    // The hook may have subclassed them already: painted listed first, then released.
    TBitmap subclassed[3], plain[3], speedSubclassed, speedPlain;
    TWinControl* windowed[] = {bitBtn, check, list};
    const TM::TListKind lists[] = {TM::lkButtonControl, TM::lkButtonControl, TM::lkCheckListBox};
    for (int i = 0; i < 3; ++i) {
        manager->List(lists[i]).AddControl(windowed[i]);
        ASSERT_TRUE(Listed(manager->List(lists[i]), windowed[i]));
        Grab(windowed[i], subclassed[i]);
        manager->List(lists[i]).RemoveControl(windowed[i]);
        ASSERT_FALSE(Listed(manager->List(lists[i]), windowed[i]));
        Grab(windowed[i], plain[i]);
    }
    manager->List(TM::lkSpeedButton).AddControl(speed);
    ASSERT_TRUE(Listed(manager->List(TM::lkSpeedButton), speed));
    Snapshot(speed, speedSubclassed);
    manager->List(TM::lkSpeedButton).RemoveControl(speed);
    Snapshot(speed, speedPlain);

    const char* const names[] = {"bit button", "check box", "check list box"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(DifferentPixels(subclassed[i], plain[i]), 0) << names[i];
        // A grab of an empty or hidden window would be one colour.
        EXPECT_LT(PixelsOf(plain[i], plain[i].Pixel(0, 0)), plain[i].Width() * plain[i].Height()) << names[i];
    }
    EXPECT_EQ(DifferentPixels(speedSubclassed, speedPlain), 0) << "speed button";
    EXPECT_EQ(PixelsOf(plain[0], KImageColours[0]), KImageInside * KImageInside) << "the bit button's glyph";
    EXPECT_EQ(PixelsOf(speedPlain, KImageColours[0]), KImageInside * KImageInside) << "the speed button's glyph";
}

// Repainting every control of these handlers many times holds on to no GDI
// object: the count after one warm-up repaint (which makes what is kept, such
// as a glyph's canvas) stays as it is.
TEST_F(ThemedButtons, RepaintsLeaveTheGdiCountUnchanged)
{
    TBitmap glyph;
    ImagesGlyph(glyph, 4);
    auto* bitBtn = Subclassed<TBitBtn>(TM::lkButtonControl, 10, 10, 90, 28);
    bitBtn->SetCaption("Zapisz");
    bitBtn->SetGlyph(glyph);
    Subclassed<TCheckBox>(TM::lkButtonControl, 10, 44, 90, 20)->SetChecked(true);
    Subclassed<TRadioButton>(TM::lkButtonControl, 10, 68, 90, 20);
    Subclassed<TButton>(TM::lkButtonControl, 10, 92, 90, 26);
    for (bool flat : {false, true}) {
        auto* speed = Subclassed<TSpeedButton>(TM::lkSpeedButton, 110, flat ? 44 : 10, 60, 28);
        speed->SetCaption("Ab");
        speed->SetGlyph(glyph);
        speed->SetFlat(flat);
    }
    auto* list = Subclassed<TCheckListBox>(TM::lkCheckListBox, 180, 10, 150, 100);
    for (const char* s : {"Nagłówek", "jeden", "dwa", "trzy"}) list->Items().Add(s);
    list->SetHeader(0, true);
    list->SetState(1, cbChecked);
    list->SetState(2, cbGrayed);
    list->SetItemIndex(1);
    auto repaint = [&] {
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    };
    repaint();
    const int live = GdiObjectsLive(), refused = GdiDeletesRefused();
    ThemeRecorder rec;
    for (int i = 0; i < 1000; ++i) repaint();
    EXPECT_EQ(GdiObjectsLive(), live);
    EXPECT_EQ(GdiDeletesRefused(), refused) << "an object was deleted while selected into a DC";
    if (!GClassicRun) {
        // One face a bit button or speed button, one check box an item that is not a header.
        EXPECT_EQ(rec.Of(TThemeCall::opDrawElement).size(), 1000u * 6) << "the handlers drew every time";
    }
}
