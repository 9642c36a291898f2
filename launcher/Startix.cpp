#include "Startix.h"

#include "Global.h"
#include "Handles.h"
#include "IniFiles.h"
#include "ProgParamsScaner.h"
#include "SysUtils.h"
#include "biblStartix.h"
#include "FileVer.h"
#include "Streams.h"
#include "komunikaty.h"
#include "oTrwaAktualizacja.h"
#include "xpthemeTVR.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>

namespace {
const char* const SwitchDiagnostics = "/D";
const char* const SecondArgumentForm = "_SystemZQ.exe";
const char* const EnvAppsDir = "VEXLOR_SQL_APPS_DIR";
const char* const Aktualizator = "__Startix.exe";

// The launcher's own file name, also in the two-argument form.
std::string WlasnaNazwa() { return ExtractFileName(ParamStr(0)); }

void Uruchom(const std::string& path, const std::string& params)
{
    // ShellExecuteA takes a file of at most MAX_PATH characters: Windows fails the call,
    // Wine's shell overruns its buffer. Such a program is not started.
    if (path.size() >= MAX_PATH) return;
    ShellExecuteA(GetDesktopWindow(), "open", path.c_str(), params.c_str(), nullptr, SW_SHOW);
}

// The full path with "." and ".." resolved and trailing dots and blanks dropped, as
// Windows reads a name; empty when it cannot be formed.
std::string PelnaSciezka(const std::string& sciezka)
{
    std::string wynik(MAX_PATH, '\0');
    for (int proba = 0; proba < 2; ++proba) {
        DWORD n = GetFullPathNameA(sciezka.c_str(), static_cast<DWORD>(wynik.size()), &wynik[0], nullptr);
        if (n == 0) return std::string();
        if (n < wynik.size()) return wynik.substr(0, n);
        wynik.assign(n, '\0');
    }
    return std::string();
}

// The long form of an existing path's every part (8.3 aliases replaced); the path
// as given when the file does not exist.
std::string DlugaSciezka(const std::string& sciezka)
{
    std::string wynik(MAX_PATH, '\0');
    for (int proba = 0; proba < 2; ++proba) {
        DWORD n = GetLongPathNameA(sciezka.c_str(), &wynik[0], static_cast<DWORD>(wynik.size()));
        if (n == 0) return sciezka;
        if (n < wynik.size()) return wynik.substr(0, n);
        wynik.assign(n, '\0');
    }
    return sciezka;
}

std::string KrotkaNazwa(const std::string& sciezka)
{
    char wynik[MAX_PATH];
    DWORD n = GetShortPathNameA(sciezka.c_str(), wynik, MAX_PATH);
    return n > 0 && n < MAX_PATH ? ExtractFileName(std::string(wynik, n)) : std::string();
}

// The launcher's own file, to be known under any spelling of a list entry.
struct WlasnyPlik {
    std::string Sciezka;  // full and long
    std::string Nazwa;
    std::string KrotkaNazwa;

    WlasnyPlik()
        : Sciezka(DlugaSciezka(PelnaSciezka(ParamStr(0)))), Nazwa(ExtractFileName(Sciezka)),
          KrotkaNazwa(::KrotkaNazwa(Sciezka))
    {
    }

    // Only a name that ends like the launcher's needs its whole path resolved.
    bool To(const std::string& sciezka) const
    {
        const std::string pelna = PelnaSciezka(sciezka);
        const std::string nazwa = ExtractFileName(pelna);
        if (!TextEquals(nazwa, Nazwa) && (KrotkaNazwa.empty() || !TextEquals(nazwa, KrotkaNazwa))) return false;
        return TextEquals(DlugaSciezka(pelna), Sciezka);
    }
};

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
    Uruchom(JoinPath(KatalogLokalny, NazwaCelu()), ParametryProgramu());
}

bool CzyAktualizowacSiebie()
{
    const std::string wspolny = JoinPath(KatalogWspoldzielony, WlasnaNazwa());
    if (!FileExists(wspolny)) return false;
    return GetVersionValue(wspolny, "FileVersion") !=
           GetVersionValue(JoinPath(KatalogLokalny, WlasnaNazwa()), "FileVersion");
}

bool IstniejeAktualizator() { return FileExists(JoinPath(KatalogWspoldzielony, Aktualizator)); }

void AktualizujAktualizator() { AktualizujPlik(Aktualizator, "", taWersja, "", false); }

void OdswiezAktualizator()
{
    if (IstniejeAktualizator()) AktualizujAktualizator();
}

std::string ParametryAktualizatora() { return QuoteArg(WlasnaNazwa()) + ParametryProgramu(); }

void UruchomAktualizator() { Uruchom(JoinPath(KatalogLokalny, Aktualizator), ParametryAktualizatora()); }

bool AktualizujSiebie()
{
    if (!CzyAktualizowacSiebie()) return false;
    OdswiezAktualizator();
    UruchomAktualizator();
    return true;
}

void AktualizujProgram() { AktualizujPlik("", ".EXE", taWersja, "", true); }

void AktualizujPomoc()
{
    for (const char* ext : {".HLP", ".CNT", ".CHM"}) AktualizujPlik("", ext, taData, "", true);
}

TTrybAktualizacji TrybZeSlowa(const std::string& Slowo)
{
    if (Slowo == "version") return taWersja;
    if (Slowo == "date") return taData;
    return taBrak;
}

std::string CzytajCaly(const std::string& Nazwa, int64_t Rozmiar,
                       const std::function<int32_t(char*, int32_t)>& Czytaj)
{
    auto Blad = [&Nazwa]() {
        const DWORD blad = GetLastError();
        return EReadError("Błąd odczytu pliku \"" + Nazwa + "\"." +
                          (blad ? " " + Trim(SysErrorText(static_cast<int32_t>(blad))) : std::string()));
    };
    if (Rozmiar < 0) throw Blad();
    std::string tekst(static_cast<size_t>(Rozmiar), '\0');
    for (size_t przeczytane = 0; przeczytane < tekst.size();) {
        const size_t reszta = std::min<size_t>(tekst.size() - przeczytane, 1u << 30);
        const int32_t n = Czytaj(&tekst[przeczytane], static_cast<int32_t>(reszta));
        if (n <= 0) throw Blad();
        przeczytane += static_cast<size_t>(n);
    }
    return tekst;
}

bool NazwaUrzadzenia(const std::string& NazwaPliku)
{
    const size_t poczatek = NazwaPliku.find_last_of("\\/:");
    std::string nazwa = NazwaPliku.substr(poczatek == std::string::npos ? 0 : poczatek + 1);
    // Windows drops an extension and trailing dots and blanks before it looks for a device.
    nazwa = UpperCaseAZ(nazwa.substr(0, nazwa.find('.')));
    while (!nazwa.empty() && nazwa.back() == ' ') nazwa.pop_back();
    for (const char* urzadzenie : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (nazwa == urzadzenie) return true;
    return nazwa.size() == 4 && (nazwa.compare(0, 3, "COM") == 0 || nazwa.compare(0, 3, "LPT") == 0) &&
           nazwa[3] >= '1' && nazwa[3] <= '9';
}

bool WpisWKataloguLokalnym(const std::string& NazwaPliku)
{
    if (NazwaPliku.empty() || NazwaPliku[0] == '\\' || NazwaPliku[0] == '/' ||
        NazwaPliku.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    while (start <= NazwaPliku.size()) {
        size_t end = NazwaPliku.find_first_of("\\/", start);
        if (end == std::string::npos) end = NazwaPliku.size();
        // Windows drops trailing dots and blanks, so ".. " climbs like "..".
        const std::string czesc = NazwaPliku.substr(start, end - start);
        if (czesc.find_first_not_of(". ") == std::string::npos && czesc.find("..") != std::string::npos)
            return false;
        start = end + 1;
    }
    return true;
}

std::optional<TWpisListy> CzytajWpisListy(const std::string& Linia)
{
    // A line ends at its first NUL, as the system's string calls read it.
    std::string reszta = Trim(Linia.substr(0, Linia.find('\0')));
    if (reszta.empty() || reszta.compare(0, 2, "//") == 0) return std::nullopt;
    // A field followed by ";" is trimmed; the last one is read again as it stands.
    auto NastepnePole = [&reszta]() -> std::string {
        size_t p = reszta.find(';');
        if (p == std::string::npos) return reszta;
        std::string pole = Trim(reszta.substr(0, p));
        reszta.erase(0, p + 1);
        return pole;
    };
    TWpisListy wpis;
    wpis.Nazwa = NastepnePole();
    wpis.Tryb = TrybZeSlowa(NastepnePole());
    const std::string opis = NastepnePole();
    if (wpis.Nazwa.empty()) return std::nullopt;
    if (wpis.Tryb == taBrak) wpis.Tryb = taWersja;
    auto RozwinOpis = [&]() {
        std::string wynik = opis;
        ReplaceAll("@FILE_NAME", wpis.Nazwa, wynik);
        return wynik;
    };
    wpis.Opis = RozwinOpis();
    return wpis;
}

void AktualizujZListy()
{
    const std::string sciezka = JoinPath(KatalogWspoldzielony, ListaAktualizacji);
    if (!FileExists(sciezka)) return;
    TStringList lista;
    {
        TFileStream plik(sciezka, fmOpenRead | fmShareDenyWrite);
        lista.SetText(CzytajCaly(sciezka, plik.Size(),
                                 [&plik](char* bufor, int32_t ile) { return plik.Read(bufor, ile); }));
    }
    const WlasnyPlik wlasny;
    const std::string wlasnaNazwa = WlasnaNazwa();
    const int ile = lista.Count();
    for (int i = 0; i < ile; ++i) {
        const std::optional<TWpisListy> wpis = CzytajWpisListy(lista[i]);
        if (!wpis || TextEquals(wpis->Nazwa, wlasnaNazwa)) continue;
        if (!WpisWKataloguLokalnym(wpis->Nazwa) || NazwaUrzadzenia(wpis->Nazwa)) continue;
        // The launcher under another spelling (".\x", "x.", its 8.3 name) is still itself.
        if (wlasny.To(JoinPath(KatalogLokalny, wpis->Nazwa))) continue;
        AktualizujPlik(wpis->Nazwa, "", wpis->Tryb, wpis->Opis, true);
    }
}

void PokazDiagnostyke()
{
    const std::string cel = NazwaCelu();
    auto Wersja = [](const std::string& sciezka) {
        return FileExists(sciezka) ? GetVersionValue(sciezka, "FileVersion") : std::string("brak pliku");
    };
    const std::string wersjaWspolna = Wersja(JoinPath(KatalogWspoldzielony, cel));
    const std::string wersjaLokalna = Wersja(JoinPath(KatalogLokalny, cel));
    PokazInformacje("Plik:\t\t" + cel + "\r" +
                    "\r" +
                    "Katalog lokalny:\t\t\t" + KatalogLokalny + "\r" +
                    "Wersja w katalogu lokalnym: \t[" + wersjaLokalna + "]\r" +
                    "\r" +
                    "Katalog współdzielony:\t\t\t" + KatalogWspoldzielony + "\r" +
                    "Wersja w katalogu współdzielonym: \t[" + wersjaWspolna + "]");
}

void StartixMain()
{
    TxpthemeTVR::CreateGlobalThemeManager(typeid(TxpthemeTVR));
    ScopeExit releaseTheme([] {
        try {
            TxpthemeTVR::FreeGlobalThemeManager();
        } catch (...) {
        }
    });

    if (HasParam(SwitchDiagnostics)) {
        UstalKatalogi();
        PokazDiagnostyke();
        return;
    }
    try {
        fTrwaAktualizacja = nullptr;
        {
            ScopeExit releaseProgress([] {
                delete fTrwaAktualizacja;
                fTrwaAktualizacja = nullptr;
            });
            UstalKatalogi();
            if (AktualizujSiebie()) return;
            AktualizujProgram();
            AktualizujPomoc();
            AktualizujZListy();
        }
        UruchomProgram();
    } catch (const EAbort&) {
    }
}
