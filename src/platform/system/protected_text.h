// Passwords at rest: encrypted so that only the current user can read them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/bytes.h"

class CKXRegCtrl;

/// The text with its terminator, encrypted for the current user.
std::optional<Bytes> ProtectText(std::wstring_view text);
std::optional<std::wstring> UnprotectText(ByteView protectedText);

/// Stores the protected text as REG_BINARY. Nothing is written when it cannot be protected.
bool SetProtectedString(CKXRegCtrl& key, const wchar_t* name, std::wstring_view text);
/// Reads it back; a REG_SZ, as earlier versions stored it, is taken as plain text.
std::optional<std::wstring> QueryProtectedString(const CKXRegCtrl& key, const wchar_t* name);
