#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class IFilePath;
class ITRVSCtrl;
namespace UICore {
class CUICoreDataValidater;
}
namespace DataMgr {
class CLogPrinterInk;
class CUIInfoInk;
}  // namespace DataMgr

namespace ConvDev {

/// What the DEVMODEs that a converter writes are for.
enum class ConverterOption {
    kGeneral = 0,
    kDeviceContext = 1,  ///< for the renderer: elements give way to their "base_eid"
    kInstallation = 2,   ///< for a queue that is being created or connected
};

/// What the converters borrow from the data hub.
struct ConverterContext {
    HANDLE printer;
    ConverterOption option;
    const PRINTER_INFO_2W& printerInfo;
    const DRIVER_INFO_2W& driverInfo;
    IFilePath& paths;
    ITRVSCtrl& store;
    UICore::CUICoreDataValidater& model;
    const DataMgr::CLogPrinterInk& logPrinter;
    const DataMgr::CUIInfoInk& uiInfo;
    /// The queue's status-monitor state (see `GetStatusMonitorState`), found once for the call.
    std::function<uint32_t()> monitorState;
    /// A DEVMODE read takes the restricted-function login that the user keeps with the driver: for a device context,
    /// and for a dialog that shows the login and stores it again.
    bool readsStoredLogin = false;
};

/// The settings that an operation touches; all of them unless narrowed.
class ItemFilter {
public:
    ItemFilter() = default;
    static ItemFilter Only(std::vector<uint32_t> ids) { return {std::move(ids), false}; }
    static ItemFilter Except(std::vector<uint32_t> ids) { return {std::move(ids), true}; }

    bool Includes(uint32_t item) const { return (std::ranges::find(ids_, item) != ids_.end()) != exclude_; }

private:
    ItemFilter(std::vector<uint32_t> ids, bool exclude) : ids_(std::move(ids)), exclude_(exclude) {}

    std::vector<uint32_t> ids_;
    bool exclude_ = true;
};

/// Which of a setting's two values is meant.
enum class ValueSource { kCurrent, kDefault };

}  // namespace ConvDev
