#pragma once
// Path, text, directory, environment and system-error helpers of the launcher.
#include <cstdint>
#include <string>

std::string JoinPath(const std::string& dir, const std::string& name);
int32_t ReplaceAll(const std::string& pattern, const std::string& replacement, std::string& text);
bool TextEquals(const std::string& a, const std::string& b);
int32_t PosNoCase(const std::string& sub, const std::string& text);
char NthChar(const std::string& text, int32_t index);
std::string NthField(const std::string& text, int32_t n, char delimiter);
// Both raise Exception with a Polish message when the directory cannot be made.
void ForceDirChecked(const std::string& dir);
bool CreateDirTree(const std::string& dir);
std::string ParentDirPart(const std::string& path);
std::string GetTempDir();
std::string GetEnvVar(const std::string& name);
std::string SysErrorText(int32_t code);
std::string LastErrorText();
