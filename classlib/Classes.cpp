#include "Classes.h"

#include <algorithm>

TShiftState KeyboardShiftState()
{
    TShiftState s;
    if (GetKeyState(VK_SHIFT) < 0) s += ssShift;
    if (GetKeyState(VK_CONTROL) < 0) s += ssCtrl;
    if (GetKeyState(VK_MENU) < 0) s += ssAlt;
    return s;
}

void TPersistent::Assign(const TPersistent& source)
{
    throw EConvertError("Cannot assign a " + source.ClassName() + " to a " + ClassName());
}

void* TList::Items(int index) const
{
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return FItems[static_cast<size_t>(index)];
}

void TList::SetItem(int index, void* item)
{
    Items(index);
    FItems[static_cast<size_t>(index)] = item;
}

int TList::Add(void* item)
{
    FItems.push_back(item);
    return Count() - 1;
}

void TList::Insert(int index, void* item)
{
    if (index < 0 || index > Count()) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    FItems.insert(FItems.begin() + index, item);
}

void TList::Delete(int index)
{
    Items(index);
    FItems.erase(FItems.begin() + index);
}

int TList::IndexOf(void* item) const
{
    auto it = std::find(FItems.begin(), FItems.end(), item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

int TList::Remove(void* item)
{
    int i = IndexOf(item);
    if (i >= 0) Delete(i);
    return i;
}

void TList::Sort(int (*compare)(void*, void*))
{
    std::stable_sort(FItems.begin(), FItems.end(), [compare](void* a, void* b) { return compare(a, b) < 0; });
}

void TList::Clear() { FItems.clear(); }

void TStrings::Put(int index, const std::string& s)
{
    Delete(index);
    Insert(index, s);
}

std::string TStrings::Text() const
{
    std::string r;
    for (int i = 0; i < Count(); ++i) r += Get(i) + "\r\n";
    return r;
}

void TStrings::SetText(const std::string& text)
{
    Clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            Add(text.substr(start));
            break;
        }
        Add(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
}

int TStrings::Add(const std::string& s)
{
    int n = Count();
    Insert(n, s);
    return n;
}

int TStrings::IndexOf(const std::string& s) const
{
    for (int i = 0; i < Count(); ++i)
        if (Get(i) == s) return i;
    return -1;
}

void TStrings::Assign(const TPersistent& source)
{
    const auto* s = dynamic_cast<const TStrings*>(&source);
    if (!s) {
        TPersistent::Assign(source);
        return;
    }
    if (s == this) return;
    Clear();
    for (int i = 0; i < s->Count(); ++i) Add(s->Get(i));
}

std::string TStringList::Get(int index) const
{
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return FLines[static_cast<size_t>(index)];
}

void TStringList::Put(int index, const std::string& s)
{
    Get(index);
    FLines[static_cast<size_t>(index)] = s;
}

void TStringList::Insert(int index, const std::string& s)
{
    if (index < 0 || index > Count()) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    FLines.insert(FLines.begin() + index, s);
}

void TStringList::Delete(int index)
{
    Get(index);
    FLines.erase(FLines.begin() + index);
}

TComponent::TComponent(TComponent* AOwner)
{
    if (!AOwner) return;
    AOwner->Insert(this);
    FComponentState += AOwner->FComponentState * csDesigning;
}

void TComponent::AfterConstruction()
{
    if (FAnnounced) return;
    FAnnounced = true;
    if (FOwner) FOwner->Notification(this, TOperation::opInsert);
}

void TComponent::BeforeDestruction()
{
    Destroying();
    NotifyRemoval();
}

void* TComponent::operator new(std::size_t size) { return ::operator new(size); }

void TComponent::operator delete(void* p) { ::operator delete(p); }

void TComponent::operator delete(TComponent* component, std::destroying_delete_t)
{
    void* whole = dynamic_cast<void*>(component);
    component->BeforeDestruction();
    component->~TComponent();
    ::operator delete(whole);
}

TComponent::~TComponent()
{
    Destroying();
    NotifyRemoval();
    DestroyComponents();
}

void TComponent::NotifyRemoval()
{
    if (FRemovalNotified) return;
    FRemovalNotified = true;
    while (!FFreeNotifies.empty()) {
        TComponent* c = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        auto& back = c->FFreeNotifies;
        back.erase(std::remove(back.begin(), back.end(), this), back.end());
        c->Notification(this, TOperation::opRemove);
    }
    if (FOwner) FOwner->RemoveComponent(this);
}

TComponent* TComponent::Components(int index) const
{
    if (index < 0 || index >= ComponentCount())
        throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return FComponents[static_cast<size_t>(index)];
}

int TComponent::ComponentIndex() const
{
    if (!FOwner) return -1;
    auto& v = FOwner->FComponents;
    auto it = std::find(v.begin(), v.end(), this);
    return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

TComponent* TComponent::FindComponent(const std::string& name) const
{
    if (name.empty()) return nullptr;
    for (TComponent* c : FComponents)
        if (_stricmp(c->FName.c_str(), name.c_str()) == 0) return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* component)
{
    if (!component->FName.empty() && FindComponent(component->FName))
        throw EComponentError("A component named " + component->FName + " already exists");
    if (component->FOwner) component->FOwner->RemoveComponent(component);
    Insert(component);
    component->FAnnounced = true;
    Notification(component, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* component)
{
    Notification(component, TOperation::opRemove);
    Remove(component);
}

void TComponent::Insert(TComponent* component)
{
    FComponents.push_back(component);
    component->FOwner = this;
}

void TComponent::Remove(TComponent* component)
{
    FComponents.erase(std::remove(FComponents.begin(), FComponents.end(), component), FComponents.end());
    component->FOwner = nullptr;
}

void TComponent::DestroyComponents()
{
    // Last made, first freed; each one leaves the list itself as it goes.
    while (!FComponents.empty()) {
        TComponent* c = FComponents.back();
        Remove(c);
        delete c;
    }
}

void TComponent::SetName(const std::string& name)
{
    if (name == FName) return;
    if (FOwner && !name.empty()) {
        TComponent* other = FOwner->FindComponent(name);
        if (other && other != this) throw EComponentError("A component named " + name + " already exists");
    }
    FName = name;
}

void TComponent::FreeNotification(TComponent* component)
{
    if (!component || component == this) return;
    auto add = [](std::vector<TComponent*>& v, TComponent* c) {
        if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
    };
    add(FFreeNotifies, component);
    add(component->FFreeNotifies, this);
}

void TComponent::RemoveFreeNotification(TComponent* component)
{
    if (!component) return;
    FFreeNotifies.erase(std::remove(FFreeNotifies.begin(), FFreeNotifies.end(), component), FFreeNotifies.end());
    auto& v = component->FFreeNotifies;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void TComponent::Destroying()
{
    if (FComponentState.Contains(csDestroying)) return;
    FComponentState += csDestroying;
    for (TComponent* c : FComponents) c->Destroying();
}

void TComponent::Loaded() { FComponentState -= csLoading; }

void TComponent::GetChildren(const std::function<void(TComponent*)>&, TComponent*) {}

void TComponent::Notification(TComponent* component, TOperation operation)
{
    if (operation == TOperation::opRemove && component) RemoveFreeNotification(component);
    // A copy: a component told may free others.
    std::vector<TComponent*> owned = FComponents;
    for (TComponent* c : owned)
        if (std::find(FComponents.begin(), FComponents.end(), c) != FComponents.end())
            c->Notification(component, operation);
}
