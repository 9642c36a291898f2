// What every handler shares: the events and listeners, the opening, the
// keyboard cues and the parent's background.
#include "Forms.h"
#include "StdCtrls.h"
#include "ThemeMgr.h"
#include "ThemeMgrDetail.h"

using namespace ThemeMgrDetail;

namespace {

void InvalidateStaticTexts(TControl* control)
{
    if (auto* text = dynamic_cast<TCustomStaticText*>(control)) text->Invalidate();
    if (auto* container = dynamic_cast<TWinControl*>(control)) {
        for (int i = 0; i < container->ControlCount(); ++i)
            if (auto* child = dynamic_cast<TWinControl*>(container->Controls(i))) InvalidateStaticTexts(child);
    }
}

}  // namespace

bool TThemeManager::DoAllowSubclassing(TControl* control)
{
    bool allow = true;
    OnAllowSubclassing(this, control, allow);
    return allow;
}

bool TThemeManager::DoAllowSetTransparency(TControl* control)
{
    bool allow = FOptions.Contains(toSetTransparency);
    OnAllowSetTransparency(this, control, allow);
    return allow;
}

bool TThemeManager::DoControlMessage(TControl* control, TMessage& message)
{
    bool handled = false;
    OnControlMessage(this, control, message, handled);
    for (size_t i = 0; !handled && i < FListeners.size();) {
        // Shared, not copied: a listener may remove itself while it runs, and a copy per message costs.
        std::shared_ptr<const TListener> listener = FListeners[i];
        try {
            listener->Event(this, control, message, handled);
        } catch (...) {
            // A listener that fails is dropped; the one now at its place is asked next.
            RemoveListener(listener->Key);
        }
        // One that took itself off leaves the next at its place too.
        if (i < FListeners.size() && FListeners[i] == listener) ++i;
    }
    return handled;
}

void TThemeManager::DoThemeChange() { OnThemeChange(this); }

void TThemeManager::AddListener(const void* key, TControlMessageEvent listener)
{
    FListeners.push_back(std::make_shared<const TListener>(TListener{key, std::move(listener)}));
}

bool TThemeManager::FindListener(const void* key, int& index) const
{
    for (size_t i = 0; i < FListeners.size(); ++i)
        if (FListeners[i]->Key == key) {
            index = static_cast<int>(i);
            return true;
        }
    return false;
}

void TThemeManager::RemoveListener(const void* key)
{
    int index;
    if (FindListener(key, index)) FListeners.erase(FListeners.begin() + index);
}

bool TThemeManager::WhileThemed(const TThemeManager&, TControl*) { return ThemedControls(); }
bool TThemeManager::Always(const TThemeManager&, TControl*) { return true; }

bool TThemeManager::Opens(TWindowProcList& list, TControl* control, TMessage& message, TServesTest serves,
                          TEventFirst event)
{
    if (event == TEventFirst::Asked && DoControlMessage(control, message)) return false;
    if (serves(*this, control)) return true;
    list.CallSavedProc(control, message);
    return false;
}

void TThemeManager::ShowKeyboardCues(TControl* control, const TMessage& message)
{
    if (message.Msg == WM_KEYDOWN || message.Msg == WM_SYSKEYDOWN || message.Msg == CN_KEYDOWN)
        UpdateKeyboardCues(control, LOWORD(message.WParam));
}

void TThemeManager::UpdateKeyboardCues(TControl* control, WORD key)
{
    TCustomForm* form = control->GetParentForm();
    if (!form) return;
    if (key == VK_TAB || (key >= VK_LEFT && key <= VK_DOWN)) {
        form->Perform(WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    } else if (key == VK_MENU) {
        form->Perform(WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEACCEL), 0);
        InvalidateStaticTexts(form);
    }
}

void TThemeManager::PaintParentBackground(TControl* control, HDC dc)
{
    TWinControl* parent = control->Parent();
    if (!parent) return;
    AskParentBackground(control, nullptr, [&] {
        POINT origin{};
        GetWindowOrgEx(dc, &origin);
        SetWindowOrgEx(dc, origin.x + control->Left(), origin.y + control->Top(), nullptr);
        ScopeExit restore([&] { SetWindowOrgEx(dc, origin.x, origin.y, nullptr); });
        // WParam equal to LParam: the class library's sign of an erase for its own double-buffered painting.
        parent->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(dc));
    });
}

namespace ThemeMgrDetail {

namespace {
// The controls whose parent's background is being asked for, innermost first.
// The requests nest on the painting thread's stack, so their frames hold the chain.
struct TAsking {
    const TControl* Control;
    const TAsking* Outer;
};
thread_local const TAsking* GAsking = nullptr;
}  // namespace

void AskParentBackground(const TControl* control, HWND platformWindow, const std::function<void()>& ask)
{
    // DrawThemeParentBackground asks GetParent of the window, and the window itself when there is none.
    if (platformWindow && !GetParent(platformWindow)) return;
    for (const TAsking* a = GAsking; a; a = a->Outer)
        if (a->Control == control) return;
    const TAsking self{control, GAsking};
    GAsking = &self;
    ScopeExit leave([&] { GAsking = self.Outer; });
    ask();
}

void DrawParentBackgroundOf(const TControl* control, HWND window, HDC dc, const TThemedElementDetails* details,
                            bool onlyIfTransparent, const RECT* r)
{
    AskParentBackground(control, window,
                        [&] { GlobalThemeServices().DrawParentBackground(window, dc, details, onlyIfTransparent, r); });
}

void PaintBackgroundUnder(TThemeManager& manager, TControl* control, HDC dc, HWND window,
                          const TThemedElementDetails* details, bool onlyIfTransparent, const RECT* r)
{
    TWinControl* parent = control->Parent();
    auto* windowed = dynamic_cast<TWinControl*>(control);
    if ((windowed && windowed->DoubleBuffered) || (parent && parent->DoubleBuffered))
        manager.PaintParentBackground(control, dc);
    else
        DrawParentBackgroundOf(control, window, dc, details, onlyIfTransparent, r);
}

}  // namespace ThemeMgrDetail
