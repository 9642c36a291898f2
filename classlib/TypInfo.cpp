#include "TypInfo.h"

#include <algorithm>
#include <map>

#include "Lifelong.h"

namespace {

std::map<std::string, TClassInfo>& Registry()
{
    static Lifelong<std::map<std::string, TClassInfo>> classes;
    return *classes;
}

// An inherited property changed for a derived class, waiting for both classes to be known.
struct TPropOverride {
    std::string ClassName, Prop;
    std::function<void(TPropInfo&)> Change;
};

std::vector<TPropOverride>& PendingOverrides()
{
    static Lifelong<std::vector<TPropOverride>> overrides;
    return *overrides;
}

const TClassInfo* Lookup(const std::string& className)
{
    auto it = Registry().find(className);
    return it == Registry().end() ? nullptr : &it->second;
}

const TPropInfo* LookupProp(const std::string& className, const std::string& name)
{
    for (const TClassInfo* c = Lookup(className); c; c = c->Parent.empty() ? nullptr : Lookup(c->Parent))
        for (const TPropInfo& p : c->Props)
            if (_stricmp(p.Name.c_str(), name.c_str()) == 0) return &p;
    return nullptr;
}

void ApplyOverrides()
{
    auto& pending = PendingOverrides();
    for (auto it = pending.begin(); it != pending.end();) {
        auto info = Registry().find(it->ClassName);
        const TPropInfo* base = info == Registry().end() ? nullptr : LookupProp(info->second.Parent, it->Prop);
        if (!base) {
            ++it;
            continue;
        }
        TPropInfo p = *base;
        it->Change(p);
        info->second.Props.push_back(std::move(p));
        it = pending.erase(it);
    }
}

void AddOverride(const std::string& className, const std::string& prop, std::function<void(TPropInfo&)> change)
{
    PendingOverrides().push_back({className, prop, std::move(change)});
}

int Depth(const TClassInfo* c)
{
    int d = 0;
    for (; c && !c->Parent.empty(); c = Lookup(c->Parent)) ++d;
    return d;
}

struct TIdentMap {
    std::function<bool(const std::string&, int64_t&)> ToInt;
    std::function<bool(int64_t, std::string&)> ToIdent;
};

std::map<TPropInfo::TKind, TIdentMap>& IdentMaps()
{
    static Lifelong<std::map<TPropInfo::TKind, TIdentMap>> maps;
    return *maps;
}

// The classes below every unit that registers: components and string lists.
[[maybe_unused]] const bool registered = [] {
    RegisterClassInfo<TComponent>(
        {"TComponent", "", nullptr,
         {Default(IntProp<TComponent>("Tag", TPropInfo::pkInt, [](TComponent* c) { return c->Tag; },
                                      [](TComponent* c, int64_t v) { c->Tag = static_cast<intptr_t>(v); }),
                  0)}});
    TPropInfo strings;
    strings.Name = "Strings";
    strings.Kind = TPropInfo::pkStrings;
    strings.GetList = [](TPersistent* o) {
        auto* s = PropObject<TStrings>(o);
        std::vector<std::string> v;
        for (int i = 0; i < s->Count(); ++i) v.push_back(s->Get(i));
        return v;
    };
    strings.SetList = [](TPersistent* o, const std::vector<std::string>& v) {
        auto* s = PropObject<TStrings>(o);
        s->Clear();
        for (const auto& line : v) s->Add(line);
    };
    strings.Stored = [](TPersistent* o) { return PropObject<TStrings>(o)->Count() > 0; };
    RegisterClassInfo<TStrings>({"TStrings", "", nullptr, {strings}});
    return true;
}();

}  // namespace

void RegisterClassInfo(TClassInfo info)
{
    std::string name = info.Name;
    Registry()[name] = std::move(info);
}

const TClassInfo* FindClassInfo(const std::string& className)
{
    ApplyOverrides();
    return Lookup(className);
}

std::vector<std::string> RegisteredClassNames()
{
    std::vector<std::string> names;
    for (const auto& entry : Registry()) names.push_back(entry.first);
    return names;
}

const TPropInfo* FindProp(const std::string& className, const std::string& name)
{
    ApplyOverrides();
    return LookupProp(className, name);
}

std::vector<const TPropInfo*> PublishedProperties(const std::string& className)
{
    std::vector<const TClassInfo*> chain;
    for (const TClassInfo* c = FindClassInfo(className); c; c = c->Parent.empty() ? nullptr : Lookup(c->Parent))
        chain.insert(chain.begin(), c);
    std::vector<const TPropInfo*> props;
    for (const TClassInfo* c : chain)
        for (const TPropInfo& p : c->Props) {
            auto same = std::find_if(props.begin(), props.end(), [&](const TPropInfo* q) { return q->Name == p.Name; });
            if (same != props.end()) *same = &p;
            else props.push_back(&p);
        }
    return props;
}

std::string KnownClass(TPersistent* object, const std::string& described)
{
    if (!described.empty() && FindClassInfo(described)) return described;
    if (FindClassInfo(object->ClassName())) return object->ClassName();
    const TClassInfo* best = nullptr;
    for (const auto& entry : Registry())
        if (entry.second.IsInstance && entry.second.IsInstance(object) && (!best || Depth(&entry.second) > Depth(best)))
            best = &entry.second;
    return best ? best->Name : object->ClassName();
}

void OverrideDefault(const std::string& className, const std::string& prop, int64_t value)
{
    AddOverride(className, prop, [value](TPropInfo& p) {
        p.HasDefault = true;
        p.DefaultInt = value;
    });
}

void OverrideStored(const std::string& className, const std::string& prop, std::function<bool(TPersistent*)> stored)
{
    AddOverride(className, prop, [stored](TPropInfo& p) { p.Stored = stored; });
}

TPropInfo Default(TPropInfo p, int64_t value)
{
    p.HasDefault = true;
    p.DefaultInt = value;
    return p;
}

TPropInfo Names(TPropInfo p, std::vector<std::string> names)
{
    p.Names = std::move(names);
    return p;
}

TPropInfo StoredWhen(TPropInfo p, std::function<bool(TPersistent*)> stored)
{
    p.Stored = std::move(stored);
    return p;
}

TPropInfo NotStored(TPropInfo p) { return StoredWhen(std::move(p), [](TPersistent*) { return false; }); }

bool IdentToPropInt(const TPropInfo& prop, const std::string& ident, int64_t& value)
{
    auto it = IdentMaps().find(prop.Kind);
    return it != IdentMaps().end() && it->second.ToInt(ident, value);
}

bool PropIntToIdent(const TPropInfo& prop, int64_t value, std::string& ident)
{
    auto it = IdentMaps().find(prop.Kind);
    return it != IdentMaps().end() && it->second.ToIdent(value, ident);
}

void RegisterPropIdents(TPropInfo::TKind kind, std::function<bool(const std::string&, int64_t&)> toInt,
                        std::function<bool(int64_t, std::string&)> toIdent)
{
    IdentMaps()[kind] = {std::move(toInt), std::move(toIdent)};
}
