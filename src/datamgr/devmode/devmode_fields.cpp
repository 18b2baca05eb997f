/*
 * Gives outside callers access to single settings of the private part, through two allow lists and
 * the item codec. An item that is not allowed is refused before the codec is asked. Reading and
 * writing have separate lists, so being able to read an item says nothing about writing it.
 */
#include "datamgr/devmode/devmode_fields.h"

#include <algorithm>
#include <span>

#include "datamgr/items/item_codec.h"
#include "datamgr/items/item_table.h"
#include "uicore/ids.h"

namespace ConvDev {
namespace {

constexpr uint32_t kReadableItems[] = {
    fid::kCopies,          fid::kReverseOrder,  fid::kPagesPerSheet, fid::kPageBorders,         fid::kTwoSided,
    fid::kStartOnBackSide, fid::kBooklet,       fid::kJobCombining,  fid::kPrintPreview,        fid::kLanguage,
    fid::kDuplex,          fid::kCarried121,    fid::kCarried122,    fid::kHeaderFooter,        fid::kHeaderLeft,
    fid::kHeaderCenter,    fid::kHeaderRight,   fid::kFooterLeft,    fid::kFooterCenter,        fid::kFooterRight,
    fid::kSpoolOnClient,   fid::kProgressMeter, fid::kCarried236,    fid::kCheckPaperThickness, fid::kCheckPaperWidth,
    fid::kCarried237,      fid::kCarried243,
};

// Seven of these can also be read back through GetDevmodeField; kConfidentialJob can be written
// but not read there.
constexpr uint32_t kWritableItems[] = {
    fid::kSpoolOnClient, fid::kProgressMeter, fid::kCheckPaperThickness, fid::kCheckPaperWidth,
    fid::kCarried236,    fid::kCarried237,    fid::kCarried243,          fid::kConfidentialJob,
};

bool Lists(std::span<const uint32_t> items, uint32_t item) {
    return std::ranges::find(items, item) != items.end();
}

}  // namespace

std::optional<int32_t> GetDevmodeField(const DriverDevmode& devmode, uint32_t item) {
    // The stamp and copy guard numbers bypass the list and the codec. The cast to uint16_t keeps
    // the result within 0 to 65535, so a high id never comes out negative.
    if (item == fid::kStamp) return static_cast<uint16_t>(devmode.common.stamp.number);
    if (item == fid::kCopyGuard) return static_cast<uint16_t>(devmode.common.copyGuard.number);
    return Lists(kReadableItems, item) ? DecodeItem(devmode, item) : std::nullopt;
}

bool SetDevmodeField(DriverDevmode& devmode, uint32_t item, int32_t value) {
    if (!Lists(kWritableItems, item)) return false;
    // True means that the item is listed; what the codec makes of the value is not reported.
    EncodeItem(devmode, item, value);
    return true;
}

bool UsesUserDefinedId(const DriverDevmode& devmode) {
    // The range is half open: the first administrator-defined id no longer counts as a user's. The
    // stamp and copy guard flags are not consulted, so a number counts even while its flag is
    // clear.
    const auto isUsers = [](uint16_t id) { return id >= eid::kFirstUserDefined && id < eid::kFirstAdminDefined; };
    const CommonBlock& common = devmode.common;
    return isUsers(common.paperSize) || isUsers(common.outputPaper) || isUsers(common.stamp.number) ||
           isUsers(common.copyGuard.number);
}

}  // namespace ConvDev
