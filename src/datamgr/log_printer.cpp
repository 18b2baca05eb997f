/*
 * Copies the printer's capabilities out of the settings model once, in the constructor, and
 * answers from that copy afterwards, so later changes of the model do not show. Single values go
 * straight into the public fields, while the ink and margin lists are built from the keys that the
 * model gives, in their order. The list getters rely on the counts read beside those lists.
 */
#include "datamgr/log_printer.h"

#include "commuutil/printer/status_reply.h"
#include "stamp/stamp_record.h"
#include "uicore/ui_core.h"

namespace DataMgr {
namespace {

using UICore::Attr;
using UICore::Tag;

// A declared count of 0 hides the list even when entries were read. The test against the real size
// keeps the subscript inside the vector when the model declares more entries than it gave.
template <class Entry>
std::optional<Entry> EntryAt(const std::vector<Entry>& entries, uint32_t declared, size_t index) {
    if (declared == 0 || index > declared || index >= entries.size()) return std::nullopt;
    return entries[index];
}

}  // namespace

CLogPrinterInk::CLogPrinterInk(UICore::CUICore& model) {
    // Assigns only when the attribute exists, so a missing one leaves the field as initialized:
    // `printRatePpm` stays -1 and `structVersionIndex` stays 1.
    const auto readFrom = [&]<class T>(const UICore::CNodeDataAccessor& key, Attr id, T& field) {
        if (const auto value = model.GetNodeAttribute(key, id)) field = static_cast<T>(*value);
    };
    const auto read = [&](Tag tag, auto& field, Attr id = Attr::kValue) {
        readFrom(UICore::MakeLogPrinterDataKey(tag), id, field);
    };
    // A tag that yields no key list gives an empty one, so the loops below do not run for it.
    const auto entries = [&](Tag tag) { return model.GetLogPrinterDataKeys(tag).value_or(UICore::KeyList{}); };

    read(Tag::kPrintRatePPM, printRatePpm);
    read(Tag::kPrintRateUnit, printRateUnit);
    read(Tag::kPrintRate, printRate);
    read(Tag::kBaseResolution, baseResolution);
    read(Tag::kPrinterType, printerType);
    read(Tag::kPrinterCapsCommon, capsCommon);
    read(Tag::kPrinterYears, printerYears);
    read(Tag::kPrinterDefGamma, defaultGamma);
    read(Tag::kPrinterCollateCapMem, collateMemory);
    customDriverVersion =
        model.GetNodeStringAttribute(UICore::MakeLogPrinterDataKey(Tag::kCutomDriverVersion), Attr::kStrData)
            .AsOptional();

    read(Tag::kPrinterCapsInk1, capsInk1);
    read(Tag::kPrinterCapsInk2, capsInk2);
    // From here some tags carry several attributes, so each read names its own instead of taking
    // kValue.
    read(Tag::kInkCartridgeInfo, inkCartridgeType, Attr::kType);
    read(Tag::kInkCartridgeInfo, inkCartridgeNumber, Attr::kNumber);
    read(Tag::kPrinterHeadCalibInfo, headCalibrationType, Attr::kType);
    read(Tag::kPrinterHeadCalibInfo, headCalibrationNumber, Attr::kNumber);
    read(Tag::kBorderlessExpansionInfo, expansionType, Attr::kType);
    read(Tag::kBorderlessExpansionInfo, expansionNumber, Attr::kNumber);
    read(Tag::kBorderlessExpansionInfo, expansionUnit, Attr::kUnit);
    read(Tag::kVantaStructVersionDataIndex, structVersionIndex);

    for (const auto& key : entries(Tag::kInkCartridgeDetail)) {
        Stamp::Color color;
        readFrom(key, Attr::kRed, color.red);
        readFrom(key, Attr::kGreen, color.green);
        readFrom(key, Attr::kBlue, color.blue);
        // The channels become one number with red on top: red 255, green 128 and blue 0 give
        // 0xFF8000.
        inks_.push_back({key.GetIid(), static_cast<uint32_t>(color.ToInteger())});
    }
    for (const auto& key : entries(Tag::kBorderlessExpansionDetail)) {
        // The reference stays valid while the entry is filled, because nothing else is added to
        // `margins_` until the next round.
        MarginEntry& entry = margins_.emplace_back();
        entry.iid = key.GetIid();
        readFrom(key, Attr::kEid, entry.eid);
        readFrom(key, Attr::kLevel, entry.level);
        readFrom(key, Attr::kMarginLeft, entry.margins.left);
        readFrom(key, Attr::kMarginTop, entry.margins.top);
        readFrom(key, Attr::kMarginRight, entry.margins.right);
        readFrom(key, Attr::kMarginBottom, entry.margins.bottom);
        readFrom(key, Attr::kDataIndex, entry.dataIndex);
    }
}

std::optional<InkEntry> CLogPrinterInk::GetInkEntry(size_t index) const {
    return EntryAt(inks_, inkCartridgeNumber, index);
}

std::optional<MarginEntry> CLogPrinterInk::GetMarginEntry(size_t index) const {
    return EntryAt(margins_, expansionNumber, index);
}

// Both counts come from the head calibration entry, not from the cartridge list: number 6 and type
// 2 give 6 inks and 2 groups.
CommuUtil::StatusLayout StatusLayoutOf(const CLogPrinterInk& printer) {
    return {.inkCount = printer.headCalibrationNumber, .groupCount = printer.headCalibrationType};
}

}  // namespace DataMgr
