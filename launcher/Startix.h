#pragma once
// The launcher program: directory resolution, the update run and the start of the target.
#include <string>

void UstalKatalogi();
std::string CzytajKatalogZIni();
// An argument in double quotes, written so that the C runtime reads it back unchanged.
std::string QuoteArg(const std::string& arg);
std::string ParametryProgramu();
void UruchomProgram();
// The main sequence; exceptions other than the silent abort leave it.
void StartixMain();
