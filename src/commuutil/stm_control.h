// The status monitor: whether one is installed, and the queue's switch for it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace CommuUtil {

/// The bit of "STMSetting" that switches the monitor off.
constexpr uint32_t kMonitorOff = 0x1;

std::optional<uint32_t> GetSTMSettingPrinterData(HANDLE printer);
/// The first value that the queue's "STMSetting" was given.
std::optional<uint32_t> GetDefSTMPrinterData(HANDLE printer);

enum class MonitorType { kUnknown = -1, kNone = 1, kOther = 2, kFirstGeneration = 3, kSecondGeneration = 4 };

/// What the status library says about the installed monitor. Programs are file names in the driver's folder.
struct MonitorInfo {
    std::wstring identity;
    std::wstring mainProgram;
    std::wstring secondProgram;
    std::wstring serviceProgram;
    std::wstring identityProgram;
    std::wstring statusLibrary;
    uint32_t generation = 0;
};

/// The names of one queue and its driver.
class CSTMCtrlManager {
public:
    bool ReadPrinterDriverInfo(HANDLE printer);

protected:
    bool EnsureInitialized(HANDLE printer) { return initialized_ || ReadPrinterDriverInfo(printer); }

    bool initialized_ = false;
    std::wstring printerName_;
    std::wstring driverName_;
    std::wstring dataFile_;
};

/// Made on the stack for one operation on one queue.
class CSTMCtrlInk : public CSTMCtrlManager {
public:
    /// Asks the status library; true when it describes an installed monitor in a sound record.
    bool LoadMonitorInfo(HANDLE printer);
    MonitorType GetMonitorType() const;
    bool IsMonitorInstalled() const { return GetMonitorType() >= MonitorType::kFirstGeneration; }

    /// Both need the right to administer the queue. A printer that has no use for a monitor keeps no "STMSetting".
    bool SetSTMSetting(HANDLE printer, uint32_t value);
    bool SetDefSTM(HANDLE printer, uint32_t value);

private:
    bool WriteAsAdministrator(const wchar_t* name, uint32_t value);

    int state_ = 0;  ///< the status library's last answer
    MonitorInfo info_;
};

}  // namespace CommuUtil
