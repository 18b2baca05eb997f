// Writing a file's new contents over its old ones, in the file itself.
#pragma once

#include <windows.h>

#include <string>

#include "platform/bytes.h"

/// Makes `contents` the whole of an open file, on the disk, writing over what is there.
bool WriteWholeFile(HANDLE file, ByteView contents);

/// Makes `contents` the whole of the file, creating it when missing. Not atomic, but the file is never truncated
/// first, and gets its earlier contents back when the write fails.
bool WriteInPlace(const std::wstring& path, ByteView contents);
