// The type codes of the two-sided printing settings.
#include "uiproc/dialogs/binding/binding_controls.h"
#include "uiproc/dialogs/inkjet/features.h"

namespace UIProc {
namespace {

// Each row ties a type code to the factory for its class, so a new control of this feature needs a
// row here as well as its class.
constexpr ControlRow kControls[] = {
    {ControlType::kDuplexBindingPosRadio, Make<CDuplexBindingPosRadio>},
    {ControlType::kDuplexBindingPosIcon, Make<CDuplexBindingPosIcon>},
    {ControlType::kDuplexBindingMarginSpin, Make<CDuplexBindingMarginSpinText>},
    {ControlType::kDuplexBindingMarginRange, Make<CDuplexBindingMarginRange>},
    {ControlType::kDuplexBookletCheckBox, Make<CDuplexBookletCheckBox>},
    {ControlType::kDuplexBindingMethodRadio, Make<CDuplexBindingMethodRadio>},
};

}  // namespace

// constinit guarantees compile-time initialization, so start-up code elsewhere can read the table
// early.
constinit const FeatureTable kBindingFeature{kControls, {}};

}  // namespace UIProc
