#include "uiproc/framework/controls/quality/quality_lookups.h"

#include <algorithm>

#include "uicore/ui_core.h"

namespace UIProc {

std::optional<UICore::Eid> FindQualityForResolution(UICore::Eid resolution, DataMgr::CDataManagerInk* hub) {
    const auto qualities = hub ? hub->GetElementList(fid::kPrintQuality) : std::nullopt;
    if (!qualities) return std::nullopt;
    for (const auto& quality : *qualities) {
        if (quality.GetEid() == print_quality::kCustom) continue;
        const auto recommended = hub->GetUICore()->GetRecommendedElement(quality, fid::kResolution);
        if (!recommended) return std::nullopt;
        if (*recommended == resolution) return quality.GetEid();
    }
    return print_quality::kCustom;
}

std::optional<int> FindResolutionIndex(UICore::Eid resolution, DataMgr::CDataManagerInk* hub) {
    const auto resolutions = hub ? hub->GetElementList(fid::kResolution) : std::nullopt;
    if (!resolutions) return std::nullopt;
    const auto found = std::ranges::find(*resolutions, resolution, &UICore::CNodeDataAccessor::GetEid);
    return found == resolutions->end() ? -1 : static_cast<int>(found - resolutions->begin());
}

}  // namespace UIProc
