#include "Forms.h"
#include "Menus.h"
#include "PopupMenuAnswer.h"
#include "StdCtrls.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(ShortCuts, TextsOfKeysAndModifiers)
{
    const struct {
        TShortCut shortCut;
        const char* text;
    } cases[] = {
        {VK_F2, "F2"},
        {VK_F3, "F3"},
        {VK_F5, "F5"},
        {VK_F6, "F6"},
        {VK_F7, "F7"},
        {VK_F12, "F12"},
        {VK_DELETE, "Del"},
        {VK_INSERT, "Ins"},
        {VK_RETURN, "Enter"},
        {'P', "P"},
        {'7', "7"},
        {ShortCut('P', ssCtrl), "Ctrl+P"},
        {ShortCut(VK_F5, {ssShift, ssCtrl, ssAlt}), "Shift+Ctrl+Alt+F5"},
        {scNone, ""},
        {VK_LBUTTON, ""},  // a key without a name gives no text, modifiers or not
        {ShortCut(VK_LBUTTON, ssCtrl), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ShortCutToText(c.shortCut), c.text) << c.shortCut;
}

struct PopupMenuTest : ::testing::Test {
    std::unique_ptr<TComponent> owner{new TComponent(nullptr)};
    TPopupMenu* menu = new TPopupMenu(owner.get());
    std::vector<std::string> fired;

    TMenuItem* Item(const std::string& caption, TShortCut shortCut)
    {
        auto* item = new TMenuItem(owner.get());
        item->SetCaption(caption);
        item->SetShortCut(shortCut);
        item->OnClick = [this, caption](TObject* sender) {
            EXPECT_EQ(static_cast<TMenuItem*>(sender)->Caption(), caption);
            fired.push_back(caption);
        };
        menu->Items()->Add(item);
        return item;
    }

    // Shows the menu (by default through Popup) and answers it.
    ts::MenuAnswer Show(int choose, const std::function<void()>& show = nullptr)
    {
        return ts::AnswerPopupMenu(choose, show ? show : [this] { menu->Popup(200, 200); });
    }
};

TEST_F(PopupMenuTest, ShowsTheVisibleItemsWithTheirShortCutsAndFiresTheChosenOne)
{
    Item("Wybierz", VK_F6);
    Item("Pokaż", VK_F2)->SetVisible(false);
    Item("Wyczyść", VK_DELETE);
    Item("Dodaj", VK_F3)->SetEnabled(false);
    Item("Bez skrótu", 0);
    EXPECT_EQ(menu->Items()->Count(), 5);
    ts::MenuAnswer answer = Show(1);
    ASSERT_TRUE(answer.seen);
    EXPECT_EQ(answer.texts, (std::vector<std::string>{"Wybierz\tF6", "Wyczyść\tDel", "Dodaj\tF3", "Bez skrótu"}));
    EXPECT_EQ(answer.grayed, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(fired, std::vector<std::string>{"Wyczyść"});
}

TEST_F(PopupMenuTest, ADismissedMenuFiresNothing)
{
    Item("Wybierz", VK_F6);
    Item("Popraw", VK_F5);
    ts::MenuAnswer answer = Show(-1);
    ASSERT_TRUE(answer.seen);
    EXPECT_EQ(answer.texts.size(), 2u);
    EXPECT_TRUE(fired.empty());
}

TEST_F(PopupMenuTest, AMenuOfAnActiveFormLeavesItActive)
{
    std::unique_ptr<TForm> form(new TForm(nullptr));
    form->SetCaption("Menu formularza " + std::to_string(GetCurrentProcessId()));
    form->Show();
    SetActiveWindow(form->Handle());
    ASSERT_EQ(GetActiveWindow(), form->Handle());
    int deactivated = 0;
    form->OnDeactivate = [&](TObject*) { ++deactivated; };
    Item("Wybierz", VK_F6);
    ts::MenuAnswer answer = Show(0);
    ASSERT_TRUE(answer.seen);
    EXPECT_EQ(fired, std::vector<std::string>{"Wybierz"});
    EXPECT_EQ(GetActiveWindow(), form->Handle());
    EXPECT_EQ(deactivated, 0);
    form->OnDeactivate = nullptr;
}

TEST_F(PopupMenuTest, AControlsContextMenuOpensOnRequestAlsoForTheControlsInsideIt)
{
    std::unique_ptr<TForm> form(new TForm(nullptr));
    form->SetCaption("Menu kontekstowe " + std::to_string(GetCurrentProcessId()));
    auto* group = new TGroupBox(form.get());
    group->SetParent(form.get());
    auto* inner = new TGroupBox(form.get());
    inner->SetParent(group);
    form->Show();
    Item("Kopiuj", ShortCut('C', ssCtrl));
    group->SetPopupMenu(menu);
    // The inner box has no menu of its own: the request goes up to the group's.
    ts::MenuAnswer answer = Show(0, [&] {
        SendMessageA(inner->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(inner->Handle()), MAKELPARAM(150, 150));
    });
    ASSERT_TRUE(answer.seen);
    EXPECT_EQ(answer.texts, std::vector<std::string>{"Kopiuj\tCtrl+C"});
    EXPECT_EQ(fired, std::vector<std::string>{"Kopiuj"});
    EXPECT_EQ(menu->PopupComponent, group);
    // Freed, the menu is forgotten; a request then shows nothing.
    delete menu;
    menu = nullptr;
    EXPECT_EQ(group->PopupMenu(), nullptr);
    EXPECT_EQ(SendMessageA(group->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(group->Handle()), 0), 0);
}

TEST_F(PopupMenuTest, ItemsGoWithTheirMenuOrLeaveItWhenFreedFirst)
{
    TMenuItem* a = Item("a", 0);
    TMenuItem* b = Item("b", 0);
    delete a;
    EXPECT_EQ(menu->Items()->Count(), 1);
    EXPECT_EQ(menu->Items()->Items(0), b);
    EXPECT_EQ(owner->ComponentCount(), 2);  // the menu and b
    delete menu;
    EXPECT_EQ(owner->ComponentCount(), 0);
}

}  // namespace
