#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "uiproc/framework/context/data_package.h"
#include "uiproc/framework/sheets/property_sheet.h"

namespace UIProc {

/// Everything of one property sheet, from its first callback to its last: the UI context and the pages.
class CPropertySheetsManagerCommon {
public:
    CPropertySheetsManagerCommon() = default;
    CPropertySheetsManagerCommon(const CPropertySheetsManagerCommon&) = delete;
    CPropertySheetsManagerCommon& operator=(const CPropertySheetsManagerCommon&) = delete;
    virtual ~CPropertySheetsManagerCommon() = default;

    /// Builds the UI context.
    virtual bool Initialize(const ContextOptions& options) = 0;
    /// Both add the style template's pages that this printer has a use for; true when all of them were made.
    bool AddDocumentPages(const SheetSite& site);
    virtual bool AddDevicePages(const SheetSite& site);

    /// Sets the model from the queue's defaults and the caller's DEVMODE, which may be null.
    bool LoadDevmode(const DEVMODEW* devmode);
    void InitLanguage();
    bool IsAnyPageApplied() const;

    CUIDataPackageCommon* GetDataPackage() const { return package_.get(); }
    DataMgr::CDataManagerInk* GetDataManager() const { return package_ ? package_->GetDataManager() : nullptr; }

protected:
    void SetDataPackage(std::unique_ptr<CUIDataPackageCommon> package) { package_ = std::move(package); }

private:
    bool AddPages(const SheetSite& site, DataMgr::SheetKind kind);

    std::unique_ptr<CUIDataPackageCommon> package_;
    std::vector<std::unique_ptr<CPropertySheetCommon>> pages_;  // they borrow the package, so they go first
};

}  // namespace UIProc
