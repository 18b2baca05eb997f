#include "stamp/stamp_functions.h"

#include <algorithm>

#include "uicore/ids.h"

namespace ConvDev {
namespace {

using Stamp::Family;
using Stamp::Item;

constexpr StampRow kRowsOfA[] = {
    {fid::kStamp, Item::kNumber},
    {fid::kStampText, Item::kText},
    {fid::kStampPicturePath, Item::kPicturePath},
    {fid::kStampType, Item::kType},
    {fid::kStampPosition, Item::kPositionPreset},
    {fid::kStampOffsetX, Item::kPositionX},
    {fid::kStampOffsetY, Item::kPositionY},
    {fid::kStampSize, Item::kSize},
    {fid::kStampDensity, Item::kDensity},
    {fid::kStampAngle, Item::kAngle},
    {fid::kStampFont, Item::kFace},
    {fid::kStampColor, Item::kColor},
    {fid::kStampBold, Item::kBold},
    {fid::kStampItalic, Item::kItalic},
    {fid::kStampUnderline, Item::kUnderline},
    {fid::kStampCircle, Item::kCircle},
    {fid::kStampFrame, Item::kFrame},
    {fid::kStampRowGap, Item::kRowGap},
    {fid::kStampCarried58, Item::kCarried26},
    {fid::kStampCarried59, Item::kCarried27},
    {fid::kStampCarried60, Item::kCarried28},
    {fid::kStampCarried61, Item::kCarried29},
    {fid::kStampLineStep, Item::kLineStep},
    {fid::kStampCarried63, Item::kCarried31},
    {fid::kStampCarried64, Item::kCarried34},
    {fid::kStampCarried65, Item::kCarried35},
    {fid::kStampActive, Item::kActive},
    {fid::kStampLayer, Item::kVariant},
    {fid::kStampFirstPageOnly, Item::kOption39},
    {fid::kStampUsesUserInfo, Item::kUsesIdentity},
    {fid::kStampUsesCopyNumber, Item::kUsesCopyNumber},
};

constexpr StampRow kRowsOfB[] = {
    {fid::kCopyGuard, Item::kNumber},
    {fid::kCopyGuardText, Item::kText},
    {fid::kCopyGuardType, Item::kType},
    {fid::kCopyGuardPosition, Item::kPositionPreset},
    {fid::kCopyGuardSize, Item::kSize},
    {fid::kCopyGuardDensity, Item::kSecurityDensity},
    {fid::kCopyGuardAngle, Item::kAngle},
    {fid::kCopyGuardFont, Item::kFace},
    {fid::kCopyGuardColor, Item::kColor},
    {fid::kCopyGuardBold, Item::kBold},
    {fid::kCopyGuardItalic, Item::kItalic},
    {fid::kCopyGuardUnderline, Item::kUnderline},
    {fid::kCopyGuardRowGap, Item::kRowGap},
    {fid::kCopyGuardCarried423, Item::kCarried26},
    {fid::kCopyGuardCarried424, Item::kCarried27},
    {fid::kCopyGuardCarried425, Item::kCarried28},
    {fid::kCopyGuardCarried426, Item::kCarried29},
    {fid::kCopyGuardLineStep, Item::kLineStep},
    {fid::kCopyGuardCarried428, Item::kCarried31},
    {fid::kCopyGuardContrast, Item::kCarried32},
    {fid::kCopyGuardCarried430, Item::kCarried34},
    {fid::kCopyGuardCarried431, Item::kCarried35},
    {fid::kCopyGuardTileSize, Item::kTileSize},
    {fid::kCopyGuardActive, Item::kActive},
    {fid::kCopyGuardLayer, Item::kVariant},
    {fid::kCopyGuardReverse, Item::kReverse},
    {fid::kCopyGuardCarried436, Item::kOption41},
    {fid::kCopyGuardUsesUserInfo, Item::kUsesIdentity},
    {fid::kCopyGuardUsesCopyNumber, Item::kUsesCopyNumber},
};

constexpr StampFamilyInfo kFamilies[] = {
    {Family::kA, fid::kStamp, fid::kStampType, fid::kStampColor, kRowsOfA},
    {Family::kB, fid::kCopyGuard, fid::kCopyGuardType, fid::kCopyGuardColor, kRowsOfB},
};

}  // namespace

const StampFamilyInfo& GetStampFamilyInfo(Family family) {
    return kFamilies[static_cast<size_t>(family)];
}

const StampFamilyInfo* FindStampFamily(uint32_t fid) {
    for (const StampFamilyInfo& info : kFamilies) {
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
