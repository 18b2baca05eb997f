#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "datamgr/devmode/layout.h"

namespace CommuUtil {
struct StatusLayout;
}
namespace UICore {
class CUICore;
}

namespace DataMgr {

struct InkEntry {
    uint32_t id = 0;
    uint32_t color = 0;  ///< red << 16 | green << 8 | blue, which is not a COLORREF
};

/// How far a borderless page is enlarged, for one kind of paper at one level.
struct MarginEntry {
    uint32_t iid = 0;
    uint32_t eid = 0;  ///< what a paper's "expansionid_autoexp" or "expansionid_retsize" names
    uint32_t level = 0;
    ConvDev::Margins margins{};
    uint32_t dataIndex = 0;  ///< when not 0, the renderer's table to use in place of the margins
};

/// The printer's fixed capabilities: a snapshot of the model's "LogPrinterData". An entry that the model lacks keeps
/// the initial value below.
class CLogPrinterInk {
public:
    explicit CLogPrinterInk(UICore::CUICore& model);

    uint32_t GetCapsInk1() const { return capsInk1; }
    uint32_t GetCapsInk2() const { return capsInk2; }

    /// Nothing past the end of the list, or past the number that the model declares.
    std::optional<InkEntry> GetInkEntry(size_t index) const;
    std::optional<MarginEntry> GetMarginEntry(size_t index) const;

    int32_t printRatePpm = -1;
    int32_t printRateUnit = -1;
    int32_t printRate = -1;
    uint32_t baseResolution = 0;
    uint32_t printerType = 0;
    uint32_t capsCommon = 0;  ///< `caps_common` bits
    uint32_t printerYears = 0;
    uint32_t defaultGamma = 0;
    uint32_t collateMemory = 0;
    std::optional<std::wstring> customDriverVersion;

    uint32_t capsInk1 = 0;  ///< `caps_ink1` bits
    uint32_t capsInk2 = 0;  ///< `caps_ink2` bits
    uint32_t inkCartridgeType = 0;
    uint32_t inkCartridgeNumber = 0;
    uint32_t headCalibrationType = 0;
    uint32_t headCalibrationNumber = 0;
    uint32_t expansionType = 0;
    uint32_t expansionNumber = 0;
    uint32_t expansionUnit = 0;  ///< of the margin entries: 0 for dots of the base resolution, else tenths of a mm
    uint32_t structVersionIndex = 1;

private:
    std::vector<InkEntry> inks_;
    std::vector<MarginEntry> margins_;
};

/// How the printer's status reply groups its inks.
CommuUtil::StatusLayout StatusLayoutOf(const CLogPrinterInk& printer);

}  // namespace DataMgr
