// Times messages to a button subclassed by the theme manager against the same
// button not subclassed, with 1,000 buttons in the manager's button list.
//   BenchSubclass ROUNDS BATCH
// prints "msg CASE ROUND NS" (nanoseconds per message, the median's input) for:
//   send-same, send-alt        SendMessageA(WM_NULL) to the button, or alternately to
//                              the button and to each of the others in turn (so the
//                              list's one-entry cache misses on every message)
//   perform-same, perform-alt  the same through Perform: the class library's dispatch
//                              without the platform's, so the manager's share shows
// each with the suffix -plain (no manager) or -sub (subclassed); and
//   lookup-same, lookup-alt    TWindowProcList::FindControl alone, the same patterns;
//   perform-listener           perform-same with one listener (a bound method) asked first;
// and, for where a sent message's time goes, with no class library in the way:
//   bare-send                  SendMessageA(WM_NULL) to a window whose procedure is DefWindowProcA
//   getprop                    GetPropA on the button's window: a read of a window
//                              property, which Wine answers from its server
//   getlong                    GetWindowLongPtrA(GWLP_ID) on it: a read of the window's own data
// Each figure is the fastest of five runs: of BATCH / 5 messages for the sent ones and
// the platform's calls, of 4 × BATCH for Perform and the lookups, which are much cheaper.
// Rounds take turns at going first, plain or subclassed, and one round is warm-up.
// Exit code 2 when themed controls are off or the buttons were not all subclassed:
// then the figures would not be those of the subclassed path.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Forms.h"
#include "StdCtrls.h"
#include "ThemeMgr.h"
#include "ThemedBench.h"
#include "../tests/support/Place.h"

namespace {

constexpr int ControlCount = 1000;

// Bound as a method, as a form's handler would be.
struct Listener {
    long Calls = 0;
    void OnMessage(TThemeManager*, TControl*, TMessage&, bool&) { ++Calls; }
};

using bench::Fail;
using bench::Now;

struct Bench {
    TForm* Form = nullptr;
    std::vector<TButton*> Buttons;  // [0] is the one measured
    std::vector<TWndMethod> Own;
    long Batch = 0;
    HWND Bare = nullptr;
    // Keeps the results alive so no loop is optimised away.
    volatile LRESULT Sink = 0;

    TButton* Target() const { return Buttons[0]; }
    TButton* Other(long i) const { return Buttons[1 + static_cast<size_t>(i) % (Buttons.size() - 1)]; }

    // The fastest of `parts` runs of count / parts messages: other processes only ever add time.
    template <class F>
    double PerMessage(F send, long count, int parts = 1)
    {
        long each = count / parts;
        double best = 0;
        for (int p = 0; p < parts; ++p) {
            double start = Now();
            for (long i = 0; i < each; ++i) send(i);
            double ns = (Now() - start) * 1e9 / static_cast<double>(each);
            if (p == 0 || ns < best) best = ns;
        }
        return best;
    }
    void Print(const char* name, const char* suffix, int round, double ns)
    {
        if (round > 0) std::printf("msg %s-%s %d %.2f\n", name, suffix, round, ns);
    }
    void Messages(const char* suffix, int round)
    {
        HWND target = Target()->Handle();
        long fast = 20 * Batch;
        Print("send-same", suffix, round, PerMessage([&](long) { Sink = SendMessageA(target, WM_NULL, 0, 0); }, Batch, 5));
        Print("send-alt", suffix, round, PerMessage([&](long i) {
                  Sink = SendMessageA(i & 1 ? Other(i / 2)->Handle() : target, WM_NULL, 0, 0);
              }, Batch, 5));
        Print("perform-same", suffix, round, PerMessage([&](long) { Sink = Target()->Perform(WM_NULL, 0, 0); }, fast, 5));
        Print("perform-alt", suffix, round, PerMessage([&](long i) {
                  Sink = (i & 1 ? static_cast<TControl*>(Other(i / 2)) : Target())->Perform(WM_NULL, 0, 0);
              }, fast, 5));
    }
    void Lookups(TWindowProcList& list, int round)
    {
        int index = 0;
        long fast = 20 * Batch;
        Print("lookup-same", "sub", round, PerMessage([&](long) { Sink = list.FindControl(Target(), index); }, fast, 5));
        Print("lookup-alt", "sub", round, PerMessage([&](long i) {
                  Sink = list.FindControl(i & 1 ? static_cast<TControl*>(Other(i / 2)) : Target(), index);
              }, fast, 5));
    }
    void Platform(int round)
    {
        HWND target = Target()->Handle();
        Print("bare-send", "plain", round, PerMessage([&](long) { Sink = SendMessageA(Bare, WM_NULL, 0, 0); }, Batch, 5));
        Print("getprop", "plain", round, PerMessage([&](long) {
                  Sink = reinterpret_cast<LRESULT>(GetPropA(target, "ClassLibControl"));
              }, Batch, 5));
        Print("getlong", "plain", round, PerMessage([&](long) { Sink = GetWindowLongPtrA(target, GWLP_ID); }, Batch, 5));
    }
    void Subclassed(int round)
    {
        auto* manager = NewComponent<TThemeManager>(Application);
        if (MainThemeManager() != manager) Fail("the manager did not become the main manager");
        manager->SubclassForms(nullptr);
        TWindowProcList& list = manager->List(TThemeManager::lkButtonControl);
        if (list.Count() != ControlCount) Fail("the button list holds " + std::to_string(list.Count()) + " controls");
        for (size_t i = 0; i < Buttons.size(); ++i)
            if (Buttons[i]->WindowProc == Own[i]) Fail("button " + std::to_string(i) + " is not subclassed");
        Messages("sub", round);
        Lookups(list, round);
        Listener listener;
        manager->AddListener(&listener, MakeEvent(&listener, &Listener::OnMessage, "OnMessage"));
        Print("perform-listener", "sub", round,
              PerMessage([&](long) { Sink = Target()->Perform(WM_NULL, 0, 0); }, 20 * Batch, 5));
        if (listener.Calls != 20 * Batch) Fail("the listener was not asked for every message");
        manager->RemoveListener(&listener);
        delete manager;
        for (size_t i = 0; i < Buttons.size(); ++i)
            if (Buttons[i]->WindowProc != Own[i]) Fail("button " + std::to_string(i) + " was not given back");
    }
};

}  // namespace

int main(int argc, char** argv)
{
    int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
    long batch = argc > 2 ? std::atol(argv[2]) : 5000;
    if (rounds < 1 || batch < 2) Fail("usage: BenchSubclass ROUNDS BATCH");
    bench::RequireThemedControls();

    Bench b;
    b.Batch = batch;
    b.Form = NewComponent<TForm>(Application);
    b.Form->SetBounds(0, 0, 1040, 660);
    b.Form->SetCaption("BenchSubclass");
    for (int i = 0; i < ControlCount; ++i) {
        auto* button =
            ts::Place<TButton>(b.Form, b.Form, 4 + (i % 40) * 25, 4 + (i / 40) * 25, 24, 24, std::to_string(i));
        button->HandleNeeded();
        b.Buttons.push_back(button);
        b.Own.push_back(button->WindowProc);
    }
    b.Form->Show();
    WNDCLASSA bare{};
    bare.lpfnWndProc = DefWindowProcA;
    bare.hInstance = GetModuleHandleA(nullptr);
    bare.lpszClassName = "BenchSubclassBare";
    if (!RegisterClassA(&bare)) Fail("no window class for the bare window");
    b.Bare = CreateWindowExA(0, bare.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, bare.hInstance, nullptr);
    if (!b.Bare) Fail("no bare window");
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);

    std::printf("controls %d batch %ld rounds %d\n", ControlCount, batch, rounds);
    // Round 0 warms up and prints nothing.
    for (int round = 0; round <= rounds; ++round) {
        if (round % 2) {
            b.Messages("plain", round);
            b.Subclassed(round);
        } else {
            b.Subclassed(round);
            b.Messages("plain", round);
        }
        b.Platform(round);
        std::fflush(stdout);
    }
    DestroyWindow(b.Bare);
    delete b.Form;
    return 0;
}
