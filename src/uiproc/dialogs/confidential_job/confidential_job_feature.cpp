// The type codes of the confidential-job controls.
#include "uiproc/dialogs/confidential_job/confidential_job_controls.h"
#include "uiproc/dialogs/inkjet/features.h"

namespace UIProc {
namespace {

constexpr ControlRow kControls[] = {
    {ControlType::kConfidentialJobCheckBox, Make<CCheckBoxConfidentialJob>},
    {ControlType::kConfidentialJobButton, Make<CButtonConfidentialJob>},
};

}  // namespace

constinit const FeatureTable kConfidentialJobFeature{kControls};

}  // namespace UIProc
