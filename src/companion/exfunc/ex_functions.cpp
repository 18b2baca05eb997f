#include "companion/exfunc/ex_functions.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "commuutil/printer/device_id.h"
#include "commuutil/printer/printer_status.h"
#include "commuutil/programs/ext_module_ctrl.h"
#include "commuutil/stm_control.h"
#include "companion/exfunc/replay_option.h"
#include "companion/fault_guard.h"
#include "datamgr/conv_dev.h"
#include "datamgr/devmode/devmode_class.h"
#include "datamgr/log_printer.h"
#include "platform/text.h"
#include "platform/trace/trace.h"
#include "uicore/files/load_mode.h"
#include "uicore/ids.h"
#include "uiproc/framework/resources/ui_resource_ink.h"

#ifndef _WIN64
static_assert(sizeof(KXEF_PREPRINT_INPUT) == 20);
static_assert(sizeof(KXEF_PREPRINT_DATA1) == 1642);
static_assert(offsetof(KXEF_PREPRINT_DATA1, paperSize) == 16 && offsetof(KXEF_PREPRINT_DATA1, inputBin) == 18);
static_assert(offsetof(KXEF_PREPRINT_DATA1, mediaType) == 538 && offsetof(KXEF_PREPRINT_DATA1, reserved1578) == 1578);
static_assert(sizeof(KXEF_PREPRINT_DATA2) == 1724);
static_assert(offsetof(KXEF_PREPRINT_DATA2, status) == 16 && offsetof(KXEF_PREPRINT_DATA2, inputBin) == 20);
static_assert(offsetof(KXEF_PREPRINT_DATA2, jobPassword) == 1644 && offsetof(KXEF_PREPRINT_DATA2, jobName) == 1692);
static_assert(sizeof(KXEF_PREPRINT_DATA3) == 2852);
static_assert(offsetof(KXEF_PREPRINT_DATA3, monitorCommandLine) == 2244);
static_assert(offsetof(KXEF_PREPRINT_DATA3, monitorCommandFilled) == 2764);
static_assert(offsetof(KXEF_PREPRINT_DATA3, serialNumber) == 2788);
static_assert(sizeof(KXEF_DEVICE_ID_INPUT) == 16 && sizeof(KXEF_DEVICE_ID_OUTPUT) == 8);
static_assert(sizeof(KXEF_CONVERT_INPUT) == 12 && sizeof(KXEF_PRINT_MODE_INPUT) == 8);
static_assert(offsetof(KXEF_PREPRINT_DATA1, paperName) == 1058 && offsetof(KXEF_PREPRINT_DATA2, paperSize) == 12);
static_assert(offsetof(KXEF_PREPRINT_DATA2, reserved1580) == 1580 && offsetof(KXEF_PREPRINT_DATA2, userName) == 1660);
static_assert(offsetof(KXEF_PREPRINT_DATA3, monitorProgram) == 1724 && sizeof(KXEF_JOB_NOTICE_INPUT) == 8);
static_assert(offsetof(KXEF_PREPRINT_INPUT, jobId) == 12 && offsetof(KXEF_DEVICE_ID_INPUT, noQuery) == 12);
#endif

namespace UIExpFunc {
namespace {

using CommuUtil::CBidiInk;
using UICore::FunctionType;

/// The settings without the disabled and the recommendation nodes, which a job's questions do not need.
constexpr uint32_t kLoadMode = UICore::load_mode::kNoDisableNodes | UICore::load_mode::kNoRecommendNodes;
constexpr wchar_t kTraceCategory[] = L"UICore";
/// A string setting's text is cut to this many characters.
constexpr size_t kStringTextLimit = 128;
/// What the device ID's buffer is sized for.
constexpr size_t kDeviceIdBuffer = CommuUtil::kDeviceIdCapacity;
/// The status monitor's bit of the print-mode check.
constexpr uint32_t kBandingMediaFlag = media_flag::kBandingReduction;
constexpr uint32_t kBandingPaperFlag = paper_flag::kBandingReduction;
constexpr uint32_t kBandingResolutionFlag = resolution_flag::kBandingReduction;
/// Documents printed from these programs are named "<program> - <title>".
constexpr std::wstring_view kProgramPrefix = L"Microsoft";
constexpr std::wstring_view kTitleSeparator = L" - ";

class Tracer {
public:
    explicit Tracer(HANDLE printer) : on_(IsPerformanceLogOn(printer)) {}
    void operator()(std::wstring_view message) const {
        if (on_) WritePerformanceTrace(kTraceCategory, message);
    }

private:
    bool on_;
};

/// Copies as much as fits, always terminated, and zeroes the rest of the field.
template <size_t N>
void PutText(WCHAR (&field)[N], std::wstring_view text) {
    std::fill(std::begin(field), std::end(field), L'\0');
    std::copy_n(text.begin(), std::min(text.size(), N - 1), field);
}

/// The caller's DEVMODE, read once: dmSize and dmDriverExtra say how much of it there is.
std::optional<Bytes> CopyDevmode(const DEVMODEW* devmode) {
    if (!devmode) return std::nullopt;
    const ByteView bytes = ConvDev::DevmodeBytes(devmode);
    if (bytes.size() < offsetof(DEVMODEW, dmFields)) return std::nullopt;
    return Bytes(bytes.begin(), bytes.end());
}

bool MergeDevmode(DataMgr::CDataManagerInk& hub, const Bytes& devmode) {
    ConvDev::CConvDevInk* converter = hub.GetConvDev();
    if (!converter) return false;
    return converter->DevmodeToModel(devmode) || converter->ConvertDevmode(devmode).has_value();
}

bool CurrentHas(DataMgr::CDataManagerInk& hub, uint32_t fid, uint32_t flags) {
    const auto value = CurrentElementFlags(hub, fid);
    return value && (*value & flags) == flags;
}

/// The setting as a text: a list's current element by its display name, a number in C's default format.
std::wstring SettingText(DataMgr::CDataManagerInk& hub, uint32_t fid) {
    const auto* model = hub.GetUICore();
    if (!model || !model->HasFunction(fid)) return {};
    switch (model->GetFunctionType(fid)) {
        case FunctionType::kList: {
            const auto eid = model->GetCurrentElement(fid);
            UIRes::CUIResourceInk* resources = hub.GetUIResource();
            if (!eid || !resources) return {};
            auto name = resources->GetDisplayElementName(fid, *eid);
            if (!name) name = resources->GetElementName(fid, *eid);
            return name.value_or(L"");
        }
        case FunctionType::kInteger: return std::to_wstring(model->IntegerValue(fid).value_or(0));
        case FunctionType::kReal: {
            wchar_t text[64] = {};
            std::swprintf(text, std::size(text), L"%f", model->GetRealValue(fid).AsOptional().value_or(0.0));
            return text;
        }
        case FunctionType::kString: {
            std::wstring text = model->StringValue(fid).value_or(L"");
            if (text.size() > kStringTextLimit) text.resize(kStringTextLimit);
            return text;
        }
        default: return {};
    }
}

/// A string setting's longest text, without its terminator; no limit when the model gives none.
size_t MaxTextLength(DataMgr::CDataManagerInk& hub, uint32_t fid) {
    const auto* model = hub.GetUICore();
    const auto length = model ? model->GetStringMaxLength(fid).AsOptional() : std::nullopt;
    return length && *length >= 1 ? static_cast<size_t>(*length - 1) : std::wstring::npos;
}

/// What the three pre-print records share.
struct JobSettings {
    DWORD replayOption = 0;
    CBidiInk* status = nullptr;
    WORD paperSize = 0;
    std::wstring inputBin, mediaType, paperName;
};

/// Records 1 and 2 carry these alike, each at places of its own.
template <class Record>
void PutJobSettings(Record& record, const JobSettings& job) {
    record.replayOption = job.replayOption;
    record.status = job.status;
    record.paperSize = job.paperSize;
    PutText(record.inputBin, job.inputBin);
    PutText(record.mediaType, job.mediaType);
    PutText(record.paperName, job.paperName);
}

}  // namespace

std::wstring JobNameOf(const JOB_INFO_2W& job) {
    if (!job.pDocument || !*job.pDocument) {
        SYSTEMTIME local{};
        if (!SystemTimeToTzSpecificLocalTime(nullptr, &job.Submitted, &local)) local = job.Submitted;
        wchar_t name[32] = {};
        std::swprintf(name, std::size(name), L"Job%02u-%02u-%02u-%02u", local.wMonth, local.wDay, local.wHour,
                      local.wMinute);
        return name;
    }
    std::wstring name = job.pDocument;
    if (name.starts_with(kProgramPrefix)) {
        if (const size_t at = name.find(kTitleSeparator); at != std::wstring::npos) {
            name.erase(0, at + kTitleSeparator.size());
        }
    }
    return name;
}

DataMgr::CDataManagerInk* CDRVUIExFuncInk::Hub(HANDLE printer) {
    if (!printer) return nullptr;
    if (!hub_ || printer_ != printer) {
        hub_ =
            std::make_unique<DataMgr::CDataManagerInk>(DataMgr::HubOptions{.printer = printer, .loadMode = kLoadMode});
        printer_ = printer;
    }
    return hub_.get();
}

DWORD CDRVUIExFuncInk::GetPrePrintData(DWORD subFunction, const KXEF_PREPRINT_INPUT& input, void* output) {
    // Record 3 is made from record 2 and record 2 from record 1: each record's start and end are traced, and a
    // failure ends every record that was being made, the innermost first.
    static constexpr std::wstring_view kStart = L"DRVUIFNC_FNC_GET_PREPRINTDATA1_Start";
    static constexpr std::wstring_view kEnd = L"DRVUIFNC_FNC_GET_PREPRINTDATA1_End";
    static constexpr std::wstring_view kRecords[] = {L"", L"(GetPrePrintData2)", L"(GetPrePrintData3)"};
    static constexpr std::wstring_view kFailedRecord[] = {L"", L"(GetPrePrintData1 is failed)",
                                                          L"(GetPrePrintData2 is failed)"};
    const Tracer trace(input.printer);
    const auto line = [](std::wstring_view first, std::wstring_view second, std::wstring_view third = {}) {
        return std::wstring(first).append(second).append(third);
    };
    // A failure while record `record` (0 for record 1) was made.
    const auto failed = [&](DWORD record, std::wstring_view why) {
        trace(line(kEnd, kRecords[record], why));
        for (DWORD outer = record + 1; outer <= subFunction; ++outer) {
            trace(line(kEnd, kRecords[outer], kFailedRecord[outer]));
        }
        return DWORD{KXEF_FAILED};
    };
    for (DWORD record = subFunction + 1; record-- > 0;) trace(line(kStart, kRecords[record]));

    const auto devmode = CopyDevmode(input.devmode);
    DataMgr::CDataManagerInk* hub = Hub(input.printer);
    if (!devmode || !hub || !MergeDevmode(*hub, *devmode)) return failed(0, L"(MergeInputDevMode is failed)");

    // The caller's status object borrows this call's hub; one made here is the caller's only when the call succeeds.
    std::unique_ptr<CBidiInk> made;
    CBidiInk* status = static_cast<CBidiInk*>(input.status);
    const PRINTER_INFO_2W* queue = hub->GetPrinterInfo2();
    const DataMgr::CLogPrinterInk* capabilities = hub->GetLogPrinter();
    if (status) {
        status->Attach(input.printer, *hub);
    } else if (queue && capabilities) {
        made.reset(new (std::nothrow) CBidiInk(input.printer, hub, queue->pDriverName, queue->pPrinterName,
                                               DataMgr::StatusLayoutOf(*capabilities)));
        status = made.get();
    }
    if (!status) return failed(0, L"(pCBidiInk == NULL)");
    struct Detacher {
        CBidiInk* status;
        ~Detacher() { status->Detach(); }
    } detacher{status};

    JobSettings job;
    job.replayOption = EvaluateReplayOption(*hub, *status);
    job.status = status;
    const bool zoomed = hub->GetFunctionValue(fid::kZoom) > 0;
    const uint32_t paperFid = zoomed ? fid::kOutputPaper : fid::kPaperSize;
    job.paperSize = static_cast<WORD>(hub->GetFunctionValue(paperFid));
    job.inputBin = SettingText(*hub, fid::kInputBin);
    job.mediaType = SettingText(*hub, fid::kMediaType);
    job.paperName = SettingText(*hub, paperFid);

    wchar_t hex[16] = {};
    std::swprintf(hex, std::size(hex), L"%x", job.replayOption);
    trace(line(kEnd, L" ----> dwReplayOption = 0x", hex));

    if (subFunction == KXEF_JOB_SETTINGS) {
        KXEF_PREPRINT_DATA1 data{};
        PutJobSettings(data, job);
        std::memcpy(output, &data, sizeof data);
        static_cast<void>(made.release());  // the caller's now
        return KXEF_OK;
    }

    KXEF_PREPRINT_DATA3 data{};
    KXEF_PREPRINT_DATA2& second = data.data2;
    PutJobSettings(second, job);
    if (hub->GetFunctionValue(fid::kConfidentialJob) == 1) {
        const auto spooled = CommuUtil::GetJobInfo2(input.printer, input.jobId);
        if (!spooled) return failed(KXEF_JOB_IDENTITY, L"(GetJobInfo is failed)");
        PutText(second.jobPassword, SettingText(*hub, fid::kJobPassword));
        std::wstring user = SettingText(*hub, fid::kJobUserName);
        if (user.empty() && spooled->pUserName) user = spooled->pUserName;
        PutText(second.userName, Truncated(user, MaxTextLength(*hub, fid::kJobUserName)));
        const std::wstring name =
            hub->GetFunctionValue(fid::kJobNameTyped) == 1 ? SettingText(*hub, fid::kJobName) : JobNameOf(*spooled);
        PutText(second.jobName, Truncated(name, MaxTextLength(*hub, fid::kJobName)));
    }
    trace(line(kEnd, kRecords[KXEF_JOB_IDENTITY]));

    if (subFunction == KXEF_JOB_MONITOR) {
        // The flag is the tools' setting of this queue, so it is read from the queue's record, not the model's.
        const auto properties = ConvDev::ReadValidPropertyData(input.printer);
        const bool noCommand =
            hub->IsPointAndPrintClient() ||
            (properties && (ConvDev::GetPropertyFlagWord(*properties) & ConvDev::property_flag::kNoMonitorCommand));
        CommuUtil::CSTMCtrlInk monitor;
        if (!noCommand && monitor.LoadMonitorInfo(input.printer) && monitor.IsMonitorInstalled()) {
            const auto kind = hub->GetFunctionValue(fid::kProgressMeter) == 1
                                  ? CommuUtil::MonitorCommand::kJobLineWithMeter
                                  : CommuUtil::MonitorCommand::kJobLine;
            const auto command =
                monitor.BuildCommand(kind, CommuUtil::MonitorJob{input.printer, input.jobId}, KXEF_TEXT_SIZE);
            if (!command) return failed(KXEF_JOB_MONITOR, L"");
            PutText(data.monitorProgram, command->program);
            PutText(data.monitorCommandLine, command->commandLine);
            data.monitorCommandFilled = 1;
            if (CommuUtil::GetSTMSettingPrinterData(input.printer) == CommuUtil::kMonitorOn) {
                if (const auto serial = status->GetField(CommuUtil::StatusField::kSerialNumber)) {
                    std::copy_n(serial->begin(), std::min(serial->size(), std::size(data.serialNumber)),
                                data.serialNumber);
                }
            }
        }
        trace(line(kEnd, kRecords[KXEF_JOB_MONITOR]));
        std::memcpy(output, &data, sizeof data);
    } else {
        std::memcpy(output, &second, sizeof second);
    }
    static_cast<void>(made.release());  // the caller's now
    return KXEF_OK;
}

DWORD CDRVUIExFuncInk::GetDeviceId(const KXEF_DEVICE_ID_INPUT& input, KXEF_DEVICE_ID_OUTPUT& output) {
    DataMgr::CDataManagerInk* hub = Hub(input.printer);
    ITRVSCtrl* store = hub ? hub->GetTRVSController() : nullptr;
    if (!store) return KXEF_FAILED;
    CommuUtil::CKXMSBIDI bidi;
    if (!bidi.Init(input.printer, input.driverName, input.printerName, store)) return KXEF_FAILED;
    const auto id =
        bidi.GetDeviceId(input.noQuery ? CommuUtil::DeviceIdSource::kCacheOnly : CommuUtil::DeviceIdSource::kMayQuery);
    if (!id || id->size() >= kDeviceIdBuffer) return KXEF_FAILED;
    auto* buffer = new (std::nothrow) wchar_t[kDeviceIdBuffer]();
    if (!buffer) return KXEF_FAILED;
    std::copy(id->begin(), id->end(), buffer);
    output.deviceId = buffer;
    output.length = static_cast<DWORD>(id->size() + 1);
    return KXEF_OK;
}

DWORD CDRVUIExFuncInk::NotifyJob(const KXEF_JOB_NOTICE_INPUT& input) {
    CommuUtil::CSTMCtrlInk monitor;
    if (monitor.LoadMonitorInfo(input.printer) && monitor.IsMonitorInstalled()) {
        monitor.StartMonitor(CommuUtil::MonitorCommand::kJobNotice, CommuUtil::MonitorJob{input.printer, input.jobId},
                             SW_SHOW);
    }
    return KXEF_OK;
}

DWORD CDRVUIExFuncInk::Convert(DWORD subFunction, const KXEF_CONVERT_INPUT& input, DWORD& output) {
    if (subFunction != KXEF_CONVERT_TO_CODE && subFunction != KXEF_CONVERT_TO_ELEMENT) return KXEF_UNKNOWN;
    static constexpr uint32_t kSelected[] = {fid::kInputBin, fid::kPaperSize, fid::kMediaType};
    const uint32_t fid = input.selector < std::size(kSelected) ? kSelected[input.selector] : 0;
    DataMgr::CDataManagerInk* hub = Hub(input.printer);
    if (!hub) return KXEF_FAILED;
    if (subFunction == KXEF_CONVERT_TO_CODE) {
        const auto code = hub->ElementIdToCode(fid, input.value);
        if (!code) return KXEF_FAILED;
        output = static_cast<DWORD>(*code);
    } else {
        const auto eid = hub->CodeToElementId(fid, static_cast<int32_t>(input.value));
        if (!eid) return KXEF_FAILED;
        output = *eid;
    }
    return KXEF_OK;
}

DWORD CDRVUIExFuncInk::CheckPrintMode(DWORD subFunction, const KXEF_PRINT_MODE_INPUT& input, DWORD& output) {
    const Tracer trace(input.printer);
    trace(L"DRVUIFNC_FNC_CHK_PRINTMODE_Start");
    const auto devmode = CopyDevmode(input.devmode);
    DataMgr::CDataManagerInk* hub = Hub(input.printer);
    if (!devmode || !hub || !MergeDevmode(*hub, *devmode)) {
        trace(L"DRVUIFNC_FNC_CHK_PRINTMODE_End(MergeInputDevMode is failed)");
        return KXEF_FAILED;
    }
    if (subFunction & KXEF_PRINT_MODE_BANDING) {
        const DataMgr::CLogPrinterInk* capabilities = hub->GetLogPrinter();
        if (capabilities && (capabilities->capsInk1 & caps_ink1::kBandingReduction) &&
            CurrentHas(*hub, fid::kPaperSize, kBandingPaperFlag) &&
            CurrentHas(*hub, fid::kMediaType, kBandingMediaFlag) &&
            CurrentHas(*hub, fid::kResolution, kBandingResolutionFlag)) {
            output |= KXEF_PRINT_MODE_BANDING;
        }
    }
    trace(L"DRVUIFNC_FNC_CHK_PRINTMODE_End");
    return KXEF_OK;
}

DWORD CDRVUIExFuncInk::Dispatch(DWORD function, DWORD subFunction, void* input, void* output) {
    // Each reads its input record whole before it acquires anything, and writes its output at the end.
    switch (function) {
        case KXEF_GET_PREPRINT_DATA: {
            if (subFunction > KXEF_JOB_MONITOR) return KXEF_UNKNOWN;
            if (!input || !output) return KXEF_FAILED;
            const auto copy = *static_cast<const KXEF_PREPRINT_INPUT*>(input);
            return GetPrePrintData(subFunction, copy, output);
        }
        case KXEF_FREE_STATUS:
            if (!input) return KXEF_FAILED;
            delete static_cast<CBidiInk*>(input);
            return KXEF_OK;
        case KXEF_GET_DEVICE_ID: {
            if (!input || !output) return KXEF_FAILED;
            const auto copy = *static_cast<const KXEF_DEVICE_ID_INPUT*>(input);
            auto& answer = *static_cast<KXEF_DEVICE_ID_OUTPUT*>(output);
            if (answer.deviceId) return KXEF_FAILED;
            KXEF_DEVICE_ID_OUTPUT result{};
            const DWORD code = GetDeviceId(copy, result);
            if (code == KXEF_OK) answer = result;
            return code;
        }
        case KXEF_FREE_DEVICE_ID:
            if (!input) return KXEF_FAILED;
            delete[] static_cast<wchar_t*>(input);
            return KXEF_OK;
        case KXEF_NOTIFY_JOB:
            if (!input) return KXEF_FAILED;
            return NotifyJob(*static_cast<const KXEF_JOB_NOTICE_INPUT*>(input));
        case KXEF_CONVERT: {
            if (subFunction != KXEF_CONVERT_TO_CODE && subFunction != KXEF_CONVERT_TO_ELEMENT) return KXEF_UNKNOWN;
            if (!input || !output) return KXEF_FAILED;
            DWORD answer = 0;
            const DWORD code = Convert(subFunction, *static_cast<const KXEF_CONVERT_INPUT*>(input), answer);
            if (code == KXEF_OK) std::memcpy(output, &answer, sizeof answer);
            return code;
        }
        case KXEF_CHECK_PRINT_MODE: {
            if (!input || !output) return KXEF_FAILED;
            DWORD flags = 0;
            std::memcpy(&flags, output, sizeof flags);
            const DWORD code = CheckPrintMode(subFunction, *static_cast<const KXEF_PRINT_MODE_INPUT*>(input), flags);
            if (code == KXEF_OK) std::memcpy(output, &flags, sizeof flags);
            return code;
        }
        default: return KXEF_UNKNOWN;
    }
}

}  // namespace UIExpFunc

DWORD WINAPI DRVUIExFunc1(DWORD function, DWORD subFunction, void* input, void* output) {
    std::unique_ptr<UIExpFunc::CDRVUIExFuncInk> object(new (std::nothrow) UIExpFunc::CDRVUIExFuncInk);
    if (!object) return KXEF_UNKNOWN;
    // No exception, thrown or structured, reaches the job-processing companion.
    return FaultGuarded(DWORD{KXEF_FAILED}, [&] { return object->Dispatch(function, subFunction, input, output); });
}
