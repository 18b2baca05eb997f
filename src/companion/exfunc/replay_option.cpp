#include "companion/exfunc/replay_option.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include <kxui/ex_functions.h>

#include "commuutil/printer/printer_status.h"
#include "commuutil/stm_control.h"
#include "datamgr/data_manager.h"
#include "datamgr/log_printer.h"
#include "platform/files/io/file_reads.h"
#include "platform/numbers.h"
#include "platform/store/stored_values.h"
#include "platform/system/driver_keys.h"
#include "platform/system/registry.h"
#include "platform/text.h"
#include "uicore/ids.h"

namespace UIExpFunc {
namespace {

using CommuUtil::StatusField;
using UICore::Attr;

// Values under the printer's key of the shared store.
constexpr wchar_t kHeadId[] = L"QB_HEADID";
constexpr wchar_t kPrinterStatus[] = L"QB_PRNSTATUS";
constexpr wchar_t kPaperFlag[] = L"QBPaperFlag";
constexpr wchar_t kIwfInfo[] = L"KXIWF_INFO";
constexpr wchar_t kRtInfo[] = L"KXRT_INFO";
constexpr wchar_t kHighPrecisionInfo[] = L"HPIInfo";
constexpr wchar_t kHighPrecisionId[] = L"HighPrecisionID";
constexpr wchar_t kSerialInfo[] = L"CRIInfo";
constexpr wchar_t kSerialNumber[] = L"SerialNo";
constexpr wchar_t kInkInfo[] = L"IKInfo";
/// Under the driver's key and the printer's serial number in hexadecimal.
constexpr wchar_t kBandingFile[] = L"BRSFileName";
constexpr DWORD kNoPaperThicknessMessage = 0x200000;

/// "QB_PRNSTATUS": the ink-check result follows 16 zero bytes.
struct PrinterStatusRecord {
    uint8_t reserved[16];
    uint32_t inkCheck;
};
static_assert(sizeof(PrinterStatusRecord) == 20);

/// The bits of "HPIInfo" and "CRIInfo" that the companion keeps, and the one set when the printer reported the field.
constexpr DWORD kKeptInfoBits = 0x3;
constexpr DWORD kReportedBit = 0x2;

/// The serial number's bytes that name its key.
constexpr size_t kSerialKeyBytes = 10;
/// The paper path's code for the disc tray.
constexpr uint8_t kDiscTrayPath = 2;
/// Codes of status field 0x31.
constexpr uint8_t kState80 = 0x80;
constexpr uint8_t kStateA0 = 0xA0;

struct Evaluation {
    DataMgr::CDataManagerInk& hub;
    CommuUtil::CBidiInk& status;
    ITRVSCtrl& store;
    const IFilePath& paths;
    const PRINTER_INFO_2W& queue;  ///< names its driver and itself
    uint32_t f100 = 0;             ///< the capabilities' `caps_ink1`
    uint32_t f101 = 0;             ///< and `caps_ink2`
    uint32_t inkCheck = 0;
    uint32_t option = 0;

    PrinterKey Key() const { return QueueKey(queue); }
    PrinterKey DriverKey() const { return ::DriverKey(queue); }

    std::optional<uint32_t> Flags(uint32_t fid) const { return CurrentElementFlags(hub, fid); }
    /// Whether the current element has all those flags; a failed lookup does not.
    bool Has(uint32_t fid, uint32_t flags) const {
        const auto value = Flags(fid);
        return value && (*value & flags) == flags;
    }
    bool Lacks(uint32_t fid, uint32_t flags) const {
        const auto value = Flags(fid);
        return value && (*value & flags) == 0;
    }
    /// For the rules in which a failed lookup skips the condition.
    bool HasOrUnknown(uint32_t fid, uint32_t flags) const {
        const auto value = Flags(fid);
        return !value || (*value & flags) == flags;
    }
    bool LacksOrUnknown(uint32_t fid, uint32_t flags) const {
        const auto value = Flags(fid);
        return !value || (*value & flags) == 0;
    }
    std::optional<int32_t> IniNumber(DriverFileId id) const {
        const auto text = paths.GetIniString(id);
        return text ? ParseIntegerText(*text) : std::nullopt;
    }
};

enum class Stage {
    kStatus,          ///< needs the monitor on and a reply
    kRecord,          ///< needs the monitor on
    kWithoutMonitor,  ///< also with the monitor off
};

struct ReplayRule {
    uint32_t bit;
    Stage stage;
    bool (*holds)(const Evaluation&);
};

bool InkCheck(const Evaluation& e) {
    if (e.inkCheck == 1) return true;
    if (!(e.f100 & caps_ink1::kInkCheck)) return false;
    const auto flag = e.store.QueryPrinterDwordValue(e.Key(), kPaperFlag);
    const auto stored = e.store.QueryPrinterBinaryValue(e.Key(), kPrinterStatus);
    if (flag != 1u || !stored) return false;
    return ByteReader(*stored).At<uint32_t>(offsetof(PrinterStatusRecord, inkCheck)) == 1u;
}

bool CompositeBlackMedia(const Evaluation& e) {
    return (e.f101 & caps_ink2::kCompositeBlack) && e.Has(fid::kMediaType, media_flag::kCompositeBlack) &&
           e.Has(fid::kResolution, resolution_flag::kCompositeBlack);
}

bool BlackOnlyMedia(const Evaluation& e) {
    return (e.f101 & caps_ink2::kBlackOnly) && e.HasOrUnknown(fid::kMediaType, media_flag::kNeedsColorInk) &&
           e.hub.GetFunctionValue(fid::kOutputColor) != 1;
}

bool DiscTrayReported(const Evaluation& e, bool chosen) {
    if (!(e.f101 & caps_ink2::kDiscTrayCheck)) return false;
    const auto path = e.status.GetFieldByte(StatusField::kPaperPath);
    if (!path) return false;
    return chosen ? e.Has(fid::kInputBin, bin_flag::kDisc) && *path != kDiscTrayPath
                  : e.Lacks(fid::kInputBin, bin_flag::kDisc) && *path == kDiscTrayPath;
}

bool PaperThickness(const Evaluation& e) {
    CKXRegCtrl user;
    if (user.Open(HKEY_CURRENT_USER, DriverKeyPath(e.queue))) {
        if (user.QueryDword(stored_value::kMessageDialogFlag).value_or(0) & kNoPaperThicknessMessage) return false;
    }
    const auto* model = e.hub.GetUICore();
    if (!model || !model->HasFunction(fid::kCheckPaperThickness)) return false;
    auto stored = e.store.QueryPrinterDwordValue(e.DriverKey(), stored_value::kCheckPaperThick);
    if (!stored) {
        stored = e.hub.GetFunctionValue(fid::kCheckPaperThickness) != 0 ? 1 : 0;
        e.store.SetPrinterDwordValue(e.DriverKey(), stored_value::kCheckPaperThick, *stored);
    }
    return *stored != 0;
}

bool BandingFileMissing(const Evaluation& e) {
    if (!(e.f100 & caps_ink1::kBandingReduction) || !e.Has(fid::kMediaType, media_flag::kBandingReduction))
        return false;
    // Without a serial number there is no key, and so no file for this printer.
    const auto serial = e.status.GetField(StatusField::kSerialNumber);
    if (!serial) return true;
    std::wstring key;
    for (const uint8_t byte : serial->first(std::min(serial->size(), kSerialKeyBytes))) {
        constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
        key += kDigits[byte >> 4];
        key += kDigits[byte & 0xF];
    }
    const auto file = e.store.QueryPrinterStringValue({kPrinterKeyBase, e.queue.pDriverName, key}, kBandingFile);
    return !file || file->empty() || !PathExists(*file);
}

bool MediaCheck(const Evaluation& e) {
    if (!(e.f101 & caps_ink2::kCheck40000) || !e.HasOrUnknown(fid::kMediaType, media_flag::kCheck80000)) return false;
    const auto media = e.Flags(fid::kMediaType);
    const auto resolution = e.Flags(fid::kResolution);
    if (media && (*media & media_flag::kCheck80000Exempt) && !(e.option & KXEF_REPLAY_PRINTER_STATE) && resolution &&
        (*resolution & resolution_flag::kCheck80000Exempt))
        return false;
    if (!e.LacksOrUnknown(fid::kInputBin, bin_flag::kCheck80000Exempt)) return false;
    const auto bin = e.Flags(fid::kInputBin);
    return !(bin && (*bin & bin_flag::kCheck80000ExemptBorderless) && e.hub.GetFunctionValue(fid::kBorderless) == 1);
}

/// In this order: a rule may read the bits set before it.
constexpr ReplayRule kReplayRules[] = {
    {KXEF_REPLAY_INK_CHECK, Stage::kStatus, InkCheck},
    {KXEF_REPLAY_COMPOSITE_BLACK_WARNING, Stage::kStatus,
     [](const Evaluation& e) {
         const auto masks = e.status.GetInkWarningMasks();
         return CompositeBlackMedia(e) && masks.low == 1 && masks.high == 0;
     }},
    {KXEF_REPLAY_COMPOSITE_BLACK_NO_WARNING, Stage::kStatus,
     [](const Evaluation& e) { return CompositeBlackMedia(e) && e.status.GetInkWarningMasks().low == 0; }},
    {KXEF_REPLAY_STATUS_18, Stage::kStatus,
     [](const Evaluation& e) {
         return (e.f100 & caps_ink1::kCheck20) && e.status.GetStatusField18Is2().value_or(false);
     }},
    {KXEF_REPLAY_STATUS_1C, Stage::kStatus,
     [](const Evaluation& e) {
         return (e.f101 & caps_ink2::kCheck200) && e.status.GetStatusField1CIs1().value_or(false);
     }},
    {KXEF_REPLAY_FAST_MONOCHROME_WARNING, Stage::kStatus,
     [](const Evaluation& e) { return (e.f101 & caps_ink2::kCheck200000) && e.status.HasField04CodeD(); }},
    {KXEF_REPLAY_FAST_MONOCHROME, Stage::kStatus,
     [](const Evaluation& e) {
         return (e.f101 & caps_ink2::kCheck200000) && e.Has(fid::kMediaType, media_flag::kCheck400000);
     }},
    {KXEF_REPLAY_STATUS_39, Stage::kStatus, [](const Evaluation& e) { return e.status.HasField39Codes(); }},
    {KXEF_REPLAY_BANDING_FILE_MISSING, Stage::kStatus, BandingFileMissing},

    {KXEF_REPLAY_PAPER_THICKNESS, Stage::kRecord, PaperThickness},
    {KXEF_REPLAY_DISC_TRAY_REPORTED, Stage::kRecord, [](const Evaluation& e) { return DiscTrayReported(e, false); }},
    {KXEF_REPLAY_DISC_TRAY_NOT_REPORTED, Stage::kRecord, [](const Evaluation& e) { return DiscTrayReported(e, true); }},
    {KXEF_REPLAY_BLACK_ONLY_WARNING, Stage::kRecord,
     [](const Evaluation& e) {
         const auto masks = e.status.GetInkWarningMasks();
         return BlackOnlyMedia(e) && masks.high == 1 && masks.low == 0;
     }},
    {KXEF_REPLAY_BLACK_ONLY_NO_WARNING, Stage::kRecord,
     [](const Evaluation& e) {
         const auto masks = e.status.GetInkWarningMasks();
         return BlackOnlyMedia(e) && masks.high == 0 && masks.low == 0;
     }},
    {KXEF_REPLAY_PRINTER_STATE, Stage::kWithoutMonitor,
     [](const Evaluation& e) {
         if (!(e.f101 & caps_ink2::kCheck40000)) return false;
         const auto state = e.status.GetFieldByte(StatusField::k31).value_or(0);
         return state == kState80 || state == kStateA0 || e.status.HasField04CodeD();
     }},
    {KXEF_REPLAY_MEDIA_CHECK, Stage::kWithoutMonitor, MediaCheck},
    {KXEF_REPLAY_MECWT, Stage::kRecord,
     [](const Evaluation& e) { return e.IniNumber(DriverFileId::kMecwt).value_or(0) >= 1; }},
};

/// The ink-check result of the reply that `status` holds.
uint32_t EvaluateInkCheck(const Evaluation& e) {
    if (e.status.UsedNewerEntry()) return e.status.GetStatusChannel() == 1u ? 1 : 0;
    const auto kind = e.IniNumber(DriverFileId::kMkiwt);
    if (!kind) return 0;
    if (*kind != 1) {
        return e.status.GetStatusField0E() || e.status.HasNonZeroByte(StatusField::k2A) ? 1 : 0;
    }
    return !e.status.GetField(StatusField::k24) || e.status.HasField24Codes() ||
                   e.status.HasNonZeroByte(StatusField::k29)
               ? 1
               : 0;
}

void WriteCountedBlock(Evaluation& e, const wchar_t* name, const std::optional<CommuUtil::CountedBlock>& block) {
    if (block && (*block)[0] >= 1) e.store.SetPrinterBinaryValue(e.Key(), name, ByteView(block->data(), block->size()));
}

void RunRules(Evaluation& e, Stage stage) {
    for (const ReplayRule& rule : kReplayRules) {
        if (rule.stage == stage && rule.holds(e)) e.option |= rule.bit;
    }
}

void EvaluateStatus(Evaluation& e) {
    if (!e.f100 && !e.f101) return;
    CommuUtil::InkRecord record;
    if (e.f100 & caps_ink1::kHeadIdDefault) record.hasPaperPath = 1;
    e.status.FillInkRecord(record);
    if (e.f100 & caps_ink1::kPrinterId) WriteCountedBlock(e, stored_value::kHtInfo, e.status.GetHTInfo());
    if (e.f100 & caps_ink1::kIwfInfo) WriteCountedBlock(e, kIwfInfo, e.status.GetIWFInfo());
    if (e.f100 & caps_ink1::kRtInfo) {
        e.store.SetPrinterDwordValue(e.Key(), kRtInfo, e.status.GetFieldByte(StatusField::kRtInfo).value_or(0));
    }
    if (e.f100 & caps_ink1::kInkCheck) e.inkCheck = EvaluateInkCheck(e);
    RunRules(e, Stage::kStatus);
    e.store.SetPrinterBinaryValue(e.Key(), kHeadId, BytesOf(record));
    if (e.f100 & caps_ink1::kInkCheck) {
        PrinterStatusRecord stored{};
        stored.inkCheck = e.inkCheck;
        e.store.SetPrinterBinaryValue(e.Key(), kPrinterStatus, BytesOf(stored));
        e.store.SetPrinterDwordValue(e.Key(), kPaperFlag, 1);
    }
}

/// Keeps the companion's bits of an "...Info" value and tells whether the printer reported its field.
void WriteReportedInfo(Evaluation& e, const wchar_t* name, bool reported) {
    const DWORD kept = e.store.QueryPrinterDwordValue(e.Key(), name).value_or(0) & kKeptInfoBits;
    e.store.SetPrinterDwordValue(e.Key(), name, reported ? kept | kReportedBit : kept & ~kReportedBit);
}

void EvaluateRecord(Evaluation& e) {
    if (!e.f100 && !e.f101) return;
    if (e.f100 & caps_ink1::kHighPrecisionId) {
        const auto field = e.status.GetHighPrecisionId();
        WriteReportedInfo(e, kHighPrecisionInfo, field.has_value());
        if (field) e.store.SetPrinterBinaryValue(e.Key(), kHighPrecisionId, *field);
    }
    if (e.f100 & caps_ink1::kSerialNumber) {
        const auto serial = e.status.GetStatusField1F();
        WriteReportedInfo(e, kSerialInfo, serial.has_value());
        if (serial) e.store.SetPrinterStringValue(e.Key(), kSerialNumber, AnsiToWideAlloc(*serial));
    }
    if (e.f101 & caps_ink2::kInkInfo) {
        if (const auto inks = e.status.GetInkFieldData()) {
            e.store.SetPrinterBinaryValue(e.Key(), kInkInfo, *inks);
        } else {
            const auto stored = e.store.QueryPrinterBinaryValue(e.Key(), kInkInfo);
            // A record of the companion's own, 00 and a kind, is kept until the printer reports its inks.
            if (!stored || stored->size() < 2 || (*stored)[0] != 0 || (*stored)[1] == 0) {
                e.store.SetPrinterBinaryValue(e.Key(), kInkInfo, Bytes{0, 0});
            }
        }
    }
    RunRules(e, Stage::kRecord);
    RunRules(e, Stage::kWithoutMonitor);
}

}  // namespace

std::optional<uint32_t> CurrentElementFlags(DataMgr::CDataManagerInk& hub, uint32_t fid) {
    const auto* model = hub.GetUICore();
    const auto eid = model ? model->GetCurrentElement(fid) : std::nullopt;
    if (!eid) return std::nullopt;
    return static_cast<uint32_t>(model->ElementAttribute(fid, *eid, Attr::kFlag).value_or(0));
}

uint32_t EvaluateReplayOption(DataMgr::CDataManagerInk& hub, CommuUtil::CBidiInk& status) {
    TRVS::CTRVSController* store = hub.GetTRVSController();
    const PRINTER_INFO_2W* queue = hub.GetPrinterInfo2();
    const IFilePath* paths = hub.GetFilePathManager();
    const DataMgr::CLogPrinterInk* capabilities = hub.GetLogPrinter();
    if (!store || !queue || !queue->pDriverName || !queue->pPrinterName || !paths || !capabilities) return 0;
    Evaluation e{.hub = hub,
                 .status = status,
                 .store = *store,
                 .paths = *paths,
                 .queue = *queue,
                 .f100 = capabilities->capsInk1,
                 .f101 = capabilities->capsInk2};

    const auto monitor = CommuUtil::GetSTMSettingPrinterData(hub.GetPrinterHandle());
    if (monitor && *monitor != CommuUtil::kMonitorOff) {
        if (!status.HasReply()) status.QueryStatus();
        if (status.HasReply()) EvaluateStatus(e);
        EvaluateRecord(e);
    } else {
        RunRules(e, Stage::kWithoutMonitor);
    }
    return e.option;
}

}  // namespace UIExpFunc
