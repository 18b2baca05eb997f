// The printer's power settings: read with a remote command, written with a small raw job.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/bytes.h"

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

    /// The packet that sets the value; empty for an unknown kind. A value out of range is sent as "never" or "off".
    Bytes BuildSettingPacket(int32_t value) const;
    /// True when the whole job was spooled.
    bool SendSettingPackets(HANDLE printer, int32_t value) const;
    /// Reads the setting through the status library at that path (`CSTMCtrlInk::GetStatusLibraryPath`'s). Nothing
    /// when the library or its entries are missing, the printer does not answer, or its reply is short or garbled.
    std::optional<int32_t> SendCommand(const std::wstring& printerName, const std::wstring& libraryPath) const;

private:
    RemoteSetting kind_;
};

}  // namespace CommuUtil
