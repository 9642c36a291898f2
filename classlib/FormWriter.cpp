#include "FormStream.h"

#include <sstream>

namespace {

// ---- writing --------------------------------------------------------------------------

std::string Quote(const std::string& s)
{
    if (s.empty()) return "''";
    std::string out;
    bool inQuotes = false;
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 32 && c < 128) {
            if (!inQuotes) out += '\'';
            inQuotes = true;
            out += c == '\'' ? "''" : std::string(1, static_cast<char>(c));
        } else {
            if (inQuotes) out += '\'';
            inQuotes = false;
            wchar_t w = 0;
            if (c < 128 || MultiByteToWideChar(CP_ACP, 0, &s[i], 1, &w, 1) != 1) w = c;
            out += '#';
            out += std::to_string(static_cast<unsigned>(w));
        }
    }
    if (inQuotes) out += '\'';
    return out;
}

std::string FormatValue(const TPropInfo& p, int64_t v)
{
    switch (p.Kind) {
    case TPropInfo::pkBool: return v ? "True" : "False";
    case TPropInfo::pkEnum:
        return v >= 0 && static_cast<size_t>(v) < p.Names.size() ? p.Names[static_cast<size_t>(v)] : std::to_string(v);
    case TPropInfo::pkSet: {
        std::string out;
        for (size_t i = 0; i < p.Names.size(); ++i)
            if (v & (int64_t(1) << i)) out += (out.empty() ? "" : ", ") + p.Names[i];
        return "[" + out + "]";
    }
    case TPropInfo::pkColor:
    case TPropInfo::pkCharset:
    case TPropInfo::pkCursor: {
        std::string ident;
        return PropIntToIdent(p, v, ident) ? ident : std::to_string(v);
    }
    default: return std::to_string(v);
    }
}

class Writer {
public:
    explicit Writer(TComponent* root) : FRoot(root) {}

    std::string Write()
    {
        WriteComponent(FRoot, 0);
        return FOut.str();
    }

private:
    void WriteComponent(TComponent* c, int depth)
    {
        std::string pad(static_cast<size_t>(depth) * 2, ' ');
        FOut << pad << "object " << (c->Name().empty() ? "" : c->Name() + ": ") << c->ClassName() << "\r\n";
        WriteProperties(c, KnownClass(c, std::string()), "", pad + "  ");
        c->GetChildren([&](TComponent* child) { WriteComponent(child, depth + 1); }, FRoot);
        FOut << pad << "end\r\n";
    }

    void WriteProperties(TPersistent* o, const std::string& cls, const std::string& prefix, const std::string& pad)
    {
        for (const TPropInfo* p : PublishedProperties(cls)) {
            if (p->Stored && !p->Stored(o)) continue;
            std::string name = prefix + p->Name;
            switch (p->Kind) {
            case TPropInfo::pkClass: {
                TPersistent* sub = p->GetObject(o);
                WriteProperties(sub, KnownClass(sub, std::string()), name + ".", pad);
                break;
            }
            case TPropInfo::pkEvent: {
                std::string handler = p->GetEventName(o);
                if (!handler.empty()) FOut << pad << name << " = " << handler << "\r\n";
                break;
            }
            case TPropInfo::pkString: {
                std::string s = p->GetStr(o);
                if (p->HasDefault && s == p->DefaultStr) break;
                FOut << pad << name << " = " << Quote(s) << "\r\n";
                break;
            }
            case TPropInfo::pkBinary: {
                std::string bytes = p->GetStr(o);
                FOut << pad << name << " = {";
                static const char* hex = "0123456789ABCDEF";
                for (size_t i = 0; i < bytes.size(); ++i) {
                    if (i % 32 == 0) FOut << "\r\n" << pad << "  ";
                    unsigned char b = static_cast<unsigned char>(bytes[i]);
                    FOut << hex[b >> 4] << hex[b & 15];
                }
                FOut << "}\r\n";
                break;
            }
            case TPropInfo::pkStrings: {
                FOut << pad << name << " = (";
                for (const std::string& line : p->GetList(o)) FOut << "\r\n" << pad << "  " << Quote(line);
                FOut << ")\r\n";
                break;
            }
            default: {
                int64_t v = p->GetInt(o);
                if (p->HasDefault && v == p->DefaultInt) break;
                FOut << pad << name << " = " << FormatValue(*p, v) << "\r\n";
                break;
            }
            }
        }
    }

    TComponent* FRoot;
    std::ostringstream FOut;
};

}  // namespace

std::string WriteComponentText(TComponent* root)
{
    return Writer(root).Write();
}
