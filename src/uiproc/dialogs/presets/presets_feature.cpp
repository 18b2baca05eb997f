// The type codes of the preset lists and their buttons, and of the user preset dialog.
#include "uiproc/dialogs/inkjet/features.h"
#include "uiproc/dialogs/presets/preset_list.h"
#include "uiproc/dialogs/presets/user_preset_dialog.h"

namespace UIProc {
namespace {

// Ties each control type code of the preset lists and the user preset dialog to the class that
// implements it, and the dialog's own code to its dialog class, then joins both tables into one
// feature table. The two settings list codes share one class and differ only in the extra `true`
// argument, so a change to that class reaches both.
constexpr ControlRow kControls[] = {
    {ControlType::kPresetList, Make<CIconListViewPreset>},
    {ControlType::kPresetUpButton, Make<CIconButtonPresetListUp>},
    {ControlType::kPresetDownButton, Make<CIconButtonPresetListDown>},
    {ControlType::kPresetResetButton, Make<CButtonPresetListReset>},
    {ControlType::kPresetShowButton, Make<CIconButtonPresetListShow>},
    {ControlType::kPresetHideButton, Make<CIconButtonPresetListHide>},
    {ControlType::kUserPresetList, Make<CIconListViewUserPreset>},
    {ControlType::kUserPresetIconList, Make<CListViewUserPresetIcon>},
    {ControlType::kUserPresetName, Make<CTextUserPresetName>},
    {ControlType::kUserPresetComment, Make<CTextUserPresetComment>},
    {ControlType::kUserPresetSettings, Make<CListViewUserPresetSettings>},
    {ControlType::kUserPresetSettingsInk, Make<CListViewUserPresetSettings, true>},
    {ControlType::kUserPresetDate, Make<CTextUserPresetDate>},
    {ControlType::kUserPresetSaveButton, Make<CButtonSaveUserPreset>},
    {ControlType::kUserPresetDeleteButton, Make<CButtonDeleteUserPreset>},
};

constexpr DialogRow kDialogs[] = {
    {DialogType::kUserPreset, MakeDialog<CDialogUserPreset>},
};

}  // namespace

// With `constinit` the table is complete before any dynamic initializer runs, so code that reads
// it during start-up depends on no initialization order.
constinit const FeatureTable kPresetsFeature{kControls, kDialogs};

}  // namespace UIProc
