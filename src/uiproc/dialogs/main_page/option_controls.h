// Check boxes, radios and icons of the main page that do more than the standard ones.
#pragma once

#include "platform/store/trvs_ctrl.h"
#include "uiproc/framework/controls/standard/buttons.h"
#include "uiproc/framework/controls/standard/statics.h"

namespace UIProc {

/// Shows how the copies come out: collated or not, last page first or not.
class CCopiesIcon : public CStaticIcon {
public:
    using CStaticIcon::CStaticIcon;
    void Refresh() override;
};

/// Checking it also lifts the printer's standing refusal to show the preview.
class CPreviewAndDSMCheckBox : public CCheckBox {
public:
    CPreviewAndDSMCheckBox(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package);

    bool OnClick() override;
    /// Leaves the restricted layout mode alone.
    bool ResetToDefault() override;

private:
    std::optional<PrinterKey> QueueKey() const;

    bool previewOff_ = false;
};

/// After a change, finds the binding edge that goes with two-sided printing.
class CDuplexCheckBox : public CCheckBox {
public:
    using CCheckBox::CCheckBox;
    bool StoreValue(const StoreOptions& options) override;
};

/// Keeps the binding edge where the printer does.
class COrientationRadio : public CRadio {
public:
    using CRadio::CRadio;
    bool StoreValue(const StoreOptions& options) override;
};

}  // namespace UIProc
