// Another program of the class library on the same display, for the tests that
// need one: shows a form at the bounds given, a panel over its left third, until
// the named event is signalled (exit code 0) or a minute has passed (exit code 1).
// ForeignForm.exe <left> <top> <width> <height> <event name>
#include <cstdlib>
#include <memory>

#include "ExtCtrls.h"
#include "Forms.h"

namespace {

int ShowUntil(HANDLE quit, char** bounds)
{
    std::unique_ptr<TForm> form(NewForm<TForm>(nullptr));
    form->SetCaption("ForeignForm");
    form->SetBounds(std::atoi(bounds[0]), std::atoi(bounds[1]), std::atoi(bounds[2]), std::atoi(bounds[3]));
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetAlign(alLeft);
    panel->SetWidth(form->ClientWidth() / 3);
    form->Show();
    const DWORD until = GetTickCount() + 60000;
    for (;;) {
        DWORD now = GetTickCount();
        if (static_cast<LONG>(until - now) <= 0) return 1;
        if (MsgWaitForMultipleObjects(1, &quit, FALSE, until - now, QS_ALLINPUT) == WAIT_OBJECT_0) return 0;
        Application->ProcessMessages();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6) return 2;
    HANDLE quit = OpenEventA(SYNCHRONIZE, FALSE, argv[5]);
    if (!quit) return 3;
    int code = ShowUntil(quit, argv + 1);
    CloseHandle(quit);
    return code;
}
