#include "IniFiles.h"

#include "SysUtils.h"

#include <windows.h>

std::string TIniFile::ReadString(const std::string& section, const std::string& ident, const std::string& def) const
{
    char buf[2048];
    DWORD n = GetPrivateProfileStringA(section.c_str(), ident.c_str(), def.c_str(), buf, sizeof buf, FFileName.c_str());
    return std::string(buf, n);
}

int32_t TIniFile::ReadInteger(const std::string& section, const std::string& ident, int32_t def) const
{
    std::string s = ReadString(section, ident, "");
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        s = "$" + s.substr(2);
    return StrToIntDef(s, def);
}

void TIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value)
{
    if (!WritePrivateProfileStringA(section.c_str(), ident.c_str(), value.c_str(), FFileName.c_str()))
        throw Exception("Nie można zapisać pliku " + FFileName + ".");
}
