#pragma once
// A shown form for one test, to place controls on, and the message pump that
// lets posted work (hooks, recreated windows, queued paints) run.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Forms.h"
#include "Place.h"

namespace ts {

// Handles the messages queued for this thread, at most 1,000, so that a message
// that posts itself again cannot hold a test.
void Pump();
// Pumps, waiting for messages between rounds, until done answers true or the
// time is up; gives done's last answer.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000);
// Puts the cursor on a screen point over a window of this thread and handles the
// move the system reports there, so that it does not come late, after the next
// move; false when none came. Wine posts no leave for a mouse tracked after it
// went on to another window, which such a late move would ask for.
bool MoveCursorOnto(HWND window, POINT screen);
// The same onto the middle of a control, through the window that lies there.
bool MoveCursorOnto(TControl* control);
// After the cursor went from a window of this thread onto another: pumps until left
// answers true. Wine drops the leave when its tracking starts with the cursor already
// outside (Windows posts it at once); after a second without it, posts what Windows would.
bool PumpUntilLeft(HWND window, const std::function<bool()>& left);
// Puts the cursor on a screen point and clicks the left button there as the user
// would (SendInput), so that the system routes the click: to the window under the
// point, or to the one that holds the mouse. The caller pumps.
void ClickAt(POINT screen);

// The form is made (announced to its owner, as the class library's factory does)
// before SetUp, shown and painted in SetUp, and freed in TearDown. The caption
// ends in the process id, so that a window of this run is told from another's.
class ShownForm : public ::testing::Test {
protected:
    // owner: nullptr for a form of its own, Application for one the theme managers hear of.
    ShownForm(const std::string& caption, int left, int top, int width, int height, TComponent* owner = nullptr);
    void SetUp() override;
    void TearDown() override;

    // A control owned by the form, in parent, at those bounds (ts::Place).
    template <class C>
    C* Place(TWinControl* parent, int left, int top, int width, int height)
    {
        return ts::Place<C>(form.get(), parent, left, top, width, height);
    }

    std::unique_ptr<TForm> form;
};

// A shown form for tests of what the mouse does: the mouse starts on the form
// where no control lies and ends where no later test's window or menu lies.
class MouseForm : public ShownForm {
protected:
    using ShownForm::ShownForm;
    void SetUp() override;
    void TearDown() override;
    // The mouse on the form's bottom right corner, where the tests place nothing;
    // the leave of the window it came from is handled too, before it may go back there.
    void Away();
};

}  // namespace ts
