#pragma once
#include <string>

// True when some command-line argument after the program equals the switch exactly.
bool HasParam(const std::string& sw);
