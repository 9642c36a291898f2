#include "komunikaty.h"

#include <windows.h>

// Interim form until the message window is built: a system message box.
TKomPrzycisk PokazKomunikat(const std::string& Tekst, const std::vector<TKomPrzycisk>& Przyciski,
                            TKomPrzycisk Domyslny, TKomTyp Typ, const std::string&, const std::string&, int32_t,
                            const TArrayKDodIkony&)
{
    if (Przyciski.empty()) return kpAnuluj;
    static const char* const captions[] = {"Pytanie", "Błąd", "Uwaga", "Informacja"};
    MessageBoxA(nullptr, Tekst.c_str(), captions[Typ], MB_OK);
    return Domyslny;
}

void PokazInformacje(const std::string& Tekst) { PokazKomunikat(Tekst, {kpOK}, kpOK, ktInformacja, "", "", -1, {}); }

void PokazBlad(const std::string& Tekst) { PokazKomunikat(Tekst, {kpOK}, kpOK, ktBlad, "", "", -1, {}); }
