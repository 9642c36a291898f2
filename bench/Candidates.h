#pragma once
// Cheaper ways to the answers of two routines the launcher calls per compared file,
// measured by the benchmarks as proposals; they are not the launcher's code.
#include <cstdint>
#include <string>

// FileAge's answer from the path query's attributes, without a directory search.
int32_t FileAgeByAttributes(const std::string& path);
// GetVersionValue's answer from the version resource read straight out of the file
// (a few reads), instead of having the whole image mapped twice.
std::string VersionValueByReads(const std::string& fileName, const std::string& key);
