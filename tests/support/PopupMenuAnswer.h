#pragma once
// Answers a pop-up menu that this thread shows, as a user would with keys.
#include <functional>
#include <string>
#include <vector>

namespace ts {

// What a shown pop-up menu held.
struct MenuAnswer {
    std::vector<std::string> texts;  // the shown items, short-cut text after a tab
    std::vector<bool> grayed;
    bool seen = false;  // a menu was shown and answered
};

// Runs show(), which shows a pop-up menu (TPopupMenu::Popup, a WM_CONTEXTMENU, ...),
// and answers the first menu of this process that appears: reads its items, then
// chooses the item at that index among the shown ones, or dismisses the menu
// with Escape when choose is -1. The answer comes from a timer that the menu's
// own loop dispatches, so show() may be the call that runs that loop.
MenuAnswer AnswerPopupMenu(int choose, const std::function<void()>& show);

}  // namespace ts
