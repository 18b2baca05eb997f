/*
 * Adds side effects to standard controls: an icon drawn from two settings, a check box that also
 * clears a stored printer value, and two controls that look after the binding edge. The controls
 * read and write settings through the manager, while the preview flag lives in the printer's own
 * store. The two binding controls split by `KeepsBinding`: one resolves a new edge only where it
 * is false, the other restores the old edge only where it is true.
 */
#include "uiproc/dialogs/main_page/option_controls.h"

#include "platform/store/stored_values.h"
#include "platform/store/trvs_controller.h"
#include "uiproc/dialogs/main_page/binding_rules.h"

namespace UIProc {

void CCopiesIcon::Refresh() {
    if (!Manager()) return;
    const bool collate = Manager()->GetValue(fid::kCollate) == toggle::kOn;
    const bool reversed = Manager()->GetValue(fid::kReverseOrder) == toggle::kOn;
    SetIcon(Manager()->GetCopiesIconIds().Icon(collate, reversed, IsRightToLeft()));
}

CPreviewAndDSMCheckBox::CPreviewAndDSMCheckBox(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info,
                                               CUIDataPackageCommon* package)
    : CCheckBox(dialog, info, package) {
    TRVS::CTRVSController* store = Hub() ? Hub()->GetTRVSController() : nullptr;
    const auto key = QueueKey();
    if (!store || !key) return;
    // Read once, when the control is created. Only a stored 1 counts as refusal; other values do
    // not.
    previewOff_ = store->QueryPrinterDwordValue(*key, stored_value::kPrintPreviewOff) == 1u;
}

std::optional<PrinterKey> CPreviewAndDSMCheckBox::QueueKey() const {
    const PRINTER_INFO_2W* printer = Hub() ? Hub()->GetPrinterInfo2() : nullptr;
    if (!printer || !printer->pDriverName || !printer->pPrinterName) return std::nullopt;
    return ::QueueKey(*printer);
}

bool CPreviewAndDSMCheckBox::OnClick() {
    const bool changed = CCheckBox::OnClick();
    // Unchecking never writes the refusal back. The flag is cleared only after a successful write,
    // so a failed one is tried again at the next click that leaves the box checked.
    if (GetCheck() && previewOff_) {
        TRVS::CTRVSController* store = Hub()->GetTRVSController();
        const auto key = QueueKey();
        if (store && key && store->SetPrinterDwordValue(*key, stored_value::kPrintPreviewOff, 0)) {
            previewOff_ = false;
        }
    }
    return changed;
}

bool CPreviewAndDSMCheckBox::ResetToDefault() {
    if (GetItemId() == fid::kJobCombining && Manager() &&
        Manager()->GetValue(fid::kJobCombining) == job_combining::kRestricted) {
        // Answers true without having changed anything, so the restricted mode outlives a reset.
        return true;
    }
    return CCheckBox::ResetToDefault();
}

bool CDuplexCheckBox::StoreValue(const StoreOptions& options) {
    if (!CCheckBox::StoreValue(options)) return false;
    // The base class has stored the new value by now, so the edge is resolved from the settings as
    // they stand after the change.
    if (!KeepsBinding(Hub()) && Model()) {
        const UICore::Eid binding = Model()->ResolveFunction27(duplex::kLongEdge, Manager()->GetValue(fid::kBinding),
                                                               Manager()->GetValue(fid::kPagesPerSheet),
                                                               Manager()->GetValue(fid::kOrientation));
        Manager()->SetValue(fid::kBinding, binding);
    }
    return true;
}

bool COrientationRadio::StoreValue(const StoreOptions& options) {
    return Manager() && StoreKeepingBinding(*Manager(), Hub(), [&] { return CRadio::StoreValue(options); });
}

}  // namespace UIProc
