// Whole-file reads, and whole files mapped for reading.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/bytes.h"
#include "platform/handles.h"

/// Whether a file or folder of that path exists.
bool PathExists(const std::wstring& path);

/// The bytes of an existing file (none for an empty one), or nothing when it cannot be read to its end.
std::optional<Bytes> ReadWholeFile(const std::wstring& path);

/// The whole of an open file, read from its start; nothing when it cannot be read to its end.
std::optional<Bytes> ReadOpenFile(HANDLE file);

/// A read-only view of the whole of an open file, through one mapping, held until this object goes.
class MappedFile {
public:
    /// Nothing when the file cannot be mapped; a file of no bytes gives an empty view.
    static std::optional<MappedFile> Map(HANDLE file);
    ByteView bytes() const { return ViewOf(view_.get(), size_); }

private:
    MappedFile(UniqueView view, size_t size) : view_(std::move(view)), size_(size) {}

    UniqueView view_;
    size_t size_ = 0;
};
