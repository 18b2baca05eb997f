// The entries of an element's Recommend children.
#pragma once

#include <optional>

#include "uicore/nodes/node.h"

namespace UICore {

/// The function that a child of a Recommend sets; nothing for a child that is no entry.
std::optional<Fid> RecommendedFid(const CCoreBaseInfo& entry);

}  // namespace UICore
