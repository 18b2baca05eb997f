#include "platform/files/ini.h"

#include <windows.h>

#include <algorithm>

namespace {

/// The default that marks an absent key; a value of this text counts as absent too.
constexpr std::wstring_view kAbsent = L">---ERROR---<";
constexpr DWORD kSectionCapacity = 32768;

}  // namespace

int ReadIniInt(const wchar_t* section, const wchar_t* key, int fallback, const std::wstring& iniPath) {
    return static_cast<int>(GetPrivateProfileIntW(section, key, fallback, iniPath.c_str()));
}

std::optional<std::wstring> ReadIniString(const wchar_t* section, const wchar_t* key, const std::wstring& iniPath,
                                          size_t capacity) {
    if (!section || !key || capacity == 0) return std::nullopt;
    // The mark must fit with room to spare, however little the caller wants of the value.
    std::wstring value(std::max(capacity, kAbsent.size() + 2), L'\0');
    value.resize(GetPrivateProfileStringW(section, key, kAbsent.data(), value.data(), static_cast<DWORD>(value.size()),
                                          iniPath.c_str()));
    if (value == kAbsent) return std::nullopt;
    return value.substr(0, capacity - 1);
}

std::vector<std::wstring> ReadIniSection(const wchar_t* section, const std::wstring& iniPath) {
    std::wstring text(kSectionCapacity, L'\0');
    text.resize(GetPrivateProfileSectionW(section, text.data(), kSectionCapacity, iniPath.c_str()));
    const bool truncated = text.size() >= kSectionCapacity - 2;
    std::vector<std::wstring> lines;
    if (truncated) return lines;
    for (const auto line : SplitText(text, L'\0')) {
        if (!line.empty()) lines.emplace_back(line);
    }
    return lines;
}
