#include "platform/system/user_name.h"

#include <windows.h>

#include "platform/text.h"

std::optional<std::wstring> LogonUserName() {
    wchar_t name[kNameCapacity];
    DWORD size = kNameCapacity;
    if (!GetUserNameW(name, &size)) return std::nullopt;
    return std::wstring(name);
}
