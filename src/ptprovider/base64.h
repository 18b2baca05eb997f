// Base64 as RFC 4648 has it: the standard alphabet, with padding and without line breaks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/bytes.h"

namespace PTProvider {

std::wstring Base64Encode(ByteView bytes);

/// The bytes before the first "=". Nothing when a character before it is outside the alphabet, or the text is too
/// short to hold a byte.
std::optional<Bytes> Base64Decode(std::wstring_view text);

}  // namespace PTProvider
