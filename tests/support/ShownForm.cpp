#include "ShownForm.h"

namespace ts {

void Pump()
{
    MSG msg;
    for (int i = 0; i < 1000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

ShownForm::ShownForm(const std::string& caption, int left, int top, int width, int height, TComponent* owner)
    : form(NewForm<TForm>(owner))
{
    form->SetBounds(left, top, width, height);
    form->SetCaption(caption + " " + std::to_string(GetCurrentProcessId()));
}

void ShownForm::SetUp()
{
    form->Show();
    form->Update();
    Pump();
}

void ShownForm::TearDown()
{
    form.reset();
    Pump();
}

}  // namespace ts
