// The type codes of the device page's check boxes.
#include "platform/store/stored_values.h"
#include "uiproc/dialogs/device_page/device_checks.h"
#include "uiproc/dialogs/inkjet/features.h"

namespace UIProc {
namespace {

constexpr ControlRow kControls[] = {
    {ControlType::kStmCheck, Make<CStmCheck>},
    {ControlType::kPaperThickCheck, Make<CPaperThickCheck, stored_value::kCheckPaperThick>},
    {ControlType::kPaperWidthCheck, Make<CPaperWidthCheck, stored_value::kCheckPaperWidth>},
};

}  // namespace

constinit const FeatureTable kDevicePageFeature{kControls};

}  // namespace UIProc
