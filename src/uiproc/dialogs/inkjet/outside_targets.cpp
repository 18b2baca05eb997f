/*
 * Builds the registry path that belongs to the current driver, looks up values by path and name,
 * and hands programs or addresses to the shell.
 */
#include "uiproc/dialogs/inkjet/outside_targets.h"

#include <shellapi.h>

#include "datamgr/data_manager.h"
#include "platform/language/language_manager.h"
#include "platform/system/registry.h"
#include "platform/text.h"

namespace UIProc {

std::wstring DriverSuffixKey(DataMgr::CDataManagerInk& hub, const wchar_t* suffix) {
    const DRIVER_INFO_2W* driver = hub.GetDriverInfo2();
    // Without driver information the path is still built, just with an empty name in it.
    return std::wstring(kMakerKey).append(L"\\").append(TextOrEmpty(driver ? driver->pName : nullptr)).append(suffix);
}

std::optional<std::wstring> ReadLocalizedValue(DataMgr::CDataManagerInk& hub, const std::wstring& keyPath,
                                               const wchar_t* name, size_t capacity) {
    if (KXVNX::CKXMLManager* language = hub.GetMLManager()) {
        // A text longer than `capacity` is passed over like a missing one, and the registry is
        // asked instead.
        if (auto text = language->GetRegistryString(keyPath, name); text && text->size() <= capacity) return text;
    }
    return ReadRegistryString(HKEY_LOCAL_MACHINE, keyPath, name, capacity);
}

bool OpenWithShell(HWND owner, const std::wstring& target) {
    if (target.empty()) return false;
    // ShellExecuteW reports success by a value above 32; the result is not a real handle.
    const auto started = ShellExecuteW(owner, nullptr, target.c_str(), nullptr, nullptr, SW_SHOW);
    return reinterpret_cast<INT_PTR>(started) > 32;
}

}  // namespace UIProc
