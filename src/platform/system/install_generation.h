// The driver's install generation, by which caches made before the driver was last installed or removed are known.
#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

/// The driver's install generation, under its key where only administrators write: changed each time the driver is
/// installed or removed, and kept beside each user's caches, so that a cache made before then is known and dropped.
/// Nothing when no installation set one.
std::optional<DWORD> InstallGeneration(std::wstring_view driverName);
/// Sets a generation that differs from the one before; false when it cannot be written.
bool RenewInstallGeneration(std::wstring_view driverName);
