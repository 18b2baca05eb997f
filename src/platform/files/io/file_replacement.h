// The one safe way to replace a file: a new file moved over the old one.
#pragma once

#include <windows.h>

#include <string>

#include "platform/bytes.h"

/// Creates or replaces a file so that a failure leaves the earlier contents. The file keeps its access rights; where
/// the folder's rights deny replacing it, it is written in place.
bool ReplaceFileContents(const std::wstring& path, ByteView contents);

struct NewFileOptions {
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    SECURITY_ATTRIBUTES* security = nullptr;
};

enum class SwapResult { kDone, kDenied, kCannotOpen, kCannotWrite };

/// The atomic step of ReplaceFileContents: writes a temporary file beside `path` and moves it over that.
/// On failure `path` is untouched and no temporary file remains.
SwapResult SwapInNewFile(const std::wstring& path, ByteView contents, const NewFileOptions& options);
