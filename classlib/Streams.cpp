#include "Streams.h"

#include "SysUtils.h"

static std::string LastSystemText()
{
    DWORD code = GetLastError();
    std::string text = Trim(SysErrorMessage(code));
    return !text.empty() ? text : "Błąd systemu " + IntToStr(code) + ".";
}

TFileStream::TFileStream(const std::string& fileName, uint16_t mode)
{
    if (mode == fmCreate) {
        FHandle.Reset(CreateFileA(fileName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!FHandle)
            throw EFCreateError("Nie można utworzyć pliku \"" + fileName + "\". " + LastSystemText());
        return;
    }
    static const DWORD access[] = {GENERIC_READ, GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE};
    DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
    switch (mode & 0xF0) {
    case fmShareExclusive: share = 0; break;
    case fmShareDenyWrite: share = FILE_SHARE_READ; break;
    default: break;
    }
    FHandle.Reset(CreateFileA(fileName.c_str(), access[(mode & 3) < 3 ? (mode & 3) : 2], share, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!FHandle)
        throw EFOpenError("Nie można otworzyć pliku \"" + fileName + "\". " + LastSystemText());
}

TFileStream::~TFileStream() = default;

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin)
{
    static const DWORD method[] = {FILE_BEGIN, FILE_CURRENT, FILE_END};
    LARGE_INTEGER d, r;
    d.QuadPart = offset;
    if (!SetFilePointerEx(FHandle.Get(), d, &r, method[static_cast<int>(origin)])) return -1;
    return r.QuadPart;
}

int64_t TFileStream::Size() const
{
    LARGE_INTEGER s;
    return GetFileSizeEx(FHandle.Get(), &s) ? s.QuadPart : -1;
}

int32_t TFileStream::Read(void* buffer, int32_t count)
{
    DWORD n = 0;
    if (!ReadFile(FHandle.Get(), buffer, static_cast<DWORD>(count), &n, nullptr)) return 0;
    return static_cast<int32_t>(n);
}

int32_t TFileStream::Write(const void* buffer, int32_t count)
{
    DWORD n = 0;
    if (!WriteFile(FHandle.Get(), buffer, static_cast<DWORD>(count), &n, nullptr)) return 0;
    return static_cast<int32_t>(n);
}

void TFileStream::WriteBuffer(const void* buffer, int32_t count)
{
    if (count != 0 && Write(buffer, count) != count)
        throw EWriteError("Błąd zapisu strumienia. " + LastSystemText());
}

void TStrings::LoadFromFile(const std::string& fileName)
{
    TFileStream f(fileName, fmOpenRead | fmShareDenyWrite);
    int64_t size = f.Size();
    std::string text(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (!text.empty()) text.resize(static_cast<size_t>(f.Read(&text[0], static_cast<int32_t>(text.size()))));
    SetText(text);
}
