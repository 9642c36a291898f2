#pragma once
// The launcher program: directory resolution, the update run and the start of the target.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "biblStartix.h"

void UstalKatalogi();
std::string CzytajKatalogZIni();
// An argument in double quotes, written so that the C runtime reads it back unchanged.
std::string QuoteArg(const std::string& arg);
std::string ParametryProgramu();
void UruchomProgram();

// The self-update hand-over: true when the self-update program was started.
bool AktualizujSiebie();
bool CzyAktualizowacSiebie();
void OdswiezAktualizator();
bool IstniejeAktualizator();
void AktualizujAktualizator();
std::string ParametryAktualizatora();
void UruchomAktualizator();

// The update steps: the target's executable, its help files, the update list.
void AktualizujProgram();
void AktualizujPomoc();
void AktualizujZListy();
TTrybAktualizacji TrybZeSlowa(const std::string& Slowo);
// One entry of the update list: the file, how its copies are compared, the
// caption of the window while it is replaced (@FILE_NAME already put in).
struct TWpisListy {
    std::string Nazwa;
    TTrybAktualizacji Tryb = taWersja;
    std::string Opis;
};
// The entry one line of the list names, or none for a blank line, a comment or
// a line without a file name. Which entries the run then passes over (the
// launcher itself, names outside the local directory) is the run's to decide.
std::optional<TWpisListy> CzytajWpisListy(const std::string& Linia);
// The whole of a file of that size, read through Czytaj (bytes read, 0 on failure);
// a read that fails or ends early raises EReadError naming the file, so nothing is
// taken from a list read in part.
std::string CzytajCaly(const std::string& Nazwa, int64_t Rozmiar,
                       const std::function<int32_t(char*, int32_t)>& Czytaj);
// True for a list entry whose file-name part names a device (CON, AUX, COM1, ...),
// which reads as a file that never answers.
bool NazwaUrzadzenia(const std::string& NazwaPliku);
// False for a list entry that would reach outside the local applications directory.
bool WpisWKataloguLokalnym(const std::string& NazwaPliku);

void PokazDiagnostyke();

// The main sequence; exceptions other than the silent abort leave it.
void StartixMain();
