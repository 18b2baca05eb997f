// The type codes of the manual printer-information controls.
#include "uiproc/dialogs/inkjet/features.h"
#include "uiproc/dialogs/manual_info/manual_info_controls.h"

namespace UIProc {
namespace {

constexpr ControlRow kControls[] = {
    {ControlType::kManualCategoryCombo, Make<CPrinterInfoManaulCategorySelectCombo>},
    {ControlType::kManualModelCombo, Make<CPrinterInfoManaulModelSelectCombo>},
    {ControlType::kManualUpdateButton, Make<CPrinterInfoManualUpdateButton>},
    {ControlType::kManualInfoOkButton, Make<COKButtonManualSetPrinterInfo>},
    {ControlType::kManualOptionBinList, Make<CListBoxManualSetOptionBin, false, true>},
    {ControlType::kManualOutputUnitList, Make<CListBoxManualSetOptionBin, true, false>},
};

}  // namespace

constinit const FeatureTable kManualInfoFeature{kControls};

}  // namespace UIProc
