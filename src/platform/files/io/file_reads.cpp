#include "platform/files/io/file_reads.h"

#include "platform/handles.h"

std::optional<Bytes> ReadOpenFile(HANDLE file) {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size) || size.QuadPart > MAXLONG) return std::nullopt;
    Bytes bytes(size.LowPart);
    DWORD read = 0;
    if (!bytes.empty() && (!ReadFile(file, bytes.data(), size.LowPart, &read, nullptr) || read != size.LowPart)) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<MappedFile> MappedFile::Map(HANDLE file) {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size) || size.QuadPart > MAXLONG) return std::nullopt;
    if (size.QuadPart == 0) return MappedFile({}, 0);
    const UniqueHandle mapping(CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr));
    UniqueView view(mapping ? MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0) : nullptr);
    if (!view) return std::nullopt;
    return MappedFile(std::move(view), size.LowPart);
}

bool PathExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<Bytes> ReadWholeFile(const std::wstring& path) {
    const UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file ? ReadOpenFile(file.get()) : std::nullopt;
}
