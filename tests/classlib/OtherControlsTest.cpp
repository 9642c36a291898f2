#include "DBCGrids.h"
#include "DBCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "FormStream.h"
#include "Grids.h"
#include "ShownForm.h"
#include "StdCtrls.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct OnForm : ts::ShownForm {
    OnForm() : ShownForm("Inne kontrolki", 60, 60, 500, 360) {}
    // Sends a mouse message to a window at a client point, as the user's mouse would.
    static void Mouse(HWND window, UINT msg, int x, int y)
    {
        SendMessageA(window, msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
    }
};

// The control's client area as it paints it, into a bitmap of the same size.
std::unique_ptr<TBitmap> PaintOf(TWinControl& control)
{
    std::unique_ptr<TBitmap> b(new TBitmap());
    b->SetSize(control.ClientWidth(), control.ClientHeight());
    control.Perform(WM_PAINT, reinterpret_cast<WPARAM>(b->Canvas().Handle()), 0);
    return b;
}

bool SameArea(const std::unique_ptr<TBitmap>& a, const std::unique_ptr<TBitmap>& b, const RECT& r)
{
    for (int x = r.left; x < r.right; ++x)
        for (int y = r.top; y < r.bottom; ++y)
            if (a->Pixel(x, y) != b->Pixel(x, y)) return false;
    return true;
}

// ---- splitter ----------------------------------------------------------------

struct SplitCase {
    TAlign align;
    int drag;      // mouse movement across the split, in pixels
    int expected;  // the neighbour's size after the drag; 0: the largest that leaves MinSize beside it
};

TEST_F(OnForm, DraggingASplitterResizesItsNeighbourWithinMinSize)
{
    const SplitCase cases[] = {
        {alLeft, 40, 140},  {alRight, -40, 140}, {alTop, 25, 125}, {alBottom, -25, 125},
        {alLeft, -200, 30},  // never below MinSize
        {alLeft, 1000, 0},   // nor so far that the rest gets less than MinSize
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.align);
        auto* host = new TPanel(form.get());
        host->SetParent(form.get());
        host->SetBounds(0, 0, 400, 300);
        host->SetBevelOuter(bvNone);
        bool across = c.align == alLeft || c.align == alRight;
        auto* neighbour = new TPanel(form.get());
        neighbour->SetParent(host);
        neighbour->SetBounds(0, 0, 100, 100);
        neighbour->SetAlign(c.align);
        auto* splitter = new TSplitter(form.get());
        splitter->SetParent(host);
        splitter->SetAlign(c.align);
        auto* rest = new TPanel(form.get());
        rest->SetParent(host);
        rest->SetAlign(alClient);
        EXPECT_EQ(splitter->Cursor(), across ? crHSplit : crVSplit);

        RECT s = splitter->BoundsRect();
        int x = (s.left + s.right) / 2, y = (s.top + s.bottom) / 2;
        int dx = across ? c.drag : 0, dy = across ? 0 : c.drag;
        Mouse(host->Handle(), WM_LBUTTONDOWN, x, y);
        Mouse(host->Handle(), WM_MOUSEMOVE, x + dx / 2, y + dy / 2);
        Mouse(host->Handle(), WM_MOUSEMOVE, x + dx, y + dy);
        EXPECT_TRUE(splitter->Dragging());
        // The classic drag shows a line and resizes on release.
        EXPECT_EQ(across ? neighbour->Width() : neighbour->Height(), 100);
        Mouse(host->Handle(), WM_LBUTTONUP, x + dx, y + dy);
        EXPECT_FALSE(splitter->Dragging());

        int room = across ? host->ClientWidth() : host->ClientHeight();
        int expected = c.expected ? c.expected : room - splitter->MinSize() - 3;
        EXPECT_EQ(across ? neighbour->Width() : neighbour->Height(), expected);
        // The splitter stays against the neighbour, the rest takes what is left.
        RECT n = neighbour->BoundsRect(), t = splitter->BoundsRect();
        switch (c.align) {
        case alLeft: EXPECT_EQ(t.left, n.right); break;
        case alRight: EXPECT_EQ(t.right, n.left); break;
        case alTop: EXPECT_EQ(t.top, n.bottom); break;
        default: EXPECT_EQ(t.bottom, n.top); break;
        }
        EXPECT_EQ(across ? rest->Width() : rest->Height(), room - expected - 3);
        delete host;
    }
}

TEST_F(OnForm, ASplitterWithoutANeighbourMovesNothingAndItsParentShowsItsCursor)
{
    auto* splitter = new TSplitter(form.get());
    splitter->SetParent(form.get());
    auto* rest = new TPanel(form.get());
    rest->SetParent(form.get());
    rest->SetAlign(alClient);
    int width = rest->Width();
    Mouse(form->Handle(), WM_LBUTTONDOWN, 1, 50);
    EXPECT_FALSE(splitter->Dragging());
    Mouse(form->Handle(), WM_MOUSEMOVE, 60, 50);
    Mouse(form->Handle(), WM_LBUTTONUP, 60, 50);
    EXPECT_EQ(rest->Width(), width);

    // The splitter has no window: the form sets the cursor for it.
    POINT over = splitter->ClientToScreen(POINT{1, 50});
    ASSERT_TRUE(SetCursorPos(over.x, over.y));
    SendMessageA(form->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(form->Handle()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_SIZEWE)));
}

// ---- shape ------------------------------------------------------------------

TEST(Shape, PaintsItsFigureWithItsPenAndBrushOnly)
{
    const struct {
        TShapeType shape;
        TBrushStyle brush;
        COLORREF corner, centre;  // what a 40 x 20 shape leaves at (0, 0) and at its centre
    } cases[] = {
        {stRectangle, TBrushStyle::bsClear, RGB(192, 192, 192), RGB(255, 255, 255)},  // an outline only
        {stRectangle, TBrushStyle::bsSolid, RGB(192, 192, 192), RGB(255, 0, 0)},
        {stEllipse, TBrushStyle::bsSolid, RGB(255, 255, 255), RGB(255, 0, 0)},
        {stCircle, TBrushStyle::bsSolid, RGB(255, 255, 255), RGB(255, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        TShape shape(nullptr);
        shape.SetBounds(0, 0, 40, 20);
        shape.SetShape(c.shape);
        shape.Pen().SetColor(clSilver);
        shape.Brush().SetColor(clRed);
        shape.Brush().SetStyle(c.brush);
        TBitmap b;
        b.SetSize(40, 20);
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 20; ++y) b.SetPixel(x, y, RGB(255, 255, 255));
        shape.Perform(WM_PAINT, reinterpret_cast<WPARAM>(b.Canvas().Handle()), 0);
        EXPECT_EQ(b.Pixel(0, 0), c.corner);
        EXPECT_EQ(b.Pixel(20, 10), c.centre);
        // A circle stays round: the sides of the wide box are left alone.
        if (c.shape == stCircle) {
            EXPECT_EQ(b.Pixel(3, 10), RGB(255, 255, 255));
        }
    }
}

// ---- panel ------------------------------------------------------------------

TEST_F(OnForm, APanelCaptionAlignedLeftGoesRightForRightToLeftAlignment)
{
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(0, 0, 200, 40);
    panel->SetAlignment(taLeftJustify);
    panel->SetCaption("WWW");
    auto inkSides = [&]() {
        std::unique_ptr<TBitmap> b = PaintOf(*panel);
        int left = 0, right = 0;
        for (int x = 2; x < 198; ++x)
            for (int y = 2; y < 38; ++y)
                if (b->Pixel(x, y) == ColorToRGB(clWindowText)) ++(x < 100 ? left : right);
        return std::make_pair(left, right);
    };
    auto ltr = inkSides();
    EXPECT_GT(ltr.first, 0);
    EXPECT_EQ(ltr.second, 0);
    panel->SetBiDiMode(bdRightToLeft);
    auto rtl = inkSides();
    EXPECT_EQ(rtl.first, 0);
    EXPECT_GT(rtl.second, 0);
}

// ---- grid ----------------------------------------------------------------------

struct DrawnCell {
    int col, row;
    RECT rect;
    TGridDrawState state;
};

struct GridOnForm : OnForm {
    TDrawGrid* grid = nullptr;
    std::vector<DrawnCell> drawn;
    void SetUp() override
    {
        OnForm::SetUp();
        grid = new TDrawGrid(form.get());
        grid->SetParent(form.get());
        grid->SetBounds(10, 10, 250, 160);
        grid->SetColCount(10);
        grid->SetRowCount(20);
        grid->OnDrawCell = [this](TObject*, int col, int row, RECT r, TGridDrawState state) {
            drawn.push_back({col, row, r, state});
        };
    }
    const DrawnCell* Drawn(int col, int row) const
    {
        for (const DrawnCell& d : drawn)
            if (d.col == col && d.row == row) return &d;
        return nullptr;
    }
};

TEST_F(GridOnForm, HasAClientEdgeAndBothScrollBarsWhileItsCellsDoNotFit)
{
    LONG_PTR style = GetWindowLongPtrA(grid->Handle(), GWL_STYLE);
    EXPECT_TRUE(GetWindowLongPtrA(grid->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_TRUE(style & WS_HSCROLL);
    EXPECT_TRUE(style & WS_VSCROLL);
    SCROLLINFO si = {sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(grid->Handle(), SB_VERT, &si));
    EXPECT_EQ(si.nMax, 18);  // the 19 rows below the fixed one
    EXPECT_GT(si.nPage, 0u);

    // Cells that fit need no bars; bsNone takes the edge away.
    grid->SetColCount(2);
    grid->SetRowCount(2);
    style = GetWindowLongPtrA(grid->Handle(), GWL_STYLE);
    EXPECT_FALSE(style & (WS_HSCROLL | WS_VSCROLL));
    grid->SetBorderStyle(bsNone);
    EXPECT_FALSE(GetWindowLongPtrA(grid->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
}

TEST_F(GridOnForm, DrawsFixedNormalAndCurrentCellsAndScrollsTheOthers)
{
    std::unique_ptr<TBitmap> painted = PaintOf(*grid);
    const TBitmap& face = *painted;
    const DrawnCell* corner = Drawn(0, 0);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->state, TGridDrawState(gdFixed));
    EXPECT_EQ(corner->rect.right, 64);
    EXPECT_EQ(corner->rect.bottom, 24);
    const DrawnCell* current = Drawn(1, 1);
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->state.Contains(gdSelected));
    EXPECT_EQ(current->rect.left, 65);  // after the column and its line
    EXPECT_TRUE(Drawn(2, 3)->state.Empty());
    EXPECT_EQ(Drawn(9, 19), nullptr);  // off the view

    auto centre = [](const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
    POINT p = centre(corner->rect);
    EXPECT_EQ(face.Pixel(p.x, p.y), ColorToRGB(clBtnFace));
    p = centre(current->rect);
    EXPECT_EQ(face.Pixel(p.x, p.y), ColorToRGB(clHighlight));
    p = centre(Drawn(2, 3)->rect);
    EXPECT_EQ(face.Pixel(p.x, p.y), ColorToRGB(clWindow));
    EXPECT_EQ(face.Pixel(Drawn(2, 3)->rect.right, p.y), ColorToRGB(clSilver));  // the grid line

    // Scrolling down a line: row 1 goes under the fixed row, row 2 takes its place.
    SendMessageA(grid->Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(grid->TopRow(), 2);
    SCROLLINFO si = {sizeof si, SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(grid->Handle(), SB_VERT, &si);
    EXPECT_EQ(si.nPos, 1);
    drawn.clear();
    PaintOf(*grid);
    EXPECT_EQ(Drawn(1, 1), nullptr);
    ASSERT_NE(Drawn(1, 2), nullptr);
    EXPECT_EQ(Drawn(1, 2)->rect.top, 25);
    EXPECT_NE(Drawn(0, 0), nullptr);  // headings stay

    // A click chooses a cell, a heading does not; the arrow keys move on.
    RECT cell = grid->CellRect(3, 4);
    Mouse(grid->Handle(), WM_LBUTTONDOWN, cell.left + 5, cell.top + 5);
    Mouse(grid->Handle(), WM_LBUTTONUP, cell.left + 5, cell.top + 5);
    EXPECT_EQ(grid->Col(), 3);
    EXPECT_EQ(grid->Row(), 4);
    Mouse(grid->Handle(), WM_LBUTTONDOWN, 5, 5);
    Mouse(grid->Handle(), WM_LBUTTONUP, 5, 5);
    EXPECT_EQ(grid->Col(), 3);
    SendMessageA(grid->Handle(), WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(grid->Col(), 4);
}

// ---- lookup combo box ----------------------------------------------------------

struct LookupOnForm : OnForm {
    TDBLookupComboBox* combo = nullptr;
    int clicks = 0;
    void SetUp() override
    {
        OnForm::SetUp();
        combo = new TDBLookupComboBox(form.get());
        combo->SetParent(form.get());
        combo->SetBounds(20, 20, 160, combo->Height());
        for (const char* s : {"Biała", "Czarna", "Zielona", "Żółta", "Szara", "Ruda", "Bura", "Srebrna"})
            combo->ListItems().Add(s);
        combo->SetDropDownRows(4);
        combo->OnClick = [this](TObject*) { ++clicks; };
    }
    // The button as the system draws it with those frame-control flags.
    std::unique_ptr<TBitmap> Button(UINT flags)
    {
        std::unique_ptr<TBitmap> b = PaintOf(*combo);
        RECT r = ButtonRect();
        DrawFrameControl(b->Canvas().Handle(), &r, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | flags);
        return b;
    }
    RECT ButtonRect() { return RECT{combo->ClientWidth() - combo->ButtonWidth(), 0, combo->ClientWidth(), combo->ClientHeight()}; }
    HWND List() { return FindWindowA("TPopupDataList", nullptr); }
};

TEST_F(LookupOnForm, PressingTheButtonDropsDownTheListAndShowsThePressedButton)
{
    RECT b = ButtonRect();
    ASSERT_FALSE(SameArea(Button(0), Button(DFCS_FLAT | DFCS_PUSHED), b));
    EXPECT_TRUE(SameArea(PaintOf(*combo), Button(0), b));
    EXPECT_FALSE(combo->ListVisible());

    int x = (b.left + b.right) / 2, y = (b.top + b.bottom) / 2;
    Mouse(combo->Handle(), WM_LBUTTONDOWN, x, y);
    EXPECT_TRUE(combo->ListVisible());
    EXPECT_TRUE(combo->Pressed());
    EXPECT_TRUE(SameArea(PaintOf(*combo), Button(DFCS_FLAT | DFCS_PUSHED), b));
    // Sliding off the button lifts it while the mouse is held.
    Mouse(combo->Handle(), WM_MOUSEMOVE, 5, y);
    EXPECT_FALSE(combo->Pressed());
    Mouse(combo->Handle(), WM_MOUSEMOVE, x, y);
    EXPECT_TRUE(combo->Pressed());
    Mouse(combo->Handle(), WM_LBUTTONUP, x, y);
    EXPECT_FALSE(combo->Pressed());
    EXPECT_TRUE(combo->ListVisible());

    // Four rows under the combo box, and a scroll bar for the other four.
    HWND list = List();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(IsWindowVisible(list));
    RECT lr, cr, client;
    GetWindowRect(list, &lr);
    GetWindowRect(combo->Handle(), &cr);
    GetClientRect(list, &client);
    EXPECT_EQ(lr.top, cr.bottom);
    EXPECT_EQ(lr.left, cr.left);
    EXPECT_TRUE(GetWindowLongPtrA(list, GWL_STYLE) & WS_VSCROLL);
    int row = client.bottom / 4;
    EXPECT_GT(row, 8);
    EXPECT_EQ(client.bottom % 4, 0);
    // The focus stays with the combo box.
    EXPECT_TRUE(combo->Focused());

    // A click on the third row chooses it and closes the list.
    Mouse(list, WM_LBUTTONDOWN, 10, 2 * row + 2);
    Mouse(list, WM_LBUTTONUP, 10, 2 * row + 2);
    EXPECT_FALSE(combo->ListVisible());
    EXPECT_EQ(combo->Text(), "Zielona");
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(LookupOnForm, KeysOpenMoveAndCloseTheList)
{
    combo->SetFocus();
    combo->SetItemIndex(1);
    SendMessageA(combo->Handle(), WM_SYSKEYDOWN, VK_DOWN, 0);
    EXPECT_TRUE(combo->ListVisible());
    SendMessageA(combo->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    SendMessageA(combo->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(combo->Text(), "Czarna");  // the choice waits for Enter
    EXPECT_EQ(SendMessageA(combo->Handle(), WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS);
    SendMessageA(combo->Handle(), WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(combo->ListVisible());
    EXPECT_EQ(combo->Text(), "Żółta");
    // Escape leaves the choice as it was; arrows on a closed list choose at once.
    SendMessageA(combo->Handle(), WM_KEYDOWN, VK_F4, 0);
    SendMessageA(combo->Handle(), WM_KEYDOWN, VK_UP, 0);
    SendMessageA(combo->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(combo->ListVisible());
    EXPECT_EQ(combo->Text(), "Żółta");
    SendMessageA(combo->Handle(), WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(combo->Text(), "Zielona");
    EXPECT_EQ(clicks, 2);
}

TEST_F(LookupOnForm, WithoutLookupRowsTheListIsNotActiveAndTheButtonIsGreyed)
{
    combo->SetItemIndex(3);
    combo->ListItems().Clear();
    EXPECT_FALSE(combo->ListActive());
    EXPECT_EQ(combo->Text(), "");
    RECT b = ButtonRect();
    EXPECT_TRUE(SameArea(PaintOf(*combo), Button(DFCS_INACTIVE), b));
    Mouse(combo->Handle(), WM_LBUTTONDOWN, (b.left + b.right) / 2, 5);
    EXPECT_FALSE(combo->ListVisible());
    EXPECT_FALSE(combo->Pressed());
    Mouse(combo->Handle(), WM_LBUTTONUP, (b.left + b.right) / 2, 5);
}

// ---- control grid ------------------------------------------------------------

TEST_F(OnForm, AControlGridPaintsItsPanelsControlsAsCopiesForTheOtherRows)
{
    auto* grid = new TDBCtrlGrid(form.get());
    grid->SetParent(form.get());
    grid->SetBounds(10, 10, 240, 180);
    grid->SetRowCount(3);
    auto* lookup = new TDBLookupComboBox(form.get());
    lookup->SetParent(grid);  // goes onto the row panel
    EXPECT_EQ(lookup->Parent(), grid->Panel());
    EXPECT_EQ(grid->Panel()->BoundsRect().bottom, 60);

    std::vector<bool> copies;
    TWndMethod saved = lookup->WindowProc;
    lookup->WindowProc = [&, saved](TMessage& m) {
        if (m.Msg == WM_PAINT && m.WParam) copies.push_back(lookup->ControlState.Contains(csPaintCopy));
        saved(m);
    };
    PaintOf(*grid);
    lookup->WindowProc = saved;
    EXPECT_EQ(copies, std::vector<bool>({true, true}));
    EXPECT_FALSE(lookup->ControlState.Contains(csPaintCopy));
}

// ---- form descriptions ---------------------------------------------------------

struct Described {
    const char* cls;
    std::function<TControl*(TForm*)> make;  // a control with values other than the defaults
    std::vector<const char*> written;
};

TEST(OtherControlsDescription, DefaultsStayOutAndOtherValuesReadBack)
{
    const Described kinds[] = {
        {"TSplitter",
         [](TForm* f) {
             auto* s = new TSplitter(f);
             s->SetParent(f);
             s->SetAlign(alTop);
             s->SetBeveled(true);
             s->SetMinSize(12);
             return s;
         },
         {"Align = alTop", "Beveled = True", "MinSize = 12"}},
        {"TShape",
         [](TForm* f) {
             auto* s = new TShape(f);
             s->SetParent(f);
             s->SetShape(stCircle);
             s->Brush().SetStyle(TBrushStyle::bsClear);
             s->Pen().SetColor(clSilver);
             s->Pen().SetWidth(2);
             return s;
         },
         {"Shape = stCircle", "Brush.Style = bsClear", "Pen.Color = clSilver", "Pen.Width = 2"}},
        {"TDrawGrid",
         [](TForm* f) {
             auto* g = new TDrawGrid(f);
             g->SetParent(f);
             g->SetColCount(3);
             g->SetRowCount(7);
             g->SetFixedRows(0);
             g->SetDefaultRowHeight(18);
             g->SetScrollBars(ssVertical);
             g->SetBorderStyle(bsNone);
             return g;
         },
         {"ColCount = 3", "RowCount = 7", "FixedRows = 0", "DefaultRowHeight = 18", "ScrollBars = ssVertical",
          "BorderStyle = bsNone"}},
        {"TDBLookupComboBox",
         [](TForm* f) {
             auto* c = new TDBLookupComboBox(f);
             c->SetParent(f);
             c->SetAlignment(taCenter);
             c->SetDropDownRows(3);
             c->SetDataField("MIASTO");
             c->ListItems().Add("Łódź");
             c->SetItemIndex(0);
             return c;
         },
         {"Alignment = taCenter", "DropDownRows = 3", "DataField = 'MIASTO'", "ListItems.Strings = ("}},
        {"TDBCtrlGrid",
         [](TForm* f) {
             auto* g = new TDBCtrlGrid(f);
             g->SetParent(f);
             g->SetRowCount(4);
             g->SetPanelBorder(gbNone);
             auto* l = new TLabel(f);
             l->SetName("Etykieta");
             l->SetCaption("Miasto:");
             l->SetParent(g);
             return g;
         },
         {"RowCount = 4", "PanelBorder = gbNone", "object Etykieta: TLabel"}},
    };
    const std::set<std::string> always = {"Left", "Top", "Width", "Height", "TabOrder"};
    for (const Described& k : kinds) {
        SCOPED_TRACE(k.cls);
        // A fresh control writes nothing but where it stands.
        {
            TForm f(nullptr);
            auto* plain = dynamic_cast<TControl*>(FindClassInfo(k.cls)->Create(&f));
            ASSERT_NE(plain, nullptr);
            plain->SetName("Plain");
            plain->SetParent(&f);
            std::istringstream lines(WriteComponentText(&f));
            std::string line;
            bool inside = false;
            while (std::getline(lines, line)) {
                if (line.find("object Plain") != std::string::npos) inside = true;
                else if (inside && line.find(" = ") != std::string::npos) {
                    std::string name = line.substr(line.find_first_not_of(' '));
                    name = name.substr(0, name.find(' '));
                    EXPECT_TRUE(always.count(name)) << line;
                }
            }
            EXPECT_TRUE(inside);
        }
        TForm f(nullptr);
        f.SetName("fOpis");
        TControl* c = k.make(&f);
        c->SetName("Kontrolka");
        std::string text = WriteComponentText(&f);
        for (const char* w : k.written) EXPECT_NE(text.find(w), std::string::npos) << w << "\n" << text;
        TForm copy(nullptr);
        ReadComponentText(text, &copy);
        EXPECT_EQ(WriteComponentText(&copy), text);
    }
}

TEST(OtherControlsDescription, ReadValuesReachTheControls)
{
    TForm f(nullptr);
    ReadComponentText("object F: TForm\n"
                      "  object S: TSplitter\n    Align = alRight\n    Beveled = True\n  end\n"
                      "  object K: TDBLookupComboBox\n    Alignment = taRightJustify\n"
                      "    ListItems.Strings = (\n      'jeden'\n      'dwa')\n  end\n"
                      "  object G: TDBCtrlGrid\n    object W: TDBLookupComboBox\n    end\n  end\n"
                      "end\n",
                      &f);
    auto* s = dynamic_cast<TSplitter*>(f.FindComponent("S"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Align(), alRight);
    EXPECT_EQ(s->Cursor(), crHSplit);
    EXPECT_TRUE(s->Beveled());
    auto* k = dynamic_cast<TDBLookupComboBox*>(f.FindComponent("K"));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Alignment(), taRightJustify);
    EXPECT_EQ(k->ListItems().Count(), 2);
    EXPECT_TRUE(k->ListActive());
    auto* g = dynamic_cast<TDBCtrlGrid*>(f.FindComponent("G"));
    auto* w = dynamic_cast<TControl*>(f.FindComponent("W"));
    ASSERT_NE(g, nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Parent(), g->Panel());
    EXPECT_NE(dynamic_cast<TDBCtrlPanel*>(w->Parent()), nullptr);
}

}  // namespace
