#include "platform/system/protected_text.h"

#include <windows.h>
#include <wincrypt.h>

#include "platform/system/registry.h"
#include "platform/text.h"

std::optional<Bytes> ProtectText(std::wstring_view text) {
    Bytes plain = BytesFromText(text);
    const ScopeExit wipe([&] { SecureZeroMemory(plain.data(), plain.size()); });
    DATA_BLOB input{static_cast<DWORD>(plain.size()), plain.data()};
    DATA_BLOB output{};
    if (!CryptProtectData(&input, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &output)) {
        return std::nullopt;
    }
    const UniqueLocal<BYTE> owner(output.pbData);
    return Bytes(output.pbData, output.pbData + output.cbData);
}

std::optional<std::wstring> UnprotectText(ByteView protectedText) {
    Bytes encrypted(protectedText.begin(), protectedText.end());
    DATA_BLOB input{static_cast<DWORD>(encrypted.size()), encrypted.data()};
    DATA_BLOB output{};
    if (encrypted.empty() ||
        !CryptUnprotectData(&input, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &output)) {
        return std::nullopt;
    }
    const UniqueLocal<BYTE> owner(output.pbData);
    const ScopeExit wipe([&] { SecureZeroMemory(output.pbData, output.cbData); });
    return TextFromBytes(ViewOf(output.pbData, output.cbData));
}

bool SetProtectedString(CKXRegCtrl& key, const wchar_t* name, std::wstring_view text) {
    const auto encrypted = ProtectText(text);
    return encrypted && key.SetBinary(name, *encrypted);
}

std::optional<std::wstring> QueryProtectedString(const CKXRegCtrl& key, const wchar_t* name) {
    const auto value = key.QueryValue(name);
    if (value && value->type == REG_SZ) return TextFromBytes(value->data);
    if (value && value->type == REG_BINARY) return UnprotectText(value->data);
    return std::nullopt;
}
