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
#include "TypInfo.h"

// A value as a description holds it.
struct TValue {
    enum TKind { vaInt, vaFloat, vaString, vaIdent, vaSet, vaBinary, vaList } Kind = vaInt;
    int64_t Int = 0;
    double Float = 0;
    std::string Text;                // string, identifier or binary bytes
    std::vector<std::string> Items;  // set members or list strings
};

// Reads a description into root: its properties, its components (made with
// root as owner, placed in their parent control), events bound to root's
// registered methods. Raises EReadError naming what it could not read.
void ReadComponentText(const std::string& text, TComponent* root);
// The same from an RCDATA resource of the program; EResNotFound when there is none.
void ReadComponentRes(const std::string& resourceName, TComponent* root);
std::string WriteComponentText(TComponent* root);
