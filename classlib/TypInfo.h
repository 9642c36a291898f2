#pragma once
// Published properties: what a form description may set on an object of a
// class and what a writer puts back. Each unit registers the classes it defines
// (at its start); a unit outside the class library registers its own the same way.
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "Classes.h"

// One published property of a class.
struct TPropInfo {
    enum TKind { pkInt, pkBool, pkEnum, pkSet, pkColor, pkCharset, pkCursor, pkString, pkBinary, pkStrings, pkClass, pkEvent };
    std::string Name;
    TKind Kind = pkInt;
    std::vector<std::string> Names;  // identifiers of an enumeration (by value) or a set (by bit)
    std::function<int64_t(TPersistent*)> GetInt;
    std::function<void(TPersistent*, int64_t)> SetInt;
    std::function<std::string(TPersistent*)> GetStr;
    std::function<void(TPersistent*, const std::string&)> SetStr;
    std::function<std::vector<std::string>(TPersistent*)> GetList;
    std::function<void(TPersistent*, const std::vector<std::string>&)> SetList;
    std::function<TPersistent*(TPersistent*)> GetObject;                // pkClass
    // pkEvent: the TEvent<...> type the property holds; only a handler of that type binds to it.
    std::type_index EventType = typeid(void);
    // pkEvent: the name of the handler a description bound, empty when none is set or it came from code.
    std::function<std::string(TPersistent*)> GetEventName;
    // pkEvent: sets the event from a std::any holding an EventType; EReadError for any other.
    std::function<void(TPersistent*, const std::any&)> SetEvent;
    bool HasDefault = false;
    int64_t DefaultInt = 0;
    std::string DefaultStr;
    std::function<bool(TPersistent*)> Stored;  // not stored when it answers false
};

// The published properties of a class, and how to make one when it is a component.
struct TClassInfo {
    TClassInfo() = default;
    TClassInfo(std::string name, std::string parent, std::function<TComponent*(TComponent*)> create,
               std::vector<TPropInfo> props)
        : Name(std::move(name)), Parent(std::move(parent)), Create(std::move(create)), Props(std::move(props))
    {
    }
    std::string Name;
    std::string Parent;
    std::function<TComponent*(TComponent* owner)> Create;
    std::vector<TPropInfo> Props;
    // Whether an object is of this class or one derived from it (set by RegisterClassInfo<T>).
    std::function<bool(TPersistent*)> IsInstance;
};

// Adds a class (or replaces one of the same name); its properties add to or
// override (same name) those of its parent.
void RegisterClassInfo(TClassInfo info);
// The same, knowing the C++ class: an object of a class derived from T that is
// not registered itself is read and written with T's properties.
template <class T>
void RegisterClassInfo(TClassInfo info)
{
    info.IsInstance = [](TPersistent* o) { return dynamic_cast<T*>(o) != nullptr; };
    RegisterClassInfo(std::move(info));
}
const TClassInfo* FindClassInfo(const std::string& className);
// The names of every registered class, in the order of their names.
std::vector<std::string> RegisteredClassNames();
// The properties of a class with its ancestors', ancestors first, overrides in place.
std::vector<const TPropInfo*> PublishedProperties(const std::string& className);
const TPropInfo* FindProp(const std::string& className, const std::string& name);
// The registered class whose properties an object has: the described one when
// registered, else its own, else the nearest registered class it derives from.
std::string KnownClass(TPersistent* object, const std::string& described);
// An inherited property with another default, or stored by another rule, in a
// derived class; applied once every unit has registered, whatever their order.
void OverrideDefault(const std::string& className, const std::string& prop, int64_t value);
void OverrideStored(const std::string& className, const std::string& prop, std::function<bool(TPersistent*)> stored);

// Identifiers of a numeric kind's values (colours, charsets, cursors); false when there is none.
bool IdentToPropInt(const TPropInfo& prop, const std::string& ident, int64_t& value);
bool PropIntToIdent(const TPropInfo& prop, int64_t value, std::string& ident);
// The unit that defines a kind's identifiers registers them.
void RegisterPropIdents(TPropInfo::TKind kind, std::function<bool(const std::string&, int64_t&)> toInt,
                        std::function<bool(int64_t, std::string&)> toIdent);
struct TIdentValue {
    const char* Name;
    int Value;
};
// The same from a fixed table (identifiers compared without case).
template <size_t N>
void RegisterPropIdents(TPropInfo::TKind kind, const TIdentValue (&table)[N])
{
    RegisterPropIdents(
        kind,
        [&table](const std::string& ident, int64_t& value) {
            for (const auto& e : table)
                if (_stricmp(e.Name, ident.c_str()) == 0) return value = e.Value, true;
            return false;
        },
        [&table](int64_t value, std::string& ident) {
            for (const auto& e : table)
                if (e.Value == value) return ident = e.Name, true;
            return false;
        });
}

// ---- building property tables ----

// The object as the class a property belongs to; EReadError for another class.
template <class C>
C* PropObject(TPersistent* o)
{
    auto* c = dynamic_cast<C*>(o);
    if (!c) throw EReadError("Object of class " + o->ClassName() + " has no such property");
    return c;
}

// A number, Boolean, enumeration, colour, charset or cursor read and written through get and set.
template <class C, class G, class S>
TPropInfo IntProp(const char* name, TPropInfo::TKind kind, G get, S set)
{
    TPropInfo p;
    p.Name = name;
    p.Kind = kind;
    p.GetInt = [get](TPersistent* o) { return static_cast<int64_t>(get(PropObject<C>(o))); };
    p.SetInt = [set](TPersistent* o, int64_t v) { set(PropObject<C>(o), v); };
    return p;
}

// A set (a TSet) read and written through get and set; stored as its bits.
template <class C, class G, class S>
TPropInfo SetProp(const char* name, G get, S set)
{
    using Set = std::decay_t<decltype(get(std::declval<C*>()))>;
    TPropInfo p;
    p.Name = name;
    p.Kind = TPropInfo::pkSet;
    p.GetInt = [get](TPersistent* o) { return static_cast<int64_t>(get(PropObject<C>(o)).Bits()); };
    p.SetInt = [set](TPersistent* o, int64_t v) { set(PropObject<C>(o), Set::FromBits(static_cast<uint32_t>(v))); };
    return p;
}

template <class C, class G, class S>
TPropInfo StrProp(const char* name, G get, S set, bool withDefault = true)
{
    TPropInfo p;
    p.Name = name;
    p.Kind = TPropInfo::pkString;
    p.GetStr = [get](TPersistent* o) { return std::string(get(PropObject<C>(o))); };
    p.SetStr = [set](TPersistent* o, const std::string& v) { set(PropObject<C>(o), v); };
    p.HasDefault = withDefault;
    return p;
}

// A property holding an object whose own properties are written as Name.Sub.
template <class C, class G>
TPropInfo ObjectProp(const char* name, G get)
{
    TPropInfo p;
    p.Name = name;
    p.Kind = TPropInfo::pkClass;
    p.GetObject = [get](TPersistent* o) -> TPersistent* { return get(PropObject<C>(o)); };
    return p;
}

template <class E>
struct IsEvent : std::false_type {};
template <class... A>
struct IsEvent<TEvent<A...>> : std::true_type {};

// An event of any TEvent<...> type, read and written through get and set.
template <class C, class E, class G, class S>
TPropInfo EventPropOf(const char* name, G get, S set)
{
    static_assert(IsEvent<E>::value, "an event property holds a TEvent");
    TPropInfo p;
    p.Name = name;
    p.Kind = TPropInfo::pkEvent;
    p.EventType = typeid(E);
    p.GetEventName = [get](TPersistent* o) {
        const E& e = get(PropObject<C>(o));
        return e ? e.Name : std::string();
    };
    p.SetEvent = [set, name = std::string(name)](TPersistent* o, const std::any& value) {
        const E* e = std::any_cast<E>(&value);
        if (!e) throw EReadError("Handler does not fit event " + name);
        set(PropObject<C>(o), *e);
    };
    return p;
}

// An event held in a field of C (or of a base of C), of any TEvent<...> type.
template <class C, class M, class E>
TPropInfo EventProp(const char* name, E M::*field)
{
    static_assert(std::is_base_of_v<M, C>, "the field belongs to the class or a base of it");
    return EventPropOf<C, E>(
        name, [field](C* c) -> const E& { return c->*field; }, [field](C* c, const E& e) { c->*field = e; });
}

// An event read and written through a getter and a setter (a setter may act on the change).
template <class C, class G, class S>
TPropInfo EventProp(const char* name, G get, S set)
{
    using E = std::decay_t<decltype(get(std::declval<C*>()))>;
    return EventPropOf<C, E>(name, std::move(get), std::move(set));
}

TPropInfo Default(TPropInfo p, int64_t value);
template <class E>
TPropInfo Default(TPropInfo p, TSet<E> value)
{
    return Default(std::move(p), static_cast<int64_t>(value.Bits()));
}
// The identifiers of an enumeration's values, or of a set's members by bit. Build
// the table with EnumNames, so that a name too many or too few fails to compile.
TPropInfo Names(TPropInfo p, std::vector<std::string> names);

// A name for each value of an enumeration up to Last, the last value the property
// takes (0, 1, ... Last in order): EnumNames<ssBoth>({"ssNone", ..., "ssBoth"}).
// Also for a set whose members are such values (member v is bit 1 << v).
template <auto Last, size_t N>
std::vector<std::string> EnumNames(const char* const (&names)[N])
{
    static_assert(std::is_enum_v<decltype(Last)>, "Last must be a value of the enumeration");
    static_assert(static_cast<size_t>(Last) + 1 == N, "one name for each value up to Last");
    return std::vector<std::string>(names, names + N);
}
TPropInfo StoredWhen(TPropInfo p, std::function<bool(TPersistent*)> stored);
// Never written (read when a description has it).
TPropInfo NotStored(TPropInfo p);

