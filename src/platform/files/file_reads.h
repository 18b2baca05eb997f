// Whole-file reads.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/bytes.h"

/// Whether a file or folder of that path exists.
bool PathExists(const std::wstring& path);

/// The bytes of an existing file (none for an empty one), or nothing when it cannot be read to its end.
std::optional<Bytes> ReadWholeFile(const std::wstring& path);

/// The whole of an open file, read from its start; nothing when it cannot be read to its end.
std::optional<Bytes> ReadOpenFile(HANDLE file);
