#pragma once
// Form descriptions in the text format:
//   object Name: TClass
//     Property = value          (numbers, 'strings', identifiers, [sets], {binary}, ('lists'))
//     Font.Name = 'Arial'       (properties of a property's object)
//     object Child: TClass ... end
//   end
// read by name into published properties, and written back leaving out
// values that equal their defaults or are not stored.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Classes.h"

// A value as a description holds it.
struct TValue {
    enum TKind { vaInt, vaFloat, vaString, vaIdent, vaSet, vaBinary, vaList } Kind = vaInt;
    int64_t Int = 0;
    double Float = 0;
    std::string Text;                // string, identifier or binary bytes
    std::vector<std::string> Items;  // set members or list strings
};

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
    std::function<TPersistent*(TPersistent*)> GetObject;  // pkClass
    std::function<TNotifyEvent*(TPersistent*)> Event;     // pkEvent
    bool HasDefault = false;
    int64_t DefaultInt = 0;
    std::string DefaultStr;
    std::function<bool(TPersistent*)> Stored;  // not stored when it answers false
};

// The published properties of a class, and how to make one when it is a component.
struct TClassInfo {
    std::string Name;
    std::string Parent;
    std::function<TComponent*(TComponent* owner)> Create;
    std::vector<TPropInfo> Props;
};

// Adds a class (or replaces one of the same name); its properties add to or
// override (same name) those of its parent.
void RegisterClassInfo(TClassInfo info);
const TClassInfo* FindClassInfo(const std::string& className);
// The properties of a class with its ancestors', ancestors first, overrides in place.
std::vector<const TPropInfo*> PublishedProperties(const std::string& className);

// Reads a description into root: its properties, its components (made with
// root as owner, placed in their parent control), events bound to root's
// registered methods. Raises EReadError naming what it could not read.
void ReadComponentText(const std::string& text, TComponent* root);
// The same from an RCDATA resource of the program; EResNotFound when there is none.
void ReadComponentRes(const std::string& resourceName, TComponent* root);
std::string WriteComponentText(TComponent* root);
