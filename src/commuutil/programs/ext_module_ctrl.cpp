#include "commuutil/programs/ext_module_ctrl.h"

#include <shellapi.h>

#include "commuutil/programs/process.h"
#include "commuutil/stm_control.h"
#include "datamgr/data_manager.h"
#include "datamgr/devmode/devmode.h"
#include "datamgr/log_printer.h"
#include "datamgr/stored_values.h"
#include "platform/language/language_manager.h"
#include "platform/system/registry.h"
#include "uicore/ids.h"

namespace CommuUtil {
namespace {

constexpr wchar_t kDelayPopup[] = L"DelayPopup";

std::wstring Text(const wchar_t* text) {
    return std::wstring(TextOrEmpty(text));
}

}  // namespace

SpoolerInfo<JOB_INFO_2W> GetJobInfo2(HANDLE printer, DWORD jobId) {
    if (!printer) return {};
    return SpoolerInfo<JOB_INFO_2W>::Query(
        [&](BYTE* buffer, DWORD size, DWORD* needed) { return GetJobW(printer, jobId, 2, buffer, size, needed); });
}

bool CExtModuleCtrl::Initialize(HANDLE printer, DWORD jobId, DataMgr::CDataManagerInk* hub) {
    hub_ = nullptr;
    job_ = {};
    if (!printer || !hub) return false;
    if (!hub->GetUICore() || !hub->GetConvDev() || !hub->GetTRVSController() || !hub->GetFilePathManager() ||
        !hub->GetPrinterInfo2() || !hub->GetDriverInfo2()) {
        return false;
    }
    printer_ = printer;
    jobId_ = jobId;
    if (jobId != kNoJob) {
        job_ = GetJobInfo2(printer, jobId);
        if (!job_) return false;
    }
    const PRINTER_INFO_2W& queue = *hub->GetPrinterInfo2();
    const PrinterKey key{kPrinterKeyBase, TextOrEmpty(queue.pDriverName), TextOrEmpty(queue.pPrinterName)};
    previewAllowed_ =
        hub->GetTRVSController()->QueryPrinterDwordValue(key, DataMgr::stored_value::kPrintPreviewOff).value_or(0) == 0;

    requests_ = {};
    if (job_) {
        const auto devmode = ConvDev::CopyCurrentDevmode(ConvDev::DevmodeBytes(job_->pDevMode));
        if (devmode) {
            const auto read = [&](uint32_t item) { return ConvDev::GetDevmodeField(*devmode, item).value_or(0); };
            requests_.preview = read(fid::kPrintPreview) == toggle::kOn;
            requests_.language = static_cast<LANGID>(read(fid::kLanguage));
            requests_.jobCombining = read(fid::kJobCombining) == toggle::kOn;
            requests_.progressMeter = read(fid::kProgressMeter) == toggle::kOn;
        }
    } else {
        requests_.jobCombining = true;
        previewAllowed_ = true;
        requests_.language = 0;
    }
    if (requests_.language == 0) {
        KXVNX::CKXMLManager* language = hub->GetMLManager();
        const auto current = language ? language->GetCurrentLanguage() : std::nullopt;
        requests_.language = current ? LOWORD(*current) : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
    }
    hub_ = hub;
    return true;
}

std::optional<uint32_t> CExtModuleCtrl::GetModelFlags() const {
    const DataMgr::CLogPrinterInk* printer = hub_ ? hub_->GetLogPrinter() : nullptr;
    if (!printer) return std::nullopt;
    return printer->capsCommon;
}

std::optional<std::wstring> CExtModuleCtrl::GetProgramPath(DriverFileId id) const {
    const IFilePath* paths = hub_ ? hub_->GetFilePathManager() : nullptr;
    return paths ? paths->GetFilePath(id) : std::nullopt;
}

bool CExtModuleCtrl::Launch(LaunchKind kind) {
    if (!hub_) return false;
    switch (kind) {
        case LaunchKind::kPreview: return LaunchPreview();
        case LaunchKind::kJobCombining:
        case LaunchKind::kJobCombiningAlways: {
            const auto flags = GetModelFlags();
            if (!flags) return false;
            if (kind == LaunchKind::kJobCombining && (*flags & caps_common::kNoJobCombiningLaunch) &&
                !IsWindowsNt4Or2000()) {
                return false;
            }
            return LaunchJobCombining();
        }
        case LaunchKind::kDeviceOperationOn: return LaunchDeviceOperation(true);
        case LaunchKind::kDeviceOperationOff: return LaunchDeviceOperation(false);
        default: return false;
    }
}

bool CExtModuleCtrl::LaunchPreview() {
    const auto flags = GetModelFlags();
    if (!flags || ((*flags & caps_common::kNoPreviewLaunch) && !IsWindowsNt4Or2000())) return false;
    if (!previewAllowed_ || !requests_.preview) return false;
    const auto program = GetProgramPath(DriverFileId::kPreviewJobEditExe);
    const auto ini = GetProgramPath(DriverFileId::kIniFile);
    const std::wstring printerName = Text(hub_->GetPrinterInfo2()->pPrinterName);
    if (!program || !ini || !AreSafeArguments({printerName, *ini})) return false;
    const std::wstring line = FormatText(L" OCBBSTARGYWHLJBN%u,%s,%s,%d,%d,%d", jobId_, ini->c_str(),
                                         printerName.c_str(), 2, 1, static_cast<int>(requests_.language));
    return LaunchProcess({*program, line}, {.show = SW_HIDE, .creationFlags = NORMAL_PRIORITY_CLASS});
}

bool CExtModuleCtrl::LaunchJobCombining() {
    if (!previewAllowed_ || !requests_.jobCombining) return false;
    const auto program = GetProgramPath(DriverFileId::kDocStackerExe);
    const std::wstring printerName = Text(hub_->GetPrinterInfo2()->pPrinterName);
    if (!program || !AreSafeArguments({printerName})) return false;
    return LaunchProcess({*program, L" " + Quoted(printerName)},
                         {.show = SW_SHOW, .creationFlags = NORMAL_PRIORITY_CLASS});
}

bool CExtModuleCtrl::LaunchDeviceOperation(bool on) {
    const auto program = GetProgramPath(DriverFileId::kMorvaDeviceOpExe);
    const std::wstring printerName = Text(hub_->GetPrinterInfo2()->pPrinterName);
    if (!program || !AreSafeArguments({printerName})) return false;
    const std::wstring parameters = FormatText(L" /L:0x%x /F:", static_cast<unsigned>(requests_.language)) +
                                    Quoted(printerName) + (on ? L" /D:1" : L" /D:0");
    if (parameters.size() >= kPathCapacity || program->size() >= kPathCapacity) return false;
    SHELLEXECUTEINFOW execute{.cbSize = sizeof execute,
                              .lpVerb = L"open",
                              .lpFile = program->c_str(),
                              .lpParameters = parameters.c_str(),
                              .nShow = SW_SHOWNORMAL};
    return ShellExecuteExW(&execute);
}

CExtModuleCtrlInk::CExtModuleCtrlInk() = default;
CExtModuleCtrlInk::~CExtModuleCtrlInk() = default;

bool CExtModuleCtrlInk::Init(HANDLE printer, DWORD jobId) {
    hub_ = nullptr;
    ownHub_.reset();
    if (!printer) return false;
    ownHub_ = std::make_unique<DataMgr::CDataManagerInk>(DataMgr::HubOptions{.printer = printer});
    return Initialize(printer, jobId, ownHub_.get());
}

bool CExtModuleCtrlInk::Init(HANDLE printer, DataMgr::CDataManagerInk& hub) {
    ownHub_.reset();
    return Initialize(printer, kNoJob, &hub);
}

bool CExtModuleCtrlInk::Launch(LaunchKind kind) {
    if (CExtModuleCtrl::Launch(kind)) return true;
    if (!hub_) return false;
    switch (kind) {
        case LaunchKind::kJobNotices: return SendJobNotices();
        case LaunchKind::kStatusRequest: return StartMonitor(MonitorCommand::kPeriodicStatusRequest, SW_HIDE);
        case LaunchKind::kMonitorPopUp: return StartMonitor(MonitorCommand::kPopUpMode, SW_SHOW);
        default: return false;
    }
}

LaunchAvailability CExtModuleCtrlInk::IsLaunchAvailable(LaunchKind kind) const {
    if (kind != LaunchKind::kStatusRequest && kind != LaunchKind::kMonitorPopUp) return LaunchAvailability::kUnknown;
    CSTMCtrlInk monitor;
    monitor.LoadMonitorInfo(printer_);
    if (monitor.GetMonitorType() == MonitorType::kUnknown) return LaunchAvailability::kUnknown;
    return monitor.IsMonitorInstalled() ? LaunchAvailability::kAvailable : LaunchAvailability::kUnavailable;
}

bool CExtModuleCtrlInk::SendJobNotices() {
    const auto flags = GetModelFlags();
    if (!flags) return false;
    const bool startNoticeDue = *flags & caps_common::kJobStartNotice;
    const bool jobNoticeAllowed = !startNoticeDue || hub_->IsPointAndPrintClient() || IsWindowsNt4Or2000();
    if (requests_.jobCombining) return false;
    if (startNoticeDue) SendJobNotice(MonitorCommand::kJobStartNotice);
    if (jobNoticeAllowed) {
        SendJobNotice(requests_.progressMeter ? MonitorCommand::kJobNoticeWithMeter : MonitorCommand::kJobNotice);
    }
    return true;
}

void CExtModuleCtrlInk::SendJobNotice(MonitorCommand kind) const {
    if (!printer_ || !job_ || !hub_->GetUICore()) return;
    CSTMCtrlInk monitor;
    if (monitor.LoadMonitorInfo(printer_) && monitor.IsMonitorInstalled()) {
        monitor.StartMonitor(kind, MonitorJob{printer_, jobId_}, SW_SHOW);
    }
}

bool CExtModuleCtrlInk::StartMonitor(MonitorCommand kind, WORD show) const {
    CSTMCtrlInk monitor;
    return monitor.LoadMonitorInfo(printer_) && monitor.StartMonitor(kind, std::nullopt, show);
}

bool CExtModuleCtrlInk::RunTaskCore(TaskCoreMode mode) {
    const PRINTER_INFO_2W* queue = hub_ ? hub_->GetPrinterInfo2() : nullptr;
    if (!queue || !queue->pPrinterName || !queue->pDriverName) return false;
    const auto program = GetProgramPath(DriverFileId::kTaskCore);
    const std::wstring printerName = queue->pPrinterName;
    if (!program || !AreSafeArguments({printerName})) return false;

    if (mode == TaskCoreMode::kRemove) {
        return LaunchProcess({*program, L" /DEL:" + Quoted(printerName)},
                             {.show = SW_SHOW, .waitMs = kInstallerWaitMs, .creationFlags = NORMAL_PRIORITY_CLASS});
    }
    std::wstring line = L" /REG:" + Quoted(printerName);
    CKXRegCtrl key;
    if (key.Open(HKEY_LOCAL_MACHINE, DriverKeyPath(queue->pDriverName), KEY_READ | KEY_WRITE)) {
        const auto delay = key.QueryValue(kDelayPopup);
        if (delay && delay->data.size() == sizeof(DWORD) && ByteReader(delay->data).At<DWORD>(0) == 1u)
            line += L" /DFT";
        key.DeleteValue(kDelayPopup);
    }
    return LaunchProcess({*program, line}, {.show = SW_SHOW, .creationFlags = NORMAL_PRIORITY_CLASS});
}

}  // namespace CommuUtil
