// The type codes of the connection and destination buttons.
#include "uiproc/dialogs/connection/connection_buttons.h"
#include "uiproc/dialogs/inkjet/features.h"

namespace UIProc {
namespace {

constexpr ControlRow kControls[] = {
    {ControlType::kRetryConnectButton, Make<CRetryConnectPrinterButton, true>},
    {ControlType::kRetryConnectButtonAlternate, Make<CRetryConnectPrinterButton, false>},
    {ControlType::kChangeDestPrinterButton, Make<CChangeDestPrinterButton>},
};

}  // namespace

constinit const FeatureTable kConnectionFeature{kControls};

}  // namespace UIProc
