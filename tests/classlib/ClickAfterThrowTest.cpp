// A graphic control's click handler that throws: the exception is reported once
// and the mouse is let go, so the next click reaches whatever it lands on.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Buttons.h"
#include "Forms.h"
#include "ShownForm.h"
#include "StdCtrls.h"

namespace {

class ClickAfterThrow : public ts::ShownForm {
protected:
    ClickAfterThrow() : ShownForm("Kliknięcie po wyjątku", 80, 80, 320, 160) {}
    void SetUp() override
    {
        ShownForm::SetUp();
        saved = Application->OnException;
        Application->OnException = [this](TObject*, const std::exception& e) { reports.push_back(e.what()); };
    }
    void TearDown() override
    {
        Application->OnException = saved;
        ShownForm::TearDown();
    }
    TExceptionEvent saved;
    std::vector<std::string> reports;
};

TEST_F(ClickAfterThrow, APushButtonsFirstClickCountsAfterASpeedButtonsHandlerThrew)
{
    auto* speed = Place<TSpeedButton>(form.get(), 10, 10, 80, 25);
    speed->OnClick = [](TObject*) { throw Exception("Zapis nie powiódł się"); };
    auto* push = Place<TButton>(form.get(), 120, 10, 80, 25);
    int clicks = 0;
    push->OnClick = [&clicks](TObject*) { ++clicks; };

    ts::ClickAt(speed->ClientToScreen(POINT{40, 12}));
    ASSERT_TRUE(ts::PumpUntil([this] { return !reports.empty(); }));
    EXPECT_EQ(GetCapture(), nullptr);

    ts::ClickAt(push->ClientToScreen(POINT{40, 12}));
    ts::PumpUntil([&clicks] { return clicks > 0; }, 2000);
    ts::Pump();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(reports, std::vector<std::string>{"Zapis nie powiódł się"});
}

}  // namespace
