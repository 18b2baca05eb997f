// The type codes of the current-settings pop-up and of the controls that go with it.
#include "uiproc/dialogs/current_settings/current_settings_controls.h"
#include "uiproc/dialogs/current_settings/current_settings_dialog.h"
#include "uiproc/dialogs/current_settings/settings_pictures.h"
#include "uiproc/dialogs/inkjet/features.h"

namespace UIProc {
namespace {

constexpr ControlRow kControls[] = {
    {ControlType::kCurrentSettingsButton, Make<CCurrentSettingsBtn>},
    {ControlType::kCurrentSettingsCloseButton, Make<CCurrentSettingsCloseBtn>},
    {ControlType::kCurrentSettingsFirstCheckBox, Make<CCurrentSettingsFirstCheckBox>},
    {ControlType::kCurrentSettingsPicture, Make<CCurrentSettingsPicture>},
    {ControlType::kSimplePreviewPicture, Make<CCurrentSimplePreviewPicture>},
    // The variant with the printer's status waits for the status monitor's wrapper.
    {ControlType::kSimplePreviewWithCollate, Make<CCurrentSimplePreviewPictureWithCollate>},
    {ControlType::kCollatePicture, Make<CCollatePicture>},
    {ControlType::kPrinterPicture, Make<CPrinterOrPaperPicture, true>},
    {ControlType::kPaperPicture, Make<CPrinterOrPaperPicture, false>},
};

constexpr DialogRow kDialogs[] = {
    // Escape hides the pop-up; the sheet would close.
    {DialogType::kCurrentSettings, MakeDialog<CDialogCurrentSettings, UINT{IDCANCEL}>},
};

}  // namespace

constinit const FeatureTable kCurrentSettingsFeature{kControls, kDialogs};

}  // namespace UIProc
