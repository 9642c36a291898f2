#include "biblStartix.h"

#include "FileVer.h"
#include "Global.h"
#include "Streams.h"
#include "SysUtils.h"
#include "komunikaty.h"
#include "oTrwaAktualizacja.h"

#include <windows.h>

#include <cstring>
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

bool DataPliku(const std::string& Sciezka, TDateTime& Data)
{
    WIN32_FILE_ATTRIBUTE_DATA dane;
    if (!GetFileAttributesExA(Sciezka.c_str(), GetFileExInfoStandard, &dane) ||
        (dane.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    FILETIME lokalny;
    WORD dzien, czas;
    if (!FileTimeToLocalFileTime(&dane.ftLastWriteTime, &lokalny)) lokalny = dane.ftLastWriteTime;
    if (FileTimeToDosDateTime(&lokalny, &dzien, &czas)) {
        Data = FileDateToDateTime(static_cast<int32_t>((static_cast<uint32_t>(dzien) << 16) | czas));
        return true;
    }
    // Before 1980 or after 2107 the DOS format fails: the real time in the same steps.
    const uint64_t tiki = (static_cast<uint64_t>(lokalny.dwHighDateTime) << 32) | lokalny.dwLowDateTime;
    int64_t sekundy = static_cast<int64_t>(tiki / 10000000);
    sekundy -= sekundy % 2;
    Data = static_cast<double>(sekundy / 86400 - DniOd1601) + static_cast<double>(sekundy % 86400) / 86400.0;
    return true;
}

std::string NazwaCelu() { return NazwaWywolania.empty() ? std::string() : NazwaWywolania.substr(1); }

std::string LiniaLogu(const std::string& tresc)
{
    const size_t miejsce = DlugoscLiniiLogu - 2;
    return (tresc.size() > miejsce ? tresc.substr(0, miejsce) : tresc) + "\r\n";
}

void AktualizujPlik(const std::string& NazwaPliku, const std::string& NoweRozszerzenie, TTrybAktualizacji Tryb,
                    const std::string& Opis, bool PokazujPostep)
{
    std::string nazwa = NazwaPliku.empty() ? NazwaCelu() : NazwaPliku;
    if (!NoweRozszerzenie.empty()) nazwa = ChangeFileExt(nazwa, NoweRozszerzenie);
    const std::string sciezkaWspolna = JoinPath(KatalogWspoldzielony, nazwa);
    const std::string sciezkaLokalna = JoinPath(KatalogLokalny, nazwa);
    std::string wersjaWspolna, wersjaLokalna;
    TDateTime dataWspolna = 0, dataLokalna = 0;

    auto WymagaAktualizacji = [&]() -> bool {
        switch (Tryb) {
        case taWersja:
            wersjaWspolna = GetVersionValue(sciezkaWspolna, "FileVersion");
            if (!FileExists(sciezkaLokalna)) {
                wersjaLokalna = "brak";
                return true;
            }
            wersjaLokalna = GetVersionValue(sciezkaLokalna, "FileVersion");
            return wersjaWspolna != wersjaLokalna;
        case taData:
            if (!DataPliku(sciezkaWspolna, dataWspolna)) dataWspolna = 0;
            if (!DataPliku(sciezkaLokalna, dataLokalna)) {
                dataLokalna = 0;
                return true;
            }
            return dataWspolna != dataLokalna;
        default:
            return false;
        }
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
        std::string tresc = DateTimeToStr(Now()) + " - " + ExtractFileName(nazwa) + " from [";
        if (Tryb == taData)
            tresc += DateToStr(dataLokalna) + "] to [" + DateToStr(dataWspolna) + "]";
        else
            tresc += wersjaLokalna + "] to [" + wersjaWspolna + "]";
        char bufor[DlugoscLiniiLogu + 1] = {};
        const std::string linia = LiniaLogu(tresc);
        std::memcpy(bufor, linia.data(), linia.size());
        plik->Seek(0, TSeekOrigin::soEnd);
        plik->WriteBuffer(bufor, static_cast<int32_t>(std::strlen(bufor)));
    };

    if (!FileExists(sciezkaWspolna)) return;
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
