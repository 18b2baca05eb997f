#include "platform/system/computer_name.h"

#include <windows.h>

std::optional<std::wstring> AppendComputerName(std::wstring_view prefix) {
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    std::wstring name(size, L'\0');
    if (!GetComputerNameW(name.data(), &size)) {
        if (GetLastError() != ERROR_BUFFER_OVERFLOW || size == 0) return std::nullopt;
        name.resize(size);
        if (!GetComputerNameW(name.data(), &size)) return std::nullopt;
    }
    return std::wstring(prefix).append(name.c_str());
}
