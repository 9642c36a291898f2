#pragma once
// The launcher program: directory resolution, the update run and the start of the target.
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
// False for a list entry that would reach outside the local applications directory.
bool WpisWKataloguLokalnym(const std::string& NazwaPliku);

void PokazDiagnostyke();

// The main sequence; exceptions other than the silent abort leave it.
void StartixMain();
