// The printer's IEEE 1284 device ID: fetched, cached, and asked about.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/com.h"
#include "platform/store/trvs_ctrl.h"

class ITRVSCtrl;

namespace CommuUtil {

/// In characters, with the terminator. A longer device ID is not used.
constexpr size_t kDeviceIdCapacity = 260;

/// The optional functions of the "FID:" field.
enum class DeviceFunction { kFX = 1, kDuplexUnit = 2, kWF = 3, kET = 4, kAF = 5, kDA = 6 };

/// Asking the printer can take seconds.
enum class DeviceIdSource { kCacheOnly = 0, kMayQuery = 1 };

class CKXMSBIDI {
public:
    /// The handle and the store are borrowed. False when anything is missing, or COM cannot be used.
    bool Init(HANDLE printer, const wchar_t* driverName, const wchar_t* printerName, ITRVSCtrl* store);

    /// From the printer data, else the shared store, else the printer; it fills the caches that lacked it.
    std::optional<std::wstring> GetDeviceId(DeviceIdSource source);
    void RefreshDeviceId() { GetDeviceId(DeviceIdSource::kMayQuery); }
    /// Empties the store's cache for all printers of the driver. The printer data keeps its copy.
    void DeleteCachedDeviceId();
    /// Asks the spooler's bidirectional interface, then SNMP, then the status library. Each answer must be a text
    /// that fits `kDeviceIdCapacity`.
    std::optional<std::wstring> QueryDeviceId();

    /// True when the printer reports the function as ABSENT; false also without a device ID.
    bool QueryDeviceFunction(DeviceFunction function, DeviceIdSource source);
    /// The value of the "RID:" field.
    std::optional<std::wstring> QueryRegionId(DeviceIdSource source);

private:
    PrinterKey Key() const { return {kPrinterKeyBase, driverName_, printerName_}; }
    std::optional<std::wstring> QueryThroughBidi() const;
    std::optional<std::wstring> QueryThroughSnmp(HANDLE printer) const;
    std::optional<std::wstring> QueryThroughLibrary(HANDLE printer) const;

    std::optional<ComScope> com_;
    HANDLE printer_ = nullptr;
    ITRVSCtrl* store_ = nullptr;  ///< null until initialised
    std::wstring driverName_;
    std::wstring printerName_;
};

}  // namespace CommuUtil
