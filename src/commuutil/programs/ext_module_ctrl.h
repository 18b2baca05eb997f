// The launcher of the helper programs that a job or a printer event asks for.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "commuutil/printer_context.h"
#include "platform/locator/driver_file_id.h"
#include "platform/spooler/printer_info.h"

namespace CommuUtil {

enum class MonitorCommand;
class CSTMCtrlInk;

constexpr DWORD kNoJob = 0xFFFFFFFF;

enum class LaunchKind {
    kPreview = 1,
    kJobNotices = 2,  ///< inkjet only
    kJobCombining = 3,
    kDeviceOperationOn = 4,   ///< "/D:1"
    kDeviceOperationOff = 5,  ///< "/D:0"
    kJobCombiningAlways = 6,  ///< whatever the model's flags say
    kStatusRequest = 20,      ///< inkjet only
    kMonitorPopUp = 21,       ///< inkjet only
};

enum class LaunchAvailability { kUnknown = -1, kAvailable = 0, kUnavailable = 1 };

enum class TaskCoreMode { kRemove = 0, kRegister = 1 };

/// Empty when the queue has no such job.
SpoolerInfo<JOB_INFO_2W> GetJobInfo2(HANDLE printer, DWORD jobId);

/// What every family starts, for one printer and at most one job.
class CExtModuleCtrl {
public:
    /// True when a program was started.
    bool Launch(LaunchKind kind);

protected:
    /// False when the printer's data lack something, or the job has left the queue.
    bool Initialize(HANDLE printer, DWORD jobId, IPrinterContext* context);

    /// The model's flag word; nothing without one.
    std::optional<uint32_t> GetModelFlags() const;
    std::optional<std::wstring> GetProgramPath(DriverFileId id) const;

    IPrinterContext* context_ = nullptr;  ///< null until initialised
    HANDLE printer_ = nullptr;
    DWORD jobId_ = kNoJob;
    SpoolerInfo<JOB_INFO_2W> job_;

    /// What the job's DEVMODE asks for.
    struct Requests {
        bool preview = false;
        bool jobCombining = false;
        bool progressMeter = false;
        LANGID language = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
    } requests_;

private:
    bool LaunchPreview();
    bool LaunchJobCombining();
    bool LaunchDeviceOperation(bool on);

    bool previewAllowed_ = true;
};

class CExtModuleCtrlCommon : public CExtModuleCtrl {
public:
    /// The handle and the printer's data are borrowed.
    bool Init(HANDLE printer, DWORD jobId, IPrinterContext* context) { return Initialize(printer, jobId, context); }
    LaunchAvailability IsLaunchAvailable(LaunchKind) const { return LaunchAvailability::kAvailable; }
};

/// Adds the status monitor and the task-scheduling helper, and owns the printer's data unless it borrows them.
class CExtModuleCtrlInk : public CExtModuleCtrl {
public:
    CExtModuleCtrlInk();
    ~CExtModuleCtrlInk();

    /// Owns the printer's data; their printer handle is borrowed.
    bool Init(std::unique_ptr<IPrinterContext> context, DWORD jobId = kNoJob);
    /// Without a job, and borrowing the handle and the printer's data.
    bool Init(HANDLE printer, IPrinterContext& context);
    /// For the job notices, true when the job's own notice was attempted.
    bool Launch(LaunchKind kind);
    /// Known only for the monitor's status request and pop-up.
    LaunchAvailability IsLaunchAvailable(LaunchKind kind) const;
    /// The removal is waited for.
    bool RunTaskCore(TaskCoreMode mode);

private:
    bool SendJobNotices();
    void SendJobNotice(MonitorCommand kind) const;
    bool StartMonitor(MonitorCommand kind, WORD show) const;
    /// Loads the monitor's record through the queue's records and the locator of the printer's data.
    bool LoadMonitor(CSTMCtrlInk& monitor) const;

    std::unique_ptr<IPrinterContext> ownContext_;
};

}  // namespace CommuUtil
