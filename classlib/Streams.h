#pragma once
// The file stream of the class library; the string list (Classes.h) reads files through it.
#include <cstdint>
#include <string>
#include <vector>

#include <windows.h>

#include "Classes.h"
#include "Handles.h"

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
    OwnedHandle FHandle;
};
