// What the family's buttons open outside the sheet: values of the maker's registry keys, and programs or pages.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace DataMgr {
class CDataManagerInk;
}

namespace UIProc {

/// "SOFTWARE\KAVON\" + the driver's name + `suffix`, below HKEY_LOCAL_MACHINE.
std::wstring DriverSuffixKey(DataMgr::CDataManagerInk& hub, const wchar_t* suffix);

/// A value below HKEY_LOCAL_MACHINE: the language module's text for it first, then the registry's.
std::optional<std::wstring> ReadLocalizedValue(DataMgr::CDataManagerInk& hub, const std::wstring& keyPath,
                                               const wchar_t* name, size_t capacity);

/// Opens a program or an address with the default verb. False when the shell could not start it.
bool OpenWithShell(HWND owner, const std::wstring& target);

}  // namespace UIProc
