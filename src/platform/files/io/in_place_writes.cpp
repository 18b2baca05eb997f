#include "platform/files/io/in_place_writes.h"

#include "platform/files/io/file_reads.h"
#include "platform/handles.h"

bool WriteWholeFile(HANDLE file, ByteView contents) {
    if (SetFilePointer(file, 0, nullptr, FILE_BEGIN) != 0) return false;
    DWORD written = 0;
    if (!contents.empty() &&
        !WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr)) {
        return false;
    }
    return written == contents.size() && SetEndOfFile(file) && FlushFileBuffers(file);
}

bool WriteInPlace(const std::wstring& path, ByteView contents) {
    const UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    const auto earlier = file ? ReadOpenFile(file.get()) : std::nullopt;
    if (!earlier) return false;
    if (WriteWholeFile(file.get(), contents)) return true;
    WriteWholeFile(file.get(), *earlier);
    return false;
}
