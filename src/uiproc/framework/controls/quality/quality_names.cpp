#include "uiproc/framework/controls/paper/quality_names.h"

#include <algorithm>

#include "uiproc/framework/context/ui_manager.h"

namespace UIProc {

bool IsRegionCodeJ(DataMgr::CDataManagerInk* hub) {
    return hub && hub->GetRegionString() == L"J";
}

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

void CResQualityName::Refresh() {
    if (!Manager() || !Resource()) return;
    const UICore::Eid resolution = ModelValue();
    const auto quality = FindQualityForResolution(resolution, Hub());
    const auto position = IsRegionCodeJ(Hub()) ? FindResolutionIndex(resolution, Hub()) : -1;
    if (!quality || !position) return;

    const std::wstring qualityName =
        *quality == print_quality::kCustom ? L"" : ElementName(fid::kPrintQuality, *quality);
    const auto levels = Manager()->GetQualityNameIds().firstTable;
    const WORD levelId = *position >= 0 && *position < std::ssize(levels) ? levels[*position] : 0;
    const std::wstring levelName = levelId == 0 ? L"" : ResourceString(levelId);
    SetText(qualityName.empty() || levelName.empty() ? levelName + qualityName : levelName + L"(" + qualityName + L")");
}

}  // namespace UIProc
