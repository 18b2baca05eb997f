// Asking the status monitor for the printer's status, and the values through which it answers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/bytes.h"

class ITRVSCtrl;

namespace CommuUtil {

class CExtModuleCtrlInk;

/// Binary values in the shared store, under the printer's key.
namespace monitor_value {
inline constexpr wchar_t kFlag[] = L"QB_FLAG";      ///< a `StatusFlag`
inline constexpr wchar_t kStatus[] = L"QB_STATUS";  ///< the last status reply
inline constexpr wchar_t kTime[] = L"QB_TIME";      ///< the local SYSTEMTIME at which it was stored
}  // namespace monitor_value

/// As stored.
enum class StatusFlag : uint32_t { kRequested = 0, kNoMonitor = 1, kFresh = 2 };

/// The same as the status picture counts it.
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
