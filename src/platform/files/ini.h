// Reading INI files.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/text.h"

int ReadIniInt(const wchar_t* section, const wchar_t* key, int fallback, const std::wstring& iniPath);

/// The value, cut to `capacity` - 1 characters, or nothing when the key is absent. A value may be empty.
std::optional<std::wstring> ReadIniString(const wchar_t* section, const wchar_t* key, const std::wstring& iniPath,
                                          size_t capacity = kNameCapacity);

/// The "key=value" lines of a section; none when it is absent, or too long to be read whole (32768 characters).
std::vector<std::wstring> ReadIniSection(const wchar_t* section, const std::wstring& iniPath);
