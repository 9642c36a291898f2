#pragma once
// Builders for the published properties that a unit registers with the
// form-description reader (RegisterClassInfo).
#include <string>
#include <utility>
#include <vector>

#include "FormStream.h"

namespace published {

// A numeric property (integer, Boolean, enumeration, set, colour) of class C.
template <class C, class G, class S>
TPropInfo Int(const char* name, TPropInfo::TKind kind, G get, S set)
{
    TPropInfo p;
    p.Name = name;
    p.Kind = kind;
    p.GetInt = [get](TPersistent* o) { return static_cast<int64_t>(get(dynamic_cast<C&>(*o))); };
    p.SetInt = [set](TPersistent* o, int64_t v) { set(dynamic_cast<C&>(*o), v); };
    return p;
}

// Left out of a description when it holds the value.
inline TPropInfo Default(TPropInfo p, int64_t value)
{
    p.HasDefault = true;
    p.DefaultInt = value;
    return p;
}

// The identifiers of an enumeration (by value) or a set (by bit).
inline TPropInfo Named(TPropInfo p, std::vector<std::string> names)
{
    p.Names = std::move(names);
    return p;
}

inline TPropInfo Stored(TPropInfo p, std::function<bool(TPersistent*)> stored)
{
    p.Stored = std::move(stored);
    return p;
}

// A string property, left out when empty.
template <class C, class G, class S>
TPropInfo Str(const char* name, G get, S set)
{
    TPropInfo p;
    p.Name = name;
    p.Kind = TPropInfo::pkString;
    p.GetStr = [get](TPersistent* o) { return std::string(get(dynamic_cast<C&>(*o))); };
    p.SetStr = [set](TPersistent* o, const std::string& v) { set(dynamic_cast<C&>(*o), v); };
    p.HasDefault = true;
    return p;
}

// A property holding an object whose own properties are written with its name as prefix.
template <class C, class G>
TPropInfo Object(const char* name, G get)
{
    TPropInfo p;
    p.Name = name;
    p.Kind = TPropInfo::pkClass;
    p.GetObject = [get](TPersistent* o) -> TPersistent* { return get(dynamic_cast<C&>(*o)); };
    return p;
}

template <class C, class G>
TPropInfo Event(const char* name, G get)
{
    TPropInfo p;
    p.Name = name;
    p.Kind = TPropInfo::pkEvent;
    p.Event = [get](TPersistent* o) -> TNotifyEvent* { return get(dynamic_cast<C&>(*o)); };
    return p;
}

}  // namespace published
