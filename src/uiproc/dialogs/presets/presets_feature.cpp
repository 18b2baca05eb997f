// The type codes of the preset lists and their buttons, and of the user preset dialog.
#include "uiproc/dialogs/inkjet/features.h"
#include "uiproc/dialogs/presets/preset_list.h"

namespace UIProc {
namespace {

constexpr ControlRow kControls[] = {
    {ControlType::kPresetList, Make<CIconListViewPreset>},
    {ControlType::kPresetUpButton, Make<CIconButtonPresetListUp>},
    {ControlType::kPresetDownButton, Make<CIconButtonPresetListDown>},
    {ControlType::kPresetResetButton, Make<CButtonPresetListReset>},
    {ControlType::kPresetShowButton, Make<CIconButtonPresetListShow>},
    {ControlType::kPresetHideButton, Make<CIconButtonPresetListHide>},
    {ControlType::kUserPresetList, Make<CIconListViewUserPreset>},
};

}  // namespace

constinit const FeatureTable kPresetsFeature{kControls};

}  // namespace UIProc
