#include "zqKonwerterTextToRtf.h"

#include "SysUtils.h"

namespace {

struct NazwanyKolor {
    const char* Nazwa;
    TColor Kolor;
};

// In the order in which they are tried.
const NazwanyKolor KKolory[] = {
    {"clAqua", clAqua},
    {"clBlack", clBlack},
    {"clBlue", clBlue},
    {"clCream", clCream},
    {"clDkGray", clDkGray},
    {"clFuchsia", clFuchsia},
    {"clGray", clGray},
    {"clGreen", clGreen},
    {"clLime", clLime},
    {"clLtGray", clLtGray},
    {"clMaroon", clMaroon},
    {"clMedGray", clMedGray},
    {"clMoneyGreen", clMoneyGreen},
    {"clNavy", clNavy},
    {"clOlive", clOlive},
    {"clPurple", clPurple},
    {"clRed", clRed},
    {"clSilver", clSilver},
    {"clSkyBlue", clSkyBlue},
    {"clTeal", clTeal},
    {"clWhite", clWhite},
    {"clYellow", clYellow},
    {"clBackground", clBackground},
    {"clActiveCaption", clActiveCaption},
    {"clInactiveCaption", clInactiveCaption},
    {"clMenu", clMenu},
    {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame},
    {"clMenuText", clMenuText},
    {"clWindowText", clWindowText},
    {"clCaptionText", clCaptionText},
    {"clActiveBorder", clActiveBorder},
    {"clInactiveBorder", clInactiveBorder},
    {"clAppWorkSpace", clAppWorkSpace},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow},
    {"clGrayText", clGrayText},
    {"clBtnText", clBtnText},
    {"clInactiveCaptionText", clInactiveCaptionText},
    {"clBtnHighlight", clBtnHighlight},
    {"cl3DDkShadow", cl3DDkShadow},
    {"cl3DLight", cl3DLight},
    {"clInfoText", clInfoText},
    {"clInfoBk", clInfoBk},
    {"clGradientActiveCaption", clGradientActiveCaption},
    {"clGradientInactiveCaption", clGradientInactiveCaption},
    {"clDefault", clDefault},
};

}  // namespace

TColor NazwaNaKolor(const std::string& Wartosc)
{
    std::string w = Trim(Wartosc);
    int32_t liczba;
    if (TryStrToInt(w, liczba)) return liczba;
    std::string duze = UpperCaseAZ(w);
    for (const auto& k : KKolory)
        if (UpperCaseAZ(k.Nazwa) == duze) return k.Kolor;
    return clDefault;
}

TAlignment NazwaNaWyrownanie(const std::string& Wartosc)
{
    std::string w = UpperCaseAZ(Trim(Wartosc));
    if (w == "RIGHT") return taRightJustify;
    if (w == "CENTER") return taCenter;
    return taLeftJustify;
}

bool WykonajZnacznik(TRichEdit* Edytor, const std::string& Znacznik, TZapamietaneAtrybuty& Atrybuty)
{
    std::string z = Trim(Znacznik);
    size_t dwukropek = z.find(':');
    if (dwukropek == std::string::npos) {
        static const struct {
            const char* Slowo;
            TFontStyle Styl;
            bool Wlacz;
        } KStyle[] = {
            {"B", fsBold, true},       {"I", fsItalic, true},       {"U", fsUnderline, true},
            {"S", fsStrikeOut, true},  {"/B", fsBold, false},       {"/I", fsItalic, false},
            {"/U", fsUnderline, false}, {"/S", fsStrikeOut, false},
        };
        std::string slowo = UpperCaseAZ(z);
        bool znany = false;
        for (const auto& s : KStyle) {
            if (slowo != s.Slowo) continue;
            TFontStyles styl = Edytor->SelAttributes().Style();
            styl = s.Wlacz ? (styl + s.Styl) : (styl - s.Styl);
            Edytor->SelAttributes().SetStyle(styl);
            znany = true;
            break;
        }
        // Read back even for a word that is none: the running style follows the control.
        Atrybuty.Styl = Edytor->SelAttributes().Style();
        return znany;
    }
    std::string klucz = UpperCaseAZ(z.substr(0, dwukropek));
    std::string wartosc = z.substr(dwukropek + 1);
    if (klucz == "COLOR" || klucz == "C") {
        Edytor->SelAttributes().SetColor(NazwaNaKolor(wartosc));
        Atrybuty.Kolor = Edytor->SelAttributes().Color();
        return true;
    }
    if (klucz == "ALIGN" || klucz == "A") {
        Edytor->SetSelText("\n");
        Edytor->SelAttributes().SetStyle(Atrybuty.Styl);
        Edytor->SelAttributes().SetColor(Atrybuty.Kolor);
        Edytor->Paragraph().SetAlignment(NazwaNaWyrownanie(wartosc));
        return true;
    }
    return false;
}

void ZamienKonceLinii(std::string& Tekst)
{
    for (char znak : {'^', '\r', '\n'}) {
        size_t p;
        while ((p = Tekst.find(znak)) != std::string::npos) {
            Tekst.erase(p, 1);
            if (znak != '\n') Tekst.insert(p, "<A:LEFT>");
        }
    }
}

void CzytajNaglowek(std::string& Tekst, std::string& Nazwa, int& Rozmiar)
{
    Nazwa = "MS Sans Serif";
    Rozmiar = 8;
    for (int przebieg = 0; przebieg < 2; ++przebieg) {
        if (Tekst.empty() || Tekst[0] != '<') return;
        size_t q = Tekst.find('>');
        if (q == std::string::npos) return;
        std::string znacznik = Tekst.substr(1, q - 1);
        size_t dwukropek = znacznik.find(':');
        if (dwukropek == std::string::npos) return;
        std::string klucz = UpperCaseAZ(znacznik.substr(0, dwukropek));
        std::string wartosc = znacznik.substr(dwukropek + 1);
        if (klucz == "FONT" || klucz == "F") {
            Nazwa = wartosc;
        } else if (klucz == "SIZE" || klucz == "S") {
            int32_t r;
            if (TryStrToInt(wartosc, r)) Rozmiar = r;
        } else {
            return;
        }
        Tekst.erase(0, q + 1);
    }
}

TzqKonwerterTextToRtf::TzqKonwerterTextToRtf(TComponent* AOwner, TRichEdit* EdytorDocelowy)
    : TComponent(AOwner), FEdytorDocelowy(EdytorDocelowy)
{
}

void TzqKonwerterTextToRtf::Konwertuj(const std::string& Tekst)
{
    TRichEdit* e = FEdytorDocelowy;
    std::string t = Tekst;
    e->Lines().Clear();
    ZamienKonceLinii(t);
    TZapamietaneAtrybuty atrybuty;
    atrybuty.Styl = e->DefAttributes().Style();
    atrybuty.Kolor = e->DefAttributes().Color();
    std::string nazwa;
    int rozmiar;
    CzytajNaglowek(t, nazwa, rozmiar);
    e->DefAttributes().SetName(nazwa);
    e->DefAttributes().SetSize(rozmiar);
    e->Font().SetName(nazwa);
    e->Font().SetSize(rozmiar);

    size_t p = t.find('<');
    while (p != std::string::npos) {
        if (p > 0) {
            e->SetSelText(t.substr(0, p));
            t.erase(0, p);
            p = 0;
        }
        size_t q = t.find('>');
        if (q != std::string::npos && q > p + 1) {
            size_t wewnetrzny = t.find('<', p + 1);
            if (wewnetrzny != std::string::npos && wewnetrzny < q) {
                // Text up to an inner "<" is plain; the inner one begins the tag.
                p = wewnetrzny;
                continue;
            }
        }
        if (q == std::string::npos) break;
        std::string znacznik = t.substr(p + 1, q - p - 1);
        if (!WykonajZnacznik(e, znacznik, atrybuty)) e->SetSelText("<" + znacznik + ">");
        t.erase(p, q - p + 1);
        p = t.find('<');
    }
    e->SetSelText(t);
}
