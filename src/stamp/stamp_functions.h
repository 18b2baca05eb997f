// Which function of the settings model carries which stamp item.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "stamp/stamp_data.h"

namespace ConvDev {

struct StampRow {
    uint32_t fid;
    Stamp::Item item;
};

/// What the settings model calls the parts of one stamp family.
struct StampFamilyInfo {
    Stamp::Family family;
    uint32_t stampFid;
    uint32_t typeFid;
    uint32_t colorFid;
    /// In the order in which a record must be written: the position sets items that later rows correct.
    std::span<const StampRow> rows;
};

const StampFamilyInfo& GetStampFamilyInfo(Stamp::Family family);

/// Nothing for a function that carries no stamp item, in any model.
std::optional<Stamp::Item> FindStampItem(uint32_t fid);
const StampFamilyInfo* FindStampFamily(uint32_t fid);

}  // namespace ConvDev
