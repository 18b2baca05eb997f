// The values that the spooler keeps for a queue. Reads do not check the stored type, and take an empty value for
// absent.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/bytes.h"

/// What the exact read answers for a value of another size.
inline constexpr DWORD kPrinterDataSizeDiffers = 0xFFFFFFFF;

/// The value's size in bytes.
std::optional<DWORD> GetPrinterDataSize(HANDLE printer, const wchar_t* name);
/// The whole value.
std::optional<Bytes> GetPrinterDataBinary(HANDLE printer, const wchar_t* name);
/// Reads a value of exactly `size` bytes. A Win32 code or kPrinterDataSizeDiffers; the buffer is untouched on failure.
DWORD GetPrinterDataBinary(HANDLE printer, const wchar_t* name, void* buffer, DWORD size);
/// Nothing when the stored value and a further terminator exceed `capacity` characters.
std::optional<std::wstring> GetPrinterDataString(HANDLE printer, const wchar_t* name, size_t capacity = MAXLONG);
/// A value of exactly four bytes.
std::optional<DWORD> GetPrinterDataDword(HANDLE printer, const wchar_t* name);

// The writes answer Win32 codes, so ERROR_SUCCESS when done; ERROR_INVALID_PARAMETER for a null handle or name.
DWORD SetPrinterDataValue(HANDLE printer, const wchar_t* name, DWORD type, ByteView data);
DWORD SetPrinterDataBinary(HANDLE printer, const wchar_t* name, ByteView data);
/// REG_SZ with its terminator.
DWORD SetPrinterDataString(HANDLE printer, const wchar_t* name, std::wstring_view text);
DWORD SetPrinterDataDword(HANDLE printer, const wchar_t* name, DWORD value);
DWORD DeletePrinterDataValue(HANDLE printer, const wchar_t* name);
