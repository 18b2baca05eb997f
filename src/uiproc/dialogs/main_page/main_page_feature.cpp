// The type codes of the main page's own controls.
#include "uiproc/dialogs/inkjet/features.h"
#include "uiproc/dialogs/main_page/option_controls.h"
#include "uiproc/dialogs/main_page/quality_controls.h"
#include "uiproc/dialogs/main_page/setting_combos.h"

namespace UIProc {
namespace {

// Pairs each type code with the function that creates its control. The three paper source codes
// create the same class and differ only in the number given to `Make`.
constexpr ControlRow kControls[] = {
    {ControlType::kMultiPageCombo, Make<CMultiPageCombo>},
    {ControlType::kDuplexCombo, Make<CDuplexCombo>},
    {ControlType::kPreviewAndDsmCheckBox, Make<CPreviewAndDSMCheckBox>},
    {ControlType::kCopiesIcon, Make<CCopiesIcon>},
    {ControlType::kPaperSourceCombo, Make<CPaperSourceCombo, 0>},
    {ControlType::kPaperSourceComboMode1, Make<CPaperSourceCombo, 1>},
    {ControlType::kPaperSourceComboMode2, Make<CPaperSourceCombo, 2>},
    {ControlType::kQualityModeCombo, Make<CQualityModeCombo>},
    {ControlType::kQualityModeStatic, Make<CQualityModeStatic>},
    {ControlType::kDuplexCheckBox, Make<CDuplexCheckBox>},
    {ControlType::kOrientationRadio, Make<COrientationRadio>},
};

}  // namespace

// `constinit` makes the build fail if the table needed code at start-up, so reading it does not
// depend on the order in which files are initialised.
constinit const FeatureTable kMainPageFeature{kControls};

}  // namespace UIProc
