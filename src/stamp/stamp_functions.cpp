#include "stamp/stamp_functions.h"

#include <algorithm>

#include "uicore/ids.h"

namespace ConvDev {

using Stamp::Family;
using Stamp::Item;

const StampFamilyInfo& GetStampFamilyInfo(Family family) {
    return kStampFamilies[static_cast<size_t>(family)];
}

const StampFamilyInfo* FindStampFamily(uint32_t fid) {
    for (const StampFamilyInfo& info : kStampFamilies) {
        if (std::ranges::find(info.rows, fid, &StampRow::fid) != info.rows.end()) return &info;
    }
    return nullptr;
}

std::optional<Item> FindStampItem(uint32_t fid) {
    const StampFamilyInfo* info = FindStampFamily(fid);
    if (!info) return std::nullopt;
    return std::ranges::find(info->rows, fid, &StampRow::fid)->item;
}

}  // namespace ConvDev
