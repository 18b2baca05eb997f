#include "uiproc/framework/sheets/sheets_manager.h"

#include <algorithm>

#include "datamgr/conv_dev.h"
#include "uiproc/framework/style/style_template_manager.h"

namespace UIProc {

bool CPropertySheetsManagerCommon::AddDocumentPages(const SheetSite& site) {
    if (!AddPages(site, DataMgr::SheetKind::kDocument)) return false;
    auto* manager = package_->GetUIProcManager();
    if (!manager || !manager->CreateSheetPopup(package_.get())) return false;
    manager->LogAppletEvent(L"OpenDriverUI");
    return true;
}

bool CPropertySheetsManagerCommon::AddDevicePages(const SheetSite& site) {
    return AddPages(site, DataMgr::SheetKind::kDevice);
}

bool CPropertySheetsManagerCommon::AddPages(const SheetSite& site, DataMgr::SheetKind kind) {
    auto* hub = GetDataManager();
    const auto* style = hub ? hub->GetUSTManager() : nullptr;
    auto* manager = package_ ? package_->GetUIProcManager() : nullptr;
    if (!style || !manager) return false;

    const bool document = kind == DataMgr::SheetKind::kDocument;
    for (const auto& entry : document ? style->GetDocumentSheets() : style->GetDeviceSheets()) {
        const auto dialogId = static_cast<WORD>(entry.GetDid().value_or(0));
        if (!manager->IsDialogAvailable(dialogId)) continue;

        auto page = manager->CreatePropertySheetPage(site, dialogId, package_.get());
        if (!page) continue;
        auto& added = *pages_.emplace_back(std::move(page));
        if (!added.CreatePage(entry.GetHelpSupport(), entry.GetIconId().value_or(0))) return false;
        if (document && entry.IsStartPage()) added.SetAsStartPage();
    }
    return true;
}

bool CPropertySheetsManagerCommon::LoadDevmode(const DEVMODEW* devmode) {
    auto* hub = GetDataManager();
    auto* converter = hub ? hub->GetConvDev() : nullptr;
    return converter && converter->DevmodeToModel(ConvDev::DevmodeBytes(devmode));
}

void CPropertySheetsManagerCommon::InitLanguage() {
    if (auto* manager = package_ ? package_->GetUIProcManager() : nullptr) manager->InitLanguage();
}

bool CPropertySheetsManagerCommon::IsAnyPageApplied() const {
    return std::ranges::any_of(pages_, &CPropertySheetCommon::IsApplied);
}

}  // namespace UIProc
