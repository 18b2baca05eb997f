// What is done alike on the registry and on the shared store, whose operations have the same shapes.
#pragma once

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/registry.h"
#include "platform/text.h"

namespace registry_access {

/// A key name has at most 255 characters in the registry, and 260 in the store.
inline constexpr DWORD kKeyNameCapacity = 261;

/// Reads a whole value through `LONG query(DWORD* type, BYTE* data, DWORD* size)`.
template <class Query>
std::optional<RegistryValue> ReadValue(Query query) {
    constexpr size_t kUsualSize = 256;
    constexpr int kMaxReads = 4;  // the value may grow between two reads
    RegistryValue value{REG_NONE, Bytes(kUsualSize)};
    for (int read = 0; read < kMaxReads; ++read) {
        auto size = static_cast<DWORD>(value.data.size());
        const LONG result = query(&value.type, value.data.data(), &size);
        if (result != ERROR_SUCCESS && result != ERROR_MORE_DATA) break;
        value.data.resize(size);
        if (result == ERROR_SUCCESS) return value;
    }
    return std::nullopt;
}

/// What a read into a zeroed four-byte buffer gives.
inline std::optional<DWORD> AsDword(ByteView data) {
    DWORD number = 0;
    if (data.size() > sizeof number) return std::nullopt;
    std::ranges::copy(data, WritableBytesOf(number).begin());
    return number;
}

/// What a read into a buffer of `capacity` characters gives, terminated.
inline std::optional<std::wstring> AsText(ByteView data, size_t capacity) {
    if ((data.size() + 1) / sizeof(wchar_t) > capacity) return std::nullopt;
    return TextFromBytes(data);
}

}  // namespace registry_access
