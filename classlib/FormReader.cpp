#include "FormStream.h"

#include <algorithm>
#include <map>

#include "Handles.h"
#include "Lifelong.h"

namespace {

// A published method: the event type it fits and how to bind it to a root form.
struct TFormMethod {
    std::type_index EventType;
    std::function<std::any(TComponent*)> Bind;
};

std::map<std::string, TFormMethod>& FormMethods()
{
    static Lifelong<std::map<std::string, TFormMethod>> methods;
    return *methods;
}

std::string Lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return s;
}

// ---- the text format -------------------------------------------------------------------

struct TNode {
    std::string Name, ClassName;
    std::vector<std::pair<std::string, TValue>> Props;
    std::vector<TNode> Children;
    int Line = 0;
};

// Strings of a description are ANSI; UTF-8 text (with or without a byte-order mark) is taken as such.
std::string ToAnsi(const std::string& text)
{
    bool bom = text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0;
    std::string body = bom ? text.substr(3) : text;
    bool multibyte = std::any_of(body.begin(), body.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (!multibyte) return body;
    int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, body.data(), static_cast<int>(body.size()), nullptr, 0);
    if (n <= 0) return body;  // not UTF-8: already ANSI
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, body.data(), static_cast<int>(body.size()), &wide[0], n);
    int m = WideCharToMultiByte(CP_ACP, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(m), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), n, &out[0], m, nullptr, nullptr);
    return out;
}

std::string CodeToAnsi(long code)
{
    wchar_t w = static_cast<wchar_t>(code);
    char buf[8];
    int n = WideCharToMultiByte(CP_ACP, 0, &w, 1, buf, sizeof buf, nullptr, nullptr);
    return std::string(buf, static_cast<size_t>(n > 0 ? n : 0));
}

class Parser {
public:
    explicit Parser(const std::string& text) : FText(text) {}

    TNode ParseObject()
    {
        SkipSpace();
        std::string keyword = Word();
        if (keyword != "object" && keyword != "inherited" && keyword != "inline")
            Fail("'object' expected");
        TNode node;
        node.Line = FLine;
        std::string first = Word();
        SkipSpace();
        if (Peek() == ':') {
            ++FPos;
            node.Name = first;
            node.ClassName = Word();
        } else {
            node.ClassName = first;
        }
        for (;;) {
            SkipSpace();
            size_t save = FPos;
            int saveLine = FLine;
            std::string w = Word();
            if (w == "end") return node;
            if (w == "object" || w == "inherited" || w == "inline") {
                FPos = save;
                FLine = saveLine;
                node.Children.push_back(ParseObject());
                continue;
            }
            if (w.empty()) Fail("property name expected");
            SkipSpace();
            if (Peek() != '=') Fail("'=' expected after " + w);
            ++FPos;
            node.Props.emplace_back(w, Value());
        }
    }

    void ExpectEnd()
    {
        SkipSpace();
        if (FPos < FText.size()) Fail("text after the last 'end'");
    }

private:
    [[noreturn]] void Fail(const std::string& what)
    {
        throw EReadError("Form description, line " + IntToStr(FLine) + ": " + what);
    }
    char Peek() const { return FPos < FText.size() ? FText[FPos] : '\0'; }
    void SkipSpace()
    {
        while (FPos < FText.size() && static_cast<unsigned char>(FText[FPos]) <= ' ') {
            if (FText[FPos] == '\n') ++FLine;
            ++FPos;
        }
    }
    static bool IsWordChar(char c) { return isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }
    std::string Word()
    {
        SkipSpace();
        size_t start = FPos;
        while (FPos < FText.size() && IsWordChar(FText[FPos])) ++FPos;
        return FText.substr(start, FPos - start);
    }
    // Parts follow each other directly ('a'#13'b') or are joined by "+" across lines;
    // a blank alone ends the string (list items are strings side by side).
    std::string QuotedString()
    {
        std::string out;
        for (;;) {
            char c = Peek();
            if (c == '\'') {
                ++FPos;
                for (;;) {
                    if (FPos >= FText.size() || FText[FPos] == '\n') Fail("unterminated string");
                    if (FText[FPos] == '\'') {
                        if (FPos + 1 < FText.size() && FText[FPos + 1] == '\'') {
                            out += '\'';
                            FPos += 2;
                            continue;
                        }
                        ++FPos;
                        break;
                    }
                    out += FText[FPos++];
                }
            } else if (c == '#') {
                ++FPos;
                size_t start = FPos;
                while (isdigit(static_cast<unsigned char>(Peek()))) ++FPos;
                if (start == FPos) Fail("character code expected");
                long code = std::stol(FText.substr(start, FPos - start));
                out += code < 128 ? std::string(1, static_cast<char>(code)) : CodeToAnsi(code);
            } else {
                size_t save = FPos;
                int saveLine = FLine;
                SkipSpace();
                if (Peek() == '+') {
                    ++FPos;
                    SkipSpace();
                    if (Peek() != '\'' && Peek() != '#') Fail("string expected after '+'");
                    continue;
                }
                FPos = save;
                FLine = saveLine;
                return out;
            }
        }
    }
    TValue Value()
    {
        SkipSpace();
        TValue v;
        char c = Peek();
        if (c == '\'' || c == '#') {
            v.Kind = TValue::vaString;
            v.Text = QuotedString();
        } else if (c == '-' || c == '$' || isdigit(static_cast<unsigned char>(c))) {
            size_t start = FPos++;
            while (FPos < FText.size() && (isxdigit(static_cast<unsigned char>(FText[FPos])) || FText[FPos] == '.' ||
                                           FText[FPos] == 'e' || FText[FPos] == 'E'))
                ++FPos;
            std::string number = FText.substr(start, FPos - start);
            if (number.find('.') != std::string::npos) {
                v.Kind = TValue::vaFloat;
                v.Float = std::stod(number);
            } else {
                int32_t i;
                if (!TryStrToInt(number, i)) {
                    if (number[0] != '-' && number[0] != '$') v.Int = std::stoll(number);
                    else Fail("invalid number " + number);
                } else {
                    v.Int = i;
                }
                v.Kind = TValue::vaInt;
            }
        } else if (c == '[') {
            ++FPos;
            v.Kind = TValue::vaSet;
            for (;;) {
                SkipSpace();
                if (Peek() == ']') {
                    ++FPos;
                    break;
                }
                std::string w = Word();
                if (w.empty()) Fail("set member expected");
                v.Items.push_back(w);
                SkipSpace();
                if (Peek() == ',') ++FPos;
            }
        } else if (c == '{') {
            ++FPos;
            v.Kind = TValue::vaBinary;
            std::string hex;
            while (FPos < FText.size() && FText[FPos] != '}') {
                char h = FText[FPos++];
                if (h == '\n') ++FLine;
                if (isxdigit(static_cast<unsigned char>(h))) hex += h;
                else if (static_cast<unsigned char>(h) > ' ') Fail("hexadecimal digit expected");
            }
            if (FPos >= FText.size()) Fail("'}' expected");
            ++FPos;
            if (hex.size() % 2) Fail("odd number of hexadecimal digits");
            for (size_t i = 0; i < hex.size(); i += 2)
                v.Text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        } else if (c == '(') {
            ++FPos;
            v.Kind = TValue::vaList;
            for (;;) {
                SkipSpace();
                if (Peek() == ')') {
                    ++FPos;
                    break;
                }
                if (Peek() != '\'' && Peek() != '#') Fail("only lists of strings are read");
                v.Items.push_back(QuotedString());
            }
        } else if (IsWordChar(c)) {
            v.Kind = TValue::vaIdent;
            v.Text = Word();
        } else {
            Fail(std::string("value expected, found '") + c + "'");
        }
        return v;
    }

    const std::string& FText;
    size_t FPos = 0;
    int FLine = 1;
};

// ---- reading --------------------------------------------------------------------------

int64_t IntFromValue(const TPropInfo& p, const TValue& v)
{
    auto bad = [&]() -> EReadError { return EReadError("Invalid value for property " + p.Name); };
    switch (p.Kind) {
    case TPropInfo::pkBool:
        if (v.Kind != TValue::vaIdent) throw bad();
        if (_stricmp(v.Text.c_str(), "True") == 0) return 1;
        if (_stricmp(v.Text.c_str(), "False") == 0) return 0;
        throw bad();
    case TPropInfo::pkEnum:
        if (v.Kind == TValue::vaIdent)
            for (size_t i = 0; i < p.Names.size(); ++i)
                if (_stricmp(p.Names[i].c_str(), v.Text.c_str()) == 0) return static_cast<int64_t>(i);
        throw bad();
    case TPropInfo::pkSet: {
        if (v.Kind != TValue::vaSet) throw bad();
        int64_t bits = 0;
        for (const std::string& item : v.Items) {
            auto it = std::find_if(p.Names.begin(), p.Names.end(),
                                   [&](const std::string& n) { return _stricmp(n.c_str(), item.c_str()) == 0; });
            if (it == p.Names.end()) throw bad();
            bits |= int64_t(1) << (it - p.Names.begin());
        }
        return bits;
    }
    case TPropInfo::pkColor:
    case TPropInfo::pkCharset:
    case TPropInfo::pkCursor: {
        int64_t n;
        if (v.Kind == TValue::vaIdent && IdentToPropInt(p, v.Text, n)) return n;
        // A colour is 32 bits: system colours are written as negative numbers.
        if (v.Kind == TValue::vaInt) return p.Kind == TPropInfo::pkColor ? static_cast<int32_t>(v.Int) : v.Int;
        throw bad();
    }
    default:
        if (v.Kind == TValue::vaInt) return v.Int;
        if (v.Kind == TValue::vaFloat) return static_cast<int64_t>(v.Float);
        throw bad();
    }
}

class Reader {
public:
    explicit Reader(TComponent* root) : FRoot(root) {}

    void Read(const TNode& node)
    {
        FRootClass = node.ClassName;
        FRoot->SetComponentState({csLoading, csReading});
        FLoaded.push_back(FRoot);
        {
            // A description that fails half-way leaves no component loading.
            ScopeExit failed([this]() {
                for (TComponent* c : FLoaded) c->ClearComponentState({csLoading, csReading});
            });
            if (!node.Name.empty()) FRoot->SetName(node.Name);
            ReadInto(FRoot, node, FRoot->IsParentOfChildren() ? FRoot : nullptr);
            failed.Dismiss();
        }
        for (TComponent* c : FLoaded) c->ClearComponentState(csReading);
        for (TComponent* c : FLoaded) c->Loaded();
    }

private:
    void ReadInto(TComponent* component, const TNode& node, TComponent* parent)
    {
        std::string cls = KnownClass(component, component == FRoot ? std::string() : node.ClassName);
        for (const auto& prop : node.Props) {
            try {
                SetProperty(component, cls, prop.first, prop.second);
            } catch (const EReadError& e) {
                throw EReadError("Error reading " + (node.Name.empty() ? node.ClassName : node.Name) + "." +
                                 prop.first + ": " + e.Message());
            }
        }
        for (const TNode& child : node.Children) {
            TComponent* c = FRoot->FindComponent(child.Name);
            if (!c) {
                const TClassInfo* info = FindClassInfo(child.ClassName);
                if (!info || !info->Create) throw EClassNotFound("Class " + child.ClassName + " not found");
                c = info->Create(FRoot);
                c->AfterConstruction();
                c->SetComponentState({csLoading, csReading});
                c->SetName(child.Name);
            }
            FLoaded.push_back(c);
            if (parent) c->SetParentComponent(parent);
            ReadInto(c, child, c->IsParentOfChildren() ? c : parent);
        }
    }

    void SetProperty(TPersistent* object, const std::string& cls, const std::string& path, const TValue& v)
    {
        size_t dot = path.find('.');
        if (dot != std::string::npos) {
            const TPropInfo* p = FindProp(cls, path.substr(0, dot));
            if (!p || p->Kind != TPropInfo::pkClass)
                throw EReadError("Property " + path.substr(0, dot) + " does not exist");
            TPersistent* sub = p->GetObject(object);
            SetProperty(sub, KnownClass(sub, std::string()), path.substr(dot + 1), v);
            return;
        }
        const TPropInfo* p = FindProp(cls, path);
        if (!p) throw EReadError("Property " + path + " does not exist");
        switch (p->Kind) {
        case TPropInfo::pkString:
            if (v.Kind != TValue::vaString) throw EReadError("String expected");
            p->SetStr(object, v.Text);
            break;
        case TPropInfo::pkBinary:
            if (v.Kind != TValue::vaBinary) throw EReadError("Binary data expected");
            p->SetStr(object, v.Text);
            break;
        case TPropInfo::pkStrings:
            if (v.Kind != TValue::vaList) throw EReadError("List of strings expected");
            p->SetList(object, v.Items);
            break;
        case TPropInfo::pkClass:
            throw EReadError("Property " + path + " holds an object");
        case TPropInfo::pkEvent: {
            if (v.Kind != TValue::vaIdent) throw EReadError("Method name expected");
            auto it = FormMethods().find(Lower(FRootClass + "." + v.Text));
            if (it == FormMethods().end())
                throw EReadError("Method " + v.Text + " of " + FRootClass + " is not registered");
            if (it->second.EventType != p->EventType)
                throw EReadError("Method " + v.Text + " of " + FRootClass + " does not fit event " + path);
            p->SetEvent(object, it->second.Bind(FRoot));
            break;
        }
        default:
            p->SetInt(object, IntFromValue(*p, v));
            break;
        }
    }

    TComponent* FRoot;
    std::string FRootClass;
    std::vector<TComponent*> FLoaded;
};

}  // namespace

void RegisterFormMethodImpl(const std::string& formClass, const std::string& methodName, std::type_index eventType,
                            std::function<std::any(TComponent*)> bind)
{
    FormMethods().insert_or_assign(Lower(formClass + "." + methodName), TFormMethod{eventType, std::move(bind)});
}

void ReadComponentText(const std::string& text, TComponent* root)
{
    std::string ansi = ToAnsi(text);
    if (ansi.compare(0, 4, "TPF0") == 0) throw EReadError("Binary form descriptions are not read");
    Parser parser(ansi);
    TNode node = parser.ParseObject();
    parser.ExpectEnd();
    Reader(root).Read(node);
}

void ReadComponentRes(const std::string& resourceName, TComponent* root)
{
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC res = FindResourceA(module, resourceName.c_str(), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
    HGLOBAL data = res ? LoadResource(module, res) : nullptr;
    const char* bytes = data ? static_cast<const char*>(LockResource(data)) : nullptr;
    if (!bytes) throw EResNotFound("Resource " + resourceName + " not found");
    ReadComponentText(std::string(bytes, SizeofResource(module, res)), root);
}

