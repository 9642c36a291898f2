#pragma once
// The component model: objects, owned components with notifications, lists,
// string lists behind an abstract interface, events and window messages.

// Components are freed through a destroying operator delete, so that they are
// whole while others hear of their end: every unit that derives from them needs
// C++20. GCC goes on after an #error; the missing header ends the compile there,
// before a page of errors from the rest of the library.
#if __cplusplus < 202002L
#error "The class library needs C++20: compile with -std=c++20 (with CMake, link the target classlib or theming)."
#include "the-class-library-needs-cxx20"
#endif
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <windows.h>

#include "Sets.h"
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
    TEvent(F f, std::string name = std::string()) : Name(std::move(name))
    {
        std::function<void(A...)> code(std::move(f));
        if (code) Code = std::make_shared<const std::function<void(A...)>>(std::move(code));
    }
    explicit operator bool() const { return static_cast<bool>(Code); }
    // A handler may replace or clear its own event while it runs: the call holds
    // the code it started with until it returns.
    void operator()(A... a) const
    {
        if (const auto held = Code) (*held)(a...);
    }
    std::string Name;

private:
    // Shared, never changed in place: holding it for a call costs a count, not a copy.
    std::shared_ptr<const std::function<void(A...)>> Code;
};

using TNotifyEvent = TEvent<TObject*>;

// The modifier keys held with a key or a mouse button.
enum TShiftFlag : uint8_t { ssShift, ssAlt, ssCtrl };
using TShiftState = TSet<TShiftFlag>;
// The shift state of a key message's moment.
TShiftState KeyboardShiftState();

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
// The replaceable message handler of a control: code plus the object it is bound
// to, saved and restored as a value. Two are equal when code and object are, so a
// subclasser can ask whether the installed one is still its own. Any other
// callable (a lambda) is code of its own: only its copies compare equal to it.
class TWndMethod {
public:
    TWndMethod() = default;
    TWndMethod(std::nullptr_t) {}
    // A method of an object.
    template <class T, class C>
    TWndMethod(T* object, void (C::*method)(TMessage&))
        : FCall([object, method](TMessage& m) { (object->*method)(m); }), FData(object)
    {
        SetCode(method);
    }
    // A procedure bound to an object: it gets the object and the message.
    template <class T>
    TWndMethod(void (*code)(T*, TMessage&), T* object)
        : FCall([code, object](TMessage& m) { code(object, m); }), FData(object)
    {
        SetCode(code);
    }
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, TMessage&> &&
                                                !std::is_same_v<std::decay_t<F>, TWndMethod>>>
    TWndMethod(F f) : FCall(std::move(f)), FTag(std::make_shared<char>())
    {
        FData = FTag.get();
    }
    void operator()(TMessage& message) const { FCall(message); }
    explicit operator bool() const { return static_cast<bool>(FCall); }
    bool operator==(const TWndMethod& other) const { return FData == other.FData && FCode == other.FCode; }
    bool operator!=(const TWndMethod& other) const { return !(*this == other); }
    bool SameCode(const TWndMethod& other) const { return FCode == other.FCode && FTag == other.FTag; }
    const void* Data() const { return FData; }

private:
    // The bytes of a function or member pointer name the code exactly.
    template <class P>
    void SetCode(P p)
    {
        FCode.assign(reinterpret_cast<const char*>(&p), sizeof p);
    }
    std::function<void(TMessage&)> FCall;
    std::string FCode;
    const void* FData = nullptr;
    std::shared_ptr<char> FTag;
};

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
// To a form (through every parent up to it): WParam the control, LParam 1 when it
// was inserted (its Parent is already the new one), 0 when it is about to be
// removed (its Parent is still the old one). A parent being destroyed hears nothing.
constexpr UINT CM_CONTROLLISTCHANGE = CM_BASE + 44;
constexpr UINT CM_BIDIMODECHANGED = CM_BASE + 60;
constexpr UINT CM_PARENTBIDIMODECHANGED = CM_BASE + 61;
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
    csLoading,
    csReading,
    csWriting,
    csDestroying,
    csDesigning,
    csUpdating,
};
using TComponentState = TSet<TComponentStateFlag>;

enum class TOperation { opInsert, opRemove };

// A component frees the components it owns with itself and tells the interested
// ones when a component comes or goes.
//
// Coming: the constructor puts the component among its owner's (and takes
// csDesigning from the owner); the owner's components hear of it (opInsert) in
// AfterConstruction, once the object is whole, so that Notification sees its
// real class. NewComponent, NewForm and the form-description reader run it; code
// that makes a component with a bare new runs it itself when others must hear.
//
// Going: delete runs BeforeDestruction before any destructor, while the object is
// whole (its class and, for a control, its window procedure intact): it is marked
// csDestroying, a windowed control's window is destroyed with WM_DESTROY passing
// through WindowProc, a control leaves its parent, and then whoever asked
// (FreeNotification) and its owner's components hear opRemove. That holds for
// every delete: freed directly, by its owner, a form released, the application's
// end. A component that lives on the stack or in static storage has no such step:
// its watchers hear of it from ~TComponent, its window is detached first and
// destroyed without reaching WindowProc.
class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    std::string ClassName() const override { return "TComponent"; }

    // Announces the component to its owner's components; runs once.
    virtual void AfterConstruction();
    // What must happen while the object is whole; delete runs it, once.
    virtual void BeforeDestruction();
    // The class's own pair; the plain delete frees a component whose constructor threw.
    static void* operator new(std::size_t size);
    static void operator delete(void* p);
    static void operator delete(TComponent* component, std::destroying_delete_t);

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
    void SetComponentState(TComponentState flags) { FComponentState += flags; }
    void ClearComponentState(TComponentState flags) { FComponentState -= flags; }
    // Asks to be told (opRemove) when component goes, and tells it when this one goes.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);
    // Sets csDestroying here and in every owned component.
    virtual void Destroying();
    // Called once a form description has been read into every component of it.
    virtual void Loaded();
    // Components that a writer puts below this one, in order.
    virtual void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root);
    // Where a form description places a component read inside another: a
    // control goes into its parent; plain components stay where they are.
    virtual void SetParentComponent(TComponent*) {}
    // Whether components described inside this one are placed in it.
    virtual bool IsParentOfChildren() const { return false; }

protected:
    // Told of every component inserted into or removed from the owner, and of
    // freed components this one asked about; passes it on to what this one owns.
    virtual void Notification(TComponent* component, TOperation operation);

private:
    void Insert(TComponent* component);
    void Remove(TComponent* component);
    // Watchers and the owner's components hear opRemove; the owner lets go.
    void NotifyRemoval();
    TComponent* FOwner = nullptr;
    bool FAnnounced = false;
    bool FRemovalNotified = false;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    std::string FName;
    TComponentState FComponentState;
};

// Makes a component and runs AfterConstruction, as the class library's two-step construction does.
template <class T, class... A>
T* NewComponent(A&&... args)
{
    std::unique_ptr<T> component(new T(std::forward<A>(args)...));
    component->AfterConstruction();
    return component.release();
}
