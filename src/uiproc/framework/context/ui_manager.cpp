// The manager's life, and the answers that it takes from the printer family.
#include "uiproc/framework/context/ui_manager.h"

#include "uiproc/framework/windows/dialog.h"

namespace UIProc {

CUIProcManagerCommon::CUIProcManagerCommon(bool permission) : permission_(permission) {}

CUIProcManagerCommon::~CUIProcManagerCommon() {
    // The pop-up's handlers use the manager, which must still be whole.
    if (sheetPopup_) sheetPopup_->DestroyModeless();
    sheetPopup_.reset();
}

bool CUIProcManagerCommon::AddComponent(std::unique_ptr<CUIProcManagerComponent> component) {
    if (!component) return false;
    components_.push_back(std::move(component));
    return true;
}

bool CUIProcManagerCommon::Initialize(DataMgr::CDataManagerInk* hub) {
    if (!hub) return false;
    hub_ = hub;

    const auto* paths = hub->GetFilePathManager();
    if (!paths) return false;
    const auto helpModule = paths->GetFilePath(DriverFileId::kHelpModule);
    const auto helpFile = paths->GetFilePath(DriverFileId::kHelpResModule);
    if (!helpModule || !helpFile || !help_.LoadHelpModule(*helpModule, *helpFile, GetHelpParameter())) return false;

    regionCode_ = hub->GetRegionCode();
    presetEntries_.clear();
    for (const auto& component : components_) component->Initialize(*hub);
    for (const auto& component : components_) component->FillIdRecords(ids_);
    return true;
}

uint32_t CUIProcManagerCommon::GetContextHelpTextId() const {
    return FirstAnswer([](auto& component) { return component.GetContextHelpTextId(); });
}

uint32_t CUIProcManagerCommon::GetHelpParameter() const {
    return FirstAnswer([](auto& component) { return component.GetHelpParameter(); });
}

WORD CUIProcManagerCommon::GetMessageDialogId() const {
    return FirstAnswer([](auto& component) { return component.GetMessageDialogId(); });
}

WORD CUIProcManagerCommon::GetPreviewImageId(uint32_t code) const {
    return FirstAnswer([&](auto& component) { return component.GetPreviewImageId(code); });
}

std::optional<std::wstring> CUIProcManagerCommon::GetWebPortUrl(uint32_t linkKind, uint32_t linkSubKind) {
    return FirstAnswer([&](auto& component) { return component.GetWebPortUrl(linkKind, linkSubKind); });
}

HIMAGELIST CUIProcManagerCommon::GetImageList() {
    return FirstAnswer([](auto& component) { return component.GetImageList(); });
}

int CUIProcManagerCommon::GetPresetIconCount() const {
    return FirstAnswer([](auto& component) { return component.GetPresetIconCount(); });
}

int CUIProcManagerCommon::GetUserPresetIconCount() const {
    return FirstAnswer([](auto& component) { return component.GetUserPresetIconCount(); });
}

std::wstring CUIProcManagerCommon::GetPrintQualityText() {
    std::wstring text;
    for (const auto& component : components_) component->GetPrintQualityText(text);
    return text;
}

void CUIProcManagerCommon::OnResetToDefaults() {
    for (const auto& component : components_) component->OnResetToDefaults();
}

}  // namespace UIProc
