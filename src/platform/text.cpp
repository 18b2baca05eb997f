#include "platform/text.h"

#include <windows.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

template <class Char>
bool CopyAndTerminate(std::span<Char> destination, std::basic_string_view<Char> source) {
    if (destination.empty()) return false;
    const size_t length = std::min(source.size(), destination.size() - 1);
    std::char_traits<Char>::move(destination.data(), source.data(), length);
    destination[length] = Char{};
    return length == source.size();
}

template <class Char>
std::basic_string_view<Char> UpToTerminator(std::span<const Char> buffer) {
    const std::basic_string_view<Char> all(buffer.data(), buffer.size());
    return all.substr(0, all.find(Char{}));
}

template <class Char>
size_t BoundedLength(const Char* text, size_t maximum) {
    for (size_t length = 0; text && length < maximum; ++length) {
        if (text[length] == Char{}) return length;
    }
    return 0;
}

wchar_t ToAsciiUpper(wchar_t c) {
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

}  // namespace

bool SafeCopyString(std::span<wchar_t> destination, std::wstring_view source) {
    return CopyAndTerminate(destination, source);
}

bool SafeCopyStringA(std::span<char> destination, std::string_view source) {
    return CopyAndTerminate(destination, source);
}

bool SafeCopyStringN(std::span<wchar_t> destination, std::wstring_view source, size_t count) {
    return CopyAndTerminate(destination, source.substr(0, count));
}

bool SafeCatString(std::span<wchar_t> destination, std::wstring_view source) {
    const size_t end = std::wstring_view(destination.data(), destination.size()).find(L'\0');
    return end != std::wstring_view::npos && CopyAndTerminate(destination.subspan(end), source);
}

size_t SafeStringLength(const wchar_t* text, size_t maximum) {
    return BoundedLength(text, maximum);
}

size_t SafeStringLengthA(const char* text, size_t maximum) {
    return BoundedLength(text, maximum);
}

std::wstring FormatText(const wchar_t* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int length = _vscwprintf(format, arguments);
    va_end(arguments);
    if (length <= 0) return {};

    std::wstring text(static_cast<size_t>(length), L'\0');
    va_start(arguments, format);
    _vsnwprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);
    return text;
}

std::wstring WidenLineFeeds(std::wstring_view text) {
    std::wstring widened;
    widened.reserve(text.size());
    for (const wchar_t character : text) {
        if (character == L'\n' && !widened.ends_with(L'\r')) widened += L'\r';
        widened += character;
    }
    return widened;
}

std::wstring Truncated(std::wstring text, size_t length) {
    if (text.size() > length) text.resize(length);
    return text;
}

std::wstring_view BoundedText(std::span<const wchar_t> buffer) {
    return UpToTerminator(buffer);
}

std::wstring TextFromBytes(ByteView bytes) {
    return ByteReader(bytes).TextAt(0, bytes.size()).value_or(L"");
}

Bytes BytesFromText(std::wstring_view text) {
    Bytes bytes;
    AppendBytes(bytes, ViewOf(text.data(), text.size() * sizeof(wchar_t)));
    Append(bytes, L'\0');
    return bytes;
}

int CompareWideText(std::wstring_view a, std::wstring_view b, bool exactCase) {
    const size_t n = std::min(a.size(), b.size());
    if (n == 0) return -1;
    for (size_t at = 0; at <= n; ++at) {
        wchar_t fromA = at < a.size() ? a[at] : L'\0';
        wchar_t fromB = at < b.size() ? b[at] : L'\0';
        if (!exactCase) {
            fromA = ToAsciiUpper(fromA);
            fromB = ToAsciiUpper(fromB);
        }
        if (fromA != fromB) return 1;
        if (fromA == L'\0') return 0;
    }
    return 1;
}

std::optional<size_t> FindLastCharN(std::wstring_view text, wchar_t c) {
    for (size_t at = text.size(); at-- > 0;) {
        if (text[at] == c) return at;
        if (text[at] == L'\0') return std::nullopt;
    }
    return std::nullopt;
}

std::vector<std::wstring_view> SplitText(std::wstring_view text, wchar_t separator) {
    std::vector<std::wstring_view> pieces;
    if (text.empty()) return pieces;
    for (size_t end = text.find(separator); end != text.npos; end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.push_back(text);
    return pieces;
}

std::wstring AnsiToWideAlloc(std::string_view text) {
    const auto convert = [&](wchar_t* output, size_t capacity) {
        return static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), output,
                                                       static_cast<int>(capacity)));
    };
    std::wstring wide(convert(nullptr, 0), L'\0');
    if (!wide.empty()) wide.resize(convert(wide.data(), wide.size()));
    return wide;
}

namespace {

std::string WideToCodePage(UINT codePage, std::wstring_view text) {
    const auto convert = [&](char* output, size_t capacity) {
        return static_cast<size_t>(WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), output,
                                                       static_cast<int>(capacity), nullptr, nullptr));
    };
    std::string narrow(convert(nullptr, 0), '\0');
    if (!narrow.empty()) narrow.resize(convert(narrow.data(), narrow.size()));
    return narrow;
}

}  // namespace

std::string WideToAnsiAlloc(std::wstring_view text) {
    return WideToCodePage(CP_ACP, text);
}

std::string WideToUtf8(std::wstring_view text) {
    return WideToCodePage(CP_UTF8, text);
}
