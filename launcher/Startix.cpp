#include "Startix.h"

#include "Global.h"
#include "IniFiles.h"
#include "ProgParamsScaner.h"
#include "SysUtils.h"
#include "biblStartix.h"
#include "xptheme.h"

#include <windows.h>

#include <shellapi.h>

namespace {
const char* const SwitchDiagnostics = "/D";
const char* const SecondArgumentForm = "_SystemZQ.exe";
const char* const EnvAppsDir = "VEXLOR_SQL_APPS_DIR";

std::string TargetName() { return NazwaWywolania.empty() ? std::string() : NazwaWywolania.substr(1); }
}  // namespace

std::string CzytajKatalogZIni()
{
    TIniFile ini(JoinPath(GetTempDir(), "VEXLORsoft.ini"));
    return ini.ReadString("MAIN", EnvAppsDir, "");
}

void UstalKatalogi()
{
    if (ParamCount() == 2 && ParamStr(2) == SecondArgumentForm) {
        KatalogLokalny = CzytajKatalogZIni();
        if (KatalogLokalny.empty()) KatalogLokalny = GetEnvVar(EnvAppsDir);
        NazwaWywolania = ParamStr(1);
    } else {
        std::string self = ParamStr(0);
        std::string dir = ExtractFilePath(self);
        // Keep the delimiter of a root (D:\) or of a bare share prefix.
        if (dir.size() > 1 && dir.back() == '\\' && dir[dir.size() - 2] != '\\' && dir[dir.size() - 2] != ':')
            dir.pop_back();
        KatalogLokalny = dir;
        NazwaWywolania = ExtractFileName(self);
    }
    TIniFile ini(JoinPath(KatalogLokalny, "baza.set"));
    KatalogWspoldzielony = ini.ReadString("MAIN", "SHARED_DIR", "");
    if (KatalogWspoldzielony.empty()) KatalogWspoldzielony = JoinPath(KatalogLokalny, "SHARED");
}

std::string QuoteArg(const std::string& arg)
{
    std::string out = "\"";
    size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count double only before a quote.
        out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, '\\');
    return out + "\"";
}

std::string ParametryProgramu()
{
    std::string line;
    for (int i = 1; i <= ParamCount(); ++i) line += " " + QuoteArg(ParamStr(i));
    return line;
}

void UruchomProgram()
{
    std::string path = JoinPath(KatalogLokalny, TargetName());
    std::string params = ParametryProgramu();
    ShellExecuteA(GetDesktopWindow(), "open", path.c_str(), params.c_str(), nullptr, SW_SHOW);
}

void StartixMain()
{
    TxpthemeTVR::CreateGlobalThemeManager(typeid(TxpthemeTVR));
    struct ThemeRelease {
        ~ThemeRelease()
        {
            try {
                TxpthemeTVR::FreeGlobalThemeManager();
            } catch (...) {
            }
        }
    } themeRelease;

    if (HasParam(SwitchDiagnostics)) {
        UstalKatalogi();
        return;
    }
    try {
        UstalKatalogi();
        UruchomProgram();
    } catch (const EAbort&) {
    }
}
