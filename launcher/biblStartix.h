#pragma once
// The launcher's update library: the directory context and the single-file update.
#include <string>

// Set once by UstalKatalogi, read by every later step.
extern std::string KatalogLokalny;
extern std::string NazwaWywolania;
extern std::string KatalogWspoldzielony;
