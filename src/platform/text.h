// Bounded copies, comparison, splitting and code-page conversion of texts.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"

/// Capacities in characters, the terminator included, of the driver's name and path buffers.
inline constexpr size_t kNameCapacity = 260;
inline constexpr size_t kPathCapacity = 384;

/// Copies into a fixed buffer and terminates. False when the text had to be cut, or the buffer has no room at all.
bool SafeCopyString(std::span<wchar_t> destination, std::wstring_view source);
bool SafeCopyStringA(std::span<char> destination, std::string_view source);

/// The length of a text whose terminator lies within `maximum` characters; 0 for a longer or a null text.
size_t SafeStringLength(const wchar_t* text, size_t maximum);

/// printf-style formatting without a length limit. "%s" is a wide text, "%hs" a narrow one.
std::wstring FormatText(const wchar_t* format, ...);

/// The text in a fixed buffer that may lack its terminator.
std::wstring_view BoundedText(std::span<const wchar_t> buffer);

/// A text that may be null, as many in the spooler's records are.
inline std::wstring_view TextOrEmpty(const wchar_t* text) {
    return text ? text : L"";
}

/// The UTF-16 text in stored bytes, up to its terminator or their end.
std::wstring TextFromBytes(ByteView bytes);
/// A text as it is stored, with its terminator.
Bytes BytesFromText(std::wstring_view text);

/// Whole-text equality where a-z also match A-Z; no other letters are folded.
bool EqualsIgnoreCase(std::wstring_view a, std::wstring_view b);

/// The pieces between separators, empty ones included; none for an empty text. They point into `text`.
std::vector<std::wstring_view> SplitText(std::wstring_view text, wchar_t separator);

/// Conversion from and to the system code page; empty for an empty text or on failure.
std::wstring AnsiToWide(std::string_view text);
std::string WideToAnsi(std::wstring_view text);
/// The same for UTF-8.
std::string WideToUtf8(std::wstring_view text);
