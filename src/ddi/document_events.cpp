// The events around a device context and a document: the DEVMODE that GDI is given, and what starts with a job.
#include <algorithm>
#include <memory>
#include <new>

#include "commuutil/programs/ext_module_ctrl.h"
#include "commuutil/setup/temp_path.h"
#include "commuutil/stm_control.h"
#include "datamgr/conv_dev.h"
#include "datamgr/data_manager.h"
#include "datamgr/devmode/devmode_class.h"
#include "datamgr/devmode/devmode_fields.h"
#include "ddi/dispatcher.h"
#include "ddi/load_modes.h"
#include "platform/guard.h"
#include "platform/text.h"
#include "ptprovider/dump_files.h"
#include "uicore/ids.h"
#include "uicore/ui_core.h"

namespace DDI {
namespace {

using ConvDev::DriverDevmode;

constexpr int kEventSucceeded = 1;
constexpr int kEventUnsupported = 0;
constexpr int kEventFailed = -1;

/// The two events that hand GDI a DEVMODE differ only in where the input is and what their dumps are called.
struct DevicePreEvent {
    const wchar_t* inputDump;
    const wchar_t* outputDump;
};
constexpr DevicePreEvent kCreateDC{L"CreateDCPre_inDev.dev", L"CreateDCPre_outDev.dev"};
constexpr DevicePreEvent kResetDC{L"ResetDCPre_inDev.dev", L"ResetDCPre_outDev.dev"};

/// Whether a setting of the DEVMODE reads as one of `values`; one that cannot be read holds nothing.
bool Reads(const DriverDevmode& devmode, uint32_t item, std::initializer_list<int32_t> values) {
    const auto value = ConvDev::GetDevmodeField(devmode, item);
    return value && std::ranges::find(values, *value) != values.end();
}

/// What a job to a printer of another computer needs from this one: user-defined papers and stamps, the preview,
/// the job-combining application, stamps, manual two-sided printing and the like.
bool NeedsThisComputer(const DriverDevmode& devmode) {
    return ConvDev::UsesUserDefinedId(devmode) || Reads(devmode, fid::kPrintPreview, {1}) ||
           Reads(devmode, fid::kJobCombining, {job_combining::kOn, job_combining::kCollecting}) ||
           devmode.common.stamp.number != 0 || devmode.common.copyGuard.number != 0 ||
           Reads(devmode, fid::kTwoSided, {two_sided::kManual}) || Reads(devmode, fid::kCarried121, {1}) ||
           Reads(devmode, fid::kHeaderFooter, {1});
}

/// Two-sided printing that starts on the back side needs the spool file on this computer, wherever the printer is.
bool StartsOnBackSide(const DriverDevmode& devmode) {
    return Reads(devmode, fid::kTwoSided, {two_sided::kAutomatic, two_sided::kManual}) &&
           Reads(devmode, fid::kStartOnBackSide, {1});
}

void MarkSpoolOnClient(DataMgr::CDataManagerInk& hub, DriverDevmode& devmode) {
    if (ConvDev::GetDevmodeField(devmode, fid::kSpoolOnClient).value_or(1) != 0) return;
    if ((hub.IsNetworkPrinter() && NeedsThisComputer(devmode)) || StartsOnBackSide(devmode)) {
        ConvDev::SetDevmodeField(devmode, fid::kSpoolOnClient, 1);
    }
}

/// Job combining that is on becomes its collecting form, which the settings model then carries on to the rest.
void AdjustJobCombining(ConvDev::CConvDevInk& converter, UICore::CUICore& model, DriverDevmode& devmode) {
    if (!Reads(devmode, fid::kJobCombining, {job_combining::kOn})) return;
    const UICore::SelectOptions options{.applyRecommendations = true, .checkAndPropagate = true, .overrideLock = true};
    if (SUCCEEDED(model.SetCurrentElement(fid::kJobCombining, job_combining::kCollecting, options))) {
        devmode = converter.ModelToDevmode();
    }
}

void DumpDevmodes(DataMgr::CDataManagerInk& hub, const DevicePreEvent& event, ByteView in, const DriverDevmode& out) {
    const PRINTER_INFO_2W* info = hub.GetPrinterInfo2();
    if (!info) return;
    const std::wstring_view driver = TextOrEmpty(info->pDriverName), printer = TextOrEmpty(info->pPrinterName);
    if (PTProvider::ReadPrintTicketLogValue(driver, PTProvider::kPrintTicketLog) !=
        PTProvider::dump_level::kDocumentEvents) {
        return;
    }
    PTProvider::SavePrintTicketLogFile(driver, printer, in, event.inputDump);
    PTProvider::SavePrintTicketLogFile(driver, printer, BytesOf(out), event.outputDump);
}

/// Hands out, through `out`, a DEVMODE of this driver that the matching POST event frees.
int PrepareDeviceContext(HANDLE printer, const DEVMODEW* input, void* out, const DevicePreEvent& event) {
    if (!printer || !out) return kEventFailed;
    DataMgr::CDataManagerInk hub({.printer = printer,
                                  .converterOption = ConvDev::ConverterOption::kDeviceContext,
                                  .loadMode = kDocumentLoadMode});
    if (hub.GetMSBidi()) hub.UpdateDuplexInfo();
    ConvDev::CConvDevInk* converter = hub.GetConvDev();
    UICore::CUICore* model = hub.GetUICore();
    if (!converter || !model) return kEventFailed;

    const ByteView in = ConvDev::DevmodeBytes(input);
    auto devmode = std::unique_ptr<DriverDevmode>(new (std::nothrow) DriverDevmode);
    if (!devmode) return kEventFailed;
    const auto converted = converter->ConvertDevmode(in);
    if (!converted) return kEventFailed;
    *devmode = *converted;
    AdjustJobCombining(*converter, *model, *devmode);
    MarkSpoolOnClient(hub, *devmode);
    DumpDevmodes(hub, event, in, *devmode);

    *static_cast<DEVMODEW**>(out) = &devmode.release()->pub;
    return kEventSucceeded;
}

/// Frees what a PRE event handed out.
int ReleaseDeviceContext(void* in) {
    if (!in) return kEventFailed;
    delete reinterpret_cast<DriverDevmode*>(*static_cast<DEVMODEW**>(in));
    return kEventSucceeded;
}

int StartDoc(HANDLE printer) {
    DataMgr::CDataManagerInk hub({.printer = printer, .loadMode = kDocumentLoadMode});
    UICore::CUICore* model = hub.GetUICore();
    if (!model) return kEventFailed;
    CommuUtil::CRegTempPath::ResolveTempFolderByDataManager(printer, hub);
    // The document goes on without the monitor's switch.
    Guarded([&] { CommuUtil::CSTMCtrlInk().SyncSTMSetting(printer, CommuUtil::DefaultSTMSetting(*model)); });
    return kEventSucceeded;
}

/// The job exists now, so the helper programs that its settings ask for can be given it.
int StartDocPost(HANDLE printer, const void* in) {
    if (!printer || !in) return kEventSucceeded;
    if (const auto launcher =
            DataMgr::CDataManagerInk::CreateExtModuleCtrlFor(printer, *static_cast<const DWORD*>(in))) {
        for (const auto kind : {CommuUtil::LaunchKind::kPreview, CommuUtil::LaunchKind::kJobNotices,
                                CommuUtil::LaunchKind::kJobCombining}) {
            launcher->Launch(kind);
        }
    }
    return kEventSucceeded;
}

}  // namespace

int CKXInkDDI::DrvDocumentEvent(HANDLE printer, int escape, ULONG, void* in, ULONG, void* out) {
    Trace(printer, FormatText(L"DrvDocumentEvent_Start(%d)", escape));
    const int result = [&] {
        switch (escape) {
            case DOCUMENTEVENT_CREATEDCPRE:
                return PrepareDeviceContext(printer, in ? static_cast<DOCEVENT_CREATEDCPRE*>(in)->pdm : nullptr, out,
                                            kCreateDC);
            case DOCUMENTEVENT_RESETDCPRE:
                return PrepareDeviceContext(printer, in ? *static_cast<DEVMODEW**>(in) : nullptr, out, kResetDC);
            case DOCUMENTEVENT_CREATEDCPOST:
            case DOCUMENTEVENT_RESETDCPOST: return ReleaseDeviceContext(in);
            case DOCUMENTEVENT_STARTDOC: return StartDoc(printer);
            case DOCUMENTEVENT_STARTDOCPOST: return StartDocPost(printer, in);
            case DOCUMENTEVENT_QUERYFILTER: return kEventUnsupported;  // every event is to be delivered
            case DOCUMENTEVENT_STARTPAGE:
            case DOCUMENTEVENT_ENDPAGE:
            case DOCUMENTEVENT_ENDDOC:
            case DOCUMENTEVENT_ABORTDOC:
            case DOCUMENTEVENT_DELETEDC:
            case DOCUMENTEVENT_ESCAPE:
            case DOCUMENTEVENT_ENDDOCPOST: return kEventSucceeded;
            default: return kEventUnsupported;
        }
    }();
    Trace(printer, L"DrvDocumentEvent_End");
    return result;
}

}  // namespace DDI
