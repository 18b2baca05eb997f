#include "uiproc/dialogs/inkjet/ink_component.h"

#include <kxui/resource_ids.h>

#include "commuutil/stm_control.h"
#include "uicore/ids.h"
#include "uiproc/dialogs/inkjet/features.h"
#include "uiproc/dialogs/inkjet/ink_context.h"
#include "uiproc/framework/controls/quality/quality_lookups.h"
#include "uiproc/framework/resources/ui_resource_ink.h"
#include "uiproc/framework/style/style_template_manager.h"

namespace UIProc {
namespace {

constexpr std::initializer_list<const FeatureTable*> kFeatures = {
#define KX_FEATURE(table) &(table),
#include "uiproc/dialogs/inkjet/features.def"
#undef KX_FEATURE
};

/// Appends those icons of the range that exist, and answers how many they are. An icon of the list's size goes in as
/// its bitmaps: adding the icon itself would load it from its resource a second time.
int AppendIcons(HIMAGELIST list, UIRes::IUIResource& resource, WORD firstId, WORD lastId, int side) {
    int count = 0;
    for (WORD id = firstId; id <= lastId; ++id) {
        const UniqueIcon icon(static_cast<HICON>(resource.LoadResImage(id, IMAGE_ICON, side, side, 0)));
        ICONINFO parts{};
        if (!icon || !GetIconInfo(icon.get(), &parts)) continue;
        const UniqueBitmap color(parts.hbmColor), mask(parts.hbmMask);
        BITMAP bitmap{};
        const bool fits = color && GetObjectW(color.get(), sizeof bitmap, &bitmap) && bitmap.bmWidth == side &&
                          bitmap.bmHeight == side;
        const int added = fits ? ImageList_Add(list, color.get(), mask.get()) : ImageList_AddIcon(list, icon.get());
        if (added >= 0) ++count;
    }
    return count;
}

/// Brings "STMSetting" up to date and shows in the model whether a monitor watches the printer. A printer whose
/// library cannot describe its monitor is switched off. The property sheet owns the switch, so it settles the stored
/// value first (from the model's default when there is none) and selects the element with its consequences; the
/// maker's tools only look at the switch and put it back at close, so their reading writes nothing but the "off" of a
/// printer without a status library.
void SyncStatusMonitorSwitch(DataMgr::CDataManagerInk& hub, UICore::CUICore& model) {
    const HANDLE printer = hub.GetPrinterHandle();
    CommuUtil::CSTMCtrlInk names;
    // The hub has read the records of the queue and its driver already.
    const PRINTER_INFO_2W* queue = hub.GetPrinterInfo2();
    if (const DRIVER_INFO_2W* driver = queue ? hub.GetDriverInfo2() : nullptr) names.UseQueueInfo(*queue, *driver);
    const uint32_t stored = names.SyncSTMSetting(printer, CommuUtil::DefaultSTMSetting(model)).value;
    uint32_t watched = toggle::kOff;
    if (!(stored & CommuUtil::kMonitorOff)) {
        // The call's record, which the converter may have loaded already.
        const auto record = hub.GetStatusMonitor();
        auto& [monitor, loaded] = *record;
        if (!loaded) {
            monitor.SetSTMSetting(printer, CommuUtil::kMonitorOff);
        } else if (monitor.IsMonitorInstalled()) {
            watched = toggle::kOn;
        }
    }
    model.SetCurrentElement(fid::kStatusMonitor, watched, {.checkAndPropagate = true});
}

}  // namespace

bool CUIProcManagerInk::Initialize(DataMgr::CDataManagerInk& hub) {
    hub_ = &hub;
    auto* model = hub.GetUICore();
    if (!model) return false;
    SyncStatusMonitorSwitch(hub, *model);
    return true;
}

std::optional<std::wstring> CUIProcManagerInk::GetWebPortUrl(uint32_t linkKind, uint32_t linkSubKind) {
    if (!hub_ || !hub_->GetPrinterInfo2()) return std::nullopt;
    const auto record = hub_->GetStatusMonitor();
    const auto& [monitor, loaded] = *record;
    if (!loaded) return std::nullopt;
    return monitor.GetWebPortUrl(linkKind, linkSubKind);
}

std::unique_ptr<CComCtrl> CUIProcManagerInk::CreateControl(CDialogCommon& dialog, CUIDataPackageCommon* package,
                                                           const UIRes::CUSTControlInfo& info) {
    return MakeFromTables(kFeatures, dialog, info, package);
}

std::unique_ptr<CDialogCommon> CUIProcManagerInk::CreateDialog(const DialogRequest& request) {
    return MakeFromTables(kFeatures, request);
}

std::unique_ptr<CPropertySheetCommon> CUIProcManagerInk::CreatePropertySheetPage(const SheetSite& site, WORD dialogId,
                                                                                 CUIDataPackageCommon* package) {
    const auto* style = hub_ ? hub_->GetUSTManager() : nullptr;
    const auto* entry = style ? style->FindPropertySheetInfo(dialogId) : nullptr;
    if (!entry || entry->GetType() != static_cast<uint32_t>(PageType::kInk)) return nullptr;
    return std::make_unique<CPropertySheetInk>(site, dialogId, package);
}

HIMAGELIST CUIProcManagerInk::GetImageList() {
    constexpr int kIconSize = 16;
    constexpr int kCapacity = IDI_USER_PRESET_LAST - IDI_PRESET_FIRST + 1;

    if (imageList_) return imageList_.get();
    auto* resource = hub_ ? hub_->GetUIResource() : nullptr;
    if (!resource) return nullptr;
    imageList_.reset(ImageList_Create(kIconSize, kIconSize, ILC_COLOR32 | ILC_MASK, kCapacity, 0));
    if (!imageList_) return nullptr;

    presetIconCount_ = AppendIcons(imageList_.get(), *resource, IDI_PRESET_FIRST, IDI_PRESET_LAST, kIconSize);
    userPresetIconCount_ =
        AppendIcons(imageList_.get(), *resource, IDI_USER_PRESET_FIRST, IDI_USER_PRESET_LAST, kIconSize);
    return imageList_.get();
}

void CUIProcManagerInk::GetPrintQualityText(std::wstring& text) {
    text.clear();
    auto* resource = hub_ ? hub_->GetUIResource() : nullptr;
    const auto* model = resource ? hub_->GetUICore() : nullptr;
    if (!model) return;

    const UICore::Eid quality = model->GetCurrentElement(fid::kPrintQuality).value_or(print_quality::kCustom);
    if (quality != print_quality::kCustom) {
        text = resource->GetElementName(fid::kPrintQuality, quality).value_or(L"");
        return;
    }
    const auto resolution = model->GetCurrentElement(fid::kResolution);
    const int position = resolution ? FindResolutionIndex(*resolution, hub_).value_or(-1) : -1;
    const auto names = GetQualityNameIds().secondTable;
    if (position >= 0 && position < std::ssize(names)) text = resource->LoadResString(names[position]).value_or(L"");
}

void CUIProcManagerInk::OnResetToDefaults() {
    auto* model = hub_ ? hub_->GetUICore() : nullptr;
    const auto quietMode = model ? model->DefaultElement(fid::kQuietMode) : std::nullopt;
    if (!quietMode) return;
    hub_->SetWorkingSilentMode(*quietMode);
    model->SetCurrentElement(fid::kQuietMode, *quietMode, kStandardStore);
}

}  // namespace UIProc
