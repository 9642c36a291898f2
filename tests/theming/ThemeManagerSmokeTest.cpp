#include "ManagerFixture.h"
#include "StdCtrls.h"

TEST_F(ManagerForm, SmokeButtonSubclassedAndGivenBack)
{
    auto* button = Place<TButton>(form, 10, 10, 80, 24);
    TWndMethod own = button->WindowProc;
    auto* manager = NewComponent<TThemeManager>(Application);
    EXPECT_EQ(MainThemeManager(), manager);
    manager->SubclassForms(nullptr);
    EXPECT_EQ(Subclassed(button, own), !GClassicRun);
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    SendMessageA(button->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 1);
    delete manager;
    EXPECT_EQ(button->WindowProc, own);
}
