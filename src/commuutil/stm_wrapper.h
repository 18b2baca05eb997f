// Asking the status monitor for the printer's status, and the values through which it answers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/bytes.h"
#include "platform/store/trvs_ctrl.h"
#include "platform/system/driver_keys.h"

namespace CommuUtil {

class CExtModuleCtrlInk;

/// Binary values in the shared store, under the printer's key.
namespace monitor_value {
inline constexpr wchar_t kFlag[] = L"QB_FLAG";      ///< a `StatusFlag`
inline constexpr wchar_t kStatus[] = L"QB_STATUS";  ///< the last status reply
inline constexpr wchar_t kTime[] = L"QB_TIME";      ///< the local SYSTEMTIME at which it was stored
}  // namespace monitor_value

/// The value of "QB_FLAG", as stored.
enum class StatusFlag : uint32_t { kRequested = 0, kNoMonitor = 1, kFresh = 2 };

/// The printer's "QB_FLAG"; nothing when it is absent or not of four bytes. Any other number is read as it stands.
std::optional<StatusFlag> ReadStatusFlag(ITRVSCtrl& store, const PrinterKey& key);
bool WriteStatusFlag(ITRVSCtrl& store, const PrinterKey& key, StatusFlag flag);

/// What `CSTMWrapper` asks for and answers in place of a `StatusFlag`, numbered as the status picture counts it.
enum class StatusState { kPending = 1, kReady = 2, kUnavailable = 3 };

/// Lent by the data hub.
class CSTMWrapper {
public:
    /// The objects are borrowed. False when anything is missing.
    bool Init(const wchar_t* printerName, const wchar_t* driverName, CExtModuleCtrlInk* launcher, ITRVSCtrl* store);

    bool IsMonitorAvailable() const;
    /// Sends the monitor a status request.
    bool StartMonitor();
    bool SetQBFlag(StatusState state);
    StatusState GetQBFlag() const;
    /// The reply that the monitor stored last.
    std::optional<Bytes> LoadStoredStatus() const;

private:
    std::wstring printerName_;
    std::wstring driverName_;
    CExtModuleCtrlInk* launcher_ = nullptr;
    ITRVSCtrl* store_ = nullptr;
};

}  // namespace CommuUtil
