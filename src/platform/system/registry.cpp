#include "platform/system/registry.h"

#include <vector>

#include "platform/system/registry_access.h"
#include "platform/text.h"

bool CKXRegCtrl::Open(HKEY root, const std::wstring& subkey, REGSAM access) {
    key_.reset();
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, subkey.c_str(), 0, access, &key) != ERROR_SUCCESS) return false;
    key_.reset(key);
    return true;
}

bool CKXRegCtrl::Create(HKEY root, const std::wstring& subkey, REGSAM access, DWORD* disposition,
                        const KeyCreation& creation) {
    key_.reset();
    HKEY key = nullptr;
    if (RegCreateKeyExW(root, subkey.c_str(), 0, const_cast<wchar_t*>(creation.keyClass), creation.options, access,
                        creation.security, &key, disposition) != ERROR_SUCCESS) {
        return false;
    }
    key_.reset(key);
    return true;
}

std::optional<std::wstring> CKXRegCtrl::EnumSubKey(DWORD index) const {
    wchar_t name[registry_access::kKeyNameCapacity];
    DWORD length = std::size(name);
    if (!key_ || RegEnumKeyExW(key_.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::wstring(name, length);
}

std::optional<RegistryValue> CKXRegCtrl::QueryValue(const wchar_t* name) const {
    if (!key_ || !name) return std::nullopt;
    return registry_access::ReadValue([&](DWORD* type, BYTE* data, DWORD* size) {
        return RegQueryValueExW(key_.get(), name, nullptr, type, data, size);
    });
}

std::optional<DWORD> CKXRegCtrl::QueryDword(const wchar_t* name) const {
    const auto value = QueryValue(name);
    return value ? registry_access::AsDword(value->data) : std::nullopt;
}

std::optional<std::wstring> CKXRegCtrl::QueryString(const wchar_t* name, size_t capacity) const {
    const auto value = QueryValue(name);
    return value ? registry_access::AsText(value->data, capacity) : std::nullopt;
}

bool CKXRegCtrl::SetValue(const wchar_t* name, DWORD type, ByteView data) {
    return key_ && name &&
           RegSetValueExW(key_.get(), name, 0, type, data.data(), static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}

bool CKXRegCtrl::SetString(const wchar_t* name, std::wstring_view text) {
    return SetValue(name, REG_SZ, BytesFromText(text));
}

bool CKXRegCtrl::SetDword(const wchar_t* name, DWORD value) {
    return SetValue(name, REG_DWORD, BytesOf(value));
}

bool CKXRegCtrl::DeleteValue(const wchar_t* name) {
    return key_ && name && RegDeleteValueW(key_.get(), name) == ERROR_SUCCESS;
}

bool CKXRegCtrl::DeleteKeyIfEmpty(HKEY root, const std::wstring& subkey) {
    CKXRegCtrl key;
    if (!root || subkey.empty() || !key.Open(root, subkey, KEY_ALL_ACCESS)) return false;
    DWORD subkeys = 0;
    DWORD values = 0;
    return RegQueryInfoKeyW(key.GetHandle(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr,
                            nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
           subkeys == 0 && values == 0 && RegDeleteKeyW(root, subkey.c_str()) == ERROR_SUCCESS;
}

bool CKXRegCtrl::DeleteKeyTree(HKEY root, const std::wstring& subkey) {
    if (!root || subkey.empty()) return false;
    std::vector<std::wstring> children;
    if (CKXRegCtrl key; key.Open(root, subkey, KEY_ALL_ACCESS)) {
        while (const auto name = key.EnumSubKey(static_cast<DWORD>(children.size()))) {
            children.push_back(subkey + L'\\' + *name);
        }
    }
    // A child whose path does not fit stays, and so does this key; its other children still go.
    for (const auto& child : children) {
        if (child.size() < kPathCapacity) DeleteKeyTree(root, child);
    }
    return RegDeleteKeyW(root, subkey.c_str()) == ERROR_SUCCESS;
}

std::optional<DWORD> ReadRegistryDword(HKEY root, const std::wstring& subkey, const wchar_t* name) {
    CKXRegCtrl key;
    return key.Open(root, subkey) ? key.QueryDword(name) : std::nullopt;
}

std::optional<std::wstring> ReadRegistryString(HKEY root, const std::wstring& subkey, const wchar_t* name,
                                               size_t capacity) {
    CKXRegCtrl key;
    return key.Open(root, subkey) ? key.QueryString(name, capacity) : std::nullopt;
}
