// The printer's power settings: read with a remote command, written with a small raw job.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace CommuUtil {

enum class RemoteSetting {
    kPowerOffTime = 0,  ///< minutes up to 750; 0 is never
    kSleepTime = 1,     ///< minutes up to 720; 0 is never
    kAutoPowerOn = 2,   ///< 0 or 1
};

/// Both operations fail for a kind that is none of the three.
class CRemoteCmd {
public:
    explicit CRemoteCmd(RemoteSetting kind) : kind_(kind) {}

    /// True when the whole job was spooled. A value out of range is sent as "never" or "off".
    bool SendSettingPackets(HANDLE printer, int32_t value) const;
    /// Reads the setting. The path is `CSTMCtrlInk::GetStatusLibraryPath`'s.
    std::optional<int32_t> SendCommand(const std::wstring& printerName, const std::wstring& libraryPath) const;

private:
    RemoteSetting kind_;
};

}  // namespace CommuUtil
