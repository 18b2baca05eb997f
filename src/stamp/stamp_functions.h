// Which function of the settings model carries which stamp item.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "stamp/stamp_data.h"
#include "uicore/ids.h"

namespace ConvDev {

struct StampRow {
    uint32_t fid;
    Stamp::Item item;
};

/// What the settings model calls the parts of one stamp family.
struct StampFamilyInfo {
    Stamp::Family family;
    /// In the order in which a record must be written: the position sets items that later rows correct.
    std::span<const StampRow> rows;
};

namespace stamp_rows {
inline constexpr StampRow kRowsOfA[] = {
    {fid::kStamp, Stamp::Item::kNumber},
    {fid::kStampText, Stamp::Item::kText},
    {fid::kStampPicturePath, Stamp::Item::kPicturePath},
    {fid::kStampType, Stamp::Item::kType},
    {fid::kStampPosition, Stamp::Item::kPositionPreset},
    {fid::kStampOffsetX, Stamp::Item::kPositionX},
    {fid::kStampOffsetY, Stamp::Item::kPositionY},
    {fid::kStampSize, Stamp::Item::kSize},
    {fid::kStampDensity, Stamp::Item::kDensity},
    {fid::kStampAngle, Stamp::Item::kAngle},
    {fid::kStampFont, Stamp::Item::kFace},
    {fid::kStampColor, Stamp::Item::kColor},
    {fid::kStampBold, Stamp::Item::kBold},
    {fid::kStampItalic, Stamp::Item::kItalic},
    {fid::kStampUnderline, Stamp::Item::kUnderline},
    {fid::kStampCircle, Stamp::Item::kCircle},
    {fid::kStampFrame, Stamp::Item::kFrame},
    {fid::kStampRowGap, Stamp::Item::kRowGap},
    {fid::kStampCarried58, Stamp::Item::kCarried26},
    {fid::kStampCarried59, Stamp::Item::kCarried27},
    {fid::kStampCarried60, Stamp::Item::kCarried28},
    {fid::kStampCarried61, Stamp::Item::kCarried29},
    {fid::kStampLineStep, Stamp::Item::kLineStep},
    {fid::kStampCarried63, Stamp::Item::kCarried31},
    {fid::kStampCarried64, Stamp::Item::kCarried34},
    {fid::kStampCarried65, Stamp::Item::kCarried35},
    {fid::kStampActive, Stamp::Item::kActive},
    {fid::kStampLayer, Stamp::Item::kVariant},
    {fid::kStampFirstPageOnly, Stamp::Item::kOption39},
    {fid::kStampUsesUserInfo, Stamp::Item::kUsesIdentity},
    {fid::kStampUsesCopyNumber, Stamp::Item::kUsesCopyNumber},
};

inline constexpr StampRow kRowsOfB[] = {
    {fid::kCopyGuard, Stamp::Item::kNumber},
    {fid::kCopyGuardText, Stamp::Item::kText},
    {fid::kCopyGuardType, Stamp::Item::kType},
    {fid::kCopyGuardPosition, Stamp::Item::kPositionPreset},
    {fid::kCopyGuardSize, Stamp::Item::kSize},
    {fid::kCopyGuardDensity, Stamp::Item::kSecurityDensity},
    {fid::kCopyGuardAngle, Stamp::Item::kAngle},
    {fid::kCopyGuardFont, Stamp::Item::kFace},
    {fid::kCopyGuardColor, Stamp::Item::kColor},
    {fid::kCopyGuardBold, Stamp::Item::kBold},
    {fid::kCopyGuardItalic, Stamp::Item::kItalic},
    {fid::kCopyGuardUnderline, Stamp::Item::kUnderline},
    {fid::kCopyGuardRowGap, Stamp::Item::kRowGap},
    {fid::kCopyGuardCarried423, Stamp::Item::kCarried26},
    {fid::kCopyGuardCarried424, Stamp::Item::kCarried27},
    {fid::kCopyGuardCarried425, Stamp::Item::kCarried28},
    {fid::kCopyGuardCarried426, Stamp::Item::kCarried29},
    {fid::kCopyGuardLineStep, Stamp::Item::kLineStep},
    {fid::kCopyGuardCarried428, Stamp::Item::kCarried31},
    {fid::kCopyGuardContrast, Stamp::Item::kCarried32},
    {fid::kCopyGuardCarried430, Stamp::Item::kCarried34},
    {fid::kCopyGuardCarried431, Stamp::Item::kCarried35},
    {fid::kCopyGuardTileSize, Stamp::Item::kTileSize},
    {fid::kCopyGuardActive, Stamp::Item::kActive},
    {fid::kCopyGuardLayer, Stamp::Item::kVariant},
    {fid::kCopyGuardReverse, Stamp::Item::kReverse},
    {fid::kCopyGuardCarried436, Stamp::Item::kOption41},
    {fid::kCopyGuardUsesUserInfo, Stamp::Item::kUsesIdentity},
    {fid::kCopyGuardUsesCopyNumber, Stamp::Item::kUsesCopyNumber},
};

}  // namespace stamp_rows

/// Indexed by `Stamp::Family`.
inline constexpr StampFamilyInfo kStampFamilies[] = {
    {Stamp::Family::kA, stamp_rows::kRowsOfA},
    {Stamp::Family::kB, stamp_rows::kRowsOfB},
};

const StampFamilyInfo& GetStampFamilyInfo(Stamp::Family family);

/// The function of the family that carries the item; 0 where the family has none.
constexpr uint32_t FidOfItem(const StampFamilyInfo& family, Stamp::Item item) {
    for (const StampRow& row : family.rows) {
        if (row.item == item) return row.fid;
    }
    return 0;
}

/// Nothing for a function that carries no stamp item, in any model.
std::optional<Stamp::Item> FindStampItem(uint32_t fid);
const StampFamilyInfo* FindStampFamily(uint32_t fid);

}  // namespace ConvDev
