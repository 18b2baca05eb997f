// The queue's switch for the status monitor, "STMSetting", and its first value "Def_STM".
#include "commuutil/stm_control.h"
#include "platform/system/driver_keys.h"

#include <kxui/status_library.h>

#include "platform/handles.h"
#include "platform/spooler/printer_data.h"
#include "platform/system/registry.h"
#include "uicore/ids.h"
#include "uicore/ui_core.h"

namespace CommuUtil {
namespace {

constexpr wchar_t kDefaultSettingValue[] = L"Def_STM";

}  // namespace

std::optional<uint32_t> GetSTMSettingPrinterData(HANDLE printer) {
    return GetPrinterDataDword(printer, kMonitorSettingValue);
}

std::optional<uint32_t> GetDefSTMPrinterData(HANDLE printer) {
    return GetPrinterDataDword(printer, kDefaultSettingValue);
}

uint32_t DefaultSTMSetting(UICore::CUICore& model) {
    const auto element = model.DefaultElement(fid::kStatusMonitor);
    return element && *element != toggle::kOn ? kMonitorOff : kMonitorOn;
}

bool CSTMCtrlInk::SetSTMSetting(HANDLE printer, uint32_t value) {
    if (!EnsureInitialized(printer)) return false;
    if (state_ == QSM_STATE_UNSUPPORTED) return true;
    const bool written = WriteAsAdministrator(kMonitorSettingValue, value);
    if (written) MonitorCallScope::Forget();
    return written;
}

bool CSTMCtrlInk::SetDefSTM(HANDLE printer, uint32_t value) {
    return EnsureInitialized(printer) && WriteAsAdministrator(kDefaultSettingValue, value);
}

std::optional<uint32_t> CSTMCtrlInk::ReadSTMSettingDefault(HANDLE printer) {
    if (!EnsureInitialized(printer)) return std::nullopt;
    return ReadRegistryDword(HKEY_LOCAL_MACHINE, DriverKeyPath(driverName_), kMonitorSettingValue);
}

MonitorSwitch CSTMCtrlInk::SyncSTMSetting(HANDLE printer, uint32_t fallback) {
    MonitorSwitch result;
    if (const auto stored = GetSTMSettingPrinterData(printer)) {
        result.value = *stored;
        result.locked = !SetSTMSetting(printer, result.value);
        if (!GetDefSTMPrinterData(printer)) SetDefSTM(printer, result.value);
        return result;
    }
    result.value = ReadSTMSettingDefault(printer).value_or(fallback);
    result.locked = !SetSTMSetting(printer, result.value);
    SetDefSTM(printer, result.value);
    return result;
}

/// The caller's handle may have been opened for use only.
bool CSTMCtrlInk::WriteAsAdministrator(const wchar_t* name, uint32_t value) {
    PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ALL_ACCESS};
    UniquePrinter printer;
    return OpenPrinterW(printerName_.data(), printer.put(), &access) &&
           SetPrinterDataDword(printer.get(), name, value) == ERROR_SUCCESS;
}

}  // namespace CommuUtil
