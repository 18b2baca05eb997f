// The type codes of the current-settings pop-up and of the controls that go with it.
#include "uiproc/dialogs/current_settings/current_settings_controls.h"
#include "uiproc/dialogs/current_settings/current_settings_dialog.h"
#include "uiproc/dialogs/current_settings/settings_pictures.h"
#include "uiproc/dialogs/inkjet/features.h"

namespace UIProc {
namespace {

/// A printer whose status the preview can show gets the picture that asks for it.
std::unique_ptr<CComCtrl> MakeSimplePreviewWithCollate(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info,
                                                       CUIDataPackageCommon* package) {
    const CUIProcManagerCommon* manager = package ? package->GetUIProcManager() : nullptr;
    if (manager && (manager->HasLogPrinterFlag2() || manager->HasLogPrinterFlag4())) {
        return Make<CCurrentSimplePreviewPictureWithPrinterStatus>(dialog, info, package);
    }
    return Make<CCurrentSimplePreviewPictureWithCollate>(dialog, info, package);
}

constexpr ControlRow kControls[] = {
    {ControlType::kCurrentSettingsButton, Make<CCurrentSettingsBtn>},
    {ControlType::kCurrentSettingsCloseButton, Make<CCurrentSettingsCloseBtn>},
    {ControlType::kCurrentSettingsFirstCheckBox, Make<CCurrentSettingsFirstCheckBox>},
    {ControlType::kCurrentSettingsPicture, Make<CCurrentSettingsPicture>},
    {ControlType::kSimplePreviewPicture, Make<CCurrentSimplePreviewPicture>},
    {ControlType::kSimplePreviewWithCollate, MakeSimplePreviewWithCollate},
    {ControlType::kCollatePicture, Make<CCollatePicture>},
    {ControlType::kPrinterPicture, Make<CPrinterOrPaperPicture, true>},
    {ControlType::kPaperPicture, Make<CPrinterOrPaperPicture, false>},
};

constexpr DialogRow kDialogs[] = {
    // Escape posts a command that nothing takes, so that neither the pop-up nor the sheet closes.
    {DialogType::kCurrentSettings, MakeDialog<CDialogCurrentSettings, UINT{0}>},
};

}  // namespace

constinit const FeatureTable kCurrentSettingsFeature{kControls, kDialogs};

}  // namespace UIProc
