// The type codes of the utility page's buttons.
#include "uiproc/dialogs/inkjet/features.h"
#include "uiproc/dialogs/utility/language_combo.h"
#include "uiproc/dialogs/utility/utility_buttons.h"
#include "uiproc/dialogs/utility/version_texts.h"

namespace UIProc {
namespace {

// Ties the type codes to their classes: the buttons, the language list and the three texts. Each
// class serves one code and needs no further template argument, so a new control takes one row and
// the header of its class.
constexpr ControlRow kControls[] = {
    {ControlType::kPrintQueueButton, Make<CPrintQueueButton>},
    {ControlType::kDriverUpdateButton, Make<CDriverUpdateButton>},
    {ControlType::kTechnicalSupportButton, Make<CTechnicalSupportButton>},
    {ControlType::kDocStackerMiniButton, Make<CDocStackerMiniButton>},
    {ControlType::kPrinterAndOptionInfoButton, Make<CPrinterAndOptionInfoButton>},
    {ControlType::kRemotePrintLogButton, Make<CRemotePrintLogButton>},
    {ControlType::kLanguageCombo, Make<CLanguageCombo>},
    {ControlType::kVersionText, Make<CVersionText>},
    {ControlType::kCopyrightText, Make<CCopyrightText>},
    {ControlType::kProductNameText, Make<CProductNameText>},
};

}  // namespace

// Given control rows only, as this feature adds no dialog of its own; initialized at compile time.
constinit const FeatureTable kUtilityFeature{kControls};

}  // namespace UIProc
