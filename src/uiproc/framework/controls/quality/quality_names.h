// Labels that name the current value of a setting, and the lookups that tie resolutions to qualities.
#pragma once

#include "uiproc/framework/controls/standard/statics.h"

namespace UIProc {

/// Whether the hub's region string is exactly "J".
bool IsRegionCodeJ(DataMgr::CDataManagerInk* hub);
/// The first selectable quality that recommends the resolution, 0 when none does.
/// Nothing without a model, or when a quality before the match recommends no resolution at all.
std::optional<UICore::Eid> FindQualityForResolution(UICore::Eid resolution, DataMgr::CDataManagerInk* hub);
/// The resolution's position among the selectable ones, -1 when it is not selectable. Nothing without a model.
std::optional<int> FindResolutionIndex(UICore::Eid resolution, DataMgr::CDataManagerInk* hub);

class CResElementName : public CStaticValueCurrent {
public:
    using CStaticValueCurrent::CStaticValueCurrent;
};

/// Names the quality that the current resolution amounts to.
class CResQualityName : public CStatic {
public:
    using CStatic::CStatic;
    void Refresh() override;
};

}  // namespace UIProc
