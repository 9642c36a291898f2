#pragma once
// The file stream and the string list of the class library.
#include <cstdint>
#include <string>
#include <vector>

#include <windows.h>

enum : uint16_t {
    fmCreate = 0xFFFF,
    fmOpenRead = 0x0000,
    fmOpenWrite = 0x0001,
    fmOpenReadWrite = 0x0002,
    fmShareExclusive = 0x0010,
    fmShareDenyWrite = 0x0020,
    fmShareDenyNone = 0x0040,
};

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TFileStream {
public:
    // Raises EFCreateError or EFOpenError with the system's reason.
    TFileStream(const std::string& fileName, uint16_t mode);
    ~TFileStream();
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    int64_t Seek(int64_t offset, TSeekOrigin origin);
    int64_t Size() const;
    int32_t Read(void* buffer, int32_t count);
    int32_t Write(const void* buffer, int32_t count);
    void WriteBuffer(const void* buffer, int32_t count);  // EWriteError when short

private:
    HANDLE FHandle;
};

class TStringList {
public:
    int Count() const { return static_cast<int>(FLines.size()); }
    const std::string& operator[](int index) const;
    std::string& operator[](int index);
    void Add(const std::string& s) { FLines.push_back(s); }
    void Clear() { FLines.clear(); }
    // Lines end at CR LF, CR or LF; raises EFOpenError when the file cannot be opened.
    void LoadFromFile(const std::string& fileName);
    void SetText(const std::string& text);
    std::string Text() const;  // every line followed by CR LF

private:
    std::vector<std::string> FLines;
};
