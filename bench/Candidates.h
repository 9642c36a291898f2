#pragma once
// A cheaper way to the answer of a routine the launcher calls per compared file,
// measured by the benchmarks as a proposal; it is not the launcher's code.
#include <cstdint>
#include <string>

// GetVersionValue's answer from the version resource read straight out of the file
// (a few reads), instead of having the whole image mapped twice.
std::string VersionValueByReads(const std::string& fileName, const std::string& key);
