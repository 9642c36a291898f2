// The dictionary button under the mouse: its arrow shows the hint its menu sets,
// and an action that throws does not keep the mouse from the next click.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Forms.h"
#include "PopupMenuAnswer.h"
#include "ShownForm.h"
#include "SlownikBtn.h"
#include "TestSupport.h"

namespace {

constexpr TSlowBtns KDictionary = btDictionary;
constexpr TSlowBtns KDictionaryAndClear {btDictionary, btClear};

bool HintShows()
{
    return ts::PumpUntil([] { return ts::ShownTooltip() != nullptr; });
}

// Long enough for a hint that is due to show (the pause is half a second).
bool NoHintComes()
{
    return !ts::PumpUntil([] { return ts::ShownTooltip() != nullptr; }, 1500);
}

class SlownikMouse : public ts::MouseForm {
protected:
    SlownikMouse() : MouseForm("Słownik pod myszą", 60, 60, 300, 160) {}
    TSlownikBtn* Make(TSlowBtns actions, int left = 20)
    {
        auto* b = Place<TSlownikBtn>(form.get(), left, 20, 20, 20);
        b->SetSlowButtons(actions);
        return b;
    }
};

TEST_F(SlownikMouse, TheArrowShowsTheHintOfTheSingleActionOnly)
{
    const struct {
        TSlowBtns actions;
        std::string hint;  // empty: none shows
    } rows[] = {
        {KDictionary, "Wybierz  (F6)"},
        {KDictionaryAndClear, ""},
        {btClear, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.hint.empty() ? "a menu" : "single action");
        TSlownikBtn* b = Make(r.actions);
        // The form says no: the arrow takes ShowHint from the button, always true.
        ASSERT_FALSE(form->ShowHint());
        ts::MoveCursorOnto(b->Button());
        if (r.hint.empty()) {
            EXPECT_TRUE(NoHintComes());
        } else {
            ASSERT_TRUE(HintShows());
            EXPECT_EQ(ts::TooltipText(ts::ShownTooltip()), r.hint);
        }
        delete b;
        Away();
    }
}

TEST_F(SlownikMouse, TheHintFollowsTheModeWhileTheMouseRestsOnTheArrow)
{
    TSlownikBtn* b = Make(KDictionary);
    ts::MoveCursorOnto(b->Button());
    ASSERT_TRUE(HintShows());
    b->SetSlowButtons(KDictionaryAndClear);
    EXPECT_TRUE(ts::PumpUntil([] { return ts::ShownTooltip() == nullptr; }));
    b->SetSlowButtons(KDictionary);
    ASSERT_TRUE(HintShows());
    EXPECT_EQ(ts::TooltipText(ts::ShownTooltip()), "Wybierz  (F6)");
}

TEST_F(SlownikMouse, AClickOnTheArrowOrTheMouseLeavingItPutsTheHintAway)
{
    for (bool click : {true, false}) {
        SCOPED_TRACE(click ? "a click" : "the mouse onto the form");
        TSlownikBtn* b = Make(KDictionary);
        int actions = 0;
        b->OnDictionaryBtnClick = [&actions](TObject*) { ++actions; };
        ts::MoveCursorOnto(b->Button());
        ASSERT_TRUE(HintShows());
        if (click) ts::ClickAt(b->Button()->ClientToScreen(POINT{4, 4}));
        else Away();
        EXPECT_TRUE(ts::PumpUntil([] { return ts::ShownTooltip() == nullptr; }));
        EXPECT_TRUE(NoHintComes());
        EXPECT_EQ(actions, click ? 1 : 0);
        delete b;
        Away();
    }
}

TEST_F(SlownikMouse, AfterAnActionThrewTheNextClickOpensTheMenu)
{
    TExceptionEvent saved = Application->OnException;
    std::vector<std::string> reports;
    Application->OnException = [&reports](TObject*, const std::exception& e) { reports.push_back(e.what()); };
    TSlownikBtn* throwing = Make(KDictionary, 20);
    throwing->OnDictionaryBtnClick = [](TObject*) { throw Exception("Słownik niedostępny"); };
    TSlownikBtn* menu = Make(KDictionaryAndClear, 80);
    bool popped = false;
    menu->Menu()->OnPopup = [&popped](TObject*) { popped = true; };

    ts::ClickAt(throwing->Button()->ClientToScreen(POINT{4, 4}));
    ts::PumpUntil([&reports] { return !reports.empty(); });
    ts::MenuAnswer answer = ts::AnswerPopupMenu(-1, [&] {
        ts::ClickAt(menu->Button()->ClientToScreen(POINT{4, 4}));
        ts::PumpUntil([&popped] { return popped; }, 2000);
    });
    Application->OnException = saved;
    EXPECT_TRUE(answer.seen);
    EXPECT_EQ(answer.texts, (std::vector<std::string>{"Wybierz\tF6", "Wyczyść\tDel"}));
    EXPECT_EQ(reports, std::vector<std::string>{"Słownik niedostępny"});
}

}  // namespace
