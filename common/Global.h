#pragma once
// Path, text, directory, environment and system-error helpers of the launcher,
// and its checked file copy.
#include <cstdint>
#include <memory>
#include <string>

#include "Graphics.h"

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

// Checked file copy and the file and volume queries it is built from.
// Copies source over dest (read-only check: clear dest's read-only attribute first)
// and verifies the copy; any failure, also an exception passing through, shows the
// error window with the source's file name and a Polish reason. The copy is made
// under a temporary name beside dest and put in place only when verified, so dest
// is either replaced whole or left as it was.
bool CopyFileChecked(const std::string& source, const std::string& dest, bool checkReadOnly);
// The low 32 bits of the size; -1 when the file cannot be opened for reading.
int32_t FileSizeOf(const std::string& path);
// Raises EConvertError for a character that is not a letter.
bool DriveReady(char letter);
// Free space of the path's volume ("@" first: the current drive); -1 when it cannot
// be asked or the path is empty. Amounts beyond a signed 32-bit count give INT32_MAX.
int32_t DiskFreeKB(const std::string& path);
int32_t DiskFreeBytes(char letter);
bool IsFloppyPath(const std::string& path);
// True when the read-only attribute is now as asked; false for a missing file.
bool SetReadOnly(const std::string& path, bool on);

// The default look of interface elements; one instance lives for the whole run.
class TInterfaceProperties {
public:
    TInterfaceProperties();
    TInterfaceProperties(const TInterfaceProperties&) = delete;
    TInterfaceProperties& operator=(const TInterfaceProperties&) = delete;

    TColor Color1;
    TColor Color2;
    TColor Color3;
    TColor Color4;
    std::unique_ptr<TFont> Font1;
    std::unique_ptr<TFont> Font2;
    bool Flag1;
    bool Flag2;
};

// Made when the unit starts, freed when it ends.
extern TInterfaceProperties* InterfaceProperties;
