// The registry: one key, and reads of one value in one call.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/bytes.h"
#include "platform/handles.h"

struct RegistryValue {
    DWORD type = REG_NONE;
    Bytes data;
};

/// How `CKXRegCtrl::Create` makes a key that is missing.
struct KeyCreation {
    const wchar_t* keyClass = nullptr;
    DWORD options = REG_OPTION_NON_VOLATILE;
    SECURITY_ATTRIBUTES* security = nullptr;
};

/// One registry key. Value operations fail when no key is open or the name is null; the typed reads do not check the
/// stored type.
class CKXRegCtrl {
public:
    /// Both close a key that is still held.
    bool Open(HKEY root, const std::wstring& subkey, REGSAM access = KEY_READ);
    bool Create(HKEY root, const std::wstring& subkey, REGSAM access = KEY_ALL_ACCESS, DWORD* disposition = nullptr,
                const KeyCreation& creation = {});
    /// The held key, or null.
    HKEY GetHandle() const { return key_.get(); }

    std::optional<std::wstring> EnumSubKey(DWORD index) const;

    std::optional<RegistryValue> QueryValue(const wchar_t* name) const;
    /// Nothing for a value of more than four bytes.
    std::optional<DWORD> QueryDword(const wchar_t* name) const;
    /// Nothing when the stored value is larger than `capacity` characters.
    std::optional<std::wstring> QueryString(const wchar_t* name, size_t capacity = MAXLONG) const;

    bool SetValue(const wchar_t* name, DWORD type, ByteView data);
    /// REG_SZ with its terminator.
    bool SetString(const wchar_t* name, std::wstring_view text);
    bool SetDword(const wchar_t* name, DWORD value);
    bool SetBinary(const wchar_t* name, ByteView data) { return SetValue(name, REG_BINARY, data); }
    bool DeleteValue(const wchar_t* name);

    /// Both are true only when the key itself was deleted, and refuse a null root or an empty path.
    static bool DeleteKeyIfEmpty(HKEY root, const std::wstring& subkey);
    static bool DeleteKeyTree(HKEY root, const std::wstring& subkey);

private:
    UniqueKey key_;
};

/// Open, query and close in one call.
std::optional<DWORD> ReadRegistryDword(HKEY root, const std::wstring& subkey, const wchar_t* name);
std::optional<std::wstring> ReadRegistryString(HKEY root, const std::wstring& subkey, const wchar_t* name,
                                               size_t capacity = MAXLONG);
