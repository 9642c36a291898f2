#include "komunikaty.h"

#include <memory>

#include "SysUtils.h"
#include "xptheme.h"
#include "zqKonwerterTextToRtf.h"

namespace {

struct OpisPrzycisku {
    const char* Napis;
    TBitBtnKind Rodzaj;
    int Szerokosc;
};

// Codes 0 to 9; the custom buttons (10 to 13) are made apart.
const OpisPrzycisku KPrzyciski[] = {
    {"&Tak", bkYes, 65},
    {"&Nie", bkCancel, 65},
    {"&Anuluj", bkCancel, 70},
    {"&OK", bkOK, 65},
    {"&Pomoc", bkHelp, 70},
    {"&Usuń", bkCancel, 65},
    {"T&ak na wszystkie", bkAll, 130},
    {"Nie na &wszystkie", bkCancel, 130},
    {"A&nuluj wszystko", bkCancel, 130},
    {"A&rchiwizuj", bkCustom, 100},
};

struct OpisTypu {
    const char* Tytul;
    LPCSTR Ikona;
    UINT Dzwiek;
};

const OpisTypu KTypy[] = {
    {"Pytanie", reinterpret_cast<LPCSTR>(IDI_QUESTION), MB_ICONQUESTION},
    {"Błąd", reinterpret_cast<LPCSTR>(IDI_HAND), MB_ICONHAND},
    {"Uwaga", reinterpret_cast<LPCSTR>(IDI_EXCLAMATION), MB_ICONEXCLAMATION},
    {"Informacja", reinterpret_cast<LPCSTR>(IDI_ASTERISK), MB_ICONASTERISK},
};

const char* const KZasobyGlifow[] = {nullptr,  "NBBOK",     "NBBCANCEL", "NBBHELP",   "NBBYES", "NBBNO",
                                     "NBBCLOSE", "NBBABORT", "NBBRETRY",  "NBBIGNORE", "NBBALL"};

// Filled on demand, kept until the process ends.
TBitmap* GGlify[11] = {};

int NajdluzszaSeriaTabulatorow(const std::string& Linia)
{
    int najdluzsza = 0, biezaca = 0;
    for (char c : Linia) {
        biezaca = c == '\t' ? biezaca + 1 : 0;
        if (biezaca > najdluzsza) najdluzsza = biezaca;
    }
    return najdluzsza;
}

int DodatekZaSerie(const std::string& Linia, int Jeden, int Dwa, int Trzy)
{
    int seria = NajdluzszaSeriaTabulatorow(Linia);
    return seria >= 3 ? Trzy : seria == 2 ? Dwa : seria == 1 ? Jeden : 0;
}

// Measures on a bitmap's canvas, one character of the text area at a time.
class TMiaraPolaTekstu : public TMiaraLinii {
public:
    explicit TMiaraPolaTekstu(TRichEdit* Tekst) : FTekst(Tekst) {}
    int WysokoscLinii() override
    {
        TCanvas& c = FBitmapa.Canvas();
        c.Font().Assign(FTekst->Font());
        c.Font().SetStyle(fsBold);
        return c.TextHeight("MYy");
    }
    int SzerokoscZnaku(int32_t Pozycja) override
    {
        FTekst->SetSelStart(Pozycja);
        FTekst->SetSelLength(1);
        TCanvas& c = FBitmapa.Canvas();
        c.Font().SetStyle(FTekst->SelAttributes().Style());
        return c.TextWidth(FTekst->SelText());
    }

private:
    TRichEdit* FTekst;
    TBitmap FBitmapa;
};

}  // namespace

int32_t DlugoscZTabulatorami(const std::string& Linia)
{
    return static_cast<int32_t>(Linia.size()) + DodatekZaSerie(Linia, 8, 16, 24);
}

int DodatekZaTabulatory(const std::string& Linia) { return DodatekZaSerie(Linia, 40, 80, 120); }

TWymiaryLinii ZmierzLinie(TMiaraLinii& Miara, const std::string& Linia, int32_t Poczatek)
{
    TWymiaryLinii w{12, 300};
    try {
        w.Wysokosc = Miara.WysokoscLinii();
        w.Szerokosc = 0;
        for (size_t i = 0; i < Linia.size(); ++i)
            w.Szerokosc += Miara.SzerokoscZnaku(Poczatek + static_cast<int32_t>(i));
        w.Szerokosc += DodatekZaTabulatory(Linia);
    } catch (...) {
        // What was reached stands; the fitting goes on with it.
    }
    return w;
}

int MarginesBoczny(int SzerokoscEkranu, int32_t IloscPrzyciskow)
{
    int procent = IloscPrzyciskow >= 4 ? 14 : IloscPrzyciskow == 3 ? 16 : IloscPrzyciskow == 2 ? 18 : 20;
    // Whole numbers, so a half is a half and goes to the even neighbour.
    long long licznik = static_cast<long long>(SzerokoscEkranu) * procent;
    long long q = licznik / 100, r = licznik % 100;
    if (r < 0) {
        r += 100;
        --q;
    }
    if (r > 50 || (r == 50 && (q % 2 != 0))) ++q;
    return static_cast<int>(q);
}

int SzerokoscPolaTekstu(int Szerokosc, int Lewy, int w, int SzerokoscEkranu, int32_t IloscPrzyciskow)
{
    if (Szerokosc >= w) return Szerokosc;
    int najwiecej = SzerokoscEkranu - 2 * MarginesBoczny(SzerokoscEkranu, IloscPrzyciskow) - Lewy - 10;
    if (najwiecej < w) return najwiecej;
    if (300 - Lewy - 10 < w) return w + 5;
    return Szerokosc;
}

void UstawTekstKomunikatu(TRichEdit* Tekst, const std::string& Komunikat, int32_t IloscPrzyciskow)
{
    {
        TzqKonwerterTextToRtf konwerter(nullptr, Tekst);
        konwerter.Konwertuj(Komunikat);
    }
    TStrings& linie = Tekst->Lines();
    std::string najdluzsza;
    int32_t poczatek = 0, najwiecej = -1;
    for (int i = 0; i < linie.Count(); ++i) {
        std::string l = linie[i];
        int32_t d = DlugoscZTabulatorami(l);
        if (d > najwiecej) {
            najwiecej = d;
            najdluzsza = l;
            poczatek = static_cast<int32_t>(SendMessageA(Tekst->Handle(), EM_LINEINDEX, i, 0));
        }
    }
    TWymiaryLinii wymiary{12, 300};
    try {
        TMiaraPolaTekstu miara(Tekst);
        wymiary = ZmierzLinie(miara, najdluzsza, poczatek);
    } catch (...) {
        // A bitmap that cannot be made leaves the fallbacks.
    }
    int w = wymiary.Szerokosc + 20;
    Tekst->SetWidth(SzerokoscPolaTekstu(Tekst->Width(), Tekst->Left(), w, Screen->Width(), IloscPrzyciskow));
    Tekst->SetWordWrap(true);
    Tekst->SetHeight((linie.Count() + 1) * wymiary.Wysokosc);
}

TBitmap* GlifPrzycisku(TBitBtnKind Rodzaj)
{
    TBitmap*& slot = GGlify[Rodzaj];
    if (!slot) {
        slot = new TBitmap();
        // The slot keeps the empty bitmap when the load fails: no second try.
        if (KZasobyGlifow[Rodzaj]) slot->LoadFromResourceName(GetModuleHandleA(nullptr), KZasobyGlifow[Rodzaj]);
    }
    return slot;
}

void UstawPrzycisk(TBitBtn* Przycisk, TBitBtnKind Rodzaj)
{
    Przycisk->SetKind(Rodzaj);
    Przycisk->SetGlyph(*GlifPrzycisku(Rodzaj));
}

TBitBtnKind IkonaNaRodzaj(TKomKDodIkona Ikona)
{
    static const TBitBtnKind rodzaje[] = {bkCustom, bkCancel, bkAll, bkClose, bkHelp, bkIgnore, bkNo, bkOK, bkRetry};
    return rodzaje[Ikona];
}

std::string PobierzDoSrednika(std::string& Lista)
{
    size_t p = Lista.find(';');
    std::string kawalek;
    if (p == std::string::npos) {
        kawalek = Lista;
        Lista.clear();
    } else {
        kawalek = Lista.substr(0, p);
        Lista.erase(0, p + 1);
    }
    return kawalek;
}

TOknoKomunikat::TOknoKomunikat(TComponent* AOwner) : TForm(AOwner)
{
    Txptheme::ThemeNewForm(this);
    FPotwierdzone = false;
    FMoznaZamknac = false;
    OnCloseQuery = MakeEvent(this, &TOknoKomunikat::FormCloseQuery);
}

void TOknoKomunikat::FormCloseQuery(TObject*, bool& CanClose)
{
    CanClose = FMoznaZamknac && (FWynik != kpTak || FPotwierdzone);
}

void TOknoKomunikat::TekstKeyPress(TObject*, char& Key)
{
    if (Key == '\r' && FDomyslny) FDomyslny->SetFocus();
}

void TOknoKomunikat::OdliczanieTimer(TObject* Sender)
{
    --FSekundy;
    std::string tytul = Caption();
    size_t blank = tytul.find(' ');
    if (blank != std::string::npos) tytul.erase(blank, 50);
    SetCaption(tytul + " " + IntToStr(FSekundy) + "s");
    if (FSekundy == 0) {
        // The countdown ends here, whether or not the close is granted.
        if (auto* t = dynamic_cast<TTimer*>(Sender)) t->SetEnabled(false);
        FMoznaZamknac = true;
        Close();
    }
}

void TOknoKomunikat::PrzyciskClick(TObject* Sender)
{
    if (auto* b = dynamic_cast<TBitBtnKom*>(Sender)) {
        if (b->Tag < 0 || b->Tag > 13) return;
        if (b->Tag == kpOK) FWynik = (FPotwierdzenie->Visible() && FPotwierdzone) ? kpTak : kpOK;
        else FWynik = static_cast<TKomPrzycisk>(b->Tag);
        FMoznaZamknac = true;
    } else if (auto* c = dynamic_cast<TCheckBox*>(Sender)) {
        FPotwierdzone = c->Checked();
    }
}

namespace {

// The parts of a message window that its steps share.
struct TCzesciOkna {
    TImage* Ikona;
    TRichEdit* Tekst;
    TPanel* PanelPrzyciskow;
    TPanel* RzadPrzyciskow;
    TPanel* PanelTekstu;
    TPanel* RzadPotwierdzenia;
    TCheckBox* Potwierdzenie;
};

// The panels, the text area, the icon, the confirmation box and the countdown, in their places.
TCzesciOkna UlozCzesci(TOknoKomunikat* o, const std::string& OpisPotwierdzenia, int32_t Sekundy)
{
    TCzesciOkna c{};
    c.Ikona = new TImage(o);
    c.Tekst = new TRichEdit(o);
    c.PanelPrzyciskow = new TPanel(o);
    c.RzadPrzyciskow = new TPanel(o);
    c.PanelTekstu = new TPanel(o);
    o->FPotwierdzenie = c.Potwierdzenie = new TCheckBox(o);
    c.RzadPotwierdzenia = new TPanel(o);
    if (Sekundy > 0) {
        auto* odliczanie = new TTimer(o);
        odliczanie->SetInterval(1000);
        odliczanie->SetOnTimer(MakeEvent(o, &TOknoKomunikat::OdliczanieTimer));
        o->FSekundy = Sekundy;
    }

    c.PanelTekstu->SetParent(o);
    c.PanelTekstu->SetAlign(alTop);
    c.PanelTekstu->SetBevelOuter(bvNone);
    c.PanelTekstu->SetHeight(100);
    c.PanelTekstu->SetCaption("");
    c.Tekst->SetParent(c.PanelTekstu);
    c.Tekst->SetLeft(55);
    c.Tekst->SetTop(10);
    c.Tekst->SetWordWrap(false);
    c.Tekst->SetReadOnly(true);
    c.Tekst->SetScrollBars(ssNone);
    c.Tekst->SetBorderStyle(bsNone);
    c.Tekst->SetTabStop(false);
    c.Tekst->SetCursor(crArrow);
    c.Ikona->SetParent(c.PanelTekstu);
    c.Ikona->SetLeft(10);
    c.Ikona->SetTop(10);
    c.Ikona->SetAutoSize(true);
    c.RzadPrzyciskow->SetParent(c.PanelPrzyciskow);
    c.RzadPrzyciskow->SetAlign(alClient);
    c.RzadPrzyciskow->SetBevelOuter(bvNone);
    c.RzadPrzyciskow->SetCaption("");
    c.RzadPotwierdzenia->SetParent(o);
    c.RzadPotwierdzenia->SetAlign(alTop);
    c.RzadPotwierdzenia->SetBevelOuter(bvNone);
    c.RzadPotwierdzenia->SetHeight(24);
    c.RzadPotwierdzenia->SetCaption("");
    c.PanelPrzyciskow->SetParent(o);
    c.PanelPrzyciskow->SetAlign(alTop);
    c.PanelPrzyciskow->SetBevelOuter(bvNone);
    c.PanelPrzyciskow->SetHeight(45);
    c.PanelPrzyciskow->SetCaption("");
    c.Potwierdzenie->SetParent(c.RzadPotwierdzenia);
    c.Potwierdzenie->SetLeft(c.Tekst->Left());
    c.Potwierdzenie->SetTop(3);
    c.Potwierdzenie->SetCaption(OpisPotwierdzenia);
    c.Potwierdzenie->OnClick = MakeEvent(o, &TOknoKomunikat::PrzyciskClick);
    c.Potwierdzenie->SetVisible(false);
    return c;
}

// The buttons in a row, each with its caption, glyph and width; the default one
// gets the focus. The confirmation box shows with a "Yes", or with a lone "OK".
// Gives the row's width.
int DodajPrzyciski(TOknoKomunikat* o, const TCzesciOkna& c, const std::vector<TKomPrzycisk>& Przyciski,
                   TKomPrzycisk Domyslny, const std::string& OpisyDodatkowych, const std::string& OpisPotwierdzenia,
                   const TArrayKDodIkony& IkonyDodatkowych)
{
    std::string opisy = OpisyDodatkowych;
    int x = 0, dodatkowe = 0;
    for (TKomPrzycisk kod : Przyciski) {
        auto* p = new TBitBtnKom(o);
        p->SetParent(c.RzadPrzyciskow);
        p->OnClick = MakeEvent(o, &TOknoKomunikat::PrzyciskClick);
        p->SetTop(14);
        p->SetLeft(x);
        x += 10;
        if (kod <= kpArchiwizuj) {
            const OpisPrzycisku& opis = KPrzyciski[kod];
            p->SetCaption(opis.Napis);
            if (kod == kpArchiwizuj) {
                TBitmap archiwum;
                archiwum.LoadFromResourceName(GetModuleHandleA(nullptr), "NBARCHIW");
                p->SetGlyph(archiwum);
                p->SetNumGlyphs(2);
            } else {
                UstawPrzycisk(p, opis.Rodzaj);
            }
            p->SetWidth(opis.Szerokosc);
            if (!OpisPotwierdzenia.empty() && (kod == kpTak || (kod == kpOK && Przyciski.size() == 1)))
                c.Potwierdzenie->SetVisible(true);
        } else {
            ++dodatkowe;
            if (static_cast<int>(IkonyDodatkowych.size()) >= dodatkowe)
                UstawPrzycisk(p, IkonaNaRodzaj(IkonyDodatkowych[static_cast<size_t>(dodatkowe - 1)]));
            p->SetCaption(PobierzDoSrednika(opisy));
            TBitmap miara;
            miara.Canvas().Font().Assign(p->Font());
            int szerokosc = miara.Canvas().TextWidth(p->Caption());
            szerokosc += p->Glyph().Empty() ? 20 : p->Glyph().Width() + 10;
            p->SetWidth(szerokosc > 300 ? 300 : szerokosc);
        }
        p->Tag = kod;
        p->SetModalResult(mrNo);
        x += p->Width();
        p->SetDefault(false);
        p->SetCancel(false);
        if (kod == Domyslny) {
            o->SetActiveControl(p);
            o->FDomyslny = p;
            o->FWynik = kod;
        }
    }
    return x - 10;
}

// The window's font and frame, and the title, icon and sound of the message's kind.
void UstawWyglad(TOknoKomunikat* o, const TCzesciOkna& c, TKomTyp Typ)
{
    o->Font().SetName("MS Sans Serif");
    o->Font().SetHeight(-11);
    o->Font().SetColor(clWindowText);
    o->Font().SetStyle({});
    o->PixelsPerInch = 96;
    o->SetBorderStyle(bsDialog);
    o->SetBorderIcons({});
    o->SetPosition(poScreenCenter);

    const OpisTypu& typ = KTypy[Typ];
    o->SetCaption(typ.Tytul);
    o->Icon().SetHandle(LoadIconA(nullptr, typ.Ikona));
    c.Ikona->Picture().Icon().SetHandle(LoadIconA(nullptr, typ.Ikona));
    MessageBeep(typ.Dzwiek);
    if (o->FSekundy > 0) o->SetCaption(o->Caption() + " " + IntToStr(o->FSekundy) + "s");
}

// The text written in and every part fitted around it and the row of buttons
// (R wide); a long information scrolls inside a window of the screen's height.
void DopasujRozmiary(TOknoKomunikat* o, const TCzesciOkna& c, const std::string& Tekst, int R,
                     int32_t IloscPrzyciskow, TKomTyp Typ)
{
    TRichEdit* tekst = c.Tekst;
    tekst->SetWidth(R >= 300 ? R : 300 - 55);
    o->SetWidth(55 + tekst->Width() + 15);
    UstawTekstKomunikatu(tekst, Tekst, IloscPrzyciskow);
    c.PanelTekstu->SetHeight(tekst->Height() + 10 < 50 ? 50 : tekst->Height() + 10);
    c.PanelTekstu->SetWidth(55 + tekst->Width() + 15);
    o->SetWidth(55 + tekst->Width() + 15);
    c.RzadPrzyciskow->SetAlign(alNone);
    c.RzadPrzyciskow->SetWidth(R);
    c.RzadPrzyciskow->SetLeft((c.PanelPrzyciskow->Width() - R) / 2);
    tekst->SetColor(clBtnFace);
    o->SetAutoSize(true);
    if (!c.Potwierdzenie->Visible()) o->FPotwierdzone = true;
    c.RzadPotwierdzenia->SetVisible(c.Potwierdzenie->Visible());
    c.Potwierdzenie->SetWidth(c.RzadPotwierdzenia->Width() - c.Potwierdzenie->Left());
    if (Typ == ktInformacja && o->Height() > Screen->Height() - 100) {
        o->SetAutoSize(false);
        o->SetHeight(Screen->Height() - 100);
        c.PanelTekstu->SetHeight(o->Height() - 70);
        tekst->SetHeight(c.PanelTekstu->Height() - 10);
        tekst->SetScrollBars(ssVertical);
    }
}

}  // namespace

TKomPrzycisk PokazKomunikat(const std::string& Tekst, const std::vector<TKomPrzycisk>& Przyciski,
                            TKomPrzycisk Domyslny, TKomTyp Typ, const std::string& OpisyDodatkowych,
                            const std::string& OpisPotwierdzenia, int32_t Sekundy,
                            const TArrayKDodIkony& IkonyDodatkowych)
{
    if (Przyciski.empty()) return kpAnuluj;
    std::unique_ptr<TOknoKomunikat> okno(new TOknoKomunikat(nullptr));
    TOknoKomunikat* o = okno.get();
    const TCzesciOkna czesci = UlozCzesci(o, OpisPotwierdzenia, Sekundy);
    const int R = DodajPrzyciski(o, czesci, Przyciski, Domyslny, OpisyDodatkowych, OpisPotwierdzenia, IkonyDodatkowych);
    UstawWyglad(o, czesci, Typ);
    DopasujRozmiary(o, czesci, Tekst, R, static_cast<int32_t>(Przyciski.size()), Typ);
    czesci.Tekst->OnKeyPress = MakeEvent(o, &TOknoKomunikat::TekstKeyPress);
    o->ShowModal();
    return o->FWynik;
}

void PokazInformacje(const std::string& Tekst) { PokazKomunikat(Tekst, {kpOK}, kpOK, ktInformacja, "", "", -1, {}); }

void PokazBlad(const std::string& Tekst) { PokazKomunikat(Tekst, {kpOK}, kpOK, ktBlad, "", "", -1, {}); }
