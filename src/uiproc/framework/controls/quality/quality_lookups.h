// The lookups that tie resolutions to print qualities.
#pragma once

#include <optional>

#include "datamgr/data_manager.h"
#include "uicore/ids.h"

namespace UIProc {

/// The first selectable quality that recommends the resolution, 0 when none does.
/// Nothing without a model, or when a quality before the match recommends no resolution at all.
std::optional<UICore::Eid> FindQualityForResolution(UICore::Eid resolution, DataMgr::CDataManagerInk* hub);
/// The resolution's position among the selectable ones, -1 when it is not selectable. Nothing without a model.
std::optional<int> FindResolutionIndex(UICore::Eid resolution, DataMgr::CDataManagerInk* hub);

}  // namespace UIProc
