#pragma once

// What the stand-ins for the core, utility and panel modules and for the helper programs answer, as a test scripts
// it: an INI file in the running test's folder, a section for each stand-in. A key that is not there keeps the answer
// of a healthy KX-100 with four inks. All of it is inline, since the stand-ins link nothing of the harness.

#include <windows.h>

#include <optional>
#include <string>

#include "harness/call_log.h"

namespace harness::stand_in {

inline constexpr wchar_t kScriptFile[] = L"stand_ins.ini";

// Sections and their keys.
inline constexpr wchar_t kCore[] = L"Core";        // an export's name for its result; Value<id>.<sub> for a number,
                                                   // String<id>.<sub> for a text
inline constexpr wchar_t kUtility[] = L"Utility";  // an export's name for its result
inline constexpr wchar_t kPanel[] = L"Panel";      // UtPanelSet
inline constexpr wchar_t kMonitor[] = L"Monitor";  // Stores (0: the monitor stores no reply), Reply (hexadecimal),
                                                   // Flag (what it stores as "QB_FLAG")

inline std::optional<std::wstring> Read(const wchar_t* section, const wchar_t* key) {
    std::wstring value(4096, L'\0');
    const DWORD length = GetPrivateProfileStringW(section, key, L"\x1F", value.data(), static_cast<DWORD>(value.size()),
                                                  TestFile(kScriptFile).c_str());
    value.resize(length);
    if (value == L"\x1F") return std::nullopt;
    return value;
}

inline int ReadNumber(const wchar_t* section, const wchar_t* key, int fallback) {
    const auto text = Read(section, key);
    return text ? static_cast<int>(wcstol(text->c_str(), nullptr, 0)) : fallback;
}

/// For a test: sets an answer.
inline void Script(const wchar_t* section, const wchar_t* key, const std::wstring& value) {
    WritePrivateProfileStringW(section, key, value.c_str(), TestFile(kScriptFile).c_str());
}
inline void Script(const wchar_t* section, const wchar_t* key, int value) {
    Script(section, key, std::to_wstring(value));
}

}  // namespace harness::stand_in
