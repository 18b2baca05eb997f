// What the family's buttons open outside the sheet: values of the maker's registry keys, and programs or pages.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/system/driver_keys.h"

namespace DataMgr {
class CDataManagerInk;
}

namespace UIProc {

/// What a button's target says in place of an address where the web portal's page is meant.
inline constexpr wchar_t kWebPortalTarget[] = L"WEBPORT";

/// `kMakerKey` + "\" + the driver's name + `suffix`.
std::wstring DriverSuffixKey(DataMgr::CDataManagerInk& hub, const wchar_t* suffix);

/// A value below HKEY_LOCAL_MACHINE: the language module's text for it first, then the registry's.
std::optional<std::wstring> ReadLocalizedValue(DataMgr::CDataManagerInk& hub, const std::wstring& keyPath,
                                               const wchar_t* name, size_t capacity);

/// Opens a program or an address with the default verb. False when the shell could not start it.
bool OpenWithShell(HWND owner, const std::wstring& target);

}  // namespace UIProc
