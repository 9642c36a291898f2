#pragma once
// Short ways for a unit to describe its published properties to the form-description reader.
#include <string>
#include <utility>
#include <vector>

#include "Controls.h"
#include "FormStream.h"

// A number-like property (integer, Boolean, enumeration, set, colour, cursor) with its
// default; names for an enumeration (by value) or a set (by bit).
template <class C, class G, class S>
TPropInfo PublishedNum(const char* name, TPropInfo::TKind kind, int64_t defaultValue, G get, S set,
                       std::vector<std::string> names = {})
{
    TPropInfo p;
    p.Name = name;
    p.Kind = kind;
    p.Names = std::move(names);
    p.GetInt = [get](TPersistent* o) { return static_cast<int64_t>(get(dynamic_cast<C&>(*o))); };
    p.SetInt = [set](TPersistent* o, int64_t v) { set(dynamic_cast<C&>(*o), v); };
    p.HasDefault = true;
    p.DefaultInt = defaultValue;
    return p;
}

template <class C, class G, class S>
TPropInfo PublishedStr(const char* name, G get, S set)
{
    TPropInfo p;
    p.Name = name;
    p.Kind = TPropInfo::pkString;
    p.GetStr = [get](TPersistent* o) { return std::string(get(dynamic_cast<C&>(*o))); };
    p.SetStr = [set](TPersistent* o, const std::string& v) { set(dynamic_cast<C&>(*o), v); };
    p.HasDefault = true;
    return p;
}

// A property holding an object whose own properties are written as Name.Property.
template <class C, class G>
TPropInfo PublishedObject(const char* name, G get)
{
    TPropInfo p;
    p.Name = name;
    p.Kind = TPropInfo::pkClass;
    p.GetObject = [get](TPersistent* o) -> TPersistent* { return &get(dynamic_cast<C&>(*o)); };
    return p;
}

template <class C, class G>
TPropInfo PublishedEvent(const char* name, G get)
{
    TPropInfo p;
    p.Name = name;
    p.Kind = TPropInfo::pkEvent;
    p.Event = [get](TPersistent* o) -> TNotifyEvent* { return &get(dynamic_cast<C&>(*o)); };
    return p;
}

// An inherited property again, with another default or storing rule in a derived class.
inline TPropInfo WithDefault(TPropInfo p, int64_t value)
{
    p.HasDefault = true;
    p.DefaultInt = value;
    return p;
}

inline TPropInfo NotStored(TPropInfo p)
{
    p.Stored = [](TPersistent*) { return false; };
    return p;
}


// A control's Color and a windowed control's TabStop, with a class's own defaults.
inline TPropInfo ColorWithDefault(TColor value)
{
    return PublishedNum<TControl>("Color", TPropInfo::pkColor, value, [](TControl& c) { return c.Color(); },
                                  [](TControl& c, int64_t v) { c.SetColor(static_cast<TColor>(v)); });
}

inline TPropInfo TabStopWithDefault(bool value)
{
    return PublishedNum<TWinControl>("TabStop", TPropInfo::pkBool, value, [](TWinControl& c) { return c.TabStop(); },
                                     [](TWinControl& c, int64_t v) { c.SetTabStop(v != 0); });
}
