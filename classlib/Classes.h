#pragma once
// The component model: objects, owned components with notifications, lists,
// string lists behind an abstract interface, events and window messages.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <windows.h>

#include "SysUtils.h"

CLASSLIB_EXCEPTION(EComponentError, Exception)
CLASSLIB_EXCEPTION(EClassNotFound, Exception)

class TObject {
public:
    virtual ~TObject() = default;
    // The class name a form description names; every streamable class overrides it.
    virtual std::string ClassName() const { return "TObject"; }
};

class TPersistent : public TObject {
public:
    std::string ClassName() const override { return "TPersistent"; }
    // Copies what the source holds; raises EConvertError for an unknown source.
    virtual void Assign(const TPersistent& source);
};

// An event: code plus, when it was bound from a form description, the name of
// the published method it calls (so a writer can put the name back).
template <class... A>
class TEvent {
public:
    TEvent() = default;
    TEvent(std::nullptr_t) {}
    template <class F, class = decltype(std::declval<F&>()(std::declval<A>()...))>
    TEvent(F f, std::string name = std::string()) : Code(std::move(f)), Name(std::move(name))
    {
    }
    explicit operator bool() const { return static_cast<bool>(Code); }
    void operator()(A... a) const
    {
        if (Code) Code(a...);
    }
    std::function<void(A...)> Code;
    std::string Name;
};

using TNotifyEvent = TEvent<TObject*>;

// Binds a method of an object as an event handler.
template <class T, class... A>
TEvent<A...> MakeEvent(T* object, void (T::*method)(A...), std::string name = std::string())
{
    return TEvent<A...>([object, method](A... a) { (object->*method)(a...); }, std::move(name));
}

// A window message on its way through a control's WindowProc; handlers put their answer in Result.
struct TMessage {
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
    LRESULT Result;
};
// The replaceable message handler of a control: code plus object, saved and restored as a value.
using TWndMethod = std::function<void(TMessage&)>;

// Class-library messages. Reflected notifications are CN_BASE + the original message.
constexpr UINT CM_BASE = 0xB000;
constexpr UINT CM_ACTIVATE = CM_BASE + 0;
constexpr UINT CM_DEACTIVATE = CM_BASE + 1;
constexpr UINT CM_DIALOGKEY = CM_BASE + 5;
constexpr UINT CM_DIALOGCHAR = CM_BASE + 6;
constexpr UINT CM_FOCUSCHANGED = CM_BASE + 7;
constexpr UINT CM_PARENTFONTCHANGED = CM_BASE + 8;
constexpr UINT CM_PARENTCOLORCHANGED = CM_BASE + 9;
constexpr UINT CM_VISIBLECHANGED = CM_BASE + 11;
constexpr UINT CM_ENABLEDCHANGED = CM_BASE + 12;
constexpr UINT CM_COLORCHANGED = CM_BASE + 13;
constexpr UINT CM_FONTCHANGED = CM_BASE + 14;
constexpr UINT CM_TEXTCHANGED = CM_BASE + 18;
constexpr UINT CM_MOUSEENTER = CM_BASE + 19;
constexpr UINT CM_MOUSELEAVE = CM_BASE + 20;
constexpr UINT CM_SHOWINGCHANGED = CM_BASE + 25;
constexpr UINT CM_RELEASE = CM_BASE + 33;
constexpr UINT CM_RECREATEWND = CM_BASE + 51;
constexpr UINT CN_BASE = 0xBC00;
constexpr UINT CN_CHARTOITEM = CN_BASE + WM_CHARTOITEM;
constexpr UINT CN_COMMAND = CN_BASE + WM_COMMAND;
constexpr UINT CN_COMPAREITEM = CN_BASE + WM_COMPAREITEM;
constexpr UINT CN_CTLCOLORBTN = CN_BASE + WM_CTLCOLORBTN;
constexpr UINT CN_CTLCOLORDLG = CN_BASE + WM_CTLCOLORDLG;
constexpr UINT CN_CTLCOLOREDIT = CN_BASE + WM_CTLCOLOREDIT;
constexpr UINT CN_CTLCOLORLISTBOX = CN_BASE + WM_CTLCOLORLISTBOX;
constexpr UINT CN_CTLCOLORMSGBOX = CN_BASE + WM_CTLCOLORMSGBOX;
constexpr UINT CN_CTLCOLORSCROLLBAR = CN_BASE + WM_CTLCOLORSCROLLBAR;
constexpr UINT CN_CTLCOLORSTATIC = CN_BASE + WM_CTLCOLORSTATIC;
constexpr UINT CN_DELETEITEM = CN_BASE + WM_DELETEITEM;
constexpr UINT CN_DRAWITEM = CN_BASE + WM_DRAWITEM;
constexpr UINT CN_HSCROLL = CN_BASE + WM_HSCROLL;
constexpr UINT CN_MEASUREITEM = CN_BASE + WM_MEASUREITEM;
constexpr UINT CN_NOTIFY = CN_BASE + WM_NOTIFY;
constexpr UINT CN_VKEYTOITEM = CN_BASE + WM_VKEYTOITEM;
constexpr UINT CN_VSCROLL = CN_BASE + WM_VSCROLL;
constexpr UINT CN_KEYDOWN = CN_BASE + WM_KEYDOWN;
constexpr UINT CN_KEYUP = CN_BASE + WM_KEYUP;
constexpr UINT CN_CHAR = CN_BASE + WM_CHAR;
constexpr UINT CN_SYSKEYDOWN = CN_BASE + WM_SYSKEYDOWN;
constexpr UINT CN_SYSCHAR = CN_BASE + WM_SYSCHAR;

// A list of untyped pointers.
class TList : public TObject {
public:
    std::string ClassName() const override { return "TList"; }
    int Count() const { return static_cast<int>(FItems.size()); }
    void* Items(int index) const;
    void* operator[](int index) const { return Items(index); }
    void SetItem(int index, void* item);
    int Add(void* item);
    void Insert(int index, void* item);
    void Delete(int index);
    int IndexOf(void* item) const;
    int Remove(void* item);  // index it had, -1 when absent
    void Sort(int (*compare)(void*, void*));
    virtual void Clear();
    void* First() const { return Items(0); }
    void* Last() const { return Items(Count() - 1); }

private:
    std::vector<void*> FItems;
};

// Lines of text behind an interface: a plain list, or the lines of a control.
class TStrings : public TPersistent {
public:
    std::string ClassName() const override { return "TStrings"; }
    virtual int Count() const = 0;
    virtual std::string Get(int index) const = 0;
    virtual void Put(int index, const std::string& s);
    virtual void Insert(int index, const std::string& s) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    virtual std::string Text() const;  // every line followed by CR LF
    virtual void SetText(const std::string& text);
    std::string operator[](int index) const { return Get(index); }
    // Lines end at CR LF, CR or LF; raises EFOpenError when the file cannot be opened.
    void LoadFromFile(const std::string& fileName);
    int Add(const std::string& s);
    int IndexOf(const std::string& s) const;
    void Assign(const TPersistent& source) override;
};

class TStringList : public TStrings {
public:
    std::string ClassName() const override { return "TStringList"; }
    int Count() const override { return static_cast<int>(FLines.size()); }
    std::string Get(int index) const override;
    void Put(int index, const std::string& s) override;
    void Insert(int index, const std::string& s) override;
    void Delete(int index) override;
    void Clear() override { FLines.clear(); }

private:
    std::vector<std::string> FLines;
};

enum TComponentStateFlag : uint32_t {
    csLoading = 1,
    csReading = 2,
    csWriting = 4,
    csDestroying = 8,
    csDesigning = 16,
    csUpdating = 32,
};
using TComponentState = uint32_t;

enum class TOperation { opInsert, opRemove };

// A component frees the components it owns with itself and tells the interested
// ones when a component comes or goes.
class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    std::string ClassName() const override { return "TComponent"; }

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const;
    int ComponentIndex() const;
    TComponent* FindComponent(const std::string& name) const;  // case-insensitive, owned ones only
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    void DestroyComponents();

    const std::string& Name() const { return FName; }
    virtual void SetName(const std::string& name);  // EComponentError for a duplicate in the owner
    intptr_t Tag = 0;

    TComponentState ComponentState() const { return FComponentState; }
    void SetComponentState(TComponentState flags) { FComponentState |= flags; }
    void ClearComponentState(TComponentState flags) { FComponentState &= ~flags; }
    // Asks to be told (opRemove) when component goes, and tells it when this one goes.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);
    // Sets csDestroying here and in every owned component.
    virtual void Destroying();
    // Called once a form description has been read into every component of it.
    virtual void Loaded();
    // Components that a writer puts below this one, in order.
    virtual void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root);

protected:
    // Told of every component inserted into or removed from the owner, and of
    // freed components this one asked about; passes it on to what this one owns.
    virtual void Notification(TComponent* component, TOperation operation);

private:
    void Insert(TComponent* component);
    void Remove(TComponent* component);
    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    std::string FName;
    TComponentState FComponentState = 0;
};
