// The head of a model file: its first bytes, and the "ctmver" version stamp and printer category read from them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/bytes.h"

namespace UICore {

enum class ModelFileForm { kXml, kBinary };

/// The first bytes of a file, as many as the stamp readers look at. Nothing when the file cannot be opened.
std::optional<Bytes> ReadModelFileHead(const std::wstring& path);
/// The same from an open file, from where it stands.
std::optional<Bytes> ReadModelFileHead(HANDLE file);

/// The "ctmver" stamp in a file's first bytes (or its whole content); 0 for XML that has none in its first 256 bytes.
/// Nothing for a file shorter than that (binary: than its header) or a stamp that does not end.
std::optional<uint32_t> ReadModelFileVersion(ByteView head, ModelFileForm form);

/// Which three decimal digits of the stamp make the short version; the value is the divisor.
enum class StampDigits : uint32_t { kFromTens = 10, kFromTenThousands = 10000 };
std::optional<uint32_t> ReadModelFileShortVersion(ByteView head, ModelFileForm form, StampDigits digits);

/// The printer category of a file in binary form.
std::optional<uint16_t> ReadModelFilePrinterCategory(ByteView head);

}  // namespace UICore
