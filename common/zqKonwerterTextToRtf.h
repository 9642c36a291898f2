#pragma once
// Writes a message text (line breaks, style, colour and alignment tags, a font
// header) into a rich edit through its selection and attributes.
#include <string>

#include "ComCtrls.h"
#include "Graphics.h"

// The style and colour the text has reached; an alignment tag carries them into the new line.
struct TZapamietaneAtrybuty {
    TFontStyles Styl;
    TColor Kolor = clDefault;
};

class TzqKonwerterTextToRtf : public TComponent {
public:
    // The target is neither owned nor freed.
    TzqKonwerterTextToRtf(TComponent* AOwner, TRichEdit* EdytorDocelowy);
    std::string ClassName() const override { return "TzqKonwerterTextToRtf"; }
    // Replaces the whole content of the target with the converted text.
    void Konwertuj(const std::string& Tekst);

private:
    TRichEdit* FEdytorDocelowy;
};

// One body tag applied to the control; false when the tag text is no body tag.
bool WykonajZnacznik(TRichEdit* Edytor, const std::string& Znacznik, TZapamietaneAtrybuty& Atrybuty);
TColor NazwaNaKolor(const std::string& Wartosc);
TAlignment NazwaNaWyrownanie(const std::string& Wartosc);
// "^" and CR become the tag A:LEFT; LF goes.
void ZamienKonceLinii(std::string& Tekst);
// Reads and removes up to two font and size tags at the very start.
void CzytajNaglowek(std::string& Tekst, std::string& Nazwa, int& Rozmiar);
