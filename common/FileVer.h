#pragma once
// One entry of a file's version resource as text.
#include <string>

// "FileVersion" and "ProductVersion" (exact case) are read from the fixed part as
// four decimal numbers joined by "."; any other key comes from the string table.
// Every failure gives the empty text.
std::string GetVersionValue(const std::string& fileName, const std::string& key);
// The same for a block that GetFileVersionInfoA filled.
std::string ReadVersionValue(const void* block, const std::string& key);
