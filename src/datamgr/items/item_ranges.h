// Which record holds a setting, by the range that its id lies in: the DEVMODE's blocks, the property data, or neither.
#pragma once

#include <cstdint>

#include "uicore/ids.h"

namespace ConvDev {

constexpr bool InRange(uint32_t item, uint32_t first, uint32_t last) {
    return item >= first && item <= last;
}

/// The ids of the DEVMODE's blocks, each with the ids that it keeps free behind its fields: the common block up to the
/// property ids, the inkjet block, and the second block with the reserved ids.
constexpr bool IsDevmodeBlockItem(uint32_t item) {
    return InRange(item, fid_range::kFirstCommon, fid_range::kFirstProperty - 1) ||
           InRange(item, fid_range::kFirstInkjet, fid_range::kLastInkjet) ||
           InRange(item, fid_range::kFirstSecondBlock, fid_range::kLastReserved);
}

/// The ids that a field of the DEVMODE's blocks holds.
constexpr bool HasDevmodeField(uint32_t item) {
    return InRange(item, fid_range::kFirstCommon, fid_range::kLastCommon) ||
           InRange(item, fid_range::kFirstInkjet, fid_range::kLastInkjet) ||
           InRange(item, fid_range::kFirstSecondBlock, fid_range::kLastSecondBlock);
}

/// The ids that neither the DEVMODE nor the property data stores.
constexpr bool IsUnstoredItem(uint32_t item) {
    return InRange(item, fid_range::kLastInkjet + 1, fid_range::kFirstCopyGuard - 1) || item >= fid_range::kFirstUiOnly;
}

}  // namespace ConvDev
