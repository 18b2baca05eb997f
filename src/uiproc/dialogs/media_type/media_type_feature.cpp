// The type codes of the media-type combos.
#include "uiproc/dialogs/inkjet/features.h"
#include "uiproc/dialogs/media_type/paper_type_combos.h"

namespace UIProc {
namespace {

constexpr ControlRow kControls[] = {
    {ControlType::kPaperTypeComboInk, Make<CPaperTypeComboInk>},
    {ControlType::kPaperTypeComboV2, Make<CPaperTypeComboV2>},
};

}  // namespace

constinit const FeatureTable kMediaTypeFeature{kControls};

}  // namespace UIProc
