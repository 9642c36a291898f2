// The manager's listeners, changed by a listener while a message is being dispatched.
#include <stdexcept>
#include <string>

#include "ManagerFixture.h"

namespace {

enum class FirstDoes { RemovesItself, RemovesSecond, Raises, AddsFourth };

struct DispatchCase {
    const char* Name;
    FirstDoes Action;
    bool SecondAsked;
    bool ThirdAsked;
    bool FirstStays;
};

}  // namespace

// Three listeners A, B, C; A changes the listeners while a form's message is
// dispatched; the listeners that remain after A must each be asked once.
TEST_F(ManagerForm, ListenersChangedDuringDispatch)
{
    const DispatchCase cases[] = {
        {"A removes itself", FirstDoes::RemovesItself, true, true, false},
        {"A removes B", FirstDoes::RemovesSecond, false, true, true},
        {"A raises", FirstDoes::Raises, true, true, false},
        {"A adds D", FirstDoes::AddsFourth, true, true, true},
    };
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* manager = NewComponent<TThemeManager>(Application);
        manager->SubclassForms(form);
        int a = 0, b = 0, cc = 0, d = 0;
        int keyA, keyB, keyC, keyD;
        manager->AddListener(&keyA, [&](TThemeManager* m, TControl*, TMessage&, bool&) {
            ++a;
            switch (c.Action) {
            case FirstDoes::RemovesItself: m->RemoveListener(&keyA); break;
            case FirstDoes::RemovesSecond: m->RemoveListener(&keyB); break;
            case FirstDoes::Raises: throw std::runtime_error("listener fails");
            case FirstDoes::AddsFourth:
                if (a == 1) m->AddListener(&keyD, [&](TThemeManager*, TControl*, TMessage&, bool&) { ++d; });
                break;
            }
        });
        manager->AddListener(&keyB, [&](TThemeManager*, TControl*, TMessage&, bool&) { ++b; });
        manager->AddListener(&keyC, [&](TThemeManager*, TControl*, TMessage&, bool&) { ++cc; });
        form->Perform(WM_NULL, 0, 0);
        EXPECT_EQ(a, 1);
        EXPECT_EQ(b, c.SecondAsked ? 1 : 0);
        EXPECT_EQ(cc, c.ThirdAsked ? 1 : 0);
        int index;
        EXPECT_EQ(manager->FindListener(&keyA, index), c.FirstStays);
        form->Perform(WM_NULL, 0, 0);
        EXPECT_EQ(a, c.FirstStays ? 2 : 1);
        // The vector grew under the running listener; the one added is asked once it is there.
        if (c.Action == FirstDoes::AddsFourth) {
            EXPECT_GE(d, 1);
        }
        delete manager;
    }
}
