#include "Menus.h"

#include <algorithm>

#include "Handles.h"

namespace {

// Commands of the menu items alive; 0 means no choice, so it is never given out.
UINT NextCommand()
{
    static UINT next = 0;
    next = next % 0xFFFF + 1;
    return next;
}

const char* KeyName(WORD key)
{
    switch (key) {
    case VK_BACK: return "BkSp";
    case VK_TAB: return "Tab";
    case VK_ESCAPE: return "Esc";
    case VK_RETURN: return "Enter";
    case VK_SPACE: return "Space";
    case VK_PRIOR: return "PgUp";
    case VK_NEXT: return "PgDn";
    case VK_END: return "End";
    case VK_HOME: return "Home";
    case VK_LEFT: return "Left";
    case VK_UP: return "Up";
    case VK_RIGHT: return "Right";
    case VK_DOWN: return "Down";
    case VK_INSERT: return "Ins";
    case VK_DELETE: return "Del";
    default: return nullptr;
    }
}

// Builds the system menu of the visible sub-items of item.
void AppendItems(HMENU menu, TMenuItem& item)
{
    for (int i = 0; i < item.Count(); ++i) {
        TMenuItem& sub = *item.Items(i);
        if (!sub.Visible()) continue;
        if (sub.IsLine()) {
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        UINT flags = MF_STRING | (sub.Enabled() ? MF_ENABLED : MF_GRAYED);
        std::string text = MenuItemText(sub);
        if (sub.Count() > 0) {
            OwnedMenu child(CreatePopupMenu());
            if (!child) throw EOutOfResources("Cannot create a menu");
            AppendItems(child.Get(), sub);
            // The parent menu destroys a sub-menu it holds.
            if (AppendMenuA(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(child.Get()), text.c_str()))
                child.Release();
        } else {
            AppendMenuA(menu, flags, sub.Command(), text.c_str());
        }
    }
}

// The window that owns a menu shown while no window of the program is active:
// TrackPopupMenu needs one, and a message-only window cannot own it.
HWND MenuOwner()
{
    static HWND owner = [] {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "TPopupMenuOwner";
        RegisterClassA(&wc);
        return CreateWindowExA(WS_EX_TOOLWINDOW, "TPopupMenuOwner", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                               wc.hInstance, nullptr);
    }();
    if (!owner) throw EOutOfResources("Cannot create the window of a menu");
    return owner;
}

}  // namespace

TShortCut ShortCut(WORD key, TShiftState shift)
{
    if (key & 0xFF00) return scNone;
    TShortCut s = key;
    if (shift.Contains(ssShift)) s |= scShift;
    if (shift.Contains(ssCtrl)) s |= scCtrl;
    if (shift.Contains(ssAlt)) s |= scAlt;
    return s;
}

std::string ShortCutToText(TShortCut shortCut)
{
    WORD key = shortCut & 0xFF;
    std::string name;
    if (key >= VK_F1 && key <= VK_F24) name.append(1, 'F').append(std::to_string(key - VK_F1 + 1));
    else if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) name = std::string(1, static_cast<char>(key));
    else if (const char* n = KeyName(key)) name = n;
    if (name.empty()) return name;
    std::string prefix;
    if (shortCut & scShift) prefix += "Shift+";
    if (shortCut & scCtrl) prefix += "Ctrl+";
    if (shortCut & scAlt) prefix += "Alt+";
    return prefix + name;
}

std::string MenuItemText(const TMenuItem& item)
{
    std::string keys = ShortCutToText(item.ShortCut());
    return keys.empty() ? item.Caption() : item.Caption() + "\t" + keys;
}

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), FCommand(NextCommand()) {}

TMenuItem::~TMenuItem()
{
    Destroying();
    if (FParent) FParent->Remove(this);
    while (!FItems.empty()) delete FItems.back();
}

void TMenuItem::BeforeDestruction()
{
    if (FParent) FParent->Remove(this);
    TComponent::BeforeDestruction();
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item)
{
    if (!item) return;
    if (item->FParent) throw EInvalidOperation("Menu item " + item->Name() + " is already in a menu");
    if (index < 0 || index > Count()) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    FItems.insert(FItems.begin() + index, item);
    item->FParent = this;
}

void TMenuItem::Remove(TMenuItem* item)
{
    auto it = std::find(FItems.begin(), FItems.end(), item);
    if (it == FItems.end()) return;
    FItems.erase(it);
    item->FParent = nullptr;
}

TMenuItem* TMenuItem::Items(int index) const
{
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return FItems[static_cast<size_t>(index)];
}

int TMenuItem::IndexOf(const TMenuItem* item) const
{
    auto it = std::find(FItems.begin(), FItems.end(), item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

TMenuItem* TMenuItem::Find(UINT command)
{
    if (command == FCommand) return this;
    for (TMenuItem* item : FItems)
        if (TMenuItem* found = item->Find(command)) return found;
    return nullptr;
}

void TMenuItem::Click() { OnClick(this); }

void TMenuItem::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root)
{
    for (TMenuItem* item : FItems)
        if (item->Owner() == root) proc(item);
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(nullptr)) {}

TPopupMenu::~TPopupMenu()
{
    Destroying();
    delete FItems;
}

void TPopupMenu::Popup(int x, int y)
{
    OnPopup(this);
    UINT command = 0;
    {
        OwnedMenu menu(CreatePopupMenu());
        if (!menu) throw EOutOfResources("Cannot create a menu");
        AppendItems(menu.Get(), *FItems);
        // The active window of the program owns the menu; with none, a hidden one must be
        // brought to the front, or the menu does not close when the user clicks elsewhere.
        HWND owner = GetActiveWindow();
        if (!owner) {
            owner = MenuOwner();
            SetForegroundWindow(owner);
        }
        command = static_cast<UINT>(TrackPopupMenu(menu.Get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY |
                                                                   TPM_RIGHTBUTTON,
                                                   x, y, 0, owner, nullptr));
        PostMessageA(owner, WM_NULL, 0, 0);
    }
    // Run after the menu is gone, so that a handler may show windows of its own.
    if (command == 0) return;
    TMenuItem* item = FItems->Find(command);
    if (item && item->Enabled()) item->Click();
}

void TPopupMenu::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root)
{
    FItems->GetChildren(proc, root);
}
