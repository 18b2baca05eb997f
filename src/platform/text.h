// Bounded copies, comparison, splitting and code-page conversion of texts.
#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"

/// Capacities in characters, the terminator included, of the driver's name and path buffers.
inline constexpr size_t kNameCapacity = 260;
inline constexpr size_t kPathCapacity = 384;

/// Bounded texts in fixed buffers. Each answers true only when the whole text fitted; a text that had to be cut is
/// left cut and terminated in the buffer. A buffer without room for the terminator answers false.
bool SafeCopyString(std::span<wchar_t> destination, std::wstring_view source);
bool SafeCopyStringA(std::span<char> destination, std::string_view source);
/// Copies at most `count` characters of the source.
bool SafeCopyStringN(std::span<wchar_t> destination, std::wstring_view source, size_t count);
/// Appends to the text in the buffer; false also when the buffer holds no terminated text.
bool SafeCatString(std::span<wchar_t> destination, std::wstring_view source);
namespace text_format {
/// The runtime's bounded printf of each width: the characters written, or negative when they did not all fit.
inline int Bounded(wchar_t* output, size_t count, const wchar_t* format, auto... arguments) {
    return _snwprintf(output, count, format, arguments...);
}
inline int Bounded(char* output, size_t count, const char* format, auto... arguments) {
    return _snprintf(output, count, format, arguments...);
}

template <class Char>
bool Into(std::span<Char> destination, const Char* format, auto... arguments) {
    if (destination.empty()) return false;
    const int written = Bounded(destination.data(), destination.size() - 1, format, arguments...);
    const bool whole = written >= 0 && static_cast<size_t>(written) < destination.size();
    destination[whole ? static_cast<size_t>(written) : destination.size() - 1] = Char{};
    return whole;
}
}  // namespace text_format

/// printf-style formatting. "%s" is a wide text, "%hs" a narrow one (in the narrow form "%s" is narrow).
bool SafeFormatString(std::span<wchar_t> destination, const wchar_t* format, auto... arguments) {
    return text_format::Into(destination, format, arguments...);
}
bool SafeFormatStringA(std::span<char> destination, const char* format, auto... arguments) {
    return text_format::Into(destination, format, arguments...);
}

/// The length of a text whose terminator lies within `maximum` characters; 0 for a longer or a null text.
size_t SafeStringLength(const wchar_t* text, size_t maximum);
size_t SafeStringLengthA(const char* text, size_t maximum);

/// `SafeFormatString` into a text of the length that the result needs.
std::wstring FormatText(const wchar_t* format, ...);

/// The text with a carriage return before each line feed that lacks one.
std::wstring WidenLineFeeds(std::wstring_view text);

/// The text cut to at most `length` characters.
std::wstring Truncated(std::wstring text, size_t length);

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

/// Compares two bounded texts; each ends at its terminator or at its view's end. Over the shorter view's length n,
/// 0 when both end at the same position (at most n), 1 when they differ or both still run at n, and -1 when n is
/// 0. Without `exactCase`, a-z also match A-Z; no other letters are folded.
int CompareWideText(std::wstring_view a, std::wstring_view b, bool exactCase);
/// Whole-text equality where a-z also match A-Z.
inline bool EqualsIgnoreCase(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() && (a.empty() || CompareWideText(a, b, false) == 0);
}
/// The position of the last `c`, looking back from the view's end; a terminator met first ends the search.
std::optional<size_t> FindLastCharN(std::wstring_view text, wchar_t c);

/// The pieces between separators, empty ones included; none for an empty text. They point into `text`.
std::vector<std::wstring_view> SplitText(std::wstring_view text, wchar_t separator);

/// Conversion from and to the system code page; empty for an empty text or on failure.
std::wstring AnsiToWideAlloc(std::string_view text);
std::string WideToAnsiAlloc(std::wstring_view text);
/// The same for UTF-8.
std::string WideToUtf8(std::wstring_view text);
