#pragma once
// The launcher's update library: the directory context, the single-file update
// with its backup and log line, and the update-in-progress window's use.
#include <cstdint>
#include <string>

#include "SysUtils.h"

// Set once by UstalKatalogi, read by every later step.
extern std::string KatalogLokalny;
extern std::string NazwaWywolania;
extern std::string KatalogWspoldzielony;

// The target program's file name: the called name without its first character.
std::string NazwaCelu();

// The update list in the shared directory; its log is the same name with ".LOG".
inline constexpr char ListaAktualizacji[] = "_updatefiles.set";

enum TTrybAktualizacji : uint8_t { taBrak = 0, taWersja = 1, taData = 2 };

// What the update read of one copy of a file: whether it exists, and what its mode
// compares (the version text, or the last-write date-time).
struct TStanKopii {
    bool Jest = false;
    std::string Wersja;
    TDateTime Data = 0;
};

// Whether the two copies differ under the mode; a missing local copy always differs,
// taBrak never does.
bool KopieRozne(TTrybAktualizacji Tryb, const TStanKopii& Lokalna, const TStanKopii& Wspolna);
// The update log's line without its CR LF: now, the name, and both copies as the mode
// shows them (a missing local copy: "brak", or day zero).
std::string TrescLogu(TDateTime Teraz, const std::string& Nazwa, TTrybAktualizacji Tryb, const TStanKopii& Lokalna,
                      const TStanKopii& Wspolna);

// The file's last-write time in local time, in the two-second steps of the file
// system's date format; false when no file of that name exists.
bool DataPliku(const std::string& Sciezka, TDateTime& Data);

// Makes one local file equal to its shared copy when the two differ under the mode;
// raises EAbort after a failed copy (its error window has been shown).
void AktualizujPlik(const std::string& NazwaPliku, const std::string& NoweRozszerzenie, TTrybAktualizacji Tryb,
                    const std::string& Opis, bool PokazujPostep);


// Names the component in the update-in-progress window, then pauses half a second.
void PokazPostep(const std::string& Tekst);

// A log line: at most this many characters, CR LF included.
const size_t DlugoscLiniiLogu = 256;
// Cuts a line so that it ends with CR LF within the limit.
std::string LiniaLogu(const std::string& tresc);
