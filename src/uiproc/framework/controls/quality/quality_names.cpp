#include "uiproc/framework/controls/quality/quality_names.h"

#include "uiproc/framework/context/ui_manager.h"
#include "uiproc/framework/controls/quality/quality_lookups.h"

namespace UIProc {
namespace {

/// Whether the hub's region string is exactly "J".
bool IsRegionCodeJ(DataMgr::CDataManagerInk* hub) {
    return hub && hub->GetRegionString() == L"J";
}

}  // namespace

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
