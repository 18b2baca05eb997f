// The type codes of the maintenance page's buttons and of the inkjet family's setting controls.
#include "uiproc/dialogs/inkjet/features.h"
#include "uiproc/dialogs/maintenance/density_slider.h"
#include "uiproc/dialogs/maintenance/ink_order_button.h"
#include "uiproc/dialogs/maintenance/maintenance_buttons.h"
#include "uiproc/dialogs/maintenance/paper_source_refusal.h"
#include "uiproc/dialogs/maintenance/quiet_mode_controls.h"

namespace UIProc {
namespace {

constexpr ControlRow kControls[] = {
    {ControlType::kMaintenanceButton, Make<CIJPUtilButton>},
    {ControlType::kStatusMonitorButton, Make<CStatusMonitorButton>},
    {ControlType::kInkLevelsButton, Make<CInkLevelsButton>},
    {ControlType::kQuietModeCheckBox, Make<CQuietModeCheckBox>},
    {ControlType::kQuietModeCombo, Make<CQuietModeComboBox>},
    {ControlType::kPaperSourceComboInk, Make<CPaperSourceComboInk, false>},
    {ControlType::kPaperSourceComboInkV2, Make<CPaperSourceComboInk, true>},
    {ControlType::kExtendSettingButton, Make<CExtendSettingButton>},
    {ControlType::kDensitySlider, Make<CDensitySlider>},
    {ControlType::kInkOrderButton, Make<CInkOrderButton>},
};

}  // namespace

constinit const FeatureTable kMaintenanceFeature{kControls};

}  // namespace UIProc
