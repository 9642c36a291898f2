#pragma once
// The system's modal message window: icon, marked-up text, optional confirmation
// checkbox, a centred row of buttons and an optional countdown.
#include <cstdint>
#include <string>
#include <vector>

#include "Buttons.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"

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

// Every button of a message window is one; the click handler tells them from the checkbox by class.
class TBitBtnKom : public TBitBtn {
public:
    using TBitBtn::TBitBtn;
    std::string ClassName() const override { return "TBitBtnKom"; }
};

class TOknoKomunikat : public TForm {
public:
    // CreateNew: an empty window, handed to the theming and guarded by FormCloseQuery.
    explicit TOknoKomunikat(TComponent* AOwner);
    std::string ClassName() const override { return "TOknoKomunikat"; }

    int32_t FSekundy = 0;
    bool FMoznaZamknac = false;
    TCheckBox* FPotwierdzenie = nullptr;
    TBitBtnKom* FDomyslny = nullptr;
    bool FPotwierdzone = false;
    TKomPrzycisk FWynik = kpTak;

    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void TekstKeyPress(TObject* Sender, char& Key);
    void OdliczanieTimer(TObject* Sender);
    void PrzyciskClick(TObject* Sender);
};

// The cached glyph of a button kind, loaded from the program's resources on first use.
TBitmap* GlifPrzycisku(TBitBtnKind Rodzaj);
void UstawPrzycisk(TBitBtn* Przycisk, TBitBtnKind Rodzaj);
TBitBtnKind IkonaNaRodzaj(TKomKDodIkona Ikona);
// The text before the first ";", cut off the list with the ";"; the whole list when it has none.
std::string PobierzDoSrednika(std::string& Lista);

// Writes the message into the text area and fits its width and height.
void UstawTekstKomunikatu(TRichEdit* Tekst, const std::string& Komunikat, int32_t IloscPrzyciskow);
// A line's length with an allowance for its longest run of TABs.
int32_t DlugoscZTabulatorami(const std::string& Linia);

// The measuring of the longest line, apart from the arithmetic around it.
class TMiaraLinii {
public:
    virtual ~TMiaraLinii() = default;
    // The line height: the text area's font in bold.
    virtual int WysokoscLinii() = 0;
    // The width of the character at that position of the text area, in its own style.
    virtual int SzerokoscZnaku(int32_t Pozycja) = 0;
};

struct TWymiaryLinii {
    int Wysokosc;
    int Szerokosc;
};

// Height and width of the line that starts at that position; a failure keeps what was reached.
TWymiaryLinii ZmierzLinie(TMiaraLinii& Miara, const std::string& Linia, int32_t Poczatek);
// 40, 80 or 120 for the line's longest run of one, two or three (or more) TABs.
int DodatekZaTabulatory(const std::string& Linia);
// The share of the screen kept free on each side, rounded half to even.
int MarginesBoczny(int SzerokoscEkranu, int32_t IloscPrzyciskow);
// The text area's width after the widening rules, for a measured width w (margin included).
int SzerokoscPolaTekstu(int Szerokosc, int Lewy, int w, int SzerokoscEkranu, int32_t IloscPrzyciskow);
