// Asking the status monitor for a fresh reply, which it stores for the driver to load.
#include "commuutil/printer/printer_status.h"

namespace CommuUtil {
namespace {

/// A stored reply older than this is asked for anew.
constexpr uint32_t kRecentMinutes = 3;

}  // namespace

bool CBidiInk::LaunchStatusMonitor() {
    SetQBFlag(StatusFlag::kRequested);
    const auto command = monitor_.BuildCommand(MonitorCommand::kStatusRequest);
    if (!command || command->program.empty()) {
        if (!monitor_.IsMonitorInstalled()) SetQBFlag(StatusFlag::kNoMonitor);
        return false;
    }
    return LaunchProcess(*command, {.show = SW_HIDE});
}

StatusUpdate CBidiInk::UpdateStatus() {
    const auto flag = GetQBFlag();
    if (flag && IsStoredStatusRecent(kRecentMinutes)) {
        if (*flag == StatusFlag::kFresh) {
            LoadStatusFromRegistry();
            return StatusUpdate::kLoaded;
        }
        if (*flag != StatusFlag::kNoMonitor) return StatusUpdate::kPending;
    }
    return LaunchStatusMonitor() ? StatusUpdate::kPending : StatusUpdate::kFailed;
}

}  // namespace CommuUtil
