#pragma once
// The system's modal message window: icon, marked-up text, optional confirmation
// checkbox, a centred row of buttons and an optional countdown.
#include <cstdint>
#include <string>
#include <vector>

enum TKomPrzycisk : uint8_t {
    kpTak = 0,
    kpNie = 1,
    kpAnuluj = 2,
    kpOK = 3,
    kpPomoc = 4,
    kpUsun = 5,
    kpTakNaWszystkie = 6,
    kpNieNaWszystkie = 7,
    kpAnulujWszystko = 8,
    kpArchiwizuj = 9,
    kpDodatkowy1 = 10,
    kpDodatkowy2 = 11,
    kpDodatkowy3 = 12,
    kpDodatkowy4 = 13,
};

enum TKomTyp : uint8_t { ktPytanie = 0, ktBlad = 1, ktUwaga = 2, ktInformacja = 3 };

enum TKomKDodIkona : uint8_t { kiBrak, kiCancel, kiAll, kiClose, kiHelp, kiIgnore, kiNo, kiOk, kiRetry };
using TArrayKDodIkony = std::vector<TKomKDodIkona>;

TKomPrzycisk PokazKomunikat(const std::string& Tekst, const std::vector<TKomPrzycisk>& Przyciski,
                            TKomPrzycisk Domyslny, TKomTyp Typ, const std::string& OpisyDodatkowych,
                            const std::string& OpisPotwierdzenia, int32_t Sekundy,
                            const TArrayKDodIkony& IkonyDodatkowych);
void PokazInformacje(const std::string& Tekst);
void PokazBlad(const std::string& Tekst);
