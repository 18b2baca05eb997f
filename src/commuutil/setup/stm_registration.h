// Installing and removing the status monitor through its own installer.
#pragma once

#include <windows.h>
#include <winspool.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/locator/file_path.h"

namespace CommuUtil {

enum class MonitorEvent {
    kPrinterAdded = 0,
    kConnectionAdded = 1,
    kPrinterRemoved = 2,
    kSecondInstall = 3,
    kDriverRemoved = 4,
};

/// Both operations wait for the installer, and are true when it could be started.
class CRegSTMInk {
public:
    /// The locator is borrowed. `setting` is the queue's "STMSetting"; the driver and the name may be null.
    CRegSTMInk(const IFilePath* paths, std::optional<uint32_t> setting, const DRIVER_INFO_3W* driver,
               const wchar_t* printerName);

    bool Register(MonitorEvent event, bool bandingReduction = false);
    bool Unregister(MonitorEvent event);

private:
    bool RunInstaller(const std::wstring& commandLine) const;

    const IFilePath* paths_;
    std::optional<uint32_t> setting_;
    std::wstring driverName_;
    std::wstring printerName_;
};

}  // namespace CommuUtil
