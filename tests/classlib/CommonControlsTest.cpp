#include "ComCtrls.h"
#include "FormStream.h"
#include "Forms.h"
#include "ShownForm.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

struct CommonControls : ts::ShownForm {
    CommonControls() : ShownForm("Kontrolki wspólne", 60, 60, 500, 400) {}
};

// A left click at a point of a window's client area, as the mouse gives it.
void ClickAt(HWND h, POINT p)
{
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
}

POINT Middle(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

TEST_F(CommonControls, ATabClickShowsItsSheetAndHidesTheOther)
{
    auto* pages = Place<TPageControl>(form.get(), 10, 10, 300, 200);
    auto* first = new TTabSheet(form.get());
    first->SetCaption("Ogólne");
    first->SetPageControl(pages);
    auto* second = new TTabSheet(form.get());
    second->SetCaption("Szczegóły");
    second->SetPageControl(pages);
    second->SetBorderWidth(6);
    int changes = 0;
    pages->OnChange = [&](TObject*) { ++changes; };

    HWND tabs = pages->Handle();
    EXPECT_EQ(ts::ClassOf(tabs), "TPageControl");
    EXPECT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(pages->ActivePage(), first);
    EXPECT_TRUE(IsWindowVisible(first->Handle()));
    EXPECT_FALSE(IsWindowVisible(second->Handle()));

    RECT tab;
    ASSERT_TRUE(SendMessageA(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab)));
    ClickAt(tabs, Middle(tab));
    EXPECT_EQ(pages->ActivePage(), second);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(IsWindowVisible(second->Handle()));
    EXPECT_FALSE(IsWindowVisible(first->Handle()));
    EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 1);

    // Every sheet fills the display area; BorderWidth is taken from its client area.
    RECT display;
    GetClientRect(tabs, &display);
    SendMessageA(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    for (TTabSheet* s : {first, second}) {
        EXPECT_EQ(s->Left(), display.left);
        EXPECT_EQ(s->Top(), display.top);
        EXPECT_EQ(s->Width(), display.right - display.left);
    }
    RECT client;
    GetClientRect(second->Handle(), &client);
    EXPECT_EQ(client.right, second->Width() - 12);
    EXPECT_EQ(client.bottom, second->Height() - 12);

    // A new caption is its tab's new text.
    first->SetCaption("Główne");
    char text[32] = {};
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(tabs, TCM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, "Główne");

    // A sheet before the active one goes: the active one keeps its tab selected.
    auto* third = new TTabSheet(form.get());
    third->SetPageControl(pages);
    pages->SetActivePage(third);
    delete first;
    EXPECT_EQ(pages->ActivePage(), third);
    EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 1);
    // The active sheet's removal takes its tab and shows the one left.
    delete third;
    EXPECT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 1);
    EXPECT_EQ(pages->ActivePage(), second);
    EXPECT_TRUE(IsWindowVisible(second->Handle()));

    // Freed with its sheets, the page control leaves the form empty.
    second->SetName("Druga");
    delete pages;
    EXPECT_EQ(form->ControlCount(), 0);
    EXPECT_EQ(form->FindComponent("Druga"), nullptr);
}

TEST_F(CommonControls, TrackBarCustomDrawingReachesTheControlAsCnNotify)
{
    auto* bar = Place<TTrackBar>(form.get(), 10, 10, 200, 40);
    std::vector<DWORD> stages;
    std::vector<DWORD_PTR> items;
    TWndMethod saved = bar->WindowProc;
    bar->WindowProc = [&](TMessage& m) {
        if (m.Msg == CN_NOTIFY && reinterpret_cast<NMHDR*>(m.LParam)->code == static_cast<UINT>(NM_CUSTOMDRAW)) {
            auto* cd = reinterpret_cast<NMCUSTOMDRAW*>(m.LParam);
            stages.push_back(cd->dwDrawStage);
            if (cd->dwDrawStage == CDDS_ITEMPREPAINT) items.push_back(cd->dwItemSpec);
            // Asking for the items shows that the answer goes back to the control.
            m.Result = cd->dwDrawStage == CDDS_PREPAINT ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
            return;
        }
        saved(m);
    };
    RedrawWindow(bar->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    bar->WindowProc = saved;
    ASSERT_FALSE(stages.empty());
    EXPECT_EQ(stages.front(), static_cast<DWORD>(CDDS_PREPAINT));
    EXPECT_NE(std::find(items.begin(), items.end(), static_cast<DWORD_PTR>(TBCD_CHANNEL)), items.end());
    EXPECT_NE(std::find(items.begin(), items.end(), static_cast<DWORD_PTR>(TBCD_THUMB)), items.end());
}

TEST_F(CommonControls, TrackBarFollowsKeysAndTurnsWithItsOrientation)
{
    auto* bar = Place<TTrackBar>(form.get(), 10, 10, 200, 40);
    bar->SetMax(20);
    bar->SetPosition(5);
    int changes = 0;
    bar->OnChange = [&](TObject*) { ++changes; };
    // The key moves the thumb; the scroll notification comes back through the parent.
    SendMessageA(bar->Handle(), WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(bar->Position(), 6);
    EXPECT_EQ(changes, 1);

    bar->SetOrientation(trVertical);
    EXPECT_TRUE(GetWindowLongPtrA(bar->Handle(), GWL_STYLE) & TBS_VERT);
    EXPECT_EQ(bar->Width(), 40);
    EXPECT_EQ(bar->Height(), 200);
    EXPECT_EQ(SendMessageA(bar->Handle(), TBM_GETPOS, 0, 0), 6);
    EXPECT_EQ(SendMessageA(bar->Handle(), TBM_GETRANGEMAX, 0, 0), 20);
}

TEST_F(CommonControls, AListViewColumnWithoutAnImageKeepsNoImage)
{
    auto* list = Place<TListView>(form.get(), 10, 10, 300, 150);
    list->SetViewStyle(vsReport);
    std::vector<std::pair<UINT, UINT>> columnMasks;
    TWndMethod saved = list->WindowProc;
    list->WindowProc = [&](TMessage& m) {
        if (m.Msg == LVM_INSERTCOLUMNA || m.Msg == LVM_SETCOLUMNA)
            columnMasks.emplace_back(m.Msg, reinterpret_cast<LVCOLUMNA*>(m.LParam)->mask);
        saved(m);
    };
    struct Case {
        const char* what;
        int image;
        int laterImage;  // -2: not changed
        bool hasImage;
    } cases[] = {
        {"never an image", -1, -2, false},
        {"an image", 2, -2, true},
        {"an image taken away", 2, -1, false},
    };
    for (const Case& c : cases) {
        columnMasks.clear();
        TListColumn* col = list->Columns().Add();
        col->SetCaption(c.what);
        col->SetImageIndex(c.image);
        if (c.laterImage != -2) col->SetImageIndex(c.laterImage);
        LVCOLUMNA got = {};
        got.mask = LVCF_FMT;
        ASSERT_TRUE(SendMessageA(list->Handle(), LVM_GETCOLUMNA, static_cast<WPARAM>(col->Index()),
                                 reinterpret_cast<LPARAM>(&got)));
        EXPECT_EQ((got.fmt & LVCFMT_IMAGE) != 0, c.hasImage) << c.what;
        ASSERT_FALSE(columnMasks.empty()) << c.what;
        EXPECT_EQ(columnMasks.front().first, static_cast<UINT>(LVM_INSERTCOLUMNA)) << c.what;
        // The last message the control got for the column says whether it has an image.
        EXPECT_EQ((columnMasks.back().second & LVCF_IMAGE) != 0, c.hasImage) << c.what;
    }
    list->WindowProc = saved;
}

TEST_F(CommonControls, AListViewHearsItsHeaderAndKeepsColumnsAndRowsWhenRecreated)
{
    auto* list = Place<TListView>(form.get(), 10, 10, 300, 150);
    list->SetViewStyle(vsReport);
    list->Columns().Add()->SetCaption("Nazwa");
    list->Columns().Add()->SetCaption("Rozmiar");
    TListItem* row = list->Items().Add();
    row->SetCaption("plik.txt");
    row->AddSubItem("12 KB");

    HWND header = reinterpret_cast<HWND>(SendMessageA(list->Handle(), LVM_GETHEADER, 0, 0));
    ASSERT_NE(header, nullptr);
    std::vector<int> headerCodes;
    TWndMethod saved = list->WindowProc;
    list->WindowProc = [&](TMessage& m) {
        if (m.Msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(m.LParam)->hwndFrom == header)
            headerCodes.push_back(static_cast<int>(reinterpret_cast<NMHDR*>(m.LParam)->code));
        saved(m);
    };
    // The width as the user's drag of the header leaves it.
    SendMessageA(list->Handle(), LVM_SETCOLUMNWIDTH, 1, 120);
    list->WindowProc = saved;
    EXPECT_FALSE(headerCodes.empty());
    EXPECT_EQ(list->Columns()[1]->Width(), 120);

    HWND old = list->Handle();
    list->Perform(CM_RECREATEWND, 0, 0);
    HWND now = list->Handle();
    EXPECT_NE(now, old);
    EXPECT_FALSE(IsWindow(old));
    HWND newHeader = reinterpret_cast<HWND>(SendMessageA(now, LVM_GETHEADER, 0, 0));
    EXPECT_EQ(SendMessageA(newHeader, HDM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageA(now, LVM_GETCOLUMNWIDTH, 1, 0), 120);
    ASSERT_EQ(SendMessageA(now, LVM_GETITEMCOUNT, 0, 0), 1);
    char text[32] = {};
    LVITEMA item = {};
    item.iSubItem = 1;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(now, LVM_GETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, "12 KB");
}

std::string PanelText(HWND bar, int index)
{
    char text[128] = {};
    SendMessageA(bar, SB_GETTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

TEST_F(CommonControls, AStatusBarShowsItsPanelsAndKeepsThemInANewWindow)
{
    auto* bar = Place<TStatusBar>(form.get(), 0, 0, 400, 20);
    struct {
        const char* text;
        int width;
        TAlignment alignment;
        const char* shown;  // what the status window holds: tabs align the text
    } panels[] = {
        {"Gotowy", 80, taLeftJustify, "Gotowy"},
        {"Wiersz 3", 100, taCenter, "\tWiersz 3"},
        {"Zmieniony", 60, taRightJustify, "\t\tZmieniony"},
    };
    for (const auto& p : panels) {
        TStatusPanel* panel = bar->Panels().Add();
        panel->SetWidth(p.width);
        panel->SetAlignment(p.alignment);
        panel->SetText(p.text);
    }
    EXPECT_EQ(bar->Align(), alBottom);
    EXPECT_EQ(bar->Top() + bar->Height(), form->ClientHeight());
    for (int pass = 0; pass < 2; ++pass) {
        HWND h = bar->Handle();
        int edges[4] = {};
        ASSERT_EQ(SendMessageA(h, SB_GETPARTS, 4, reinterpret_cast<LPARAM>(edges)), 3);
        // Each panel ends where its width says; the last one reaches the right edge.
        EXPECT_EQ(edges[0], 80);
        EXPECT_EQ(edges[1], 180);
        EXPECT_EQ(edges[2], -1);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(PanelText(h, i), panels[i].shown) << "pass " << pass;
        // A new window (here for the size grip) gets the same panels.
        bar->SetSizeGrip(!bar->SizeGrip());
        EXPECT_NE(bar->Handle(), h);
    }
    bar->Panels()[0]->SetText("Zapisano");
    EXPECT_EQ(PanelText(bar->Handle(), 0), "Zapisano");
    bar->SetSimpleText("Jeden tekst");
    bar->SetSimplePanel(true);
    EXPECT_TRUE(SendMessageA(bar->Handle(), SB_ISSIMPLE, 0, 0));
    // A simple status window reads back its one text as part 0.
    EXPECT_EQ(PanelText(bar->Handle(), 0), "Jeden tekst");
}

TEST_F(CommonControls, AToolBarDropDownButtonKeepsCaptureWhileOthersDropIt)
{
    auto* bar = Place<TToolBar>(form.get(), 0, 0, 300, 30);
    bar->SetShowCaptions(true);
    const struct {
        const char* caption;
        TToolButtonStyle style;
    } kinds[] = {{"Nowy", tbsButton}, {"Tłusty", tbsCheck}, {"Otwórz", tbsDropDown}, {"", tbsSeparator},
                 {"Zapisz", tbsButton}};
    std::vector<TToolButton*> buttons;
    for (const auto& k : kinds) {
        auto* b = new TToolButton(form.get());
        b->SetCaption(k.caption);
        b->SetStyle(k.style);
        b->SetParent(bar);
        buttons.push_back(b);
    }
    ASSERT_EQ(SendMessageA(bar->Handle(), TB_BUTTONCOUNT, 0, 0), 5);
    for (TToolButton* b : buttons) EXPECT_TRUE(b->ControlStyle.Contains(csCaptureMouse));

    // What a pass over the tool bar does: every button but a drop-down one lets the mouse go.
    for (int i = 0; i < bar->ButtonCount(); ++i)
        if (bar->Buttons(i)->Style() != tbsDropDown) bar->Buttons(i)->ControlStyle -= csCaptureMouse;
    for (TToolButton* b : buttons)
        EXPECT_EQ(b->ControlStyle.Contains(csCaptureMouse), b->Style() == tbsDropDown) << b->Caption();

    // The window presses the buttons: a click on the first fires its OnClick,
    // the drop-down arrow of the third reaches the tool bar.
    int clicks = 0;
    TToolButton* dropped = nullptr;
    buttons[0]->OnClick = [&](TObject*) { ++clicks; };
    bar->OnDropDown = [&](TObject*, TToolButton* b) { dropped = b; };
    RECT r;
    SendMessageA(bar->Handle(), TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(buttons[0]->Left(), r.left);
    EXPECT_EQ(buttons[0]->Width(), r.right - r.left);
    ClickAt(bar->Handle(), Middle(r));
    EXPECT_EQ(clicks, 1);
    SendMessageA(bar->Handle(), TB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
    TBBUTTON info = {};
    SendMessageA(bar->Handle(), TB_GETBUTTON, 2, reinterpret_cast<LPARAM>(&info));
    EXPECT_TRUE(info.fsStyle & BTNS_DROPDOWN);
    ClickAt(bar->Handle(), POINT{r.right - 3, (r.top + r.bottom) / 2});
    EXPECT_EQ(dropped, buttons[2]);

    // A disabled or hidden button control is a disabled or hidden button of the window.
    buttons[4]->SetEnabled(false);
    buttons[1]->SetVisible(false);
    EXPECT_FALSE(SendMessageA(bar->Handle(), TB_ISBUTTONENABLED, buttons[4]->CommandId(), 0));
    EXPECT_TRUE(SendMessageA(bar->Handle(), TB_ISBUTTONHIDDEN, buttons[1]->CommandId(), 0));
    EXPECT_FALSE(SendMessageA(bar->Handle(), TB_ISBUTTONHIDDEN, buttons[0]->CommandId(), 0));

    bar->SetTransparent(true);
    EXPECT_TRUE(GetWindowLongPtrA(bar->Handle(), GWL_STYLE) & TBSTYLE_TRANSPARENT);
}

TEST_F(CommonControls, ACoolBarRecreatedKeepsItsBands)
{
    auto* cool = Place<TCoolBar>(form.get(), 0, 0, 400, 60);
    auto* tools = Place<TToolBar>(cool, 0, 0, 200, 26);
    auto* bar = Place<TTrackBar>(cool, 0, 0, 150, 26);
    ASSERT_EQ(cool->BandCount(), 2);
    HWND old = cool->Handle();
    // What the theme manager does to a cool bar on a change of theme.
    cool->Perform(CM_RECREATEWND, 0, 0);
    EXPECT_NE(cool->Handle(), old);
    ASSERT_EQ(cool->BandCount(), 2);
    REBARBANDINFOA band = {};
    band.cbSize = REBARBANDINFOA_V3_SIZE;
    band.fMask = RBBIM_CHILD;
    SendMessageA(cool->Handle(), RB_GETBANDINFOA, 1, reinterpret_cast<LPARAM>(&band));
    EXPECT_EQ(band.hwndChild, bar->Handle());
    EXPECT_EQ(GetParent(tools->Handle()), cool->Handle());
    delete tools;
    EXPECT_EQ(cool->BandCount(), 1);
}

TEST_F(CommonControls, AnAnimationStandsOnItsParentsColourOnlyWhenTransparent)
{
    auto* panel = Place<TScrollBox>(form.get(), 10, 10, 200, 120);
    panel->SetColor(RGB(10, 120, 30));
    auto* anim = Place<TAnimate>(panel, 5, 5, 80, 60);
    anim->SetColor(clWindow);
    for (bool transparent : {true, false}) {
        anim->SetTransparent(transparent);
        EXPECT_EQ((GetWindowLongPtrA(anim->Handle(), GWL_STYLE) & ACS_TRANSPARENT) != 0, transparent);
        HDC dc = GetDC(anim->Handle());
        LRESULT brush = SendMessageA(panel->Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                     reinterpret_cast<LPARAM>(anim->Handle()));
        ReleaseDC(anim->Handle(), dc);
        EXPECT_EQ(brush, reinterpret_cast<LRESULT>(transparent ? panel->Brush().Handle() : anim->Brush().Handle()));
    }
}

TEST_F(CommonControls, AScrollBoxScrollsItsContentIntoView)
{
    auto* box = Place<TScrollBox>(form.get(), 10, 10, 200, 100);
    auto* inside = Place<TTrackBar>(box, 20, 150, 100, 30);
    EXPECT_TRUE(GetWindowLongPtrA(box->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_TRUE(GetWindowLongPtrA(box->Handle(), GWL_STYLE) & WS_VSCROLL);
    EXPECT_FALSE(GetWindowLongPtrA(box->Handle(), GWL_STYLE) & WS_HSCROLL);
    SendMessageA(box->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
    RECT client;
    GetClientRect(box->Handle(), &client);
    // The child's bottom edge now meets the client area's.
    EXPECT_EQ(inside->Top() + inside->Height(), client.bottom);
    EXPECT_EQ(box->VertScrollPos(), 180 - client.bottom);
    SendMessageA(box->Handle(), WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(inside->Top(), 150);
    // Content that fits needs no bar.
    inside->SetTop(10);
    EXPECT_FALSE(GetWindowLongPtrA(box->Handle(), GWL_STYLE) & WS_VSCROLL);
}

// One description per class: it reads back into the class's properties, and the
// writer gives the same text, leaving out what equals the defaults.
TEST(CommonControlsDescription, EachClassReadsBackAndWritesOutWithoutDefaults)
{
    struct Case {
        const char* body;  // the form's components, as the writer puts them
        std::vector<std::string> absent;
        void (*check)(TForm&);
    } cases[] = {
        {"  object PageControl1: TPageControl\r\n"
         "    Left = 8\r\n    Top = 8\r\n    Width = 200\r\n    Height = 150\r\n    TabOrder = 0\r\n"
         "    object TabSheet1: TTabSheet\r\n"
         "      Left = 4\r\n      Top = 4\r\n      Width = 192\r\n      Height = 142\r\n"
         "      Caption = 'Pierwsza'\r\n      TabOrder = 0\r\n      BorderWidth = 4\r\n"
         "    end\r\n"
         "    object TabSheet2: TTabSheet\r\n"
         "      Left = 4\r\n      Top = 4\r\n      Width = 192\r\n      Height = 142\r\n"
         "      Caption = 'Druga'\r\n      TabOrder = 1\r\n"
         "    end\r\n"
         "  end\r\n",
         {"Visible", "Color", "TabStop", "ParentColor"},
         [](TForm& f) {
             auto* pc = dynamic_cast<TPageControl*>(f.FindComponent("PageControl1"));
             ASSERT_NE(pc, nullptr);
             ASSERT_EQ(pc->PageCount(), 2);
             EXPECT_EQ(pc->ActivePage(), pc->Pages(0));
             EXPECT_EQ(pc->Pages(1)->Caption(), "Druga");
             EXPECT_EQ(pc->Pages(0)->BorderWidth(), 4);
         }},
        {"  object ListView1: TListView\r\n"
         "    Left = 0\r\n    Top = 0\r\n    Width = 250\r\n    Height = 150\r\n    TabOrder = 0\r\n"
         "    BorderStyle = bsNone\r\n    ViewStyle = vsReport\r\n"
         "  end\r\n"
         "  object StatusBar1: TStatusBar\r\n"
         "    Left = 0\r\n    Top = 281\r\n    Width = 400\r\n    Height = 19\r\n    TabOrder = 1\r\n"
         "    SimplePanel = True\r\n    SimpleText = 'Gotowy'\r\n    SizeGrip = False\r\n"
         "  end\r\n",
         {"Align", "Color"},
         [](TForm& f) {
             auto* lv = dynamic_cast<TListView*>(f.FindComponent("ListView1"));
             ASSERT_NE(lv, nullptr);
             EXPECT_EQ(lv->ViewStyle(), vsReport);
             EXPECT_EQ(lv->BorderStyle(), bsNone);
             auto* sb = dynamic_cast<TStatusBar*>(f.FindComponent("StatusBar1"));
             ASSERT_NE(sb, nullptr);
             EXPECT_EQ(sb->Align(), alBottom);
             EXPECT_TRUE(sb->SimplePanel());
             EXPECT_EQ(sb->SimpleText(), "Gotowy");
             EXPECT_FALSE(sb->SizeGrip());
         }},
        {"  object TrackBar1: TTrackBar\r\n"
         "    Left = 0\r\n    Top = 0\r\n    Width = 45\r\n    Height = 150\r\n    TabOrder = 0\r\n"
         "    Orientation = trVertical\r\n    Min = 2\r\n    Max = 30\r\n    Position = 7\r\n    Frequency = 5\r\n"
         "  end\r\n"
         "  object Animate1: TAnimate\r\n"
         "    Left = 0\r\n    Top = 0\r\n    Width = 100\r\n    Height = 80\r\n    TabOrder = 1\r\n"
         "    Transparent = False\r\n"
         "  end\r\n",
         {"Color", "TabStop"},
         [](TForm& f) {
             auto* tb = dynamic_cast<TTrackBar*>(f.FindComponent("TrackBar1"));
             ASSERT_NE(tb, nullptr);
             // Read as described: the size is not turned while a description is read.
             EXPECT_EQ(tb->Orientation(), trVertical);
             EXPECT_EQ(tb->Width(), 45);
             EXPECT_EQ(tb->Min(), 2);
             EXPECT_EQ(tb->Max(), 30);
             EXPECT_EQ(tb->Position(), 7);
             auto* an = dynamic_cast<TAnimate*>(f.FindComponent("Animate1"));
             ASSERT_NE(an, nullptr);
             EXPECT_FALSE(an->Transparent());
         }},
        {"  object CoolBar1: TCoolBar\r\n"
         "    Left = 0\r\n    Top = 0\r\n    Width = 400\r\n    Height = 60\r\n    TabOrder = 0\r\n"
         "    object ToolBar1: TToolBar\r\n"
         "      Left = 0\r\n      Top = 0\r\n      Width = 200\r\n      Height = 29\r\n      TabOrder = 0\r\n"
         "      ShowCaptions = True\r\n      Transparent = True\r\n"
         "      object ToolButton1: TToolButton\r\n"
         "        Left = 0\r\n        Top = 0\r\n        Width = 23\r\n        Height = 22\r\n"
         "        Caption = 'Nowy'\r\n"
         "      end\r\n"
         "      object ToolButton2: TToolButton\r\n"
         "        Left = 0\r\n        Top = 0\r\n        Width = 23\r\n        Height = 22\r\n"
         "        Caption = 'Otw'#243'rz'\r\n        Style = tbsDropDown\r\n"
         "      end\r\n"
         "    end\r\n"
         "  end\r\n",
         {"Align", "Color", "ParentColor"},
         [](TForm& f) {
             auto* bar = dynamic_cast<TToolBar*>(f.FindComponent("ToolBar1"));
             ASSERT_NE(bar, nullptr);
             EXPECT_EQ(bar->Parent(), f.FindComponent("CoolBar1"));
             ASSERT_EQ(bar->ButtonCount(), 2);
             EXPECT_EQ(bar->Buttons(1)->Style(), tbsDropDown);
             EXPECT_TRUE(bar->Transparent());
             EXPECT_TRUE(bar->ShowCaptions());
         }},
        {"  object ScrollBox1: TScrollBox\r\n"
         "    Left = 0\r\n    Top = 0\r\n    Width = 185\r\n    Height = 41\r\n    TabOrder = 0\r\n"
         "    AutoScroll = False\r\n    BorderStyle = bsNone\r\n"
         "  end\r\n"
         "  object Frame1: TFrame\r\n"
         "    Left = 0\r\n    Top = 0\r\n    Width = 320\r\n    Height = 240\r\n    Color = clWindow\r\n"
         "    TabOrder = 1\r\n"
         "  end\r\n",
         {"AutoScroll = True", "Color = clBtnFace"},
         [](TForm& f) {
             auto* box = dynamic_cast<TScrollBox*>(f.FindComponent("ScrollBox1"));
             ASSERT_NE(box, nullptr);
             EXPECT_FALSE(box->AutoScroll());
             EXPECT_EQ(box->BorderStyle(), bsNone);
             auto* frame = dynamic_cast<TFrame*>(f.FindComponent("Frame1"));
             ASSERT_NE(frame, nullptr);
             EXPECT_EQ(frame->Color(), clWindow);
             EXPECT_TRUE(frame->AutoScroll());
         }},
    };
    for (const Case& c : cases) {
        std::string text = std::string("object Opis: TForm\r\n  Left = 0\r\n  Top = 0\r\n  Caption = 'Opis'\r\n"
                                       "  ClientHeight = 300\r\n  ClientWidth = 400\r\n") +
                           c.body + "end\r\n";
        TForm form(nullptr);
        ReadComponentText(text, &form);
        c.check(form);
        std::string written = WriteComponentText(&form);
        std::string body = written.substr(std::min(written.size(), written.find("  object ")));
        EXPECT_EQ(body, std::string(c.body) + "end\r\n");
        for (const std::string& a : c.absent) EXPECT_EQ(body.find(a), std::string::npos) << a << "\n" << body;
    }
}

TEST_F(CommonControls, ANotificationWithoutAHeaderIsAnsweredUnread)
{
    // CN_NOTIFY comes from the parent's reflection; sent straight, LParam may be 0.
    auto* pages = Place<TPageControl>(form.get(), 10, 10, 300, 200);
    auto* bar = Place<TToolBar>(form.get(), 0, 220, 300, 30);
    for (TWinControl* control : {static_cast<TWinControl*>(pages), static_cast<TWinControl*>(bar)})
        EXPECT_EQ(control->Perform(CN_NOTIFY, 0, 0), 0) << ts::ClassOf(control->Handle());
}

}  // namespace
