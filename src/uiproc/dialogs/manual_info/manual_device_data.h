// What the manual printer-information controls share: the core module's session for one store, the option-bit word
// that it is told, the one writer of the printer-property data and the printer's information record.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "commuutil/modules/core_module.h"
#include "uicore/validation/validator.h"

namespace DataMgr {
class CDataManagerInk;
}

namespace UIProc {

class CComCtrl;

/// Modes in which the core module is opened.
namespace core_mode {
constexpr uint32_t kManualInformation = 2;
constexpr uint32_t kAskPrinterType2 = 66;
constexpr uint32_t kAskPrinterType3 = 34;
}  // namespace core_mode

/// The core module of the hub's printer, opened in `mode`; false when it cannot be had.
bool LoadCoreModule(DataMgr::CDataManagerInk& hub, uint32_t mode, CommuUtil::CMORVACoreModule& core);

enum class JobsCheck { kGoOn, kKeepSettings };

/// Before a change of model: when the printer has jobs, asks whether they may be deleted. Only Yes or OK deletes
/// them; any other answer, or no message at all, keeps the jobs and the settings.
JobsCheck CheckPrintJobs(CComCtrl& control, const CommuUtil::CMORVACoreModule& core);

/// The device functions that every writer of the property data gathers first.
struct ManualDeviceValues {
    int32_t infoSource = 2;  // 152
    int32_t model = 0;       // 154
    int32_t category = 0;    // 158
    int32_t deviceClass = 0;
    int32_t deviceOption = 0;
    int32_t printerLanguage = 0;
    int32_t modelCode = 0;
    int32_t vendorCode = 0;
};

/// Reads them from the model; an unreadable one keeps its default.
ManualDeviceValues ReadManualDeviceValues(const UICore::CUICore& model);

/// The word of option bits that functions 155, 156 and 158 make.
uint32_t OptionBitWord(const UICore::CUICore& model);

/// Tells the core module the option bits and takes back the codes that it derives from them into the model and
/// into `values`; the vendor code only with `withVendorCode`.
void ExchangeOptionBits(const CommuUtil::CMORVACoreModule& core, UICore::CUICore& model, ManualDeviceValues& values,
                        bool withVendorCode);

/// Writes the values and the installed units of the model into "KXDeviceProperty", starting from the stored record,
/// or from the default one when that is damaged or missing. False when nothing was written.
bool WriteManualPropertyData(DataMgr::CDataManagerInk& hub, const ManualDeviceValues& values);

/// The model's display name, as 256 characters padded with zeros.
bool WriteModelName(HANDLE printer, std::wstring_view name);

/// The information record that the printer reported, taken into the installed units and paper sources of the model.
/// False when the module gave none.
bool ApplyPrinterInfoRecord(const CommuUtil::CMORVACoreModule& core, UICore::CUICore& model);

struct PaperSourceEntry {
    UICore::Eid eid;
    bool alwaysInstalled;  ///< needs no report
};

/// The mask of installed paper sources (bit i for `sources[i]`, in model order) for the `count` sources that the
/// printer reported: the first ones that need a report, or, with the reported ids, those whose element id is one.
uint32_t InstalledSourceMask(std::span<const PaperSourceEntry> sources, size_t count,
                             std::optional<std::span<const uint16_t>> reportedIds);

}  // namespace UIProc
