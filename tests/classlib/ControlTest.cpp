#include "Buttons.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Form : ::testing::Test {
    std::unique_ptr<TForm> form{new TForm(nullptr)};
    void SetUp() override
    {
        form->SetBounds(100, 100, 400, 300);
        form->SetCaption("Klasy testowe " + std::to_string(GetCurrentProcessId()));
    }
};

TEST_F(Form, WindowProcCanBeReplacedChainedAndRestored)
{
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    std::vector<UINT> seen;
    TWndMethod saved = panel->WindowProc;
    panel->WindowProc = [&](TMessage& m) {
        seen.push_back(m.Msg);
        saved(m);
    };
    // A real window message and a direct Perform both pass through the replacement.
    SendMessageA(panel->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Zażółć"));
    EXPECT_EQ(panel->Perform(WM_GETTEXTLENGTH, 0, 0), 6);
    EXPECT_EQ(ts::WindowText(panel->Handle()), "Zażółć");
    EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<UINT>(WM_SETTEXT)), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<UINT>(WM_GETTEXTLENGTH)), seen.end());
    panel->WindowProc = saved;
    seen.clear();
    panel->Perform(WM_GETTEXTLENGTH, 0, 0);
    EXPECT_TRUE(seen.empty());
}

TEST_F(Form, ParentNotificationsComeBackToTheChildAsCnMessages)
{
    auto* row = new TPanel(form.get());
    row->SetParent(form.get());
    auto* box = new TCheckBox(form.get());
    box->SetParent(row);
    int clicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    std::vector<UINT> seen;
    TWndMethod saved = box->WindowProc;
    box->WindowProc = [&](TMessage& m) {
        seen.push_back(m.Msg);
        saved(m);
    };
    // The panel gets the notification and reflects it in one place.
    SendMessageA(row->Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box->Handle()), BN_CLICKED),
                 reinterpret_cast<LPARAM>(box->Handle()));
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(std::find(seen.begin(), seen.end(), CN_COMMAND), seen.end());
    // A click on the real check box ticks it and reports one click.
    SendMessageA(box->Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(clicks, 2);
    // Colours asked of the parent are answered by the child.
    HDC dc = GetDC(row->Handle());
    LRESULT brush = SendMessageA(row->Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                 reinterpret_cast<LPARAM>(box->Handle()));
    ReleaseDC(row->Handle(), dc);
    EXPECT_EQ(brush, reinterpret_cast<LRESULT>(box->Brush().Handle()));
    EXPECT_NE(std::find(seen.begin(), seen.end(), CN_CTLCOLORSTATIC), seen.end());
    box->WindowProc = saved;
}

TEST_F(Form, AnExceptionOfAHandlerIsReportedAndTheWindowLives)
{
    auto* button = new TButton(form.get());
    button->SetParent(form.get());
    button->OnClick = [](TObject*) { throw EConvertError("Zły numer"); };
    std::string reported;
    Application->OnException = [&](TObject*, const std::exception& e) { reported = e.what(); };
    SendMessageA(button->Handle(), BM_CLICK, 0, 0);
    Application->OnException = nullptr;
    EXPECT_EQ(reported, "Zły numer");
    EXPECT_TRUE(IsWindow(button->Handle()));
    // The silent exception is not reported at all.
    reported = "none";
    button->OnClick = [](TObject*) { Abort(); };
    Application->OnException = [&](TObject*, const std::exception& e) { reported = e.what(); };
    SendMessageA(button->Handle(), BM_CLICK, 0, 0);
    Application->OnException = nullptr;
    EXPECT_EQ(reported, "none");
}

// Logs the mouse entering and leaving.
class Hover : public TLabel {
public:
    Hover(TComponent* owner, std::vector<std::string>* log, std::string name) : TLabel(owner), FLog(log), FId(name) {}
    std::vector<std::string>* FLog;
    std::string FId;

protected:
    void WndProc(TMessage& m) override
    {
        if (m.Msg == CM_MOUSEENTER) FLog->push_back("enter " + FId);
        if (m.Msg == CM_MOUSELEAVE) FLog->push_back("leave " + FId);
        TLabel::WndProc(m);
    }
};

TEST_F(Form, MouseEnterAndLeaveFollowTheGraphicControlUnderTheMouse)
{
    std::vector<std::string> log;
    auto* a = new Hover(form.get(), &log, "a");
    auto* b = new Hover(form.get(), &log, "b");
    for (auto* l : {a, b}) {
        l->SetParent(form.get());
        l->SetAutoSize(false);
    }
    a->SetBounds(10, 10, 50, 20);
    b->SetBounds(100, 10, 50, 20);
    HWND w = form->Handle();
    SendMessageA(w, WM_MOUSEMOVE, 0, MAKELPARAM(20, 15));
    SendMessageA(w, WM_MOUSEMOVE, 0, MAKELPARAM(25, 16));
    SendMessageA(w, WM_MOUSEMOVE, 0, MAKELPARAM(110, 15));
    SendMessageA(w, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "leave a", "enter b", "leave b"}));
}

TEST_F(Form, AlignedPanelsStackInTheOrderMadeAndAutoSizeFollowsTheVisibleOnes)
{
    TPanel* p[3];
    int heights[3] = {60, 24, 45};
    for (int i = 0; i < 3; ++i) {
        p[i] = new TPanel(form.get());
        p[i]->SetParent(form.get());
        p[i]->SetAlign(alTop);
        p[i]->SetHeight(heights[i]);
    }
    form->SetAutoSize(true);
    EXPECT_EQ(form->ClientHeight(), 129);
    EXPECT_EQ(p[1]->Top(), 60);
    EXPECT_EQ(p[2]->Top(), 84);
    EXPECT_EQ(p[2]->Width(), form->ClientWidth());
    p[1]->SetVisible(false);
    EXPECT_EQ(form->ClientHeight(), 105);
    EXPECT_EQ(p[2]->Top(), 60);
    p[0]->SetHeight(100);
    EXPECT_EQ(form->ClientHeight(), 145);
    // Client-aligned children fill what the bevels leave.
    auto* inner = new TPanel(form.get());
    inner->SetParent(p[0]);
    inner->SetAlign(alClient);
    EXPECT_EQ(inner->BoundsRect().left, 1);
    EXPECT_EQ(inner->Height(), 98);
}

TEST_F(Form, ShowModalRunsUntilAGrantedCloseAndGivesTheModalResult)
{
    auto* ok = new TButton(form.get());
    ok->SetParent(form.get());
    ok->SetCaption("&Dalej");
    ok->SetModalResult(mrOk);
    int asked = 0;
    form->OnCloseQuery = [&](TObject*, bool& can) { can = ++asked > 1; };
    bool stayed = false;
    ts::WindowAnswerer answer(GetCurrentProcessId(), form->Caption(), [&](HWND w) {
        HWND b = ts::FindChildByText(w, "Dalej");
        SendMessageA(b, BM_CLICK, 0, 0);  // refused
        stayed = true;
        for (int i = 0; i < 25 && stayed; ++i, Sleep(20)) stayed = IsWindowVisible(w);
        SendMessageA(b, BM_CLICK, 0, 0);
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
    answer.Join();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
}

TEST_F(Form, CloseRequestOfAModalFormAsksAndAnswersCancel)
{
    form->SetPosition(poScreenCenter);
    RECT seenRect = {};
    ts::WindowAnswerer answer(GetCurrentProcessId(), form->Caption(), [&](HWND w) {
        GetWindowRect(w, &seenRect);
        PostMessageA(w, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    answer.Join();
    EXPECT_EQ(seenRect.left, (GetSystemMetrics(SM_CXSCREEN) - 400) / 2);
    EXPECT_EQ(seenRect.top, (GetSystemMetrics(SM_CYSCREEN) - 300) / 2);
}

TEST_F(Form, ShowUpdateAndRefreshPaintWithoutAMessageLoop)
{
    auto* label = new TLabel(form.get());
    label->SetParent(form.get());
    label->SetCaption("Talveron.exe");
    int painted = 0;
    TWndMethod saved = label->WindowProc;
    label->WindowProc = [&](TMessage& m) {
        if (m.Msg == WM_PAINT) ++painted;
        saved(m);
    };
    form->Show();
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    form->Update();
    RECT pending;
    EXPECT_FALSE(GetUpdateRect(form->Handle(), &pending, FALSE));
    int before = painted;
    label->SetCaption("TALVERON.HLP");
    label->Refresh();
    EXPECT_GT(painted, before);
    EXPECT_FALSE(GetUpdateRect(form->Handle(), &pending, FALSE));
    form->Hide();
    label->WindowProc = saved;
}

TEST_F(Form, TimerTicksInsideTheModalLoopAndEndsWithItsOwner)
{
    auto* timer = new TTimer(form.get());
    int ticks = 0;
    timer->SetInterval(30);
    timer->SetOnTimer([&](TObject*) {
        if (++ticks == 3) form->SetModalResult(mrIgnore);
    });
    EXPECT_EQ(form->ShowModal(), mrIgnore);
    EXPECT_EQ(ticks, 3);
    timer->SetEnabled(false);
}

TEST_F(Form, TabAndAcceleratorsWorkTheClassLibraryWay)
{
    auto* first = new TButton(form.get());
    auto* second = new TButton(form.get());
    auto* box = new TCheckBox(form.get());
    first->SetParent(form.get());
    second->SetParent(form.get());
    box->SetParent(form.get());
    first->SetCaption("&Pierwszy");
    second->SetCaption("&Drugi");
    second->SetLeft(100);
    second->SetModalResult(mrYes);
    box->SetTop(50);
    box->SetCaption("&Zgoda");
    form->SetActiveControl(first);
    TWinControl* activeAfterTab = nullptr;
    // Keys go to the control the form holds active: the window focus may be another program's.
    ts::WindowAnswerer answer(GetCurrentProcessId(), form->Caption(), [&](HWND) {
        PostMessageA(first->Handle(), WM_KEYDOWN, VK_TAB, 0);
        for (int i = 0; i < 250 && form->ActiveControl() == first; ++i) Sleep(20);
        activeAfterTab = form->ActiveControl();
        PostMessageA(second->Handle(), WM_CHAR, 'z', 0);  // ticks "&Zgoda"
        PostMessageA(second->Handle(), WM_CHAR, 'd', 0);  // presses "&Drugi"
    });
    EXPECT_EQ(form->ShowModal(), mrYes);
    answer.Join();
    EXPECT_EQ(activeAfterTab, second);
    EXPECT_TRUE(box->Checked());
}

TEST(Application, MainWindowHooksSeeItsMessagesUntilUnhooked)
{
    const UINT probe = WM_APP + 7;
    std::vector<int> seen;
    int owner1 = 0, owner2 = 0;
    Application->HookMainWindow(&owner1, [&](TMessage& m) {
        if (m.Msg != probe) return false;
        seen.push_back(1);
        return false;
    });
    Application->HookMainWindow(&owner2, [&](TMessage& m) {
        if (m.Msg != probe) return false;
        seen.push_back(2);
        m.Result = 42;
        return true;
    });
    EXPECT_EQ(SendMessageA(Application->Handle(), probe, 0, 0), 42);
    Application->UnhookMainWindow(&owner2);
    EXPECT_EQ(SendMessageA(Application->Handle(), probe, 0, 0), 0);
    Application->UnhookMainWindow(&owner1);
    SendMessageA(Application->Handle(), probe, 0, 0);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 1}));
}

TEST(Screen, KnowsItsSizeAndEveryLivingForm)
{
    EXPECT_EQ(Screen->Width(), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(Screen->Height(), GetSystemMetrics(SM_CYSCREEN));
    int before = Screen->FormCount();
    auto* a = new TForm(nullptr);
    {
        TForm b(nullptr);
        EXPECT_EQ(Screen->FormCount(), before + 2);
        EXPECT_EQ(Screen->Forms(before + 1), &b);
    }
    EXPECT_EQ(Screen->FormCount(), before + 1);
    EXPECT_EQ(Screen->Forms(before), a);
    delete a;
    EXPECT_EQ(Screen->FormCount(), before);
}

TEST(Graphics, BitmapFromResourcesWithItsTransparentCornerAndCanvasMeasuring)
{
    TBitmap glyph;
    glyph.LoadFromResourceName(GetModuleHandleA(nullptr), "NBBOK");
    EXPECT_EQ(glyph.Width(), 32);
    EXPECT_EQ(glyph.Height(), 16);
    EXPECT_EQ(glyph.TransparentColor(), RGBColor(236, 233, 216));
    EXPECT_THROW(glyph.LoadFromResourceName(GetModuleHandleA(nullptr), "NIEMA"), EResNotFound);

    TBitmap measure;
    TCanvas& c = measure.Canvas();
    c.Font().SetName("MS Sans Serif");
    c.Font().SetSize(8);
    int plain = c.TextWidth("Zażółć gęślą jaźń");
    c.Font().SetStyle(fsBold);
    EXPECT_GT(c.TextWidth("Zażółć gęślą jaźń"), plain);
    EXPECT_GT(c.TextHeight("MYy"), 8);
    EXPECT_EQ(c.TextWidth(""), 0);

    // The bitmap's bytes survive a round trip through the .bmp form.
    TBitmap copy;
    copy.LoadFromBmpBytes(glyph.SaveToBmpBytes());
    for (int x = 0; x < 32; x += 3)
        for (int y = 0; y < 16; y += 3) EXPECT_EQ(copy.Pixel(x, y), glyph.Pixel(x, y));
}

// Made default or not with a window, a bit button stays owner-drawn.
TEST(Graphics, BitBtnStaysOwnerDrawnWhenItsDefaultChanges)
{
    TForm form(nullptr);
    auto* button = new TBitBtn(&form);
    button->SetParent(&form);
    ASSERT_NE(button->Handle(), nullptr);
    for (bool v : {true, false}) {
        button->SetDefault(v);
        EXPECT_EQ(GetWindowLongPtrA(button->Handle(), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW) << v;
    }
    auto* push = new TButton(&form);
    push->SetParent(&form);
    push->SetDefault(true);
    EXPECT_EQ(GetWindowLongPtrA(push->Handle(), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
}

TEST(Graphics, BitBtnDrawsItsGlyphWithoutTheTransparentColour)
{
    TForm form(nullptr);
    auto* button = new TBitBtn(&form);
    button->SetParent(&form);
    button->SetBounds(0, 0, 80, 26);
    TBitmap glyph;
    glyph.SetSize(32, 16);
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 16; ++y) glyph.SetPixel(x, y, RGB(236, 233, 216));
    for (int x = 4; x < 12; ++x)
        for (int y = 4; y < 12; ++y) glyph.SetPixel(x, y, RGB(255, 0, 0));
    for (int x = 20; x < 28; ++x)
        for (int y = 4; y < 12; ++y) glyph.SetPixel(x, y, RGB(0, 0, 255));
    button->SetGlyph(glyph);
    EXPECT_EQ(button->NumGlyphs(), 2);

    TBitmap target;
    target.SetSize(80, 26);
    DRAWITEMSTRUCT d = {};
    d.CtlType = ODT_BUTTON;
    d.hwndItem = button->Handle();
    d.hDC = target.Canvas().Handle();
    d.rcItem = {0, 0, 80, 26};
    button->Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&d));
    int reds = 0, blues = 0, backgrounds = 0;
    for (int x = 0; x < 80; ++x)
        for (int y = 0; y < 26; ++y) {
            COLORREF p = target.Pixel(x, y);
            reds += p == RGB(255, 0, 0);
            blues += p == RGB(0, 0, 255);
            backgrounds += p == RGB(236, 233, 216) && GetSysColor(COLOR_BTNFACE) != RGB(236, 233, 216);
        }
    EXPECT_EQ(reds, 64);    // the whole normal image, centred
    EXPECT_EQ(blues, 0);    // the disabled image stays out
    EXPECT_EQ(backgrounds, 0);

    button->SetEnabled(false);
    d.itemState = ODS_DISABLED;
    button->Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&d));
    reds = blues = 0;
    for (int x = 0; x < 80; ++x)
        for (int y = 0; y < 26; ++y) {
            reds += target.Pixel(x, y) == RGB(255, 0, 0);
            blues += target.Pixel(x, y) == RGB(0, 0, 255);
        }
    EXPECT_EQ(reds, 0);
    EXPECT_EQ(blues, 64);
}

struct RichEdit : Form {
    TRichEdit* edit = nullptr;
    void SetUp() override
    {
        Form::SetUp();
        edit = new TRichEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(0, 0, 300, 200);
        edit->SetWordWrap(false);
    }
};

TEST_F(RichEdit, LinesSelectionAndAttributesWorkOnTheControl)
{
    edit->Lines().SetText("Pierwsza\r\nDruga linia\r\n");
    EXPECT_EQ(edit->Lines().Count(), 2);  // the empty last line is not counted
    EXPECT_EQ(edit->Lines()[1], "Druga linia");
    edit->Lines().Clear();
    EXPECT_EQ(edit->Lines().Count(), 0);

    edit->DefAttributes().SetName("Courier New");
    edit->DefAttributes().SetSize(10);
    EXPECT_EQ(edit->DefAttributes().Name(), "Courier New");
    EXPECT_EQ(edit->DefAttributes().Size(), 10);
    edit->SetSelText("zwykły ");
    edit->SelAttributes().SetStyle({fsBold, fsUnderline});
    edit->SelAttributes().SetColor(clRed);
    edit->SetSelText("gruby");
    edit->Paragraph().SetAlignment(taCenter);
    EXPECT_EQ(edit->SelStart(), 12);
    edit->SetSelStart(7);
    edit->SetSelLength(5);
    EXPECT_EQ(edit->SelText(), "gruby");
    EXPECT_EQ(edit->SelAttributes().Style(), TFontStyles({fsBold, fsUnderline}));
    EXPECT_EQ(edit->SelAttributes().Color(), clRed);
    edit->SetSelStart(0);
    edit->SetSelLength(6);
    EXPECT_EQ(edit->SelText(), "zwykły");
    EXPECT_TRUE(edit->SelAttributes().Style().Empty());
    EXPECT_EQ(edit->SelAttributes().Color(), clWindowText);
    EXPECT_EQ(edit->Paragraph().Alignment(), taCenter);
}

TEST_F(RichEdit, WordWrapBreaksLongLinesAtTheWidth)
{
    std::string line;
    for (int i = 0; i < 30; ++i) line += "słowo ";
    edit->Lines().SetText(line);
    EXPECT_EQ(edit->Lines().Count(), 1);
    edit->SetWordWrap(true);
    EXPECT_GT(edit->Lines().Count(), 2);
    // Text taller than the control gets a vertical scroll bar when asked for.
    edit->SetHeight(30);
    edit->SetScrollBars(ssVertical);
    EXPECT_TRUE(GetWindowLongPtrA(edit->Handle(), GWL_STYLE) & WS_VSCROLL);
}

}  // namespace

namespace {
struct MeasuringControl : TCustomControl {
    using TCustomControl::TCustomControl;
    int Measure() { return Canvas().TextWidth("Zażółć"); }
};
}  // namespace

TEST_F(Form, ACustomControlsCanvasFollowsItsWindowWhenTheWindowIsMadeAgain)
{
    auto* c = new MeasuringControl(form.get());
    c->SetParent(form.get());
    c->SetBounds(10, 10, 100, 40);
    form->Show();
    HWND before = c->Handle();
    const int width = c->Measure();
    EXPECT_GT(width, 0);
    c->Perform(CM_RECREATEWND, 0, 0);
    ASSERT_NE(c->Handle(), before);
    // The canvas's DC of the old window is gone with it; measuring asks the new one.
    EXPECT_EQ(c->Measure(), width);
}

// While its parent's window is being destroyed a control gets no window, and its
// canvas then has nothing to draw on: it says so, and never draws on the screen.
TEST_F(Form, ACanvasOfAControlWithoutAWindowWhileItsParentsGoesRefusesToDraw)
{
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(10, 10, 200, 100);
    form->Show();
    MeasuringControl* late = nullptr;
    std::string refused;
    HDC drawnOn = nullptr;
    TWndMethod next = panel->WindowProc;
    panel->WindowProc = [&, next](TMessage& m) {
        if (m.Msg == WM_DESTROY && !late) {
            late = new MeasuringControl(form.get());
            late->SetParent(panel);
            try {
                drawnOn = late->Canvas().Handle();
            } catch (const EInvalidOperation& e) {
                refused = e.Message();
            }
        }
        next(m);
    };
    panel->Perform(CM_RECREATEWND, 0, 0);
    panel->WindowProc = next;
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(drawnOn, nullptr) << "a DC was given: the screen's";
    EXPECT_EQ(refused, "Canvas does not allow drawing");
    // Once the parent's new window is there, the control has its own and draws.
    EXPECT_GT(late->Measure(), 0);
}
