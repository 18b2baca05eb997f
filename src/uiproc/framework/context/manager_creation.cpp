// Turns the style template's type codes into controls, dialogs and pages: the family's components first, then the
// framework's own tables.
#include "uiproc/framework/context/ui_manager.h"
#include "uiproc/framework/factory/factory_rows.h"
#include "uiproc/framework/sheets/property_sheet.h"
#include "uiproc/framework/style/style_template_manager.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {
namespace {

// Consulted only when no component has made the control.
constexpr const FeatureTable* kFrameworkTables[] = {&kStandardControls, &kMessageControls};

}  // namespace

// The dialog and the style information are required, while `package` is handed on unchecked. A
// component's control takes precedence over one from the framework tables.
std::unique_ptr<CComCtrl> CUIProcManagerCommon::CreateControl(CDialogCommon* dialog, CUIDataPackageCommon* package,
                                                              const UIRes::CUSTControlInfo* info) {
    if (!dialog || !info) return nullptr;
    auto control = FirstAnswer([&](auto& component) { return component.CreateControl(*dialog, package, *info); });
    return control ? std::move(control) : MakeFromTables(kFrameworkTables, *dialog, *info, package);
}

// The opening control's function id goes into the style lookup, so that one dialog id can have
// different entries; it is 0 when no control opens the dialog.
std::unique_ptr<CDialogCommon> CUIProcManagerCommon::CreateDialog(uint32_t dialogId, CUIDataPackageCommon* package,
                                                                  const UIRes::CUSTControlInfo* control,
                                                                  CDialogCommon* opener) {
    if (!hub_) return nullptr;
    const auto* style = StyleTemplate();
    // Components receive the request even if the style has no entry, so they must expect a null
    // `info`. Without an opener, `fromDeviceSheet` is false even on a device sheet.
    const DialogRequest request{
        .dialogId = static_cast<WORD>(dialogId),
        .package = package,
        .info = style ? style->FindDialogInfo(dialogId, control ? control->GetFid().value_or(0) : 0) : nullptr,
        .opener = opener,
        .fromDeviceSheet = opener && hub_->GetSheetFlag() == DataMgr::SheetKind::kDevice,
    };
    if (auto dialog = FirstAnswer([&](auto& component) { return component.CreateDialog(request); })) return dialog;
    // A dialog whose class is not built yet is none, rather than one without the behaviour it needs.
    if (!request.info || IsDialogClassType(request.info->GetType().value_or(0))) return nullptr;
    // Reached only for a dialog that has a style entry and whose type does not call for a class of
    // its own.
    return std::make_unique<CDialogCommon>(request);
}

// Unlike CreateDialog(), this has a plain page to fall back on for an id that no component claims,
// so callers get a page for each id.
std::unique_ptr<CPropertySheetCommon> CUIProcManagerCommon::CreatePropertySheetPage(const SheetSite& site,
                                                                                    WORD dialogId,
                                                                                    CUIDataPackageCommon* package) {
    auto page =
        FirstAnswer([&](auto& component) { return component.CreatePropertySheetPage(site, dialogId, package); });
    return page ? std::move(page) : std::make_unique<CPropertySheetCommon>(site, dialogId, package);
}

}  // namespace UIProc
