#include "CheckLst.h"
#include "Forms.h"
#include "FormStream.h"
#include "Handles.h"
#include "StdCtrls.h"
#include "ShownForm.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct StdForm : ts::ShownForm {
    StdForm() : ShownForm("Kontrolki standardowe", 100, 100, 420, 320) {}
};

// Records the check boxes it draws.
class RecordingCheckList : public TCheckListBox {
public:
    using TCheckListBox::TCheckListBox;
    struct Check {
        RECT column;
        TCheckBoxState state;
        bool enabled;
    };
    std::vector<Check> checks;
    using TCheckListBox::CNDrawItem;

protected:
    void DrawCheck(RECT r, TCheckBoxState state, bool enabled) override
    {
        checks.push_back({r, state, enabled});
        TCheckListBox::DrawCheck(r, state, enabled);
    }
};

TCheckListBox* MakeCheckList(TForm* form, TCheckListBox* box)
{
    box->SetParent(form);
    box->SetBounds(8, 8, 200, 120);
    for (const char* s : {"Grupa", "Pierwszy", "Drugi", "Wyłączony"}) box->Items().Add(s);
    box->SetHeader(0, true);
    box->SetItemEnabled(3, false);
    return box;
}

LPARAM PointIn(const RECT& r, int x) { return MAKELPARAM(x, (r.top + r.bottom) / 2); }

TEST_F(StdForm, ACheckListBoxTogglesByAClickOnTheCheckAndBySpace)
{
    TCheckListBox* box = MakeCheckList(form.get(), new TCheckListBox(form.get()));
    box->AllowGrayed = true;
    int checks = 0;
    box->OnClickCheck = [&](TObject*) { ++checks; };
    HWND h = box->Handle();
    auto click = [&](int index, int x) {
        RECT r = box->ItemRect(index);
        SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, PointIn(r, r.left + x));
        SendMessageA(h, WM_LBUTTONUP, 0, PointIn(r, r.left + x));
    };
    // The key goes through the application's loop, which makes the character of it.
    auto space = [&] {
        LPARAM lp = 1 | static_cast<LPARAM>(MapVirtualKeyA(VK_SPACE, MAPVK_VK_TO_VSC)) << 16;
        PostMessageA(h, WM_KEYDOWN, VK_SPACE, lp);
        PostMessageA(h, WM_KEYUP, VK_SPACE, lp | 0xC0000000);
        Application->ProcessMessages();
    };
    // In the check column: unchecked, checked, grayed (AllowGrayed), unchecked.
    click(1, 4);
    EXPECT_EQ(box->State(1), cbChecked);
    click(1, 4);
    EXPECT_EQ(box->State(1), cbGrayed);
    click(1, 4);
    EXPECT_EQ(box->State(1), cbUnchecked);
    EXPECT_EQ(checks, 3);
    // On the text the click only selects.
    click(2, box->GetCheckWidth() + 20);
    EXPECT_EQ(box->ItemIndex(), 2);
    EXPECT_FALSE(box->Checked(2));
    // Space toggles the selected item.
    space();
    EXPECT_TRUE(box->Checked(2));
    EXPECT_EQ(checks, 4);
    // A header and a disabled item never toggle, by mouse or by key.
    click(0, 4);
    click(3, 4);
    box->SetItemIndex(3);
    space();
    EXPECT_EQ(box->State(0), cbUnchecked);
    EXPECT_EQ(box->State(3), cbUnchecked);
    EXPECT_EQ(checks, 4);
}

TEST_F(StdForm, ACheckListBoxKeepsEachItemsStateWithItsLine)
{
    TCheckListBox* box = MakeCheckList(form.get(), new TCheckListBox(form.get()));
    box->SetChecked(2, true);
    box->Items().Insert(1, "Nowy");
    EXPECT_TRUE(box->Header(0));
    EXPECT_FALSE(box->Checked(1));
    EXPECT_TRUE(box->Checked(3));
    EXPECT_FALSE(box->ItemEnabled(4));
    box->Items().Delete(0);
    EXPECT_FALSE(box->Header(0));
    EXPECT_TRUE(box->Checked(2));
    EXPECT_THROW(box->State(4), EListError);
    box->Items().Clear();
    box->Items().Add("Jeden");
    EXPECT_FALSE(box->Checked(0));
    EXPECT_TRUE(box->ItemEnabled(0));
}

HBITMAP ScreenBitmap(int width, int height)
{
    WindowDC screen;
    return CreateCompatibleBitmap(screen, width, height);
}

// Item index of box drawn into a bitmap of the item's size, as the list box's paint would.
struct ItemPicture {
    int width, height;
    MemoryDC dc{nullptr};
    OwnedBitmap bmp;
    SelectGuard sel;
    RECT text = {};
    ItemPicture(RecordingCheckList* box, int index, UINT state, RECT r)
        : width(r.right - r.left), height(r.bottom - r.top), bmp(ScreenBitmap(width, height)), sel(dc, bmp.Get())
    {
        DRAWITEMSTRUCT d = ts::DrawRequest(ODT_LISTBOX, box->Handle(), dc, RECT{0, 0, width, height}, index, state);
        box->CNDrawItem(d);
        text = d.rcItem;
    }
    ItemPicture(RecordingCheckList* box, int index, UINT state) : ItemPicture(box, index, state, box->ItemRect(index)) {}
    COLORREF Pixel(int x, int y) { return GetPixel(dc, x, y); }
};

TEST_F(StdForm, ACheckListBoxDrawsItsHeaderWithoutACheckInItsOwnColours)
{
    auto* box = new RecordingCheckList(form.get());
    MakeCheckList(form.get(), box);
    box->SetChecked(1, true);
    int w = box->GetCheckWidth();
    {
        ItemPicture item(box, 1, 0);
        ASSERT_EQ(box->checks.size(), 1u);
        EXPECT_EQ(box->checks[0].state, cbChecked);
        EXPECT_TRUE(box->checks[0].enabled);
        EXPECT_EQ(box->checks[0].column.left, 0);
        EXPECT_EQ(box->checks[0].column.right, w);
        EXPECT_EQ(item.text.left, w);  // the text area leaves the column out
        // The check box shows: something in the column differs from the list's colour.
        int marks = 0;
        for (int y = 0; y < item.height; ++y)
            for (int x = 0; x < w; ++x) marks += item.Pixel(x, y) != ColorToRGB(clWindow);
        EXPECT_GT(marks, 0);
    }
    box->checks.clear();
    {
        ItemPicture header(box, 0, ODS_SELECTED);
        EXPECT_TRUE(box->checks.empty());
        EXPECT_EQ(header.text.left, 0);  // full width
        // Its colours win over the selection's, also where a check box would be.
        EXPECT_EQ(header.Pixel(0, 0), ColorToRGB(clInfoBk));
        EXPECT_EQ(header.Pixel(header.width - 1, header.height - 1), ColorToRGB(clInfoBk));
    }
    {
        ItemPicture disabled(box, 3, 0);
        ASSERT_EQ(box->checks.size(), 1u);
        EXPECT_FALSE(box->checks[0].enabled);
    }
}

TEST_F(StdForm, AnOwnerDrawnListBoxHandsItsItemsToOnDrawItemAndAVirtualOneAsksOnData)
{
    auto* list = new TListBox(form.get());
    list->SetParent(form.get());
    list->SetStyle(lbVirtualOwnerDraw);
    list->SetCount(50);
    std::vector<int> asked;
    list->OnData = [&](TWinControl*, int index, std::string& s) {
        asked.push_back(index);
        s = "Pozycja " + std::to_string(index);
    };
    std::vector<int> drawn;
    list->OnDrawItem = [&](TWinControl* c, int index, RECT, TOwnerDrawState) {
        EXPECT_EQ(c, list);
        drawn.push_back(index);
    };
    UpdateWindow(list->Handle());
    EXPECT_EQ(SendMessageA(list->Handle(), LB_GETCOUNT, 0, 0), 50);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), 0);
    EXPECT_EQ(list->DoGetData(7), "Pozycja 7");
    // A plain list keeps its lines in the window and reports the selection as a click.
    auto* plain = new TListBox(form.get());
    plain->SetParent(form.get());
    plain->SetLeft(200);
    plain->Items().Add("a");
    plain->Items().Add("b");
    int clicks = 0;
    plain->OnClick = [&](TObject*) { ++clicks; };
    RECT r = plain->ItemRect(1);
    SendMessageA(plain->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PointIn(r, 5));
    SendMessageA(plain->Handle(), WM_LBUTTONUP, 0, PointIn(r, 5));
    EXPECT_EQ(plain->ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
    plain->Items().Put(1, "c");
    char text[8] = {};
    SendMessageA(plain->Handle(), LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "c");
}

TEST_F(StdForm, RadioButtonsOfOneParentAreOneGroup)
{
    auto* group = new TGroupBox(form.get());
    group->SetParent(form.get());
    auto* a = new TRadioButton(form.get());
    auto* b = new TRadioButton(form.get());
    auto* other = new TRadioButton(form.get());
    a->SetParent(group);
    b->SetParent(group);
    b->SetTop(20);
    other->SetParent(form.get());
    other->SetLeft(200);
    other->SetChecked(true);
    std::vector<std::string> clicked;
    a->OnClick = [&](TObject*) { clicked.push_back("a"); };
    b->OnClick = [&](TObject*) { clicked.push_back("b"); };
    SendMessageA(a->Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(a->Checked());
    EXPECT_EQ(SendMessageA(a->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
    SendMessageA(b->Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(a->Checked());
    EXPECT_EQ(SendMessageA(a->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_TRUE(other->Checked());  // another parent, another group
    EXPECT_EQ(clicked, (std::vector<std::string>{"a", "b"}));
    // Tab stops at the checked button of a group only.
    EXPECT_TRUE(b->TabStop());
    EXPECT_FALSE(a->TabStop());
    EXPECT_EQ(GetWindowLongPtrA(a->Handle(), GWL_STYLE) & WS_TABSTOP, 0);
}

TEST_F(StdForm, AGroupBoxHoldsItsControlsBelowItsCaption)
{
    auto* group = new TGroupBox(form.get());
    group->SetParent(form.get());
    group->SetCaption("Opcje");
    auto* inner = new TEdit(form.get());
    inner->SetParent(group);
    inner->SetAlign(alClient);
    EXPECT_EQ(GetParent(inner->Handle()), group->Handle());
    EXPECT_GT(inner->Top(), 8);
    EXPECT_LT(inner->Top() + inner->Height(), group->Height());
    EXPECT_GT(inner->Left(), 0);
}

TEST_F(StdForm, AStaticTextIsAStaticWindowSizedToItsCaption)
{
    auto* text = new TStaticText(form.get());
    text->SetParent(form.get());
    text->SetCaption("Krótki");
    // Built on the system's static control, which answers as one.
    EXPECT_EQ(SendMessageA(text->Handle(), WM_GETDLGCODE, 0, 0) & DLGC_STATIC, DLGC_STATIC);
    int shortWidth = text->Width();
    text->SetCaption("Znacznie dłuższy napis");
    EXPECT_GT(text->Width(), shortWidth);
    char buf[64] = {};
    GetWindowTextA(text->Handle(), buf, sizeof buf);
    EXPECT_STREQ(buf, "Znacznie dłuższy napis");
    int clicks = 0;
    text->OnClick = [&](TObject*) { ++clicks; };
    SendMessageA(text->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
    SendMessageA(text->Handle(), WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(clicks, 1);
}

// Answers with fixed hint values whatever is written, as a control may.
class FixedHint : public TEdit {
public:
    using TEdit::TEdit;
    std::string Hint() const override { return std::string(); }
    bool ShowHint() const override { return true; }
};

TEST_F(StdForm, HintsFollowTheParentUntilSetAndCanBeFixedByAClass)
{
    auto* edit = new TEdit(form.get());
    edit->SetParent(form.get());
    EXPECT_FALSE(edit->ShowHint());
    form->SetShowHint(true);
    EXPECT_TRUE(edit->ParentShowHint());
    EXPECT_TRUE(edit->ShowHint());
    edit->SetShowHint(false);
    EXPECT_FALSE(edit->ParentShowHint());
    EXPECT_FALSE(edit->ShowHint());
    // A class's own answer reaches whoever asks through the base, the reader and writer too.
    auto* fixed = new FixedHint(form.get());
    fixed->SetName("Fixed");
    fixed->SetParent(form.get());
    form->SetShowHint(false);
    TControl* asBase = fixed;
    asBase->SetHint("Podpowiedź");
    asBase->SetShowHint(false);
    EXPECT_EQ(asBase->Hint(), "");
    EXPECT_TRUE(asBase->ShowHint());
    std::string text = WriteComponentText(form.get());
    size_t at = text.find("object Fixed: TEdit");
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_EQ(text.find(" Hint = ", at), std::string::npos) << text;
    EXPECT_NE(text.find("ShowHint = True", at), std::string::npos) << text;
}

TEST_F(StdForm, WithoutCtl3DAnEditAndAListBoxGetAFlatBorder)
{
    auto* edit = new TEdit(form.get());
    auto* list = new TListBox(form.get());
    edit->SetParent(form.get());
    list->SetParent(form.get());
    list->SetTop(40);
    auto sunken = [](TWinControl* c) { return (GetWindowLongPtrA(c->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0; };
    auto flat = [](TWinControl* c) { return (GetWindowLongPtrA(c->Handle(), GWL_STYLE) & WS_BORDER) != 0; };
    EXPECT_TRUE(sunken(edit));
    EXPECT_TRUE(sunken(list));
    // Both follow the form while their ParentCtl3D holds.
    form->SetCtl3D(false);
    edit->SetParentCtl3D(true);
    list->SetParentCtl3D(true);
    EXPECT_FALSE(edit->Ctl3D());
    // The edit control takes WS_BORDER off and draws the flat line itself.
    EXPECT_FALSE(sunken(edit));
    EXPECT_TRUE(flat(list) && !sunken(list));
    edit->SetCtl3D(true);
    EXPECT_FALSE(edit->ParentCtl3D());
    EXPECT_TRUE(sunken(edit));
}

template <class T>
T* Child(TForm& form, const char* name)
{
    auto* c = dynamic_cast<T*>(form.FindComponent(name));
    if (!c) throw std::runtime_error(std::string("no ") + name + " of the expected class");
    return c;
}

// One description per class: what it reads is on the object, what it writes
// leaves defaults out and reads back to the same text.
struct DescriptionCase {
    const char* name;
    const char* body;  // the child objects of the form
    std::vector<const char*> written;
    std::vector<const char*> leftOut;
    std::function<void(TForm&)> check;
};

TEST(StdDescriptions, EachClassReadsBackAndWritesWithoutDefaults)
{
    const std::vector<DescriptionCase> cases = {
        {"radio button",
         "object Tak: TRadioButton\n Caption = 'Tak'\n Checked = True\nend\n",
         {"object Tak: TRadioButton", "Caption = 'Tak'", "Checked = True"},
         {"TabStop", "ParentColor", " Color ="},
         [](TForm& f) { EXPECT_TRUE(Child<TRadioButton>(f, "Tak")->Checked()); }},
        {"group box with a control",
         "object Opcje: TGroupBox\n Caption = 'Opcje'\n object Jeden: TRadioButton\n Top = 20\n end\nend\n",
         {"object Opcje: TGroupBox", "  object Jeden: TRadioButton", "Top = 20"},
         {"ParentColor", " Color ="},
         [](TForm& f) {
             EXPECT_EQ(Child<TRadioButton>(f, "Jeden")->Parent(), Child<TGroupBox>(f, "Opcje"));
         }},
        {"static text",
         "object Napis: TStaticText\n Alignment = taCenter\n AutoSize = False\n BorderStyle = sbsSunken\n"
         " Caption = 'Napis'\nend\n",
         {"Alignment = taCenter", "AutoSize = False", "BorderStyle = sbsSunken"},
         {"ShowAccelChar", "ParentColor"},
         [](TForm& f) { EXPECT_EQ(Child<TStaticText>(f, "Napis")->BorderStyle(), sbsSunken); }},
        {"edit with hints and look",
         "object Pole: TEdit\n Text = 'Za'#380#243#322#263\n ReadOnly = True\n Hint = 'Podpowied'#378\n"
         " ShowHint = True\n Ctl3D = False\n Anchors = [akLeft, akTop, akRight]\nend\n",
         {"Text = 'Za'#380#243#322#263", "ReadOnly = True", "Hint = 'Podpowied'#378", "ShowHint = True",
          "ParentShowHint = False", "Ctl3D = False", "ParentCtl3D = False", "Anchors = [akLeft, akTop, akRight]"},
         {"Caption", " Color =", "BorderStyle", "TabStop"},
         [](TForm& f) {
             auto* e = Child<TEdit>(f, "Pole");
             EXPECT_EQ(e->Text(), "Zażółć");
             EXPECT_EQ(e->Anchors(), TAnchors({akLeft, akTop, akRight}));
             EXPECT_FALSE(e->Ctl3D());
         }},
        {"list box",
         "object Lista: TListBox\n ItemHeight = 20\n Items.Strings = (\n 'a'\n 'b')\n Style = lbOwnerDrawFixed\nend\n",
         {"ItemHeight = 20", "Items.Strings = (", "'b'", "Style = lbOwnerDrawFixed"},
         {"BorderStyle", " Color =", "Anchors", "Ctl3D"},
         [](TForm& f) { EXPECT_EQ(Child<TListBox>(f, "Lista")->Items()[1], "b"); }},
        {"check list box",
         "object Wybor: TCheckListBox\n AllowGrayed = True\n HeaderColor = clRed\n Items.Strings = (\n 'x')\nend\n",
         {"object Wybor: TCheckListBox", "AllowGrayed = True", "HeaderColor = clRed", "Items.Strings = ("},
         {"HeaderBackgroundColor", " Style =", "ItemHeight"},
         [](TForm& f) { EXPECT_EQ(Child<TCheckListBox>(f, "Wybor")->HeaderColor(), clRed); }},
    };
    for (const DescriptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        TForm form(nullptr);
        ReadComponentText(std::string("object F: TForm\n") + c.body + "end\n", &form);
        c.check(form);
        std::string text = WriteComponentText(&form);
        for (const char* line : c.written) EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
        for (const char* word : c.leftOut) EXPECT_EQ(text.find(word), std::string::npos) << word << "\n" << text;
        TForm copy(nullptr);
        ReadComponentText(text, &copy);
        EXPECT_EQ(WriteComponentText(&copy), text);
    }
}

}  // namespace
