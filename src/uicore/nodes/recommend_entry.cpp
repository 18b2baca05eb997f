/*
 * Reads an entry's target fid, turning the margin mode alias into kMarginMode; a missing fid stays
 * empty.
 */
#include "uicore/nodes/recommend_entry.h"

#include "uicore/ids.h"

namespace UICore {

std::optional<Fid> RecommendedFid(const CCoreBaseInfo& entry) {
    if (!entry.HasTag(Tag::kElement)) return std::nullopt;
    const auto fid = entry.GetUIntAttribute(Attr::kFid);
    return fid == fid::kMarginModeAlias ? fid::kMarginMode : fid;
}

}  // namespace UICore
