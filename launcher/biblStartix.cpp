#include "biblStartix.h"

#include "FileVer.h"
#include "Global.h"
#include "Streams.h"
#include "SysUtils.h"
#include "komunikaty.h"
#include "oTrwaAktualizacja.h"

#include <windows.h>

#include <memory>

std::string KatalogLokalny;
std::string NazwaWywolania;
std::string KatalogWspoldzielony;

namespace {

// The backup beside the local file; empty when the extension calls for none.
std::string PlikKopii(const std::string& sciezkaLokalna, const std::string& noweRozszerzenie)
{
    if (noweRozszerzenie.empty()) return sciezkaLokalna + "OLD";
    for (const char* ext : {".EXE", ".HLP", ".CNT", ".CHM"})
        if (noweRozszerzenie == ext) return ChangeFileExt(sciezkaLokalna, std::string(ext) + "OLD");
    return std::string();
}

// Days from 1 January 1601, where FILETIME counts from, to 30 December 1899.
const int64_t DniOd1601 = 109205;

}  // namespace

namespace {

// The last-write time in local time, in two-second steps: inside the DOS date range
// (1980-2107) the file age the class library would give, outside it, where
// FileTimeToDosDateTime fails, the real time in the same steps.
TDateTime DataZapisu(const FILETIME& Zapis)
{
    FILETIME lokalny;
    WORD dzien, czas;
    if (!FileTimeToLocalFileTime(&Zapis, &lokalny)) lokalny = Zapis;
    if (FileTimeToDosDateTime(&lokalny, &dzien, &czas))
        return FileDateToDateTime(static_cast<int32_t>((static_cast<uint32_t>(dzien) << 16) | czas));
    const uint64_t tiki = (static_cast<uint64_t>(lokalny.dwHighDateTime) << 32) | lokalny.dwLowDateTime;
    int64_t sekundy = static_cast<int64_t>(tiki / 10000000);
    sekundy -= sekundy % 2;
    return static_cast<double>(sekundy / 86400 - DniOd1601) + static_cast<double>(sekundy % 86400) / 86400.0;
}

}  // namespace

bool DataPliku(const std::string& Sciezka, TDateTime& Data)
{
    WIN32_FILE_ATTRIBUTE_DATA dane;
    if (!GetFileAttributesExA(Sciezka.c_str(), GetFileExInfoStandard, &dane) ||
        (dane.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    Data = DataZapisu(dane.ftLastWriteTime);
    return true;
}

std::string NazwaCelu() { return NazwaWywolania.empty() ? std::string() : NazwaWywolania.substr(1); }

std::string LiniaLogu(const std::string& tresc)
{
    const size_t miejsce = DlugoscLiniiLogu - 2;
    return (tresc.size() > miejsce ? tresc.substr(0, miejsce) : tresc) + "\r\n";
}

bool KopieRozne(TTrybAktualizacji Tryb, const TStanKopii& Lokalna, const TStanKopii& Wspolna)
{
    switch (Tryb) {
    case taWersja: return !Lokalna.Jest || Lokalna.Wersja != Wspolna.Wersja;
    case taData: return !Lokalna.Jest || Lokalna.Data != Wspolna.Data;
    default: return false;
    }
}

std::string TrescLogu(TDateTime Teraz, const std::string& Nazwa, TTrybAktualizacji Tryb, const TStanKopii& Lokalna,
                      const TStanKopii& Wspolna)
{
    std::string tresc = DateTimeToStr(Teraz) + " - " + Nazwa + " from [";
    if (Tryb == taData)
        return tresc + DateToStr(Lokalna.Jest ? Lokalna.Data : 0) + "] to [" + DateToStr(Wspolna.Data) + "]";
    return tresc + (Lokalna.Jest ? Lokalna.Wersja : "brak") + "] to [" + Wspolna.Wersja + "]";
}

void AktualizujPlik(const std::string& NazwaPliku, const std::string& NoweRozszerzenie, TTrybAktualizacji Tryb,
                    const std::string& Opis, bool PokazujPostep)
{
    std::string nazwa = NazwaPliku.empty() ? NazwaCelu() : NazwaPliku;
    if (!NoweRozszerzenie.empty()) nazwa = ChangeFileExt(nazwa, NoweRozszerzenie);
    const std::string sciezkaWspolna = JoinPath(KatalogWspoldzielony, nazwa);
    const std::string sciezkaLokalna = JoinPath(KatalogLokalny, nazwa);
    TStanKopii lokalna, wspolna;

    // Reads what the mode compares; a missing local copy is not read further.
    auto WymagaAktualizacji = [&]() -> bool {
        switch (Tryb) {
        case taWersja:
            wspolna.Wersja = GetVersionValue(sciezkaWspolna, "FileVersion");
            lokalna.Jest = FileExists(sciezkaLokalna);
            if (lokalna.Jest) lokalna.Wersja = GetVersionValue(sciezkaLokalna, "FileVersion");
            break;
        case taData:
            lokalna.Jest = DataPliku(sciezkaLokalna, lokalna.Data);
            break;
        default:
            break;
        }
        return KopieRozne(Tryb, lokalna, wspolna);
    };

    auto ZapiszLog = [&]() {
        const std::string log = NazwaPliku.empty() ? ChangeFileExt(ParamStr(0), ".LOG")
                                                   : JoinPath(KatalogLokalny, ChangeFileExt(ListaAktualizacji, ".LOG"));
        std::unique_ptr<TFileStream> plik;
        if (!FileExists(log)) {
            plik.reset(new TFileStream(log, fmCreate));
        } else {
            if (!SetReadOnly(log, false)) {
                PokazBlad("Plik " + log + "\rposiada atrybut 'tylko do odczytu' i nie można go usunąć.\r"
                          "Nie można zapisać informacji o zmianie wersji.");
                return;
            }
            plik.reset(new TFileStream(log, fmOpenReadWrite | fmShareExclusive));
        }
        const std::string linia = LiniaLogu(TrescLogu(Now(), ExtractFileName(nazwa), Tryb, lokalna, wspolna));
        plik->Seek(0, TSeekOrigin::soEnd);
        plik->WriteBuffer(linia.data(), static_cast<int32_t>(linia.size()));
    };

    // By date, the shared copy's date read also tells whether it exists.
    wspolna.Jest = Tryb == taData ? DataPliku(sciezkaWspolna, wspolna.Data) : FileExists(sciezkaWspolna);
    if (!wspolna.Jest) return;
    if (!WymagaAktualizacji()) return;
    if (PokazujPostep) PokazPostep(Opis.empty() ? AnsiUpperCase(ExtractFileName(sciezkaWspolna)) : Opis);
    const std::string kopia = PlikKopii(sciezkaLokalna, NoweRozszerzenie);
    if (FileExists(sciezkaLokalna) && !kopia.empty() && !CopyFileChecked(sciezkaLokalna, kopia, true)) Abort();
    if (!CopyFileChecked(sciezkaWspolna, sciezkaLokalna, true)) Abort();
    ZapiszLog();
}

void PokazPostep(const std::string& Tekst)
{
    if (!fTrwaAktualizacja) fTrwaAktualizacja = NewForm<TfTrwaAktualizacja>(nullptr);
    fTrwaAktualizacja->PokazSkladnik(Tekst);
    fTrwaAktualizacja->Update();
    Sleep(500);
}
