// The status monitor: whether one is installed, its command lines, the queue's switch for it, and what its library
// counts and knows. Each part is defined in the stm_*.cpp file named for it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "commuutil/printer_context.h"
#include "commuutil/programs/process.h"
#include "platform/system/dll_module.h"
#include "platform/text.h"

class IFilePath;

namespace UICore {
class CUICore;
}

namespace CommuUtil {

/// The queue's printer-data value, and the driver's machine value, that hold the status monitor's switch.
inline constexpr wchar_t kMonitorSettingValue[] = L"STMSetting";
/// The bit of "STMSetting" that switches the monitor off, and the value that leaves it on.
constexpr uint32_t kMonitorOff = 0x1;
constexpr uint32_t kMonitorOn = 0;

std::optional<uint32_t> GetSTMSettingPrinterData(HANDLE printer);
/// The first value that the queue's "STMSetting" was given.
std::optional<uint32_t> GetDefSTMPrinterData(HANDLE printer);
/// The "STMSetting" that the model's default for its status-monitor function stands for; on when it has none.
uint32_t DefaultSTMSetting(UICore::CUICore& model);

enum class MonitorType {
    kUnknown = -1,
    kNoRecord = 0,
    kNone = 1,
    kOther = 2,
    kFirstGeneration = 3,
    kSecondGeneration = 4,
};

enum class MonitorCommand {
    kIdentify = 0,
    kIdentifyQuietly = 1,
    kShowStatus = 2,
    kShowPreferences = 3,
    kStatusLibrary = 6,  ///< no command: the program is the status library
    kJobNoticeWithMeter = 7,
    kJobNotice = 8,
    kStatusRequest = 10,
    kShowInkLevels = 11,
    kStartWatching = 12,
    kPopUpMode = 13,
    kPeriodicStatusRequest = 14,
    kJobLineWithMeter = 20,  ///< this and the next: a job notice that needs no command file
    kJobLine = 21,
    kJobStartNotice = 22,
};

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

/// The job that a notice is about.
struct MonitorJob {
    HANDLE printer = nullptr;
    DWORD id = 0;
};

struct MonitorSwitch {
    uint32_t value = kMonitorOn;  ///< the queue's "STMSetting"
    bool locked = false;          ///< the current user cannot change it
};

/// The names of one queue and its driver.
class CSTMCtrlManager {
public:
    bool ReadPrinterDriverInfo(HANDLE printer);
    /// Takes the queue's names from records that the caller has already read, in place of reading them again.
    void UseQueueInfo(const PRINTER_INFO_2W& printerInfo, const DRIVER_INFO_2W& driverInfo);

protected:
    bool EnsureInitialized(HANDLE printer) { return initialized_ || ReadPrinterDriverInfo(printer); }

    bool initialized_ = false;
    std::wstring printerName_;
    std::wstring driverName_;
    std::wstring dataFile_;
    std::wstring driverFolder_;  ///< with its trailing backslash
};

/// Made on the stack for one operation on one queue.
class CSTMCtrlInk : public CSTMCtrlManager {
public:
    // The switch. Writing needs the right to administer the queue.

    /// A printer that has no use for a monitor keeps no "STMSetting".
    bool SetSTMSetting(HANDLE printer, uint32_t value);
    bool SetDefSTM(HANDLE printer, uint32_t value);
    /// The value that the installer left in the driver's registry key.
    std::optional<uint32_t> ReadSTMSettingDefault(HANDLE printer);
    /// Writes "STMSetting" again, so that `locked` tells whether the user may change it. A queue without one gets the
    /// installer's value or else `fallback`. "Def_STM" keeps the first value.
    MonitorSwitch SyncSTMSetting(HANDLE printer, uint32_t fallback = kMonitorOn);

    /// Asks the status library; true when it describes an installed monitor in a sound record. The library is found
    /// through `paths` when given, else through a locator of its own.
    bool LoadMonitorInfo(HANDLE printer, const IFilePath* paths = nullptr);
    /// The same through what `context` holds: its locator, and the queue's records when it serves `printer`.
    bool LoadMonitorInfo(HANDLE printer, IPrinterContext& context);

    // All that follows relies on `LoadMonitorInfo`.

    MonitorType GetMonitorType() const;
    bool IsMonitorInstalled() const { return GetMonitorType() >= MonitorType::kFirstGeneration; }
    /// Whether the library says that the printer has no use for a monitor.
    bool IsMonitorUnsupported() const;
    /// Null unless a record was loaded.
    const MonitorInfo* GetMonitorInfo() const { return info_ ? &*info_ : nullptr; }

    /// The command, after writing its command file if it has one; an empty one for a kind that builds nothing.
    /// Nothing when a name is unfit for a command line, or the path or the line needs more than `capacity`.
    std::optional<ProgramCommand> BuildCommand(MonitorCommand kind, std::optional<MonitorJob> job = {},
                                               size_t capacity = kPathCapacity) const;
    /// Builds the command and starts it without waiting. `show` is SW_SHOW or SW_HIDE.
    bool StartMonitor(MonitorCommand kind, std::optional<MonitorJob> job = {}, WORD show = SW_SHOW) const;

    std::optional<std::wstring> GetStatusLibraryPath() const;
    /// The status library; not loaded when there is none.
    FileUtil::CDllModule LoadStatusLibrary() const;
    /// The printer's first usage counter.
    std::optional<uint32_t> GetPrinterUsage(const std::wstring& printerName) const;
    /// Whether the status library knows the web portal's addresses, and one of them.
    bool OffersWebPortUrls() const;
    std::optional<std::wstring> GetWebPortUrl(uint32_t kind, uint32_t subKind) const;

private:
    bool WriteAsAdministrator(const wchar_t* name, uint32_t value);
    std::optional<uint32_t> GetJobStamp(const MonitorJob& job) const;

    int state_ = 0;  ///< the status library's last answer
    MonitorType type_ = MonitorType::kNoRecord;
    std::optional<MonitorInfo> info_;
};

/// A status monitor's record, and what its load answered.
struct LoadedMonitor {
    CSTMCtrlInk monitor;
    bool loaded = false;
};

/// While one lives on a thread, what one call asks of a queue's monitor (one call of the sheets' callback, one page's
/// initialisation, or one window message that a page or dialog handles, with the controls that it builds or
/// refreshes) is answered from one record: the first ask loads it, and it is dropped when the call ends. A scope that
/// the same window opens within its own message joins it; any other opens a record of its own. Changing the queue's
/// switch drops the records, since the library answers according to the switch.
class MonitorCallScope {
public:
    explicit MonitorCallScope(const void* window = nullptr);
    ~MonitorCallScope();
    MonitorCallScope(const MonitorCallScope&) = delete;
    MonitorCallScope& operator=(const MonitorCallScope&) = delete;

    /// The record of the innermost scope for `printer`, loaded through `load` when it has none yet; null outside a
    /// scope. A record that a later ask replaces (for another printer, or after `Forget`) lives on for whoever holds
    /// it.
    template <class Load>
    static std::shared_ptr<LoadedMonitor> Shared(HANDLE printer, Load&& load) {
        MonitorCallScope* scope = Current();
        if (!scope) return nullptr;
        if (!scope->record_ || scope->stale_ || scope->printer_ != printer) {
            auto record = std::make_shared<LoadedMonitor>();
            record->loaded = load(record->monitor);
            scope->record_ = std::move(record);
            scope->stale_ = false;
            scope->printer_ = printer;
        }
        return scope->record_;
    }
    /// Has every scope on the thread load its record afresh at the next ask.
    static void Forget();

private:
    static MonitorCallScope* Current();

    const void* window_;
    MonitorCallScope* outer_ = nullptr;
    bool joined_ = false;
    HANDLE printer_ = nullptr;
    bool stale_ = false;
    std::shared_ptr<LoadedMonitor> record_;
};

}  // namespace CommuUtil
