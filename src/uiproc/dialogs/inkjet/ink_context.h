// The inkjet family's UI context, property sheet and page.
#pragma once

#include "uiproc/framework/sheets/sheets_manager.h"

namespace UIProc {

class CUIDataPackageInk : public CUIDataPackageCommon {
public:
    bool Initialize(const ContextOptions& options) override;
};

/// Also asks the printer about itself, and switches the status monitor on for printers of the regions that the
/// driver lists.
class CPropertySheetsManagerInk final : public CPropertySheetsManagerCommon {
public:
    bool Initialize(const ContextOptions& options) override;
    /// The device pages may have changed what the printer says.
    bool AddDevicePages(const SheetSite& site) override;

private:
    /// Reads the device ID anew and keeps the duplex unit's state; false for a printer that cannot be asked.
    bool RefreshPrinterAnswers();
};

class CPropertySheetInk final : public CPropertySheetCommon {
public:
    using CPropertySheetCommon::CPropertySheetCommon;
};

}  // namespace UIProc
