// The name of the user that the process runs as.
#pragma once

#include <optional>
#include <string>

/// The logon name, as `GetUserNameW` gives it; nothing when it cannot be read.
std::optional<std::wstring> LogonUserName();
