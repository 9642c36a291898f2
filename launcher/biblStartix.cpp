#include "biblStartix.h"

std::string KatalogLokalny;
std::string NazwaWywolania;
std::string KatalogWspoldzielony;
