#include "Candidates.h"

#include "FileVer.h"
#include "SysUtils.h"

#include <windows.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace {

// Reads a file through one window of bytes, so that the headers, the resource
// directory and usually the version data each come from one read.
class Window {
public:
    explicit Window(const std::string& path)
        : FHandle(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~Window()
    {
        if (FHandle != INVALID_HANDLE_VALUE) CloseHandle(FHandle);
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The bytes [offset, offset + size), or nullptr when the file has not so many.
    const char* At(uint32_t offset, uint32_t size)
    {
        if (FHandle == INVALID_HANDLE_VALUE) return nullptr;
        if (offset >= FStart && uint64_t(offset) + size <= uint64_t(FStart) + FBytes.size()) return &FBytes[offset - FStart];
        FBytes.assign(size > 4096 ? size : 4096, '\0');
        OVERLAPPED at = {};
        at.Offset = offset;
        DWORD done = 0;
        if (!ReadFile(FHandle, FBytes.data(), static_cast<DWORD>(FBytes.size()), &done, &at) &&
            GetLastError() != ERROR_HANDLE_EOF)
            done = 0;
        FBytes.resize(done);
        FStart = offset;
        return done >= size ? FBytes.data() : nullptr;
    }
    template <typename T>
    bool Get(uint32_t offset, T& value)
    {
        const char* p = At(offset, sizeof value);
        if (p) std::memcpy(&value, p, sizeof value);
        return p != nullptr;
    }

private:
    HANDLE FHandle;
    uint32_t FStart = 0;
    std::vector<char> FBytes;
};

// The raw version resource: type 16, its first name, its first language.
std::vector<char> VersionResource(const std::string& path)
{
    Window file(path);
    IMAGE_DOS_HEADER dos;
    if (!file.Get(0, dos) || dos.e_magic != IMAGE_DOS_SIGNATURE || dos.e_lfanew <= 0) return {};
    const uint32_t nt = static_cast<uint32_t>(dos.e_lfanew);
    DWORD signature;
    IMAGE_FILE_HEADER header;
    WORD magic;
    if (!file.Get(nt, signature) || signature != IMAGE_NT_SIGNATURE || !file.Get(nt + 4, header)) return {};
    const uint32_t optional = nt + 4 + sizeof header;
    if (!file.Get(optional, magic)) return {};
    size_t directory = magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC   ? offsetof(IMAGE_OPTIONAL_HEADER64, DataDirectory)
                       : magic == IMAGE_NT_OPTIONAL_HDR32_MAGIC ? offsetof(IMAGE_OPTIONAL_HEADER32, DataDirectory)
                                                                : 0;
    directory += IMAGE_DIRECTORY_ENTRY_RESOURCE * sizeof(IMAGE_DATA_DIRECTORY);
    IMAGE_DATA_DIRECTORY resources;
    if (directory == 0 || directory + sizeof resources > header.SizeOfOptionalHeader ||
        !file.Get(optional + static_cast<uint32_t>(directory), resources) || resources.VirtualAddress == 0)
        return {};
    std::vector<IMAGE_SECTION_HEADER> sections(header.NumberOfSections);
    const uint32_t table = optional + header.SizeOfOptionalHeader;
    for (size_t i = 0; i < sections.size(); ++i)
        if (!file.Get(table + static_cast<uint32_t>(i * sizeof sections[i]), sections[i])) return {};
    auto FileOffset = [&](uint32_t rva, uint32_t& offset) {
        for (const IMAGE_SECTION_HEADER& s : sections)
            if (rva >= s.VirtualAddress && rva - s.VirtualAddress < s.SizeOfRawData) {
                offset = rva - s.VirtualAddress + s.PointerToRawData;
                return true;
            }
        return false;
    };
    uint32_t root;
    if (!FileOffset(resources.VirtualAddress, root)) return {};
    // One level down: the entry with the id, or the first entry for id 0.
    auto Down = [&](uint32_t at, WORD id, uint32_t& next) {
        IMAGE_RESOURCE_DIRECTORY d;
        if (!file.Get(at, d)) return false;
        const uint32_t count = uint32_t(d.NumberOfNamedEntries) + d.NumberOfIdEntries;
        for (uint32_t i = 0; i < count; ++i) {
            IMAGE_RESOURCE_DIRECTORY_ENTRY e;
            if (!file.Get(at + sizeof d + i * sizeof e, e)) return false;
            if (id == 0 || (!e.NameIsString && e.Id == id)) {
                next = root + (e.OffsetToData & 0x7FFFFFFF);
                return true;
            }
        }
        return false;
    };
    uint32_t type, name, language, data;
    IMAGE_RESOURCE_DATA_ENTRY entry;
    if (!Down(root, 16, type) || !Down(type, 0, name) || !Down(name, 0, language) || !file.Get(language, entry) ||
        entry.Size == 0 || !FileOffset(entry.OffsetToData, data))
        return {};
    const char* bytes = file.At(data, entry.Size);
    if (!bytes) return {};
    // Room behind the block, as GetFileVersionInfoA leaves it, for the ANSI copies
    // of string values that VerQueryValueA makes there.
    std::vector<char> block(size_t(entry.Size) * 2 + 4, '\0');
    std::memcpy(block.data(), bytes, entry.Size);
    return block;
}

}  // namespace

std::string VersionValueByReads(const std::string& fileName, const std::string& key)
{
    if (!FileExists(fileName)) return std::string();
    std::vector<char> block = VersionResource(fileName);
    if (block.empty()) return std::string();
    return ReadVersionValue(block.data(), key);
}
