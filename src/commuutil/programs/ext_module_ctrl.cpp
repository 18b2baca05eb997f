#include "commuutil/programs/ext_module_ctrl.h"

#include <shellapi.h>

#include "commuutil/programs/process.h"
#include "commuutil/stm_control.h"
#include "platform/language/language_manager.h"
#include "platform/locator/file_path_manager.h"
#include "platform/store/stored_values.h"
#include "platform/store/trvs_controller.h"
#include "platform/system/driver_keys.h"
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

bool CExtModuleCtrl::Initialize(HANDLE printer, DWORD jobId, IPrinterContext* context) {
    context_ = nullptr;
    job_ = {};
    if (!printer || !context) return false;
    if (!context->CanReadSettings() || !context->GetTRVSController() || !context->GetFilePathManager() ||
        !context->GetPrinterInfo2() || !context->GetDriverInfo2()) {
        return false;
    }
    printer_ = printer;
    jobId_ = jobId;
    if (jobId != kNoJob) {
        job_ = GetJobInfo2(printer, jobId);
        if (!job_) return false;
    }
    const PRINTER_INFO_2W& queue = *context->GetPrinterInfo2();
    const PrinterKey key = QueueKey(queue);
    previewAllowed_ =
        context->GetTRVSController()->QueryPrinterDwordValue(key, stored_value::kPrintPreviewOff).value_or(0) == 0;

    requests_ = {};
    if (job_) {
        constexpr uint32_t kAsked[] = {fid::kPrintPreview, fid::kLanguage, fid::kJobCombining, fid::kProgressMeter};
        if (const auto values = context->GetDevmodeSettings(job_->pDevMode, kAsked)) {
            requests_.preview = (*values)[0] == toggle::kOn;
            requests_.language = static_cast<LANGID>((*values)[1]);
            requests_.jobCombining = (*values)[2] == toggle::kOn;
            requests_.progressMeter = (*values)[3] == toggle::kOn;
        }
    } else {
        requests_.jobCombining = true;
        previewAllowed_ = true;
        requests_.language = 0;
    }
    if (requests_.language == 0) {
        KXVNX::CKXMLManager* language = context->GetMLManager();
        const auto current = language ? language->GetCurrentLanguage() : std::nullopt;
        requests_.language = current ? LOWORD(*current) : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
    }
    context_ = context;
    return true;
}

std::optional<uint32_t> CExtModuleCtrl::GetModelFlags() const {
    const auto capabilities = context_ ? context_->GetCapabilities() : std::nullopt;
    if (!capabilities) return std::nullopt;
    return capabilities->capsCommon;
}

std::optional<std::wstring> CExtModuleCtrl::GetProgramPath(DriverFileId id) const {
    const IFilePath* paths = context_ ? context_->GetFilePathManager() : nullptr;
    return paths ? paths->GetFilePath(id) : std::nullopt;
}

bool CExtModuleCtrl::Launch(LaunchKind kind) {
    if (!context_) return false;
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
    const std::wstring printerName = Text(context_->GetPrinterInfo2()->pPrinterName);
    if (!program || !ini || !AreSafeArguments({printerName, *ini})) return false;
    const std::wstring line = FormatText(L" OCBBSTARGYWHLJBN%u,%s,%s,%d,%d,%d", jobId_, ini->c_str(),
                                         printerName.c_str(), 2, 1, static_cast<int>(requests_.language));
    return LaunchProcess({*program, line}, {.show = SW_HIDE, .creationFlags = NORMAL_PRIORITY_CLASS});
}

bool CExtModuleCtrl::LaunchJobCombining() {
    if (!previewAllowed_ || !requests_.jobCombining) return false;
    const auto program = GetProgramPath(DriverFileId::kDocStackerExe);
    const std::wstring printerName = Text(context_->GetPrinterInfo2()->pPrinterName);
    if (!program || !AreSafeArguments({printerName})) return false;
    return LaunchProcess({*program, L" " + Quoted(printerName)},
                         {.show = SW_SHOW, .creationFlags = NORMAL_PRIORITY_CLASS});
}

bool CExtModuleCtrl::LaunchDeviceOperation(bool on) {
    // As every helper of a job or a sheet, it is started only for a model whose flag word can be read.
    if (!GetModelFlags()) return false;
    const auto program = GetProgramPath(DriverFileId::kMorvaDeviceOpExe);
    const std::wstring printerName = Text(context_->GetPrinterInfo2()->pPrinterName);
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

bool CExtModuleCtrlInk::Init(std::unique_ptr<IPrinterContext> context, DWORD jobId) {
    context_ = nullptr;
    ownContext_ = std::move(context);
    if (!ownContext_) return false;
    return Initialize(ownContext_->GetPrinterHandle(), jobId, ownContext_.get());
}

bool CExtModuleCtrlInk::Init(HANDLE printer, IPrinterContext& context) {
    ownContext_.reset();
    return Initialize(printer, kNoJob, &context);
}

bool CExtModuleCtrlInk::Launch(LaunchKind kind) {
    if (CExtModuleCtrl::Launch(kind)) return true;
    if (!context_) return false;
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
    LoadMonitor(monitor);
    if (monitor.GetMonitorType() == MonitorType::kUnknown) return LaunchAvailability::kUnknown;
    return monitor.IsMonitorInstalled() ? LaunchAvailability::kAvailable : LaunchAvailability::kUnavailable;
}

bool CExtModuleCtrlInk::SendJobNotices() {
    const auto flags = GetModelFlags();
    if (!flags) return false;
    const bool startNoticeDue = *flags & caps_common::kJobStartNotice;
    const bool jobNoticeAllowed = !startNoticeDue || context_->IsPointAndPrintClient() || IsWindowsNt4Or2000();
    if (requests_.jobCombining) return false;
    if (startNoticeDue) SendJobNotice(MonitorCommand::kJobStartNotice);
    if (jobNoticeAllowed) {
        SendJobNotice(requests_.progressMeter ? MonitorCommand::kJobNoticeWithMeter : MonitorCommand::kJobNotice);
    }
    return true;
}

void CExtModuleCtrlInk::SendJobNotice(MonitorCommand kind) const {
    if (!printer_ || !job_ || !context_->CanReadSettings()) return;
    CSTMCtrlInk monitor;
    if (LoadMonitor(monitor) && monitor.IsMonitorInstalled()) {
        monitor.StartMonitor(kind, MonitorJob{printer_, jobId_}, SW_SHOW);
    }
}

bool CExtModuleCtrlInk::StartMonitor(MonitorCommand kind, WORD show) const {
    CSTMCtrlInk monitor;
    return LoadMonitor(monitor) && monitor.StartMonitor(kind, std::nullopt, show);
}

bool CExtModuleCtrlInk::LoadMonitor(CSTMCtrlInk& monitor) const {
    return context_ ? monitor.LoadMonitorInfo(printer_, *context_) : monitor.LoadMonitorInfo(printer_);
}

bool CExtModuleCtrlInk::RunTaskCore(TaskCoreMode mode) {
    const PRINTER_INFO_2W* queue = context_ ? context_->GetPrinterInfo2() : nullptr;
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
