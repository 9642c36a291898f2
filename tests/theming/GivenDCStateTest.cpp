// A DC that a handler is given (WParam of WM_PAINT, WM_ERASEBKGND and
// WM_PRINTCLIENT, a colour request's DC, the hDC of CN_DRAWITEM or of a custom
// draw) belongs to its caller, which goes on drawing with it: every handler
// family, and the class library's own painters behind them, hand it back with
// the font, brush, pen, bitmap, clip region, origins and saved level it had, and
// delete nothing that is still selected into it.
#include <functional>
#include <string>
#include <vector>

#include <windows.h>

#include <commctrl.h>

#include "Buttons.h"
#include "CheckLst.h"
#include "ComCtrls.h"
#include "CommonCtrlsFixture.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Handles.h"
#include "QVSysBtn.h"
#include "StdCtrls.h"
#include "TestSupport.h"

namespace {

using TM = TThemeManager;

constexpr int KWidth = 160, KHeight = 120;

// What a caller may rely on finding in its DC again.
struct TDCState {
    HGDIOBJ Font, Brush, Pen, Bitmap;
    POINT Viewport, Window;
    int Level;
    bool Clipped;

    static TDCState Of(HDC dc, HRGN clip)
    {
        TDCState s{};
        s.Font = GetCurrentObject(dc, OBJ_FONT);
        s.Brush = GetCurrentObject(dc, OBJ_BRUSH);
        s.Pen = GetCurrentObject(dc, OBJ_PEN);
        s.Bitmap = GetCurrentObject(dc, OBJ_BITMAP);
        GetViewportOrgEx(dc, &s.Viewport);
        GetWindowOrgEx(dc, &s.Window);
        s.Level = SaveDC(dc) - 1;
        RestoreDC(dc, -1);
        s.Clipped = GetClipRgn(dc, clip) == 1;
        return s;
    }
};

// The differences, named; empty when the DC is as it was.
std::string Changes(const TDCState& was, HRGN wasClip, const TDCState& is, HRGN isClip)
{
    std::string out;
    auto note = [&](bool differs, const char* what) {
        if (differs) out += std::string(out.empty() ? "" : ", ") + what;
    };
    note(was.Font != is.Font, "font");
    note(was.Brush != is.Brush, "brush");
    note(was.Pen != is.Pen, "pen");
    note(was.Bitmap != is.Bitmap, "bitmap");
    note(was.Viewport.x != is.Viewport.x || was.Viewport.y != is.Viewport.y, "viewport origin");
    note(was.Window.x != is.Window.x || was.Window.y != is.Window.y, "window origin");
    note(was.Level != is.Level, "saved level");
    note(was.Clipped != is.Clipped || (was.Clipped && !EqualRgn(wasClip, isClip)), "clip region");
    return out;
}

// A memory DC with a bitmap, its own font, brush and pen, a clip region, moved
// origins and one saved state: nothing a handler would find by default.
class CallerDC {
public:
    CallerDC()
        : FDC(nullptr), FBitmap(CreateCompatibleBitmap(WindowDC(), KWidth, KHeight)),
          FFont(CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Courier New")),
          FBrush(CreateHatchBrush(HS_DIAGCROSS, RGB(200, 0, 200))), FPen(CreatePen(PS_DASH, 1, RGB(0, 0, 200))),
          FSelBitmap(FDC, FBitmap.Get()), FSelFont(FDC, FFont.Get()), FSelBrush(FDC, FBrush.Get()),
          FSelPen(FDC, FPen.Get())
    {
        RECT all{0, 0, KWidth, KHeight};
        FillRect(FDC, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SaveDC(FDC);
        OwnedRegion clip(CreateRectRgn(2, 3, KWidth - 5, KHeight - 4));
        SelectClipRgn(FDC, clip.Get());
        SetViewportOrgEx(FDC, 3, 2, nullptr);
        SetWindowOrgEx(FDC, -1, -2, nullptr);
    }
    ~CallerDC() { RestoreDC(FDC, -1); }
    CallerDC(const CallerDC&) = delete;
    CallerDC& operator=(const CallerDC&) = delete;
    operator HDC() const { return FDC; }

private:
    MemoryDC FDC;
    OwnedBitmap FBitmap;
    OwnedFont FFont;
    OwnedBrush FBrush;
    OwnedPen FPen;
    SelectGuard FSelBitmap, FSelFont, FSelBrush, FSelPen;
};

// One message a handler paints for into the DC it is given.
struct TPaintCase {
    std::string Name;
    TControl* Control;
    std::function<void(HDC)> Send;
};

WPARAM AsWParam(HDC dc) { return reinterpret_cast<WPARAM>(dc); }

TPaintCase Message(const std::string& name, TControl* control, UINT msg, LPARAM lParam = 0)
{
    return {name, control, [=](HDC dc) { control->Perform(msg, AsWParam(dc), lParam); }};
}

TPaintCase DrawItem(const std::string& name, TWinControl* control, UINT type, int itemID, UINT itemState)
{
    return {name, control, [=](HDC dc) {
                DRAWITEMSTRUCT item = ts::DrawRequest(
                    type, control->Handle(), dc,
                    RECT{0, 0, control->Width(), type == ODT_LISTBOX ? 16 : control->Height()}, itemID, itemState);
                control->Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
            }};
}

TPaintCase CustomDraw(const std::string& name, TTrackBar* bar, DWORD stage, DWORD_PTR itemSpec)
{
    return {name, bar, [=](HDC dc) {
                NMCUSTOMDRAW draw{};
                draw.hdr = {bar->Handle(), 0, static_cast<UINT>(NM_CUSTOMDRAW)};
                draw.dwDrawStage = stage;
                draw.dwItemSpec = itemSpec;
                draw.hdc = dc;
                draw.rc = bar->ClientRect();
                bar->Perform(CN_NOTIFY, 0, reinterpret_cast<LPARAM>(&draw));
            }};
}

// A glyph of two images side by side, each with a see-through border.
void TwoImages(TBitmap& glyph)
{
    Fill(glyph, 32, 16, RGB(255, 0, 255));
    for (int x = 2; x < 30; ++x)
        for (int y = 2; y < 14; ++y) glyph.SetPixel(x, y, x < 16 ? RGB(0, 0, 200) : RGB(120, 120, 120));
}

class GivenDC : public HandlerTest {
protected:
    // Every handler family's control, put into its list (in the classic run too,
    // where the handlers pass the messages on to the class library's painters),
    // and the messages that bring each one a DC.
    std::vector<TPaintCase> Cases()
    {
        std::vector<TPaintCase> cases;
        TwoImages(FGlyph);

        auto* bitBtn = Place<TBitBtn>(form, 4, 4, 90, 28);
        bitBtn->SetCaption("Zapisz");
        bitBtn->SetGlyph(FGlyph);
        bitBtn->SetNumGlyphs(2);
        bitBtn->SetDefault(true);
        Enlist(TM::lkButtonControl, bitBtn);
        cases.push_back(DrawItem("bit button", bitBtn, ODT_BUTTON, 0, 0));
        cases.push_back(DrawItem("bit button, pressed and focused", bitBtn, ODT_BUTTON, 0, ODS_SELECTED | ODS_FOCUS));
        auto* button = Place<TButton>(form, 4, 36, 90, 26);
        button->SetCaption("Anuluj");
        Enlist(TM::lkButtonControl, button);
        cases.push_back(DrawItem("push button", button, ODT_BUTTON, 0, 0));
        cases.push_back(Message("push button, colour request", button, CN_CTLCOLORBTN));
        auto* check = Place<TCheckBox>(form, 4, 66, 90, 20);
        check->SetCaption("Pole");
        Enlist(TM::lkButtonControl, check);
        cases.push_back(Message("check box, colour request", check, CN_CTLCOLORSTATIC));

        for (bool flat : {false, true}) {
            auto* speed = Place<TSpeedButton>(form, 100, flat ? 36 : 4, 60, 28);
            speed->SetCaption("Ab");
            speed->SetGlyph(FGlyph);
            speed->SetNumGlyphs(2);
            speed->SetFlat(flat);
            Enlist(TM::lkSpeedButton, speed);
            cases.push_back(Message(flat ? "flat speed button" : "speed button", speed, WM_PAINT));
        }
        auto* frameButton = Place<TQVSysFrameButton>(form, 164, 4, 21, 21);
        frameButton->SetBtnType(sbCheckBox);
        Enlist(TM::lkSpeedButton, frameButton);
        cases.push_back(Message("frame button", frameButton, WM_PAINT));

        auto* list = Place<TCheckListBox>(form, 190, 4, 150, 70);
        for (const char* s : {"Nagłówek", "jeden", "dwa"}) list->Items().Add(s);
        list->SetHeader(0, true);
        list->SetState(1, cbChecked);
        list->SetItemEnabled(2, false);
        Enlist(TM::lkCheckListBox, list);
        cases.push_back(DrawItem("check list, header", list, ODT_LISTBOX, 0, 0));
        cases.push_back(DrawItem("check list, selected and focused", list, ODT_LISTBOX, 1, ODS_SELECTED | ODS_FOCUS));
        cases.push_back(DrawItem("check list, disabled item", list, ODT_LISTBOX, 2, 0));
        cases.push_back(DrawItem("check list, no item", list, ODT_LISTBOX, -1, ODS_FOCUS));

        ColourParent* ground = Ground(4, 90, 170, 140);
        auto* panel = Place<TPanel>(ground, 4, 4, 100, 40);
        panel->SetCaption("Panel");
        panel->SetBevelInner(bvLowered);
        panel->SetBorderWidth(2);
        panel->SetParentColor(true);
        Enlist(TM::lkPanel, panel);
        auto* coloured = Place<TPanel>(ground, 4, 48, 100, 30);
        coloured->SetCaption("Kolor");
        coloured->SetColor(clYellow);
        Enlist(TM::lkPanel, coloured);
        auto* buffered = Place<ColourParent>(ground, 108, 4, 58, 70);
        buffered->DoubleBuffered = true;
        auto* inBuffer = Place<TPanel>(buffered, 2, 2, 50, 30);
        inBuffer->SetCaption("B");
        inBuffer->SetParentColor(true);
        Enlist(TM::lkPanel, inBuffer);
        for (TPanel* p : {panel, coloured, inBuffer}) {
            const std::string name = p == panel ? "panel" : p == coloured ? "panel of its own colour"
                                                                            : "panel on a double-buffered parent";
            cases.push_back(Message(name + ", paint", p, WM_PAINT));
            cases.push_back(Message(name + ", print", p, WM_PRINTCLIENT, PRF_CLIENT));
            cases.push_back(Message(name + ", erase", p, WM_ERASEBKGND));
        }
        auto* box = Place<TGroupBox>(ground, 4, 82, 100, 50);
        box->SetCaption("Grupa");
        Enlist(TM::lkGroupBox, box);
        cases.push_back(Message("group box, paint", box, WM_PAINT));
        cases.push_back(Message("group box, erase", box, WM_ERASEBKGND));

        auto* frame = Place<TFrame>(form, 190, 80, 60, 60);
        auto* shape = new TShape(form);
        shape->SetParent(frame);
        shape->SetBounds(5, 5, 20, 20);
        auto* label = new TLabel(form);
        label->SetParent(frame);
        label->SetBounds(5, 30, 50, 16);
        label->SetCaption("Etykieta");
        Enlist(TM::lkFrame, frame);
        cases.push_back(Message("frame, paint", frame, WM_PAINT));
        cases.push_back(Message("frame, erase", frame, WM_ERASEBKGND));
        auto* holder = Place<ColourParent>(form, 254, 80, 80, 60);
        auto* inner = NewComponent<TForm>(form);
        inner->SetParent(holder);
        inner->SetBounds(4, 4, 70, 50);
        inner->Show();
        Enlist(TM::lkForm, inner);
        cases.push_back(Message("embedded form, erase", inner, WM_ERASEBKGND));
        cases.push_back(Message("embedded form, print", inner, WM_PRINTCLIENT, PRF_CLIENT));
        Enlist(TM::lkForm, form);
        cases.push_back(Message("top-level form, erase", form, WM_ERASEBKGND));
        auto* pages = Place<TPageControl>(form, 180, 144, 170, 90);
        auto* sheet = new TTabSheet(form);
        sheet->SetPageControl(pages);
        sheet->SetCaption("Strona");
        sheet->SetBorderWidth(3);
        Enlist(TM::lkTabSheet, sheet);
        cases.push_back(Message("tab sheet, erase", sheet, WM_ERASEBKGND));
        cases.push_back(Message("tab sheet, print", sheet, WM_PRINTCLIENT, PRF_CLIENT));
        cases.push_back(Message("tab sheet, paint", sheet, WM_PAINT));

        auto* splitter = Place<TSplitter>(ground, 110, 80, 6, 50);
        splitter->SetBeveled(true);
        Enlist(TM::lkSplitter, splitter);
        cases.push_back(Message("splitter", splitter, WM_PAINT));
        auto* status = Place<TStatusBar>(form, 0, 0, 0, 22);
        status->SetAlign(alBottom);
        Enlist(TM::lkStatusBar, status);
        cases.push_back(Message("status bar, erase", status, WM_ERASEBKGND));
        auto* bar = Place<TTrackBar>(form, 4, 160, 150, 40);
        Enlist(TM::lkTrackBar, bar);
        bar->SetFocus();
        cases.push_back(CustomDraw("track bar, prepaint", bar, CDDS_PREPAINT, 0));
        cases.push_back(CustomDraw("track bar, tick marks", bar, CDDS_ITEMPREPAINT, TBCD_TICS));
        cases.push_back(CustomDraw("track bar, channel", bar, CDDS_ITEMPREPAINT, TBCD_CHANNEL));
        auto* animate = Place<TAnimate>(form, 260, 4, 60, 40);
        animate->SetTransparent(true);
        Enlist(TM::lkAnimate, animate);
        cases.push_back(Message("animation, colour request", animate, CN_CTLCOLORSTATIC));
        auto* text = Place<TStaticText>(form, 4, 204, 120, 18);
        text->SetCaption("Tekst");
        Enlist(TM::lkWinControl, text);
        cases.push_back(Message("static text, colour request", text, CN_CTLCOLORSTATIC));
        auto* scroll = Place<TScrollBox>(form, 130, 204, 50, 30);
        Enlist(TM::lkWinControl, scroll);
        cases.push_back(Message("scroll box, erase", scroll, WM_ERASEBKGND));

        // The class library's graphic controls, which no list holds.
        auto* bevel = Place<TBevel>(form, 4, 4, 40, 30);
        bevel->SetShape(bsFrame);
        cases.push_back(Message("bevel", bevel, WM_PAINT));
        cases.push_back(Message("shape", shape, WM_PAINT));
        cases.push_back(Message("label", label, WM_PAINT));
        return cases;
    }

    // Sends every case into a fresh caller's DC and reports what changed in it.
    void ExpectEveryDCHandedBackAsFound(const std::vector<TPaintCase>& cases, const std::string& look)
    {
        for (const TPaintCase& c : cases) {
            SCOPED_TRACE(c.Name + ", " + look);
            CallerDC dc;
            OwnedRegion wasClip(CreateRectRgn(0, 0, 0, 0)), isClip(CreateRectRgn(0, 0, 0, 0));
            const TDCState was = TDCState::Of(dc, wasClip.Get());
            ASSERT_TRUE(was.Clipped);
            const int refused = GdiDeletesRefused();
            c.Send(dc);
            const TDCState is = TDCState::Of(dc, isClip.Get());
            EXPECT_EQ(Changes(was, wasClip.Get(), is, isClip.Get()), "");
            EXPECT_EQ(GdiDeletesRefused(), refused) << "an object was deleted while selected into the DC";
        }
    }

    TBitmap FGlyph;
};

TEST_F(GivenDC, EveryHandlerHandsTheDCBackAsItFoundIt)
{
    const std::vector<TPaintCase> cases = Cases();
    Settle();
    ExpectEveryDCHandedBackAsFound(cases, GClassicRun ? "classic" : "themed");
    if (!GClassicRun) {
        // The user's choice of the classic style at run time: the handlers pass
        // on, or (a panel of its parent's colour) paint on in the classic way.
        ThemedControlsOff off;
        ExpectEveryDCHandedBackAsFound(cases, "themed controls switched off");
    }
}

// A graphic control that notes the live GDI count whenever it is painted.
class LiveCountProbe : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    std::vector<int> Live;

protected:
    void Paint() override { Live.push_back(GdiObjectsLive()); }
};

// A window's own painting (BeginPaint, no DC given) holds one DC while its
// graphic children paint, and the live count shows it, whether the manager's
// handler or the class library paints the window.
TEST_F(GivenDC, AWindowsOwnPaintCountsTheDCItBegan)
{
    auto* panel = Place<TPanel>(form, 4, 4, 100, 50);
    panel->SetParentColor(true);
    Enlist(TM::lkPanel, panel);
    auto* own = Place<TPanel>(form, 110, 4, 100, 50);
    own->SetColor(clYellow);
    Enlist(TM::lkPanel, own);
    auto* box = Place<TGroupBox>(form, 4, 60, 100, 60);
    Enlist(TM::lkGroupBox, box);
    auto* frame = Place<TFrame>(form, 110, 60, 100, 60);
    Enlist(TM::lkFrame, frame);
    const struct {
        const char* Name;
        TWinControl* Window;
    } rows[] = {{"panel of its parent's colour", panel}, {"panel of its own colour", own}, {"group box", box},
                {"frame", frame}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        auto* probe = new LiveCountProbe(form);
        probe->SetParent(row.Window);
        probe->SetBounds(20, 20, 10, 10);
        // The first paint makes what a window keeps (its canvas's font).
        RedrawWindow(row.Window->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        const int live = GdiObjectsLive();
        probe->Live.clear();
        RedrawWindow(row.Window->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        ASSERT_EQ(probe->Live.size(), 1u);
        EXPECT_EQ(probe->Live[0], live + 1) << "the DC BeginPaint gave";
        EXPECT_EQ(GdiObjectsLive(), live);
    }
}

}  // namespace
