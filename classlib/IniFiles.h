#pragma once
// Ini files read and written through the platform's profile functions.
#include <cstdint>
#include <string>

class TIniFile {
public:
    explicit TIniFile(std::string fileName) : FFileName(std::move(fileName)) {}
    const std::string& FileName() const { return FFileName; }
    std::string ReadString(const std::string& section, const std::string& ident, const std::string& def) const;
    // "0x" is read like "$"; anything that is no whole number gives the default.
    int32_t ReadInteger(const std::string& section, const std::string& ident, int32_t def) const;
    void WriteString(const std::string& section, const std::string& ident, const std::string& value);

private:
    std::string FFileName;
};
