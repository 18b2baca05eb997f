// The inkjet family's UI context, property sheet and page.
#pragma once

#include "uiproc/framework/sheets/sheets_manager.h"

namespace UIProc {

class CUIDataPackageInk : public CUIDataPackageCommon {
public:
    bool Initialize(const ContextOptions& options) override;
};

class CPropertySheetsManagerInk final : public CPropertySheetsManagerCommon {
public:
    bool Initialize(const ContextOptions& options) override;
};

class CPropertySheetInk final : public CPropertySheetCommon {
public:
    using CPropertySheetCommon::CPropertySheetCommon;
};

}  // namespace UIProc
